#include "sensor/sensor2/temp_compensation_model.h"

#include <array>
#include <cmath>
#include <utility>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/data_point.h"
#include "sensor/sensor2/library.h"
#include "sensor/sensor2/numbers.h"
#include "sensor/sensor2/temperature_drift.h"

namespace KVNSensor2 {

namespace {

// The grid the measured tables are resampled onto: 0 °C to 50 °C in steps of 10 K.
constexpr std::array kGridK{273.15, 283.15, 293.15, 303.15, 313.15, 323.15};
// The sensor's drift is taken between these two fluid temperatures, the fluid's between the next.
constexpr double kSensorTemp1K = 293.15;
constexpr double kSensorTemp2K = 323.15;
constexpr double kFluidTemp1K = 303.15;
constexpr double kFluidTemp2K = 333.15;
constexpr std::int32_t kLowestSetting = 0;
constexpr std::int32_t kHighestSetting = 255;
// A setting qualifies when the total drift stays below this (% per K).
constexpr double kDriftLimit = 0.1;
constexpr std::int32_t kPotmeterError = 700;
constexpr const char* kPotmeterFailed = "Calculation of potmeter for sensor temperature compensation failed.";

std::string Procedure(const char* sName) { return std::string("TempCompensationModel.") + sName; }

double Element(const std::vector<double>& ad, std::int32_t lIndex) {
  if (lIndex < 0 || static_cast<std::size_t>(lIndex) >= ad.size()) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
  }
  return ad[static_cast<std::size_t>(lIndex)];
}

}  // namespace

clsTempCompensationModel::~clsTempCompensationModel() {
  oSensRestr_.reset();
  if (oDebug_) oDebug_->LogClassTerm(lID_);
  oDebug_.reset();
}

void clsTempCompensationModel::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                                               std::int32_t lParentID,
                                               std::shared_ptr<const SensorRecord> oSensRestr) {
  framework::RaisingProcedure(oDebug.get(), Procedure("ClassInitialize"), [&] {
    oDebug_ = std::move(oDebug);
    oSensRestr_ = std::move(oSensRestr);
    lID_ = Debug().LogClassInit2("TempCompModel", lParentID);
  });
}

