// What the user's own actions, once the instrument confirmed them, settle of what the program owes
// the instrument. Every record of the fluidset the user wrote, a lending's as well as a write's cut
// short, takes what he wrote: neither the next lending nor the next connection puts back or writes
// over it. The fluidset he activated is the one every record activates again: no connection undoes
// his choice. What a record owes besides (the activation of the fluidset active before, the words
// a partial write left out) stays owed, and the instrument's file follows.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "automation/runtime_error.h"
#include "automation/text.h"
#include "config/application.h"
#include "config/engine_actions.h"
#include "config/owed/confirmed_fluidset.h"
#include "config/owed/interrupted_write.h"
#include "fieldbus_io/text_values.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNDataClassic::Data;
using KVNDataClassic::FluidSet;
using KVNMultiFluidWriteFB::TrimEnd;

// A partial write that warned may have left out the very value it was for: it settles nothing.
std::optional<UsersWrite> WrittenBy(std::string_view sAction, bool bClean) {
  const UsersWrite written = UsersWriteOf(sAction);
  if (written == UsersWrite::kNone || (written == UsersWrite::kSomeValues && !bClean)) return std::nullopt;
  return written;
}

// The limits the instrument calculates for a fluidset are kept in its capacity unit: a capacity
// written in another unit leaves nothing of a lending that could be given back as it was.
bool SettlesTheLending(std::string_view sAction, const LentFluidset& lent, const FluidSet& oWritten) {
  if (UsersWriteOf(sAction) == UsersWrite::kWhole) return true;
  const auto values = SomeValuesWrittenBy(sAction);
  return std::ranges::find(values, "sCapUnit") != values.end() && lent.oKept &&
         !automation::EqualsNoCase(TrimEnd(lent.oKept->sCapUnit), TrimEnd(oWritten.sCapUnit));
}

// A record that owes no write: only the activation of its fluidset to activate again.
bool OwesOnlyAnActivation(const InterruptedWrite& write) { return !IsFluidsetWrite(write.sAction); }

}  // namespace

std::size_t Application::OwedWritesBeforeTheRunning() const {
  return interruptedWrites_.size() - (owedRunning_ && !interruptedWrites_.empty() ? 1 : 0);
}

void Application::UserWrote(std::string_view sAction, std::int32_t lFluidNr, bool bClean) {
  SettleByWrite(sAction, lFluidNr, bClean, OwedWritesBeforeTheRunning());
}

// A write that warned may have ended without its return to the active fluidset: only a clean one
// counts as back on it.
void Application::SettleByWrite(std::string_view sAction, std::int32_t lFluidNr, bool bClean,
                                std::size_t uOlder) {
  // A fluid number that is no fluidset of the instrument wrote nothing.
  const auto written = WrittenBy(sAction, bClean);
  if (!written || !Data::IsFluidsetIndex(lFluidNr)) return;
  const std::string sSerialNr = ConnectedSerialNr();
  std::int32_t lActiveNow = -1;
  automation::Attempt([&] { lActiveNow = InstrData().lActiveFluidNr; });
  const FluidSet& oWritten = Slot(lFluidNr);
  const auto isBackOn = [&](std::int32_t lActiveFluidNr) { return bClean && lActiveFluidNr == lActiveNow; };
  const auto ofTheFluidset = [&](const auto& record) {
    return IsOwedToConnected(record) && record.lFluidNr == lFluidNr;
  };
  for (LentFluidset& lent : lent_) {
    if (!ofTheFluidset(lent)) continue;
    if (SettlesTheLending(sAction, lent, oWritten)) {
      lent.oKept.reset();
      lent.words.Clear();
      lent.bGivenBack = true;
    } else if (lent.oKept) {
      TakeValuesWritten(sAction, oWritten, *lent.oKept);
    }
    if (isBackOn(lent.lActiveFluidNr)) lent.bReactivated = true;
  }
  std::erase_if(lent_, [&](const LentFluidset& lent) { return ofTheFluidset(lent) && lent.Settled(); });
  for (std::size_t uWrite = 0; uWrite < std::min(uOlder, interruptedWrites_.size());) {
    InterruptedWrite& write = interruptedWrites_[uWrite];
    const bool bWriteOfTheFluidset = ofTheFluidset(write) && !OwesOnlyAnActivation(write);
    if (bWriteOfTheFluidset && *written != UsersWrite::kWhole && write.oWritten)
      TakeValuesWritten(sAction, oWritten, *write.oWritten);
    // A write settled whose activation is still owed is kept as that activation alone.
    const bool bSettled = bWriteOfTheFluidset && *written == UsersWrite::kWhole &&
                          (isBackOn(write.lActiveFluidNr) || !OweOnlyTheActivation(uWrite, lActiveNow));
    if (bSettled) {
      interruptedWrites_.erase(interruptedWrites_.begin() + static_cast<std::ptrdiff_t>(uWrite));
      --uOlder;
    } else {
      ++uWrite;
    }
  }
  SaveOwedOrLog(sSerialNr);
}

// The fluidset left active is the one the instrument measures with now, unless that is the one to
// activate again or not known: then the one written is.
bool Application::OweOnlyTheActivation(std::size_t uWrite, std::int32_t lActiveNow) {
  InterruptedWrite& write = interruptedWrites_.at(uWrite);
  const std::int32_t lLeft =
      Data::IsFluidsetIndex(lActiveNow) && lActiveNow != write.lActiveFluidNr ? lActiveNow : write.lFluidNr;
  if (lLeft == write.lActiveFluidNr) return false;
  write = {write.sSerialNr, kReturnToActiveFluidset, lLeft, write.lActiveFluidNr, nullptr,
           nullptr,         write.identity};
  return true;
}

void Application::UserActivated(std::int32_t lFluidNr) {
  const std::string sSerialNr = ConnectedSerialNr();
  for (LentFluidset& lent : lent_) {
    if (!IsOwedToConnected(lent)) continue;
    lent.lActiveFluidNr = lFluidNr;
    lent.bReactivated = true;
  }
  std::erase_if(lent_,
                [&](const LentFluidset& lent) { return lent.sSerialNr == sSerialNr && lent.Settled(); });
  const auto older = interruptedWrites_.begin() + static_cast<std::ptrdiff_t>(OwedWritesBeforeTheRunning());
  for (auto write = interruptedWrites_.begin(); write != older; ++write) {
    if (IsOwedToConnected(*write)) write->lActiveFluidNr = lFluidNr;
  }
  ForgetActivationsOf(lFluidNr);
  SaveOwedOrLog(sSerialNr);
}

void Application::ActivationConfirmed() {
  std::int32_t lActive = -1;
  automation::Attempt([&] { lActive = InstrData().lActiveFluidNr; });
  if (ForgetActivationsOf(lActive) > 0) SaveOwedOrLog(ConnectedSerialNr());
}

std::size_t Application::ForgetActivationsOf(std::int32_t lActiveFluidNr) {
  const auto older = interruptedWrites_.begin() + static_cast<std::ptrdiff_t>(OwedWritesBeforeTheRunning());
  const auto kept = std::remove_if(interruptedWrites_.begin(), older, [&](const InterruptedWrite& write) {
    return IsOwedToConnected(write) && OwesOnlyAnActivation(write) && write.lActiveFluidNr == lActiveFluidNr;
  });
  const auto uForgotten = static_cast<std::size_t>(std::distance(kept, older));
  interruptedWrites_.erase(kept, older);
  return uForgotten;
}

}  // namespace KVNFluidConfigDLL
