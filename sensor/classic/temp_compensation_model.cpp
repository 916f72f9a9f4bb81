#include "sensor/classic/temp_compensation_model.h"

#include <cmath>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "framework/text_procedure.h"
#include "sensor/classic/data_point.h"
#include "sensor/classic/library.h"
#include "sensor/classic/table_interpolation.h"
#include "sensor/sensor2/temperature_drift.h"

namespace KVNSensor {
namespace {

constexpr const char* kTempCompensationModelModule = "TempCompModel";
constexpr double kFailed = -1;
constexpr double kGridStartK = 273.15;
constexpr int kGridPoints = 6;
// The sensor's drift is taken between these temperatures, the fluid's between the next two.
constexpr double kSensorT1 = 293.15;
constexpr double kSensorT2 = 323.15;
constexpr double kFluidTa = 303.15;
constexpr double kFluidTb = 333.15;
constexpr double kCandidateLimit = 0.1;
constexpr double kDeltaThTolerance = -0.00001;
constexpr std::int16_t kLastSetting = 255;

constexpr const char* kConversionFailed =
    "CalculatePotmeterValue:Error converting Temp/Resistance lookuptable points";
constexpr const char* kPotmeterFailed = "Calculation of potmeter for sensor temperature compensation failed.";

// One property of the fluid; one that the fluid could not give ends the drift as a failed call.
std::string Property(const char* sName, Fluid& oFluid, double dValue, const std::string& sMethod) {
  if (sMethod == "N" || dValue == kFailed) {
    return std::string(sName) + " of " + oFluid.sFluid() + " could not be calculated.";
  }
  return "";
}

}  // namespace

bool IsUsableDeltaTh(double dDeltaTh) { return dDeltaTh > kDeltaThTolerance; }

std::string TempCompensationModel::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                                                   std::shared_ptr<KVNSensorDB::Component> oRecord) {
  oRecord_ = std::move(oRecord);
  return Initialize(std::move(oDebug));
}

double TempCompensationModel::RecordDouble(const char* sKey) const {
  const auto item = oRecord_ ? oRecord_->oData(automation::Variant(sKey)) : nullptr;
  if (!item) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return automation::CDbl(item->vntValue());
}

