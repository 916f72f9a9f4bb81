// The sensor component's members that hand a calculation to one of the library's private models,
// made new for each call around the component's record, and the media its own calculations make
// the same way. Each registers under the component and leaves the object tree when the call ends,
// also by an error.
#include <memory>

#include "framework/raising_procedure.h"
#include "sensor/sensor2/cls_kx.h"
#include "sensor/sensor2/component.h"
#include "sensor/sensor2/temp_compensation_model.h"

namespace KVNSensor2 {

// Each call makes a new wrapper, but all of them refer to the same underlying record. The record
// may be nothing; it is passed on without a test here.
std::shared_ptr<const SensorRecord> Component::ModelRecord() const {
  return std::make_shared<LookupRecord>(record_);
}

// The medium has to be initialized with the record and the fluid before its properties are
// calculated. The caller owns the result and must keep it alive as long as a calculation refers to
// it. There is no error wrapper of its own here, so a failure is raised under the name of the
// calling member.
std::unique_ptr<clsMedium> Component::NewMedium(const std::shared_ptr<SensorFluid>& oFluid, double dTempK,
                                                double dPressPa, const std::string& sPhase,
                                                std::string& sCalcInfo) const {
  auto oMedium = std::make_unique<clsMedium>();
  oMedium->ClassInitialize(oDebug_, lClassID_, ModelRecord(), oFluid);
  oMedium->CalcFluidProperties(dTempK, dPressPa, sPhase, sCalcInfo);
  return oMedium;
}

// The return type is deduced from what the given function returns, a double for some members and
// nothing for others. For that reason this definition must stand before its first use in the file.
// The model is local, so the function must not keep a reference to it after returning.
template <typename Model, typename Use>
auto Component::WithNewModel(const char* sMember, Use use) {
  return framework::RaisingProcedure(oDebug_.get(), Source(sMember), [&] {
    // Comes before the model is made, so the correction is -1 even when the model fails to
    // initialize or to calculate.
    dHeavyGasCorrection_ = kNoHeavyGasCorrection;
    Model oModel;
    oModel.ClassInitialize(oDebug_, lClassID_, ModelRecord());
    return use(oModel);
  });
}

// The heater table comes before the sensor table here, while CalculateDeltaTh takes them the other
// way round. Both are plain vectors of double, so the compiler does not notice a swap.
double Component::CalculateTemperatureCompensation(SensorFluid& oFluid, std::vector<double>& adTemp,
                                                   double dPress, std::vector<double>& adRheater,
                                                   std::vector<double>& adRsensor) {
  return WithNewModel<clsTempCompensationModel>("CalculateTemperatureCompensation", [&](auto& oModel) {
    return oModel.CalculatePotmeterValue(oFluid, adTemp, dPress, adRheater, adRsensor);
  });
}

double Component::CalculateDeltaTh(std::vector<double>& adTemp, std::vector<double>& adRsensor,
                                   std::vector<double>& adRheater, double dDigPotValue, double dTemperature) {
  return WithNewModel<clsTempCompensationModel>("CalculateDeltaTh", [&](auto& oModel) {
    return oModel.CalcDeltaThFromRawSensorData(adTemp, adRsensor, adRheater, dDigPotValue, dTemperature);
  });
}

// The model is gone after the call, so the caller must keep dSpanF and dFactorA: they are the
// calibration that CalculateSignal takes as input.
void Component::CalculateSpanAndFactor(const std::vector<double>& adLutX, const std::vector<double>& adLutY,
                                       double dDeltaTh, const std::shared_ptr<SensorFluid>& oFluid,
                                       double dPressPa, double dTempK, double dRestrictionLength,
                                       double& dSpanF, double& dFactorA) {
  WithNewModel<clsKX>("CalculateSpanAndFactor", [&](auto& oModel) {
    oModel.CalculateSpanAndFactor(adLutX, adLutY, dDeltaTh, oFluid, dPressPa, dTempK, dRestrictionLength,
                                  dSpanF, dFactorA);
  });
}

// Nothing carries over from an earlier CalculateSpanAndFactor call except through dSpanF and
// dFactorA, so both must be filled before this call.
void Component::CalculateSignal(const std::shared_ptr<SensorFluid>& oFluid, double dPressPa, double dTempK,
                                double dDeltaTh, double dSpanF, double dFactorA, double dRestrictionLength,
                                double& dDesiredFlow, double& dSignalValue) {
  WithNewModel<clsKX>("CalculateSignal", [&](auto& oModel) {
    oModel.CalculateSignal(oFluid, dPressPa, dTempK, dDeltaTh, dSpanF, dFactorA, dRestrictionLength,
                           dDesiredFlow, dSignalValue);
  });
}

}  // namespace KVNSensor2
