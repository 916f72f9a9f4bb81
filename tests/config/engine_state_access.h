#pragma once
// What a connect and a conversion leave in the engine, set and read directly: the properties word
// the writer determines, the marks of the fluidsets read in full since, and the capacity range; what
// a write finds in a fluidset, read as the program reads it.
// Tests of members that only judge or narrow that state set it instead of connecting to a
// simulated instrument or running a whole conversion.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "config/application.h"
#include "config/capacity_range.h"
#include "config/owed/interrupted_write.h"

namespace KVNFluidConfigDLL {

struct EngineStateAccess {
  static void SetInstrProp(Application& engine, std::int32_t lInstrProp) { engine.lInstrProp_ = lInstrProp; }
  static void MarkFluidsetRead(Application& engine, std::int32_t lFluidNr) {
    engine.reads_.NoteWholeRead(lFluidNr, true, nullptr);
  }
  static CapacityRange& Range(Application& engine) { return engine.oRange_; }
  // Fluidset n as the program reads what a write of it finds there; nothing where the read failed.
  static std::shared_ptr<KVNDataClassic::FluidSet> ReadHeldBefore(Application& engine,
                                                                  KVNBusComTalnetDLL::IConversation* oCom,
                                                                  std::int32_t lFluidNr) {
    std::string sWarning;
    const std::string sText =
        engine.Action("ReadHeldBefore", oCom, lFluidNr, kReadHeldBefore, sWarning, true);
    return sText.empty() && sWarning.empty() ? engine.reads_.TakeHeldBefore() : nullptr;
  }
};

}  // namespace KVNFluidConfigDLL
