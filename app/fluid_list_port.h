#pragma once
// What the fluid dialogs ask of the configuration engine: the fluids it offers and whether a fluid
// suits the instrument's sealing materials. Members return "" or the error text and fill the
// warning text by reference, as the engine does.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/sealing_words.h"

namespace Mervane {

class FluidListPort {
 public:
  virtual ~FluidListPort() = default;

  virtual std::string GetListFluid(std::int32_t lSensorType, std::vector<std::string>& asFluids,
                                   std::string& sWarning, std::vector<std::string>& sRemovedFluids) = 0;
  virtual std::string CheckSealingMaterialCompatibility(const std::string& sFluid, double dTemperatureC,
                                                        double dPressureBara, std::string& sWarning,
                                                        bool& bKnownFluid,
                                                        KVNFluidConfigDLL::SealedFluid sealed) = 0;
  // Where the instrument's seals withstand the fluid and what to change, a condition to set followed
  // by sTaken, said beside a refusal of the check at the same conditions; "" where there is nothing
  // to add.
  virtual std::string SealingLimitSentence(const std::string& /*sFluid*/, double /*dTemperatureC*/,
                                           double /*dPressureBara*/, std::string_view /*sTaken*/) {
    return {};
  }

  // The check as every window refuses a fluid: its warning, naming the fluid as what it is (sealed),
  // goes on with where the seals withstand the fluid, so that the user knows what to change and,
  // where he sets a condition, what makes the program use it there (sTaken).
  std::string CheckSeals(
      const std::string& sFluid, double dTemperatureC, double dPressureBara, std::string& sWarning,
      bool& bKnownFluid, std::string_view sTaken,
      KVNFluidConfigDLL::SealedFluid sealed = KVNFluidConfigDLL::SealedFluid::kCurrentFluid) {
    std::string sError = CheckSealingMaterialCompatibility(sFluid, dTemperatureC, dPressureBara, sWarning,
                                                           bKnownFluid, sealed);
    if (sError.empty() && !sWarning.empty()) {
      const std::string sLimit = SealingLimitSentence(sFluid, dTemperatureC, dPressureBara, sTaken);
      if (!sLimit.empty()) sWarning += " " + sLimit;
    }
    return sError;
  }
};

}  // namespace Mervane
