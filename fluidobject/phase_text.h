#pragma once
// The phase a fluid object records per property position, with its message, and how it reads
// against the phase of the fluidset (gas or liquid instrument).

#include <cstdint>
#include <string>

namespace Oxal3 {

struct PositionPhase {
  std::string sPhase;  // "l", "g", "sl", "sg", "mix" or "NA"
  std::string sMessage;
};

// The phase of a property from the engine's phase text ("l", "g", "sl", "sg", "Mixed", "#N/A").
PositionPhase PhaseOfEngineText(const std::string& sEnginePhase);
// The phase of a property that could not be had, with the reason.
PositionPhase PhaseNotAvailable(const std::string& sErrorText);

// One position as a user interface shows it beside a gas or liquid fluidset: a gas-like phase
// beside a liquid fluidset (or the reverse) is shown as the fluidset's phase with a warning, red.
struct PhaseCell {
  std::string sPhase;
  std::string sToolTip;
  std::int32_t rgbPhase = 0;
};
PhaseCell PhaseBesideFluidset(const PositionPhase& phase, bool bGasInstrument);

// The fluid's phase against the phase specified for it (gas when bIsGas): the text to show and
// its colour, red where they differ or the phase is not known.
void DescribePhaseAgainstSpecified(const std::string& sPhase, bool bIsGas, std::string& sInfo,
                                   std::int32_t& rgbColor);

}  // namespace Oxal3
