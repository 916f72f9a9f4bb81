#pragma once
// Keeps a fluid's density conditions and puts them back when it ends, whatever happened between:
// a flow-unit conversion may write the conditions of its flow norm into the fluid.

#include <string>

#include "fluidobject/fluid.h"

namespace Oxal3 {

class SavedDensityConditions {
 public:
  explicit SavedDensityConditions(Fluid& oFluid)
      : oFluid_(oFluid),
        dTemp_(oFluid.dDensityTemp()),
        dPress_(oFluid.dDensityPress()),
        sTempUnit_(oFluid.sDensityTempUnit()),
        sPressUnit_(oFluid.sDensityPressUnit()) {}
  ~SavedDensityConditions() {
    oFluid_.dDensityTemp(dTemp_);
    oFluid_.dDensityPress(dPress_);
    oFluid_.sDensityTempUnit(sTempUnit_);
    oFluid_.sDensityPressUnit(sPressUnit_);
  }
  SavedDensityConditions(const SavedDensityConditions&) = delete;
  SavedDensityConditions& operator=(const SavedDensityConditions&) = delete;

 private:
  Fluid& oFluid_;
  double dTemp_;
  double dPress_;
  std::string sTempUnit_;
  std::string sPressUnit_;
};

}  // namespace Oxal3
