// What a leave of the safe state that did not give the controller its mode back tells of it: what it
// does as the last read showed it, why, the mode it is to get back by name, and what is left to do.
#include "app/core/controller_at_leave_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/safe_state_texts.h"

namespace Mervane {
namespace {

using enum ControllerShown;
using enum ReturnAnswered;

TEST(ControllerAtLeaveTextsTest, EachLeaveSaysWhatTheControllerDoesWhyAndWhatIsLeft) {
  struct Case {
    const char* sWhat;
    const char* sSerialNr;
    ControllerAtLeave controller;
    bool bKept;
    const char* sState;
    const char* sWhy;
    const char* sLeft;
  };
  const std::string sNext =
      "Mervane offers to return it to its original controlling mode (digital operated) at its next "
      "connection "
      "to this instrument.";
  constexpr const char* kDisabled = " stays disabled: it does nothing until it is enabled again.";
  // A line lost may be the instrument's power lost.
  constexpr const char* kMayBePoweredUp =
      " may still be disabled: it does nothing until it is enabled again, unless it was powered up again "
      "since, which leaves it in the control mode it powers up in.";
  const std::string sReadFirst =
      "Mervane reads its control mode at its next connection to this instrument, before it asks anything, "
      "and "
      "offers to return it to its original controlling mode (digital operated) where it is still disabled.";
  constexpr const char* kNoRecord =
      "Mervane keeps no record of this mode, but finds the controller disabled when it connects to this "
      "instrument again, and then asks whether to change it to normal controlling mode; or return it to its "
      "original controlling mode (analog operated) yourself, with another program.";
  const Case cases[] = {
      {"line lost",
       "SIM00003",
       {kUnread, kNotAsked, kControlModeDigital},
       true,
       kMayBePoweredUp,
       "could not reach",
       sReadFirst.c_str()},
      {"mode not taken",
       "SIM00003",
       {kIdle, kModeWritten, kControlModeDigital},
       true,
       kDisabled,
       "The instrument did not return",
       sNext.c_str()},
      {"kept by the user",
       "SIM00003",
       {kIdle, kDeclined, kControlModeDigital},
       true,
       kDisabled,
       "As you chose",
       sNext.c_str()},
      {"nothing kept",
       "SIM00003",
       {kIdle, kModeWritten, kControlModeAnalog},
       false,
       kDisabled,
       "did not return",
       kNoRecord},
      {"no serial number",
       "",
       {kUnread, kNotAsked, 3},
       false,
       kMayBePoweredUp,
       "could not reach",
       "(control mode 3) yourself, with another program."},
      {"no answer told",
       "SIM00003",
       {kUnread, kModeWritten, kControlModeDigital},
       true,
       " may still be disabled: it does nothing until it is enabled again, unless it took its original "
       "controlling mode (digital operated).",
       "no answer told whether it took it",
       sReadFirst.c_str()},
      {"another mode read",
       "SIM00003",
       {kInAnotherMode, kModeWritten, kControlModeDigital, kControlModeAnalog},
       false,
       " did not return to its original controlling mode (digital operated): it reads control mode 1.",
       "",
       "Mervane keeps nothing of this: return it to its original controlling mode (digital operated) "
       "yourself, "
       "with another program."},
      {"found in another mode",
       "SIM00003",
       {kInAnotherMode, kNotAsked, kControlModeDigital, kControlModeAnalog, 5},
       false,
       " was found out of its safe state, as after a power dip: it runs in control mode 1 with valve output "
       "5.",
       "The program did not write a control mode to it, so it was not returned to its original controlling "
       "mode (digital operated).",
       "Mervane keeps nothing of this: return it to its original controlling mode (digital operated) "
       "yourself, "
       "with another program."},
      {"found back in its mode",
       "SIM00003",
       {kBackInItsMode, kNotAsked, kControlModeDigital, kControlModeDigital, 5},
       false,
       " is back in its original controlling mode (digital operated), as after a power dip: it was found so "
       "with valve output 5, out of its safe state.",
       "",
       "There is nothing left to do."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    const ControllerAtLeaveBox told = ControllerAtLeaveText("Mervane", c.sSerialNr, c.controller, c.bKept);
    const std::string sInstrument = *c.sSerialNr == '\0'
                                        ? "instrument, which reports no serial number,"
                                        : std::string("instrument with serial number ") + c.sSerialNr;
    // The user's No gets a box of its own, which first sends him to another program.
    EXPECT_EQ(told.bOwnBox, c.controller.answered == kDeclined);
    const std::string sPrefix = told.bOwnBox ? OtherProgramText("Mervane") + "\r\n" : "";
    EXPECT_TRUE(told.sText.starts_with(sPrefix + "The controller of the " + sInstrument + c.sState))
        << told.sText;
    EXPECT_NE(told.sText.find(c.sWhy), std::string::npos) << told.sText;
    EXPECT_TRUE(told.sText.ends_with(c.sLeft)) << told.sText;
  }
}

// Every state a read can show at the leave, every answer to the return question, with a record of
// the mode to give back and without: a controller running in that mode is told as back, with
// nothing to do; only one in another mode as not returned; the user is sent back to the program, or
// to another program by the No box's first sentence, only where the controller is or may still be
// disabled, and never where the program keeps nothing.
TEST(ControllerAtLeaveTextsTest, NoBoxBothKeepsNothingAndSendsTheUserBack) {
  const std::string sOtherProgram = OtherProgramText("Mervane");
  for (const ControllerShown shown : {kBackInItsMode, kInAnotherMode, kDisabledValveOpen, kIdle, kUnread}) {
    for (const ReturnAnswered answered : {kNotAsked, kDeclined, kModeWritten, kModeNotWritten}) {
      for (const bool bKept : {false, true}) {
        const ControllerAtLeave controller{shown, answered, kControlModeDigital,
                                           shown == kBackInItsMode   ? 0
                                           : shown == kInAnotherMode ? 1
                                                                     : 4,
                                           5};
        const ControllerAtLeaveBox told = ControllerAtLeaveText("Mervane", "SIM00003", controller, bKept);
        SCOPED_TRACE(told.sText);
        const auto has = [&](const std::string& sPart) {
          return told.sText.find(sPart) != std::string::npos;
        };
        const bool bMayBeDisabled = shown == kIdle || shown == kUnread;
        EXPECT_FALSE(has("keeps nothing") && has(" again"));
        EXPECT_TRUE(!has("connect") || bMayBeDisabled || bKept);
        EXPECT_TRUE(has("connect") || !bMayBeDisabled);
        EXPECT_EQ(told.bOwnBox, answered == kDeclined && bMayBeDisabled);
        EXPECT_EQ(told.sText.starts_with(sOtherProgram), told.bOwnBox);
        EXPECT_EQ(has("is back in its original controlling mode (digital operated)"),
                  shown == kBackInItsMode);
        if (shown == kBackInItsMode) {
          EXPECT_FALSE(has("not returned") || has("did not return") || has("yourself") || has("disabled"));
          EXPECT_TRUE(told.sText.ends_with("There is nothing left to do."));
        }
        if (!bMayBeDisabled) {
          EXPECT_FALSE(has("may still be disabled") || has("stays disabled"));
        }
      }
    }
  }
}

TEST(ControllerAtLeaveTextsTest, AReadIsSortedAgainstTheModeToGiveBack) {
  using KVNFluidConfigDLL::ControllerFound;
  using KVNFluidConfigDLL::ControllerRead;
  struct Case {
    ControllerRead read;
    std::int32_t lControlMode;
    ControllerShown shown;
  };
  for (const Case& c : {Case{{ControllerFound::kOutOfSafeState, 0, 5}, 0, kBackInItsMode},
                        Case{{ControllerFound::kOutOfSafeState, 1, 5}, 0, kInAnotherMode},
                        Case{{ControllerFound::kOutOfSafeState, 4, 5}, 0, kDisabledValveOpen},
                        Case{{ControllerFound::kOutOfSafeState, 4, 5}, 4, kBackInItsMode},
                        Case{{ControllerFound::kIdle, 4, 0}, 0, kIdle},
                        Case{{ControllerFound::kUnread, std::nullopt, std::nullopt}, 0, kUnread}}) {
    EXPECT_EQ(ControllerShownBy(c.read, c.lControlMode), c.shown)
        << c.read.lControlMode.value_or(-1) << " for " << c.lControlMode;
  }
  // Only a read says as fact what the controller does.
  EXPECT_EQ(ControllerShownByTheLeave(KVNFluidConfigDLL::ControllerTold::kMayStillBeDisabled), kUnread);
  EXPECT_EQ(ControllerShownByTheLeave(KVNFluidConfigDLL::ControllerTold::kStaysDisabled), kIdle);
  EXPECT_EQ(ControllerShownByTheLeave(KVNFluidConfigDLL::ControllerTold::kInTheModeRead), kInAnotherMode);
}

}  // namespace
}  // namespace Mervane
