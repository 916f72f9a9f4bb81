// The classic sensor component's temperature compensation: each question is answered by a new
// temperature-compensation model over the component's record.

#include "framework/text_procedure.h"
#include "sensor/classic/component.h"
#include "sensor/classic/temp_compensation_model.h"

namespace KVNSensor {

std::string Component::CalculateTemperatureCompensation(Fluid* oFluid, std::vector<double>& adTemp,
                                                        double dPress, std::vector<double>& adRheater,
                                                        std::vector<double>& adRsensor, double& dResult) {
  framework::TextProcedure procedure(oDebug_.get(), "Component", "CalculateTemperatureCompensation");
  TempCompensationModel model;
  std::string sText = model.ClassInitialize(oDebug_, oRecord_);
  if (sText.empty())
    sText = model.CalculatePotmeterValue(oFluid, adTemp, dPress, adRheater, adRsensor, dResult);
  return sText;
}

std::string Component::CalculateDeltaTh(std::vector<double>& adTemp, std::vector<double>& adRsensor,
                                        std::vector<double>& adRheater, double dDigPotValue,
                                        double dTemperature, double& dDeltaTh) {
  framework::TextProcedure procedure(oDebug_.get(), "Component", "CalculateDeltaTh");
  TempCompensationModel model;
  std::string sText = model.ClassInitialize(oDebug_, oRecord_);
  if (sText.empty()) dDeltaTh = model.CalcDeltaTh(adTemp, adRsensor, adRheater, dDigPotValue, dTemperature);
  return sText;
}

}  // namespace KVNSensor
