#pragma once
// A recording fake of the engine's fluid list and sealing check for the fluid dialogs' tests: it
// offers the names it is given and calls a fluid incompatible when a warning is set for it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/fluid_list_port.h"

namespace Mervane::testing {

class RecordingFluidList final : public FluidListPort {
 public:
  std::string GetListFluid(std::int32_t lSensorType, std::vector<std::string>& asOut, std::string& sWarning,
                           std::vector<std::string>& sRemoved) override {
    calls.push_back("GetListFluid " + std::to_string(lSensorType));
    asOut = asFluids;
    sWarning = sListWarning;
    sRemoved.clear();
    return sListError;
  }
  std::string CheckSealingMaterialCompatibility(const std::string& sFluid, double dTemperatureC,
                                                double dPressureBara, std::string& sWarning,
                                                bool& bKnownFluid, KVNFluidConfigDLL::SealedFluid) override {
    calls.push_back("CheckSealingMaterialCompatibility " + sFluid + " " + std::to_string(dTemperatureC) +
                    " " + std::to_string(dPressureBara));
    const auto found = incompatible.find(sFluid);
    sWarning = found == incompatible.end() ? "" : found->second;
    bKnownFluid = found != incompatible.end();
    return "";
  }

  std::vector<std::string> asFluids{"AIR", "AR", "CH4", "CO2", "N2", "O2"};
  std::string sListError;
  std::string sListWarning;
  std::map<std::string, std::string> incompatible;
  std::vector<std::string> calls;
};

}  // namespace Mervane::testing
