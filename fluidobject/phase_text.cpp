#include "fluidobject/phase_text.h"

#include <algorithm>
#include <array>

#include "fluidobject/status_letters.h"

namespace Oxal3 {
namespace {

struct PhaseRow {
  const char* sEngine;
  const char* sPhase;
  const char* sMessage;
};

// The engine names a mixed phase "Mixed"; the fluid object keeps it as "mix".
constexpr std::array kPhases{
    PhaseRow{"l", "l", "Liquid phase."},
    PhaseRow{"g", "g", "Gas phase."},
    PhaseRow{"sl", "sl", "Super critical liquid phase."},
    PhaseRow{"sg", "sg", "Super critical gas phase."},
    PhaseRow{"Mixed", "mix", "Mixed phase."},
};

constexpr const char* kPhaseNotAvailable = "NA";

struct SpecifiedRow {
  const char* sPhase;
  const char* sInfo;
  bool bGasLike;
};

constexpr std::array kSpecified{
    SpecifiedRow{"l", "The fluid is in liquid phase.", false},
    SpecifiedRow{"g", "The fluid is in gas phase.", true},
    SpecifiedRow{"sl", "The fluid is in supercritical (liquid) phase.", false},
    SpecifiedRow{"sg", "The fluid is in supercritical (gas) phase.", true},
};

}  // namespace

PositionPhase PhaseOfEngineText(const std::string& sEnginePhase) {
  const auto row = std::find_if(kPhases.begin(), kPhases.end(),
                                [&](const PhaseRow& r) { return sEnginePhase == r.sEngine; });
  if (row == kPhases.end()) return {kPhaseNotAvailable, "Phase is not available."};
  return {row->sPhase, row->sMessage};
}

PositionPhase PhaseNotAvailable(const std::string& sErrorText) {
  return {kPhaseNotAvailable, "Phase is not available: " + sErrorText};
}

PhaseCell PhaseBesideFluidset(const PositionPhase& phase, bool bGasInstrument) {
  const bool bGasLike = phase.sPhase.find('g') != std::string::npos;
  const bool bLiquidLike = phase.sPhase.find('l') != std::string::npos;
  if ((bGasLike && bGasInstrument) || (bLiquidLike && !bGasInstrument)) {
    return {phase.sPhase, phase.sMessage, colour::kPhaseMatches};
  }
  if (bGasLike)
    return {"l", "Fluidset phase (liquid) does not match phase at property conditions (gas).", colour::kRed};
  if (bLiquidLike) {
    return {"g", "Fluidset phase (gas) does not match phase at property conditions (liquid).", colour::kRed};
  }
  return {phase.sPhase, phase.sMessage, colour::kRed};
}

void DescribePhaseAgainstSpecified(const std::string& sPhase, bool bIsGas, std::string& sInfo,
                                   std::int32_t& rgbColor) {
  rgbColor = colour::kPhaseSpecified;
  const auto row = std::find_if(kSpecified.begin(), kSpecified.end(),
                                [&](const SpecifiedRow& r) { return sPhase == r.sPhase; });
  if (row == kSpecified.end()) {
    sInfo = std::string("Phase of fluid not available.") + "\r\n" + (bIsGas ? "Gas" : "Liquid") +
            " phase is specified.";
    rgbColor = colour::kRed;
    return;
  }
  sInfo = row->sInfo;
  if (row->bGasLike != bIsGas) rgbColor = colour::kRed;
}

}  // namespace Oxal3
