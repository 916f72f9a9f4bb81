#pragma once
// What the fluid dialogs ask of the configuration engine: the fluids it offers and whether a fluid
// suits the instrument's sealing materials. Members return "" or the error text and fill the
// warning text by reference, as the engine does.

#include <cstdint>
#include <string>
#include <vector>

namespace Mervane {

class FluidListPort {
 public:
  virtual ~FluidListPort() = default;

  virtual std::string GetListFluid(std::int32_t lSensorType, std::vector<std::string>& asFluids,
                                   std::string& sWarning, std::vector<std::string>& sRemovedFluids) = 0;
  virtual std::string CheckSealingMaterialCompatibility(const std::string& sFluid, double dTemperatureC,
                                                        double dPressureBara, std::string& sWarning,
                                                        bool& bKnownFluid) = 0;
};

}  // namespace Mervane