KVNDebugDLL::Application& clsTempCompensationModel::Debug() const {
  if (!oDebug_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oDebug_;
}

double clsTempCompensationModel::RecordDouble(const char* sKey) const {
  if (!oSensRestr_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return automation::CDbl(ItemValue(*oSensRestr_, sKey));
}

double clsTempCompensationModel::CalculatePotmeterValue(SensorFluid& oFluid, std::vector<double>& adTemp,
                                                        double dPress, std::vector<double>& adRheater,
                                                        std::vector<double>& adRsensor) {
  return framework::RaisingProcedure(oDebug_.get(), Procedure("CalculatePotmeterValue"), [&] {
    FitMeasureData2Model(adTemp, adRheater, adRsensor);
    const double dDriftFluid =
        CalculateTempDriftFluid(oFluid, kFluidTemp1K, kFluidTemp2K, dPress, RecordDouble("dMfactor"));
    const std::int32_t lBest = BestSetting(ScanSettings(adTemp, adRsensor, adRheater, dDriftFluid));
    if (lBest == kLowestSetting || lBest == kHighestSetting) {
      Debug().RaiseUserError(kPotmeterError, kProductName, kPotmeterFailed);
    }
    return static_cast<double>(lBest);
  });
}

// Every setting from the lowest up, until delta-Th turns negative at either temperature.
std::vector<clsDataPoint> clsTempCompensationModel::ScanSettings(const std::vector<double>& adTemp,
                                                                 const std::vector<double>& adRsensor,
                                                                 const std::vector<double>& adRheater,
                                                                 double dDriftFluid) const {
  std::vector<clsDataPoint> candidates;
  for (std::int32_t lSetting = kLowestSetting; lSetting <= kHighestSetting; ++lSetting) {
    const double dDeltaTh1 = CalcDeltaTh(adTemp, adRsensor, adRheater, lSetting, kSensorTemp1K);
    const double dDeltaTh2 = CalcDeltaTh(adTemp, adRsensor, adRheater, lSetting, kSensorTemp2K);
    if (!(dDeltaTh1 >= 0 && dDeltaTh2 >= 0)) {
      Debug().AddWarning(0, kPotmeterError,
                         "Error converting temperature/resistance lookup table points; is the sensor data "
                         "correct?");
      break;
    }
    const double dDriftSensor = CalculateTempDriftSensor(RecordDouble("dMfactor"), kSensorTemp1K,
                                                         kSensorTemp2K, dDeltaTh1, dDeltaTh2);
    const double dDrift = std::fabs(kVb.Add(dDriftFluid, dDriftSensor));
    if (dDrift < kDriftLimit) {
      clsDataPoint& candidate = candidates.emplace_back();
      candidate.dX(lSetting);
      candidate.dY(dDrift);
    }
  }
  return candidates;
}

// The lowest drift; of equal drifts the lower setting. The lowest setting when there is none.
std::int32_t clsTempCompensationModel::BestSetting(const std::vector<clsDataPoint>& candidates) {
  std::int32_t lBest = kLowestSetting;
  double dLowest = 0.0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (i > 0 && !(candidates[i].dY() < dLowest)) continue;
    dLowest = candidates[i].dY();
    lBest = automation::CInt(automation::Variant(candidates[i].dX()));
  }
  return lBest;
}

double clsTempCompensationModel::CalcDeltaThFromRawSensorData(std::vector<double>& adTemp,
                                                              std::vector<double>& adRsensor,
                                                              std::vector<double>& adRheater,
                                                              double dDigPotValue, double dTemperature) {
  return framework::RaisingProcedure(oDebug_.get(), Procedure("CalcDeltaThFromRawSensorData"), [&] {
    FitMeasureData2Model(adTemp, adRheater, adRsensor);
    return CalcDeltaTh(adTemp, adRsensor, adRheater, dDigPotValue, dTemperature);
  });
}

// The fluid's drift from its transport properties at the two temperatures, asked in the order
// viscosity, heat capacity, conductivity at each.
double clsTempCompensationModel::CalculateTempDriftFluid(SensorFluid& oFluid, double dTemp1, double dTemp2,
                                                         double dPress, double dMfactor) const {
  return framework::RaisingProcedure(oDebug_.get(), Procedure("CalculateTempDriftFluid"), [&] {
    // Each call starts from "Q"; the phase each leaves is where the next starts.
    std::string sPhase;
    using Property = double (SensorFluid::*)(double, double, std::string&, std::string&);
    const auto Ask = [&](Property property, double dTempK) {
      std::string sMethod = "Q";
      const double dValue = (oFluid.*property)(dTempK, dPress, sMethod, sPhase);
      // A property no method gave would be drawn into the drift as -1.
      if (sMethod == "N" || dValue == -1.0)
        Debug().RaiseUserError(kPotmeterError, kProductName, kPotmeterFailed);
      return dValue;
    };
    FluidTransport a;
    a.dViscosity = Ask(&SensorFluid::CalculateViscosityPas, dTemp1);
    a.dHeatCap = Ask(&SensorFluid::CalculateHeatCapJkgK, dTemp1);
    a.dThermCond = Ask(&SensorFluid::CalculateThermCondWmK, dTemp1);
    FluidTransport b;
    b.dViscosity = Ask(&SensorFluid::CalculateViscosityPas, dTemp2);
    b.dHeatCap = Ask(&SensorFluid::CalculateHeatCapJkgK, dTemp2);
    b.dThermCond = Ask(&SensorFluid::CalculateThermCondWmK, dTemp2);
    return TempDriftFluid(dMfactor, dTemp1, dTemp2, a, b);
  });
}

double clsTempCompensationModel::LookUpHeaterTemperature(double dRheater, const std::vector<double>& adTemp,
                                                         const std::vector<double>& adRheater) const {
  return framework::RaisingProcedure(oDebug_.get(), Procedure("LookUpHeaterTemperature"),
                                     [&] { return Interpolate(dRheater, adRheater, adTemp); });
}

// The straight line through the two nearest points, inside the table and beyond its ends alike.
double clsTempCompensationModel::Interpolate(double x, const std::vector<double>& adX,
                                             const std::vector<double>& adY) const {
  return framework::RaisingProcedure(oDebug_.get(), Procedure("Interpolate"), [&] {
    std::int32_t lLower = 0;
    std::int32_t lUpper = 0;
    SearchNearestPoints(x, adX, lLower, lUpper);
    const double dSlope = kVb.Divide(kVb.Subtract(Element(adY, lUpper), Element(adY, lLower)),
                                     kVb.Subtract(Element(adX, lUpper), Element(adX, lLower)));
    return kVb.Add(kVb.Multiply(dSlope, kVb.Subtract(x, Element(adX, lLower))), Element(adY, lLower));
  });
}

// The interval of a rising table that x falls in: below the first point the first two points, at
// or above the last but one the last two; a point equal to x begins its interval.
void clsTempCompensationModel::SearchNearestPoints(double x, const std::vector<double>& adX,
                                                   std::int32_t& lLower, std::int32_t& lUpper) const {
  framework::RaisingProcedure(oDebug_.get(), Procedure("SearchNearestPoints"), [&] {
    const auto lLast = static_cast<std::int32_t>(adX.size()) - 1;
    lLower = -1;
    if (lLast <= 0) Debug().RaiseUserError(770, kProductName, "Cannot interpole using 1 point table.");
    for (std::int32_t i = 0; i < lLast; ++i) {
      if (x < Element(adX, i)) {
        lLower = i == 0 ? 0 : i - 1;
        lUpper = i == 0 ? 1 : i;
        break;
      }
    }
    if (lLower == -1) {
      lLower = lLast - 1;
      lUpper = lLast;
    }
  });
}

double clsTempCompensationModel::CalcDeltaTh(const std::vector<double>& adTemp,
                                             const std::vector<double>& adRsensor,
                                             const std::vector<double>& adRheater, double dDigPotValue,
                                             double dTemperature) const {
  return framework::RaisingProcedure(oDebug_.get(), Procedure("CalcDeltaTh"), [&] {
    const double dA = RecordDouble("dRbSensorA");
    const double dB = RecordDouble("dRbSensorB");
    const double dC = RecordDouble("dRbSensorC");
    const double dD = RecordDouble("dRbSensorD");
    const double dRbridge =
        CalcBridgeResistance(automation::CInt(automation::Variant(dDigPotValue)), dA, dB, dC, dD);
    const double dRsensor = Interpolate(dTemperature, adTemp, adRsensor);
    const double dRheater =
        CalcHeaterResistance(dRbridge, RecordDouble("dRbHeater"), dRsensor, RecordDouble("dRdeltaT"));
    return kVb.Subtract(LookUpHeaterTemperature(dRheater, adTemp, adRheater), dTemperature);
  });
}

// Every point of the grid is read from the tables as they came, before any is replaced.
void clsTempCompensationModel::FitMeasureData2Model(std::vector<double>& adTemp, std::vector<double>& adR1,
                                                    std::vector<double>& adR2) const {
  std::vector<double> adNew1;
  std::vector<double> adNew2;
  for (const double dGridK : kGridK) {
    adNew1.push_back(Interpolate(dGridK, adTemp, adR1));
    adNew2.push_back(Interpolate(dGridK, adTemp, adR2));
  }
  adTemp.assign(kGridK.begin(), kGridK.end());
  adR1 = std::move(adNew1);
  adR2 = std::move(adNew2);
}

}  // namespace KVNSensor2
