#include "conversion/internal_creators.h"

#include "automation/runtime_error.h"
#include "conversion/calculations.h"
#include "conversion/cls_linearisation_freq.h"
#include "conversion/cls_linearisation_lut.h"
#include "conversion/cls_linearisation_poly.h"
#include "conversion/korvex_sensor_model.h"

namespace KVNMultiFluidDLL {

template <typename T>
std::shared_ptr<T> InternalCreator<T>::Create() const {
  if (!make_) throw automation::RuntimeError(automation::error::kCannotCreateObject, sClassName_);
  return make_();
}

template class InternalCreator<clsCalculations>;
template class InternalCreator<LinearisationMethod>;
template class InternalCreator<KorvexSensorModel>;

InternalCreator<clsCalculations>& CalculationsCreator() {
  static InternalCreator<clsCalculations> creator("clsCalculations",
                                                  [] { return std::make_shared<Calculations>(); });
  return creator;
}

std::array<MethodClass, 3> MethodClasses() {
  static InternalCreator<LinearisationMethod> poly("clsLinearisationPoly",
                                                   [] { return std::make_shared<clsLinearisationPoly>(); });
  static InternalCreator<LinearisationMethod> lut("clsLinearisationLut",
                                                  [] { return std::make_shared<clsLinearisationLut>(); });
  static InternalCreator<LinearisationMethod> freq("clsLinearisationFreq",
                                                   [] { return std::make_shared<clsLinearisationFreq>(); });
  return {MethodClass{"1", poly}, MethodClass{"2", lut}, MethodClass{"3", freq}};
}

}  // namespace KVNMultiFluidDLL
