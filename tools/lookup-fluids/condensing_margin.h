#pragma once
// How far below where a fluid condenses (its vapour pressure, a mixture's dew pressure) its records
// end: the uncertainty of the library's vapour pressure of that fluid as its validation list gives
// it, and no less than the fluid engine's least margin.

#include <map>
#include <string>

namespace lookup_fluids {

class CondensingMargins {
 public:
  // The vapour-pressure bounds of the rows "| fluid | vapour pressure | 3 % | ..." of the
  // fluid-property library's validation list; throws std::runtime_error where it cannot be read.
  static CondensingMargins FromValidationList(const std::string& sPath);

  // The share of the pressure where the fluid condenses that its records keep below it.
  double Of(const std::string& sFluid) const;
  // The bound the list gives the fluid's vapour pressure, 0 where it gives none.
  double VapourPressureBound(const std::string& sFluid) const;

 private:
  std::map<std::string, double> vapourPressureBounds_;
};

}  // namespace lookup_fluids
