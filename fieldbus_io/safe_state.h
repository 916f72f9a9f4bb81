#pragma once
// One safe-state sequence of a fluidset transfer: the safe-state word "Initreset" read at the
// start, the values the transfer writes into it, and the write-back at the end. Whatever fails
// inside the sequence, the write-back runs when the word could be read, and never writes a value
// that was not read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fieldbus_io/bus_steps.h"

namespace KVNMultiFluidWriteFB {

class SafeState {
 public:
  // sName: the spelling the transfer addresses the word by ("InitReset" or "Initreset").
  explicit SafeState(BusSteps& steps, std::string sName = "Initreset");

  // Reads the word (while sError is empty); a failure becomes sError.
  void ReadFound(std::string& sError);
  // Reads the word and, when that worked, writes lValue; the first failure becomes sError.
  void Enter(std::int32_t lValue, std::string& sError);
  // Writes lValue while sError is empty; a failure becomes sError.
  void Write(std::int32_t lValue, std::string& sError);
  // The value read at the start; empty when it could not be read.
  const std::optional<std::int32_t>& lFound() const { return lFound_; }
  // When the word was read: writes each of alValues in turn, whatever failed before (a failed
  // write is tried again a few times, and then does not stop the next); the first failure that
  // remains becomes sError when that is still empty.
  void Restore(const std::vector<std::int32_t>& alValues, std::string& sError);
  // Restore to the value found itself.
  void RestoreFound(std::string& sError);

 private:
  BusSteps& steps_;
  std::string sName_;
  std::optional<std::int32_t> lFound_;
};

}  // namespace KVNMultiFluidWriteFB
