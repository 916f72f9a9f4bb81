/*
 * Passes the conversion's sensor calculations on to a component of the classic sensor library.
 * Open has to come first: it makes the factory by its registered name, initialises it and lets it
 * create the component for the sensor key. The calculation calls then go through Sensor(), which
 * raises an error while there is no component, and return the component's own text. Where a fluid
 * is needed, it is wrapped for the length of the call.
 */
#include "conversion/classic_sensor_model.h"

#include "automation/class_registry.h"
#include "conversion/required.h"
#include "sensor/classic/facade_fluid.h"
#include "sensor/classic/register_classes.h"

namespace KVNMultiFluidDLL {

namespace {

// Built during static initialisation with the library's registration function, because Open asks
// for the factory by name only.
const automation::LinkedLibrary kClassicSensorClasses(&KVNSensor::RegisterClasses);

}  // namespace

// The component goes back through the factory that made it, so the factory must be released last.
// The checks cover an object that was never opened or whose Open failed halfway.
ClassicSensorModel::~ClassicSensorModel() {
  if (oSensor_ && oFactory_) oFactory_->Terminate(oSensor_);
  oFactory_.reset();
}

std::string ClassicSensorModel::Open(const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
                                     const std::string& sSensorKey) {
  oFactory_ = automation::CreateObject<KVNSensor::Application>("KVNSensor.Application");
  std::string sText = oFactory_->ClassInitialize(oDebug);
  // Create runs only after an initialisation without error text; otherwise that text is returned
  // and no component is made.
  if (sText.empty()) sText = oFactory_->Create(automation::Variant(sSensorKey), oSensor_);
  return sText;
}

KVNSensor::Component& ClassicSensorModel::Sensor() const { return Required(oSensor_); }

std::string ClassicSensorModel::CalculateDeltaTh(std::vector<double>& adTemperature,
                                                 std::vector<double>& adRsensor,
                                                 std::vector<double>& adRheater, double dDigPotValue,
                                                 double dTempK, double& dDeltaTh) {
  return Sensor().CalculateDeltaTh(adTemperature, adRsensor, adRheater, dDigPotValue, dTempK, dDeltaTh);
}

std::string ClassicSensorModel::CalculateSpanAndFactor(
    std::int32_t lRestrictionCode, const std::vector<double>& adLutX, const std::vector<double>& adLutY,
    double dDeltaTh, const clsCalculations::KVNFluidRef& oFluid, double dPressPa, double dTempK,
    double dRestrictionLength, double& dSpanF, double& dFactorA) {
  // The wrapper lives on the stack and is passed by address, so the pointer is valid only until
  // this call returns.
  KVNSensor::FacadeFluid fluid(oFluid);
  return Sensor().CalculateSpanAndFactor(lRestrictionCode, adLutX, adLutY, dDeltaTh, &fluid, dPressPa, dTempK,
                                         dRestrictionLength, dSpanF, dFactorA);
}

std::string ClassicSensorModel::CalculateSignal(std::int32_t lRestrictionCode,
                                                const clsCalculations::KVNFluidRef& oFluid, double dPressPa,
                                                double dTempK, double dDeltaTh, double dSpanF,
                                                double dFactorA, double dRestrictionLength,
                                                double& dDesiredFlow, double& dSignalValue) {
  KVNSensor::FacadeFluid fluid(oFluid);
  return Sensor().CalculateSignal(lRestrictionCode, &fluid, dPressPa, dTempK, dDeltaTh, dSpanF, dFactorA,
                                  dRestrictionLength, dDesiredFlow, dSignalValue);
}

std::string ClassicSensorModel::GetMaxFlow(std::int32_t lRestrictionCode, const std::string& sFluidName,
                                           double& dMaxFlow, std::string& sFlowUnit) {
  return Sensor().GetMaxFlow(lRestrictionCode, sFluidName, dMaxFlow, sFlowUnit);
}

InternalCreator<KorvexSensorModel>& KorvexSensorModelCreator() {
  // A function-local static is built on the first call, and later calls get a reference to the
  // same creator.
  static InternalCreator<KorvexSensorModel> creator("KVNSensor.Application",
                                                    [] { return std::make_shared<ClassicSensorModel>(); });
  return creator;
}

}  // namespace KVNMultiFluidDLL
