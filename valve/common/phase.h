#pragma once
// Whether a fluid's phase fits the phases a valve is made for. The fluid engine tells a fluid above
// its critical temperature apart ("sg", "sl"); a valve knows only gas ("g") and liquid ("l").

#include <string>

namespace valve {

// "g" when the text holds a "g", else "l" when it holds an "l", else the text as it is.
std::string ReducedPhase(const std::string& sPhase);

// True when the valve's phase text ("g", "l", or both) holds the fluid's reduced phase.
bool PhaseFitsValve(const std::string& sPhase, const std::string& sValvePhase);

}  // namespace valve