std::string TempCompensationModel::FitMeasureData2Model(std::vector<double>& adTemp,
                                                        std::vector<double>& adR1, std::vector<double>& adR2,
                                                        bool& bResampled) {
  framework::TextProcedure procedure(oDebug(), kTempCompensationModelModule, "FitMeasureData2Model");
  bResampled = false;
  std::string sText;
  framework::Step(
      sText,
      [&] {
        std::vector<double> adGrid(kGridPoints);
        std::vector<double> adN1(kGridPoints);
        std::vector<double> adN2(kGridPoints);
        for (int j = 0; j < kGridPoints; ++j) {
          adGrid[j] = kGridStartK + 10.0 * j;
          adN1[j] = Interpolate(adGrid[j], adTemp, adR1);
          adN2[j] = Interpolate(adGrid[j], adTemp, adR2);
          if (adN1[j] == kFailed || adN2[j] == kFailed) return;
        }
        adTemp = adGrid;
        adR1 = adN1;
        adR2 = adN2;
        bResampled = true;
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

double TempCompensationModel::CalcDeltaTh(std::vector<double>& adTemp, std::vector<double>& adRsensor,
                                          std::vector<double>& adRheater, double dDigPotValue,
                                          double dTemperature) {
  double dDeltaTh = kFailed;
  (void)automation::Attempt([&] {
    bool bResampled = false;
    if (!FitMeasureData2Model(adTemp, adRheater, adRsensor, bResampled).empty() || !bResampled) return;
    const std::int16_t iSetting = automation::CInt(automation::Variant(dDigPotValue));
    const double dRb =
        KVNSensor2::CalcBridgeResistance(iSetting, RecordDouble("dRbSensorA"), RecordDouble("dRbSensorB"),
                                         RecordDouble("dRbSensorC"), RecordDouble("dRbSensorD"));
    const double dRs = Interpolate(dTemperature, adTemp, adRsensor);
    if (dRs == kFailed) return;
    const double dRh =
        KVNSensor2::CalcHeaterResistance(dRb, RecordDouble("dRbHeater"), dRs, RecordDouble("dRdeltaT"));
    dDeltaTh = LookUpHeaterTemperature(dRh, adTemp, adRheater) - dTemperature;
  });
  return dDeltaTh;
}

std::string TempCompensationModel::CalculateTempDriftFluid(Fluid* oFluid, double dTa, double dTb,
                                                           double dPress, double dM, double& dDrift) {
  framework::TextProcedure procedure(oDebug(), kTempCompensationModelModule, "CalculateTempDriftFluid");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (oFluid == nullptr) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
        std::string sPhase;
        KVNSensor2::FluidTransport at[2];
        const double adT[2] = {dTa, dTb};
        for (int i = 0; i < 2 && sText.empty(); ++i) {
          std::string sMethod = "Q";
          sText = oFluid->CalculateViscosity(adT[i], dPress, sMethod, sPhase, at[i].dViscosity);
          if (sText.empty()) sText = Property("Viscosity", *oFluid, at[i].dViscosity, sMethod);
          if (!sText.empty()) return;
          sMethod = "Q";
          sText = oFluid->CalculateHeatCap(adT[i], dPress, sMethod, sPhase, at[i].dHeatCap);
          if (sText.empty()) sText = Property("Heat capacity", *oFluid, at[i].dHeatCap, sMethod);
          if (!sText.empty()) return;
          sMethod = "Q";
          sText = oFluid->CalculateThermCond(adT[i], dPress, sMethod, sPhase, at[i].dThermCond);
          if (sText.empty()) sText = Property("Thermal conductivity", *oFluid, at[i].dThermCond, sMethod);
        }
        if (sText.empty()) dDrift = KVNSensor2::TempDriftFluid(dM, dTa, dTb, at[0], at[1]);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// Every setting from 0 to 255 is scanned; after a failure the scan runs on idle, so the setting
// counter ends past 255 and only a failure before the scan (counter 0) or no usable setting is
// reported as the potentiometer's failure.
std::string TempCompensationModel::CalculatePotmeterValue(Fluid* oFluid, std::vector<double>& adTemp,
                                                          double dPress, std::vector<double>& adRheater,
                                                          std::vector<double>& adRsensor, double& dResult) {
  framework::TextProcedure procedure(oDebug(), kTempCompensationModelModule, "CalculatePotmeterValue");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sError;
  std::int32_t lSetting = 0;
  bool bResampled = false;
  framework::Step(
      sError, [&] { sError = FitMeasureData2Model(adTemp, adRheater, adRsensor, bResampled); }, onFailure);
  double dDriftFluid = 0;
  framework::GuardedStep(
      sError,
      [&] {
        sError = CalculateTempDriftFluid(oFluid, kFluidTa, kFluidTb, dPress, RecordDouble("dMfactor"),
                                         dDriftFluid);
      },
      onFailure);
  std::vector<DataPoint> candidates;
  if (sError.empty()) {
    for (lSetting = 0; lSetting <= kLastSetting; ++lSetting) {
      framework::GuardedStep(
          sError,
          [&] {
            const double dTh1 = CalcDeltaTh(adTemp, adRsensor, adRheater, lSetting, kSensorT1);
            const double dTh2 = CalcDeltaTh(adTemp, adRsensor, adRheater, lSetting, kSensorT2);
            if (!(IsUsableDeltaTh(dTh1) && IsUsableDeltaTh(dTh2))) {
              sError = kConversionFailed;
              return;
            }
            const double dDriftSensor = KVNSensor2::CalculateTempDriftSensor(
                RecordDouble("dMfactor"), kSensorT1, kSensorT2, dTh1, dTh2);
            const double dSum = dDriftFluid + dDriftSensor;
            if (std::abs(dSum) < kCandidateLimit)
              candidates.push_back({static_cast<double>(lSetting), std::abs(dSum)});
          },
          onFailure);
    }
  }
  framework::GuardedStep(
      sError,
      [&] {
        lSetting = 0;
        double dMinimum = 0;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
          if (i == 0 || candidates[i].dY < dMinimum) {
            dMinimum = candidates[i].dY;
            lSetting = automation::CInt(automation::Variant(candidates[i].dX));
          }
        }
        dResult = lSetting;
        candidates.clear();
      },
      onFailure);
  if (lSetting == 0 || lSetting == kLastSetting) sError = kPotmeterFailed;
  return sError;
}

}  // namespace KVNSensor
