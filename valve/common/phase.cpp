#include "valve/common/phase.h"

namespace valve {

std::string ReducedPhase(const std::string& sPhase) {
  if (sPhase.find('g') != std::string::npos) return "g";
  if (sPhase.find('l') != std::string::npos) return "l";
  return sPhase;
}

bool PhaseFitsValve(const std::string& sPhase, const std::string& sValvePhase) {
  return sValvePhase.find(ReducedPhase(sPhase)) != std::string::npos;
}

}  // namespace valve
