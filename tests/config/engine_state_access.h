#pragma once
// What a connect and a conversion leave in the engine, set and read directly: the properties word
// the writer determines, the marks of the fluidsets read in full since, and the capacity range.
// Tests of members that only judge or narrow that state set it instead of connecting to a
// simulated instrument or running a whole conversion.

#include <cstddef>
#include <cstdint>

#include "config/application.h"
#include "config/capacity_range.h"

namespace KVNFluidConfigDLL {

struct EngineStateAccess {
  static void SetInstrProp(Application& engine, std::int32_t lInstrProp) { engine.lInstrProp_ = lInstrProp; }
  static void MarkFluidsetRead(Application& engine, std::int32_t lFluidNr) {
    engine.abFluidsetRead_.at(static_cast<std::size_t>(lFluidNr)) = true;
  }
  static CapacityRange& Range(Application& engine) { return engine.oRange_; }
};

}  // namespace KVNFluidConfigDLL
