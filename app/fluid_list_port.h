#pragma once
// What the fluid dialogs ask of the configuration engine: the fluids it offers and whether a fluid
// suits the instrument's sealing materials. Members return "" or the error text and fill the
// warning text by reference, as the engine does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/sealing_materials.h"
#include "config/sealing_words.h"
#include "datamodel/fluid_set.h"
#include "fluidobject/fluid_temperature_ends.h"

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
  // Where the instrument's seals withstand the fluid and what to change, with the conditions it names,
  // said beside a refusal of the check at the same conditions; none where there is nothing to add.
  virtual std::optional<KVNFluidConfigDLL::SealingAdvice> SealingAdviceOf(const std::string& /*sFluid*/,
                                                                          double /*dTemperatureC*/,
                                                                          double /*dPressureBara*/) {
    return std::nullopt;
  }
  // The fluids the instrument's seals meet in the fluidset, as the sealing check judges them: each
  // component of the mixture it is calculated as, else its fluid (the default).
  virtual std::vector<std::string> SealedFluidsOf(const KVNDataClassic::FluidSet& oFluidSet) {
    return {oFluidSet.sFluid};
  }
  // The same as one sentence, a condition to set followed by sTaken; "" where there is nothing to add.
  std::string SealingLimitSentence(const std::string& sFluid, double dTemperatureC, double dPressureBara,
                                   std::string_view sTaken) {
    const auto advice = SealingAdviceOf(sFluid, dTemperatureC, dPressureBara);
    return advice ? KVNFluidConfigDLL::SealingLimitSentence(*advice, sTaken) : std::string();
  }

  // Conditions at which the seals withstand every fluid given, where they refuse one at those given:
  // each refusal's advice followed in turn, so that one fluid's conditions are checked for the
  // others, each to the digits a box shows it with. None where an advice names no conditions to set, or
  // following them reaches none at which the seals withstand every fluid.
  struct SealedConditions {
    double dTemperatureC = 0;
    double dPressureBara = 0;
  };
  std::optional<SealedConditions> ConditionsSealsWithstand(const std::vector<std::string>& asFluids,
                                                           SealedConditions conditions) {
    // Each step moves the conditions into one fluid's span; more steps than fluids only go round.
    for (std::size_t uStep = 0; uStep <= asFluids.size(); ++uStep) {
      std::optional<KVNFluidConfigDLL::SealingAdvice> advice;
      for (const std::string& sFluid : asFluids) {
        advice = SealingAdviceOf(sFluid, conditions.dTemperatureC, conditions.dPressureBara);
        if (advice) break;
      }
      if (!advice) return conditions;
      if (advice->sSet.empty()) return std::nullopt;
      conditions = {advice->dTemperatureC, advice->dPressureBara};
    }
    return std::nullopt;
  }

  // The fluid temperatures the calculation of the fluidset's fluid takes at the inlet pressure
  // (bar (a)), known before calculating it, for a fluidset no slot holds yet (a mixture still being
  // edited); no ends where the program cannot know them (the default).
  virtual std::string FluidTemperatureEndsOf(const KVNDataClassic::FluidSet& /*oFluidSet*/,
                                             double /*dPupBara*/, Oxal3::FluidTemperatureEnds& ends) {
    ends = {};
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
