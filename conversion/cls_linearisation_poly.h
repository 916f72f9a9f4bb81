#pragma once
// clsLinearisationPoly, the polynomial method (key "1" of the orchestrator's method collection):
// every reference point of the source (its calibration's measure points in a calibration run, else
// its table points) becomes a measure point of the destination fluid, the destination gets the
// identity table with unit "*", and the older fluid-object component's polynomial object fits the
// destination's output constants through the converted points. Everything is reached through
// oParent; procedures return "" or the error text.

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/registered_method.h"

namespace KVNMultiFluidDLL {

class clsLinearisationPoly : public RegisteredMethod {
 public:
  clsLinearisationPoly() : RegisteredMethod(kModule, "clsLinPoly") {}

  // Converts the points and, when that left neither an error nor a warning, fits the polynomial.
  // sIgnorableWarning is only emptied.
  std::string PerformLinearisation(std::string& sWarning, std::string& sIgnorableWarning) override;

 private:
  // For each destination measure point, the index of the source point it was converted from.
  using SourceIndexes = std::vector<std::int32_t>;

  // Rising converted points only (a point below the last one taken is left out); a warning when
  // more than one was lost, an error when the last one falls short of its share of the capacity.
  std::string ConvertMeasurePoints(std::string& sWarning, SourceIndexes& alSourceIndex);
  // Hands the points to the polynomial object, fits, and takes its constants 8 to 15.
  std::string CalculatePolynomial(const SourceIndexes& alSourceIndex);

  static constexpr const char* kModule = "clsLinearisationPolynomial";
};

}  // namespace KVNMultiFluidDLL
