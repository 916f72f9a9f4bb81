#include "sensor/sensor2/cls_medium.h"

#include <array>
#include <utility>

#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/common_numbers.h"
#include "sensor/sensor2/method_letters.h"
#include "sensor/sensor2/numbers.h"
#include "sensor/sensor2/sensor_phase.h"

namespace KVNSensor2 {

namespace {

constexpr const char* kClsMediumModule = "clsMedium.";
constexpr std::size_t kHeatCapLetter = 2;
// Sensor 490 takes every property at the mean temperature, whatever its record says.
constexpr std::int32_t kMeanTemperatureSensor = 490;
// The light gases' properties are taken nearer to the warm sensor.
constexpr double kLightGasReferenceK = 303.15;
constexpr double kReferenceK = 288.15;

std::string MediumSource(const char* sProcedure) { return std::string(kClsMediumModule) + sProcedure; }

}  // namespace

clsMedium::~clsMedium() {
  oFluid_.reset();
  oSensRestr_.reset();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  oDebug_.reset();
}

void clsMedium::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                                std::shared_ptr<const SensorRecord> oSensRestr,
                                std::shared_ptr<SensorFluid> oFluid) {
  framework::RaisingProcedure(oDebug.get(), MediumSource("ClassInitialize"), [&] {
    if (!oDebug) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
    oDebug_ = std::move(oDebug);
    lClassID_ = oDebug_->LogClassInit2("clsMedium", lParentID);
    oSensRestr_ = std::move(oSensRestr);
    oFluid_ = std::move(oFluid);
  });
}

double clsMedium::PropertyTemperature(const std::string& sRule, double dTempK) const {
  if (sRule == "T") return kVb.Add(dTempK, automation::CDbl(ItemValue(*oSensRestr_, "dSensorDeltaT")));
  if (sRule == "H") {
    const double dReferenceK = sName_ == "H2" || sName_ == "He" ? kLightGasReferenceK : kReferenceK;
    return kVb.Divide(kVb.Add(dTempK, dReferenceK), 2.0);
  }
  return dTempK;
}

void clsMedium::CalcFluidProperties(double dTempK, double dPressPa, std::string sPhase,
                                    std::string& sCalcInfo) {
  framework::RaisingProcedure(oDebug_.get(), MediumSource("CalcFluidProperties"), [&] {
    if (!oSensRestr_ || !oFluid_)
      throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
    const SensorRecord& record = *oSensRestr_;
    SensorFluid& fluid = *oFluid_;
    sName_ = fluid.sName();
    std::string sRules = automation::CStr(ItemValue(record, "sSensorInfoDeltaT"));
    if (sPhase.empty()) {
      std::string sMethod = LetterAt(sCalcInfo, kHeatCapLetter);
      sPhase = fluid.CalculatePhase(dTempK, dPressPa, sMethod);
    }
    if (automation::CLng(RelatedItemValue(record, "aoSensor", "lCompCode")) == kMeanTemperatureSensor) {
      sRules = "HHH";
    }

    using Calculation = double (SensorFluid::*)(double, double, std::string&, std::string&);
    struct Property {
      Calculation calculate;
      std::size_t lLetter;
      std::size_t lRule;  // 0 for the normal density
      const char* sConditions;
      double* pValue;
      std::string* pPhase;
    };
    const std::array properties{
        Property{&SensorFluid::CalculateDensityKgm3, kNormalDensityLetter, 0, "normal", &dDensityNormalKgm3_,
                 &sPhaseDensity_},
        Property{&SensorFluid::CalculateHeatCapJkgK, 2, 1, "actual heat capacity", &dHeatCapJkgK_,
                 &sPhaseHeatCap_},
        Property{&SensorFluid::CalculateViscosityPas, 3, 2, "actual viscosity", &dViscosityPas_,
                 &sPhaseViscosity_},
        Property{&SensorFluid::CalculateThermCondWmK, 4, 3, "actual thermal conductivity", &dThermCondWmK_,
                 &sPhaseThermCond_},
    };
    for (const Property& property : properties) {
      std::string sPropertyPhase = sPhase;
      std::string sMethod = LetterAt(sCalcInfo, property.lLetter);
      const bool bNormal = property.lRule == 0;
      const double dPropertyTempK =
          bNormal ? kNormalTempK : PropertyTemperature(LetterAt(sRules, property.lRule), dTempK);
      const double dPropertyPressPa = bNormal ? kNormalPressPa : dPressPa;
      *property.pValue =
          (fluid.*property.calculate)(dPropertyTempK, dPropertyPressPa, sMethod, sPropertyPhase);
      *property.pPhase = sPropertyPhase;
      CheckSensorPhase(*oDebug_, record, sPropertyPhase, property.sConditions, sName_,
                       automation::CStr(ItemValue(record, "sPhase")));
      SetLetterAt(sCalcInfo, property.lLetter, sMethod);
    }
    sCalcInfo_ = sCalcInfo;
  });
}

}  // namespace KVNSensor2
