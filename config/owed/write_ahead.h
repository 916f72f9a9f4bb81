#pragma once
// What a read that comes before a write of the user's into a fluidset tells when it is cut short:
// nothing of that write reached the instrument. Two reads come before one: the fluidset editor's
// read of its source as it opens on the fluidset, and the read of what the fluidset holds before
// the write (or removal) goes into it.

#include <cstdint>
#include <optional>
#include <string>

#include "config/owed/owed_records.h"

namespace KVNFluidConfigDLL {

// The write a read came before: on fluidset lFluidNr, sWrite its action (empty for the editor's
// read of its source, which comes before any write of the edit), sConfirmed what the user confirmed
// for it, where known ("AiR with a capacity of 1.2 ln/min").
struct WriteAhead {
  std::int32_t lFluidNr = 0;
  std::string sWrite = {};
  std::optional<std::string> sConfirmed = std::nullopt;
};

// The write the record's read came before; nothing for a record of any other action, and for a
// read of a record of an earlier version, which did not note it.
std::optional<WriteAhead> WriteAheadOf(const InterruptedWrite& write);

// Why the read ran and that nothing of the write ahead of it was written, as one sentence.
std::string NothingOfTheWriteAheadWritten(const WriteAhead& ahead);

// The status of the read of what fluidset lFluidNr holds before the write sWrite goes into it.
std::string ReadAheadStatus(const std::string& sWrite, std::int32_t lFluidNr);

// "1.2 ln/min": a fluidset's capacity with its unit.
std::string CapacityWithUnit(const KVNDataClassic::FluidSet& oFluidSet);
// "AiR with a capacity of 1.2 ln/min": the fluid a fluidset holds with its capacity and unit.
std::string FluidWithCapacity(const KVNDataClassic::FluidSet& oFluidSet);

}  // namespace KVNFluidConfigDLL
