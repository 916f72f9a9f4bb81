#include "math/cls_calc_volume_flow.h"

#include <array>
#include <exception>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "math/instrument_types.h"
#include "math/library_source.h"
#include "math/raise_through.h"

namespace KVNMath {

namespace {

constexpr std::int32_t kUnitNotConvertible = 1901;

// The reference instruments this calculation knows (lInstrumentType).
constexpr std::int32_t kSensorVolumes = 10;
constexpr std::array<std::int32_t, 3> kFrequencyTypes{11, 14, 24};

// The volume in litres at sensors 1 to 4; sensor 0 is at volume 0.
constexpr std::array<const char*, 4> kSensorVolumeMembers{"dMWA", "dMWB", "dMWC", "dMWD"};

// The terms of the frequency polynomial, as coefficient and exponent, added in this order.
struct Term {
  const char* sCoefficient;
  const char* sExponent;
};
constexpr std::array kPolynomialTerms{Term{"dMWA", "dPowA"}, Term{"dMWB", "dPowB"}, Term{"dMWC", "dPowC"},
                                      Term{"dMWD", "dPowD"}, Term{"dMWE", "dPowE"}};

constexpr double kSecondsPerMinute = 60.0;
// One cubic metre per second in litres per minute.
constexpr double kCubicMetresPerSecondInLitresPerMinute = 60000.0;

}  // namespace

double clsCalcVolumeFlow::Calculate(const RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                                    std::string& sDestUnit) {
  try {
    const std::int32_t lInstrumentType = automation::CLng(oRefMeasure.Get("lInstrumentType"));
    if (lInstrumentType == kSensorVolumes) return FromSensorVolumes(oRefMeasure, oRefData, sDestUnit);
    if (IsOneOf(lInstrumentType, kFrequencyTypes)) return FromFrequency(oRefMeasure, oRefData, sDestUnit);
    RaiseUnknownInstrumentType(Debug(), lInstrumentType);
  } catch (...) {
    RaiseThrough(DebugObject().get(), "CalcVolumeFlow.Calculate",
                 automation::ToRuntimeError(std::current_exception()));
  }
}

double clsCalcVolumeFlow::FromSensorVolumes(const RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                                            std::string& sDestUnit) const {
  const double dStopVolume = GetSensorVolume(automation::CInt(oRefMeasure.Get("nSensorStop")), oRefData);
  const double dStartVolume = GetSensorVolume(automation::CInt(oRefMeasure.Get("nSensorStart")), oRefData);
  const double dVolume = kArithmetic.Subtract(dStopVolume, dStartVolume);
  const double dTime = automation::CDbl(oRefMeasure.Get("dTime"));
  const std::string sTimeUnit = automation::CStr(oRefMeasure.Get("sTimeUnit"));
  if (sTimeUnit != "s") RaiseUnitError(sTimeUnit, "s");
  const double dFlow = CalcFlowFromVolume(dVolume, dTime);
  sDestUnit = "l/min";
  return dFlow;
}

double clsCalcVolumeFlow::FromFrequency(const RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                                        std::string& sDestUnit) const {
  const double dFrequency = automation::CDbl(oRefMeasure.Get("dFrequency"));
  const std::string sFrequencyUnit = automation::CStr(oRefMeasure.Get("sFrequencyUnit"));
  if (sFrequencyUnit != "Hz") RaiseUnitError(sFrequencyUnit, "Hz");
  const double dFlow = CalcFlowFromFrequency(dFrequency, oRefData);
  sDestUnit = automation::CBool(oRefData.Get("bGasInstrument")) ? "l/min" : "g/min";
  return dFlow;
}

void clsCalcVolumeFlow::RaiseUnitError(const std::string& sGiven, const char* sExpected) const {
  Debug().RaiseUserError(
      kUnitNotConvertible, std::string(kSource),
      "Error cannot convert input parameter unit from [" + sGiven + "] to [" + sExpected + "]");
}

// Position nSensor + 1 of the list (0, dMWA, dMWB, dMWC, dMWD); the position is a 16-bit Integer
// like the sensor number, so sensor 32767 overflows.
double clsCalcVolumeFlow::GetSensorVolume(std::int16_t nSensor, const RecordMembers& oRefData) {
  const std::int16_t nPosition = kArithmetic.IntegerAdd(nSensor, 1);
  if (nPosition < 1 || nPosition > static_cast<std::int16_t>(kSensorVolumeMembers.size() + 1)) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, std::string(kSource));
  }
  if (nPosition == 1) return 0.0;
  return automation::CDbl(oRefData.Get(kSensorVolumeMembers[nPosition - 2]));
}

double clsCalcVolumeFlow::CalcFlowFromVolume(double dVolume, double dTime) {
  if (dTime == 0.0) return 0.0;
  return kArithmetic.Multiply(kArithmetic.Divide(dVolume, dTime), kSecondsPerMinute);
}

double clsCalcVolumeFlow::CalcFlowFromFrequency(double dFrequency, const RecordMembers& oRefData) {
  const bool bUseV2xx = automation::CBool(oRefData.Get("bUseV2xx"));
  const double dPolynomial = CalcFrequencyPolynomial(dFrequency, oRefData);
  if (!bUseV2xx) return dPolynomial;
  const double dImpulsesPerM3 = automation::CDbl(oRefData.Get("dImpulsesPerM3"));
  return kArithmetic.Multiply(kArithmetic.Divide(dPolynomial, dImpulsesPerM3),
                              kCubicMetresPerSecondInLitresPerMinute);
}

double clsCalcVolumeFlow::CalcFrequencyPolynomial(double dFrequency, const RecordMembers& oRefData) {
  if (dFrequency <= 0.0) return 0.0;
  double dSum = 0.0;
  for (const Term& term : kPolynomialTerms) {
    const double dCoefficient = automation::CDbl(oRefData.Get(term.sCoefficient));
    const double dExponent = automation::CDbl(oRefData.Get(term.sExponent));
    dSum =
        kArithmetic.Add(dSum, kArithmetic.Multiply(dCoefficient, kArithmetic.Power(dFrequency, dExponent)));
  }
  return dSum;
}

}  // namespace KVNMath
