// The reference flow of a measurement by the kind of its reference instrument.

#include <array>
#include <exception>

#include "automation/conversions.h"
#include "math/application.h"
#include "math/cls_calc_volume_flow.h"
#include "math/cls_conv2_normal_flow.h"
#include "math/instrument_types.h"
#include "math/raise_through.h"

namespace KVNMath {

namespace {

// The kinds of reference instrument by the path their reference flow takes.
constexpr std::array<std::int32_t, 3> kVolumeAndNormalFlow{10, 11, 14};
constexpr std::int32_t kVolumeThenMassFlow = 24;
constexpr std::array<std::int32_t, 2> kPressure{8, 9};
constexpr std::array<std::int32_t, 10> kMeasuredVolumeFlow{6, 7, 21, 22, 23, 25, 26, 27, 29, 30};
constexpr std::int32_t kMeasuredMassFlow = 31;

// lMeasureType of a record whose reference value is the volume flow, or the normal volume flow.
constexpr std::int32_t kVolumeFlowMeasured = 0;
constexpr std::int32_t kNormalVolumeFlowMeasured = 2;

// The last three characters of a text (all of a shorter one).
std::string LastThreeCharacters(const std::string& sText) {
  std::size_t at = sText.size();
  for (int characters = 0; characters < 3 && at > 0;) {
    --at;
    // A UTF-8 continuation byte belongs to the character before it.
    if ((static_cast<unsigned char>(sText[at]) & 0xC0U) != 0x80U) ++characters;
  }
  return sText.substr(at);
}

std::string MassFlowUnitOf(const RecordMembers& oRefData) {
  return automation::CBool(oRefData.Get("bGasInstrument")) ? "ln/min" : "g/h";
}

}  // namespace

double Application::CalcRefFlow(RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                                std::string& sDestUnit) {
  try {
    const std::int32_t lInstrumentType = automation::CLng(oRefMeasure.Get("lInstrumentType"));
    if (IsOneOf(lInstrumentType, kVolumeAndNormalFlow))
      return VolumeAndNormalFlow(oRefMeasure, oRefData, sDestUnit);
    if (lInstrumentType == kVolumeThenMassFlow) return VolumeThenMassFlow(oRefMeasure, oRefData, sDestUnit);
    if (IsOneOf(lInstrumentType, kPressure)) return PressureInPascal(oRefMeasure, oRefData, sDestUnit);
    if (IsOneOf(lInstrumentType, kMeasuredVolumeFlow)) {
      return MeasuredVolumeToMassFlow(oRefMeasure, oRefData, sDestUnit);
    }
    if (lInstrumentType != kMeasuredMassFlow) RaiseUnknownInstrumentType(Debug(), lInstrumentType);
    const double dMassFlow = automation::CDbl(oRefMeasure.Get("dMassFlow"));
    sDestUnit = automation::CStr(oRefMeasure.Get("sMassFlowUnit"));
    return dMassFlow;
  } catch (...) {
    RaiseThrough(DebugObject(), "Application.CalcRefFlow",
                 automation::ToRuntimeError(std::current_exception()));
  }
}

double Application::VolumeAndNormalFlow(RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                                        std::string& sDestUnit) {
  std::string sUnit;
  clsCalcVolumeFlow volumeFlow;
  volumeFlow.ClassInitialize(oDebug());
  const double dVolumeFlow = volumeFlow.Calculate(oRefMeasure, oRefData, sUnit);
  oRefMeasure.Let("dVolumeFlow", automation::Variant(dVolumeFlow));
  oRefMeasure.Let("sVolumeFlowUnit", automation::Variant(sUnit));

  clsConv2NormalFlow normalFlow;
  normalFlow.ClassInitialize(oDebug());
  normalFlow.oOxalApp(oxalApp_);
  normalFlow.oOxalUnit(oxalUnit_);
  const double dNormalFlow = normalFlow.Calculate(oRefMeasure, sUnit);
  oRefMeasure.Let("dNormalVolumeFlow", automation::Variant(dNormalFlow));
  oRefMeasure.Let("sNormalVolumeFlowUnit", automation::Variant(sUnit));

  const bool bVolumeFlow = automation::CBool(oRefData.Get("bVolumeFlow"));
  const char* sFlow = bVolumeFlow ? "dVolumeFlow" : "dNormalVolumeFlow";
  const char* sFlowUnit = bVolumeFlow ? "sVolumeFlowUnit" : "sNormalVolumeFlowUnit";
  const double dResult = automation::CDbl(oRefMeasure.Get(sFlow));
  sDestUnit = automation::CStr(oRefMeasure.Get(sFlowUnit));
  oRefMeasure.Let("lMeasureType",
                  automation::Variant(bVolumeFlow ? kVolumeFlowMeasured : kNormalVolumeFlowMeasured));
  return dResult;
}

double Application::VolumeThenMassFlow(RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                                       std::string& sDestUnit) {
  clsCalcVolumeFlow volumeFlow;
  volumeFlow.ClassInitialize(oDebug());
  const double dVolumeFlow = volumeFlow.Calculate(oRefMeasure, oRefData, sDestUnit);
  oRefMeasure.Let("dVolumeFlow", automation::Variant(dVolumeFlow));
  oRefMeasure.Let("sVolumeFlowUnit", automation::Variant(sDestUnit));
  return MeasuredVolumeToMassFlow(oRefMeasure, oRefData, sDestUnit);
}

double Application::PressureInPascal(const RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                                     std::string& sDestUnit) {
  const auto unit = UnitForOneCall();
  sDestUnit = "Pa " + LastThreeCharacters(automation::CStr(oRefData.Get("sFlowUnit")));
  return unit->ConvertUnit(automation::CDbl(oRefMeasure.Get("dVolumeFlow")),
                           automation::CStr(oRefMeasure.Get("sVolumeFlowUnit")), sDestUnit, 0, nullptr);
}

// The calibration fluid lives for this one conversion and goes back to the component also when
// the conversion fails, so that no fluid (and its fluid-library handle) stays behind.
double Application::MeasuredVolumeToMassFlow(const RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                                             std::string& sDestUnit) {
  const auto unit = UnitForOneCall();
  sDestUnit = MassFlowUnitOf(oRefData);
  std::shared_ptr<Oxal2Fluid> fluid = unit->CreateFluid(oRefData);
  double dMassFlow = 0.0;
  if (const auto failure = automation::Attempt([&] {
        dMassFlow =
            unit->ConvertUnit(automation::CDbl(oRefMeasure.Get("dVolumeFlow")),
                              automation::CStr(oRefMeasure.Get("sVolumeFlowUnit")), sDestUnit, 0, fluid);
      })) {
    automation::Attempt([&] { unit->TerminateFluid(fluid); });
    throw *failure;
  }
  unit->TerminateFluid(fluid);
  return dMassFlow;
}

}  // namespace KVNMath
