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

void Application::UserWrote(std::string_view sAction, std::int32_t lFluidNr, bool bClean) {
  SettleByWrite(sAction, lFluidNr, bClean);
}

// A write that warned may have ended without its return to the active fluidset: only a clean one
// counts as back on it.
void Application::SettleByWrite(std::string_view sAction, std::int32_t lFluidNr, bool bClean,
                                std::optional<OwedLedger::Key> own) {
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
  owed_.ChangeEachLending([&](LentFluidset& lent) {
    if (!ofTheFluidset(lent)) return;
    if (SettlesTheLending(sAction, lent, oWritten)) {
      lent.oKept.reset();
      lent.words.Clear();
      lent.bGivenBack = true;
    } else if (lent.oKept) {
      TakeValuesWritten(sAction, oWritten, *lent.oKept);
    }
    if (isBackOn(lent.lActiveFluidNr)) lent.bReactivated = true;
  });
  owed_.RemoveLendings([&](const LentFluidset& lent) { return ofTheFluidset(lent) && lent.Settled(); });
  for (const OwedLedger::Key key : owed_.WritesBefore(own)) {
    const InterruptedWrite write = *owed_.Write(key);
    const bool bWriteOfTheFluidset = ofTheFluidset(write) && !OwesOnlyAnActivation(write);
    if (bWriteOfTheFluidset && *written != UsersWrite::kWhole && write.oWritten)
      TakeValuesWritten(sAction, oWritten, *write.oWritten);
    // A write settled whose activation is still owed is kept as that activation alone.
    const bool bSettled = bWriteOfTheFluidset && *written == UsersWrite::kWhole &&
                          (isBackOn(write.lActiveFluidNr) || !OweOnlyTheActivation(key, lActiveNow));
    if (bSettled) owed_.RemoveWrite(key);
  }
  SaveOwedOrLog(sSerialNr);
}

// The fluidset left active is the one the instrument measures with now, unless that is the one to
// activate again or not known: then the one written is.
bool Application::OweOnlyTheActivation(OwedLedger::Key key, std::int32_t lActiveNow) {
  bool bOwed = false;
  owed_.ChangeWrite(key, [&](InterruptedWrite& write) {
    const std::int32_t lLeft =
        Data::IsFluidsetIndex(lActiveNow) && lActiveNow != write.lActiveFluidNr ? lActiveNow : write.lFluidNr;
    if (lLeft == write.lActiveFluidNr) return;
    write = {write.sSerialNr, kReturnToActiveFluidset, lLeft, write.lActiveFluidNr, nullptr,
             nullptr,         write.identity};
    bOwed = true;
  });
  return bOwed;
}

void Application::UserActivated(std::int32_t lFluidNr) {
  const std::string sSerialNr = ConnectedSerialNr();
  owed_.ChangeEachLending([&](LentFluidset& lent) {
    if (!IsOwedToConnected(lent)) return;
    lent.lActiveFluidNr = lFluidNr;
    lent.bReactivated = true;
  });
  owed_.RemoveLendings(
      [&](const LentFluidset& lent) { return lent.sSerialNr == sSerialNr && lent.Settled(); });
  for (const OwedLedger::Key key : owed_.WritesBefore(std::nullopt)) {
    owed_.ChangeWrite(key, [&](InterruptedWrite& write) {
      if (IsOwedToConnected(write)) write.lActiveFluidNr = lFluidNr;
    });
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
  std::size_t uForgotten = 0;
  for (const OwedLedger::Key key : owed_.WritesBefore(std::nullopt)) {
    const InterruptedWrite write = *owed_.Write(key);
    if (!IsOwedToConnected(write) || !OwesOnlyAnActivation(write) || write.lActiveFluidNr != lActiveFluidNr)
      continue;
    owed_.RemoveWrite(key);
    ++uForgotten;
  }
  return uForgotten;
}

}  // namespace KVNFluidConfigDLL
