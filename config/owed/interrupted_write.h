#pragma once
// What the user is told of an action on a fluidset that was cut short before the instrument
// confirmed it: a write or a removal, which may have left the fluidset partly written and which the
// next connection finishes; an activation, or a read of another fluidset than the active one (or the
// read of them all), which activates it, after which the instrument may still measure with that
// fluidset.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/engine_actions.h"
#include "config/owed/changed_fluidset_answers.h"
#include "config/owed/write_ahead.h"

namespace KVNFluidConfigDLL {

// Whether sAction, cut short, may leave something owed: it writes into a fluidset of the user's,
// activates one, or activates the fluidset it reads.
bool IsInterruptibleAction(std::string_view sAction);

// Whether sAction only reads the one fluidset it is given (and activates it for that).
bool IsFluidsetRead(std::string_view sAction);

// Whether sAction only activates the fluidset: it does not return to the active one afterwards.
bool IsActivation(std::string_view sAction);

// Whether sAction writes into the fluidset (or removes it): the next connection finishes it.
bool IsFluidsetWrite(std::string_view sAction);

// The warning for the action sAction on slot lFluidNr with lActiveFluidNr the active slot, or
// nothing for an action that leaves nothing to tell (one that is no such action, a read or an
// activation of the active fluidset). bKnownAgain: the instrument reports a serial number, by which
// the program knows it again at a later connection, finishes the write and activates the fluidset
// active before. ahead: the read came before that write of the user's, of which nothing was written.
// alLeftOpen: the values holding "InitReset" open (64, 73) that the action's record notes it may
// have left there, which the warning names.
std::optional<std::string> InterruptedWriteWarning(std::string_view sAction, std::int32_t lFluidNr,
                                                   std::int32_t lActiveFluidNr, bool bKnownAgain,
                                                   const std::optional<WriteAhead>& ahead = std::nullopt,
                                                   const std::set<std::int32_t>& alLeftOpen = {});

// What the next connection did about that action, cut short and owed since.
struct InterruptedWriteOutcome {
  // The fluid the fluidset holds now, nothing when it is empty.
  std::optional<std::string> sHeldFluid;
  // Its capacity with its unit, nothing when the fluidset is empty.
  std::optional<std::string> sHeldCapacity;
  // Why the write could not be finished; why what the fluidset holds could not be read; why the
  // fluidset active before could not be activated again. Each empty when that was done.
  std::string sNotFinished;
  std::string sNotRead;
  std::string sNotActivated;
  // The connection found the instrument measuring with another fluidset than the one active before
  // the action: the activation of that one turned it back. A read or an activation cut short before
  // the instrument took its activation leaves the instrument as it was.
  bool bFoundMeasuringWithAnother = false;
  // The write is still owed: the next connection tries it again.
  bool bStillOwed = false;
  // Finished over a change by other means and read again: the values the question listed that hold
  // what the program kept again (by their parameters), and those that still hold otherwise (each
  // beside what the program kept); nothing for a write finished otherwise.
  struct ConfirmedAgain {
    std::vector<std::string> asBack;
    std::vector<std::string> asStillOther;
  };
  std::optional<ConfirmedAgain> confirmedAgain;
};

// What the program still owes for that action until its next connection, each as the close question
// names it ("finishing removing fluidset 2", "activating fluidset 1 again"); no activation where the
// instrument measures with the fluidset active before already (bActiveAgain); the write with the
// question it waits for where the user chose to decide at the next connection (bAskedAgain).
std::vector<std::string> InterruptedWriteOwedWork(std::string_view sAction, std::int32_t lFluidNr,
                                                  std::int32_t lActiveFluidNr, bool bActiveAgain,
                                                  bool bAskedAgain);
// What work owed over fluidset lFluidNr, changed by other means, waits for: the user's answer when
// the next connection asks again (", if you choose so when it asks you again (...)").
std::string WhenAskedAgain(std::int32_t lFluidNr);

// At the next connection, where the fluidset changed (ChangedFluidset), whose write or removal sAction
// was cut short, holds what neither it held before nor that action can have left there (values, each
// that differs from what finishing the action leaves): whether to finish the action over it (Yes), keep what
// it holds and forget the action (No), or write nothing now (Cancel), each with the fluidset the instrument
// measures with afterwards.
std::string InterruptedWriteChangedQuestion(std::string_view sAction, const ChangedFluidset& changed,
                                            const std::vector<ChangedValue>& values);
// What became of it: bForgotten, the user kept what it holds; else nothing was written and the
// program asks again at the next connection. lActiveFluidNr is the fluidset active before the action,
// lMeasuresWith the one activated now (the one the instrument measured with before the program read
// fluidset lFluidNr), sNotActivated the failure of that.
std::string InterruptedWriteChangedReport(std::string_view sAction, std::int32_t lFluidNr, bool bForgotten,
                                          std::int32_t lActiveFluidNr, std::int32_t lMeasuresWith,
                                          const std::string& sNotActivated);
// Why fluidset lFluidNr is lent to no calculation while the user's decision about that action waits
// for the next connection.
std::string InterruptedWriteLeftForLaterText(std::string_view sAction, std::int32_t lFluidNr);

// What the next connection tells of that action. A read or an activation held nothing of the
// user's, so only the activation is told, and of a read before a write of the user's (ahead as
// above) that nothing of that write was written.
std::string InterruptedWriteReport(std::string_view sAction, std::int32_t lFluidNr,
                                   std::int32_t lActiveFluidNr, const InterruptedWriteOutcome& outcome,
                                   const std::optional<WriteAhead>& ahead = std::nullopt);

}  // namespace KVNFluidConfigDLL
