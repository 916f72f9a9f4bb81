// The connection check and the safe state against the simulated instrument: what each sends, by
// the "InitReset" value read at connect; read-backs that do not confirm; an instrument swapped
// while the engine holds it in its safe state, reconnected power-cycled or left away.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "automation/prompter.h"
#include "automation/variant.h"
#include "config/booting_wait.h"
#include "tests/config/config_classes.h"
#include "tests/config/engine_simulator_test.h"
#include "tools/instrument-sim/instrument_layout.h"

namespace KVNFluidConfigDLL {
namespace {

using automation::PromptAnswer;
using instrument_sim::Bytes;
using instrument_sim::FaultKind;
using instrument_sim::Instrument;
using Strings = std::vector<std::string>;

constexpr std::int32_t kControlModeNr = 12;
constexpr std::int32_t kValveOutNr = 55;
constexpr const char* kEntryWarning =
    "Unable to change instrument control mode. The instrument cannot go to its safe state.";
constexpr const char* kValveWarning =
    "The valve output cannot be set to zero. The instrument cannot go to its safe state.";
constexpr const char* kNotReturnedWarning =
    "Unable to change instrument control mode. The instrument did not return to its original operation mode.";
// Where no read showed which mode the instrument took.
constexpr const char* kNotConfirmedWarning =
    "Unable to confirm the instrument control mode. The instrument may not have returned to its original "
    "operation mode.";
// Where the instrument cannot be put back into its safe state.
constexpr const char* kControllerMayRun =
    "The instrument may have been powered up again: its controller may be running, in the control mode it "
    "powers up in, with its valve output released. Make sure that this cannot harm your process, then "
    "turn the connect switch off and on again to have the program put the instrument into its safe state.";
constexpr const char* kActionNotDone = " What you asked for was not done.";
// Where a read found the instrument's controller running as it powers up and the program put it back.
constexpr const char* kFoundPutBack =
    "The instrument was found out of its safe state, as after a power dip: its controller ran in control "
    "mode 1 with valve output 5 until the program put it back into its safe state (control mode 4, valve "
    "output 0).";
// Where in the user's activation of fluidset 4 the program found it so, and what the activation did then.
constexpr const char* kFoundBeforeTheActivation =
    " The program found the instrument out of its safe state before it activated fluidset 4, nothing of "
    "that written yet, and then did so in full.";
const Strings kCheckReads{"read SerialNr", "read Initreset"};
// What the question about "InitReset" 73 names first: an instrument that boots, and one that answered
// again only after a Retry.
constexpr const char* kBooting = "It may still be booting: an instrument whose power dipped";
constexpr const char* kCameBack =
    "It did not answer until you pressed Retry and may have been powered up again";
const Strings kEntry{"write ControlMode 4", "read ControlMode", "write ValveOut 0", "read ValveOut"};
const Strings kLeave{"write ControlMode 1", "read ControlMode"};

Strings Joined(Strings asFirst, const Strings& asThen) {
  asFirst.insert(asFirst.end(), asThen.begin(), asThen.end());
  return asFirst;
}

class ConnectionTest : public testing::EngineSimulatorTest {
 protected:
  std::string Check(Application& engine, bool& bRetried, bool& bCancelled) {
    return engine.VerifyConnectionBySerialNr(Conversation(), bRetried, bCancelled, sWarning);
  }
  std::string IdleText() const {
    return std::string("The instrument with serial number ") + kSerialNr + " is still in idle state.";
  }
  std::string WrongInstrumentBox(const std::string& sRead) const {
    return "Incorrect instrument connected (" + sRead + ").\r\n" + IdleText() +
           "\r\n\r\nPlease connect instrument with serial number " + kSerialNr + " and try again.";
  }
  // Connected and held in its safe state, the instrument swapped for another; the user's Retry brings
  // it back, powered up again (answering "InitReset" 73, which the program did not write), with
  // `whileAway` done then, and `answer` is given to the question about its 73. None where the safe
  // state was refused.
  std::shared_ptr<Application> HeldThenReturnedAfterARetry(PromptAnswer answer,
                                                           const std::function<void()>& whileAway) {
    auto engine = Connected();
    if (!engine->EnterInstrumentSafeState(Conversation(), sWarning).empty()) return nullptr;
    SwapInstrument("SIM99999");
    prompter->Queue(PromptAnswer::Retry, [this, whileAway] {
      SwapInstrument(kSerialNr);
      whileAway();
      ClearTransfers();
    });
    prompter->Queue(answer);
    return engine;
  }
  // Polls of the main window, the time of the program's booting wait between each two; what they told.
  Strings Polls(Application& engine, int iPolls) {
    Strings asTold;
    for (int iPoll = 0; iPoll < iPolls; ++iPoll) {
      if (iPoll > 0) LetTimePass(kBootingWait);
      bool bRetried = false;
      bool bCancelled = false;
      std::string sPollWarning;
      EXPECT_EQ(engine.VerifyConnectionAtPoll(Conversation(), bRetried, bCancelled, sPollWarning), "");
      if (!sPollWarning.empty()) asTold.push_back(sPollWarning);
    }
    return asTold;
  }
  // Writes of the parameter (of that value alone, when given) are answered as taken and change
  // nothing.
  void IgnoreWrites(std::int32_t lParameter, std::optional<Bytes> abyValue = std::nullopt) {
    InjectFault({.kind = FaultKind::kIgnoredWrite,
                 .iTimes = 0,
                 .lParameter = lParameter,
                 .abyWrittenValue = abyValue});
  }
};

TEST_F(ConnectionTest, AZeroReadAtConnectIsAValueLikeAnyOther) {
  auto engine = Connected();
  bool bRetried = true;
  bool bCancelled = false;
  EXPECT_EQ(Check(*engine, bRetried, bCancelled), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_FALSE(bRetried);
  EXPECT_EQ(Transfers(), kCheckReads);

  ClearTransfers();
  EXPECT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Transfers(), Joined(kCheckReads, kEntry));
  EXPECT_TRUE(engine->bHeldInSafeState());
  EXPECT_EQ(Value("ControlMode"), "4");

  ClearTransfers();
  EXPECT_EQ(engine->LeaveInstrumentSafeState(Conversation(), sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Transfers(), Joined(kCheckReads, kLeave));
  EXPECT_FALSE(engine->bHeldInSafeState());
  EXPECT_EQ(Value("ControlMode"), "1");

  ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
  std::string sConnectWarning;
  engine->DetermineInstrumentProperties(Conversation(), sConnectWarning);
  EXPECT_FALSE(engine->bHeldInSafeState()) << "a new connect";
}

TEST_F(ConnectionTest, ABootingInstrumentKeepsTheBoxOpenUntilCancel) {
  auto engine = Connected();
  SetValue("InitReset", std::int64_t{73});
  prompter->Queue(PromptAnswer::Retry);
  prompter->Queue(PromptAnswer::Cancel);
  bool bRetried = false;
  bool bCancelled = false;
  EXPECT_EQ(engine->VerifyConnectionInitReset(Conversation(), bRetried, bCancelled, sWarning), "");
  const std::string sBooting =
      "The instrument is booting or not in normal operating mode.\r\nPlease wait until the instrument has "
      "booted "
      "(green LED stays continuously on).";
  EXPECT_EQ(sWarning, sBooting);
  EXPECT_TRUE(bRetried);
  EXPECT_FALSE(bCancelled) << "left alone";
  EXPECT_EQ(prompter->Shown().size(), 2U) << "one read a box";
  EXPECT_EQ(Transfers(), Strings{"read Initreset"}) << "reads repeated at once count once";
}

TEST_F(ConnectionTest, ABootingOrUnreadInstrumentIsLeftAloneAndTheEntrySaysSo) {
  for (const bool bBooting : {true, false}) {
    SCOPED_TRACE(bBooting ? "booting at connect" : "not read at connect");
    SetValue("InitReset", std::int64_t{bBooting ? 73 : 0});
    auto engine = Connected(3, bBooting);
    EXPECT_EQ(engine->lInitResetAtConnect(), bBooting ? std::optional<std::int32_t>(73) : std::nullopt);
    bool bRetried = false;
    bool bCancelled = false;
    EXPECT_EQ(Check(*engine, bRetried, bCancelled), "");
    EXPECT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
    EXPECT_EQ(sWarning, kEntryWarning);
    EXPECT_FALSE(engine->bHeldInSafeState());
    EXPECT_EQ(engine->LeaveInstrumentSafeState(Conversation(), sWarning), "");
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(Transfers(), Strings{});
  }
}

TEST_F(ConnectionTest, AnEntryTheInstrumentDoesNotConfirmLeavesItInItsHeldMode) {
  struct Case {
    const char* sWhat;
    std::int32_t lIgnored;  // the parameter whose writes the instrument ignores
    bool bHeldModeRefused;  // the write of the held control mode is ignored too
    std::int64_t lValveBefore;
    std::string sWarning;
    Strings asTransfers;
    std::string sControlModeAfter;
  };
  const Case cases[] = {
      {"control mode 4 refused", kControlModeNr, false, 0, kEntryWarning,
       Joined(kCheckReads, {"write ControlMode 4", "read ControlMode"}), "1"},
      {"valve output stays at 5", kValveOutNr, false, 5, kValveWarning,
       Joined(kCheckReads, Joined(kEntry, kLeave)), "1"},
      {"valve output and the held mode refused", kValveOutNr, true, 5,
       std::string(kValveWarning) + "\r\n" + kNotReturnedWarning, Joined(kCheckReads, Joined(kEntry, kLeave)),
       "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    SetValue("ControlMode", std::int64_t{kHeldControlMode});
    SetValue("ValveOut", c.lValveBefore);
    auto engine = Connected();
    IgnoreWrites(c.lIgnored);
    if (c.bHeldModeRefused) IgnoreWrites(kControlModeNr, Bytes{kHeldControlMode});
    EXPECT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
    EXPECT_EQ(sWarning, c.sWarning);
    EXPECT_EQ(Transfers(), c.asTransfers);
    EXPECT_EQ(Value("ControlMode"), c.sControlModeAfter);
    EXPECT_FALSE(engine->bHeldInSafeState());
    ClearFaults();
  }
}

// Control mode 4 taken but never confirmed: the held mode is written back, so that the instrument is
// not left idling without the engine holding it; here its read-back is refused as well, so that no
// read tells whether the instrument took the held mode back.
TEST_F(ConnectionTest, AnEntryWhoseModeReadBackFailsPutsTheHeldModeBack) {
  auto engine = Connected();
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kControlModeNr,
               .bytStatus = 6,
               .telegramKind = instrument_sim::TelegramKind::kRequest});
  EXPECT_NE(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
  EXPECT_EQ(sWarning, std::string(kEntryWarning) + "\r\n" + kNotConfirmedWarning);
  EXPECT_FALSE(engine->bHeldInSafeState());
  EXPECT_EQ(Value("ControlMode"), "1");
  const Strings asEntry{"write ControlMode 4", "read ControlMode", "write ControlMode 1", "read ControlMode"};
  EXPECT_EQ(Transfers(), Joined(Joined(kCheckReads, asEntry), kCheckReads))
      << "checked again after the failure";
  EXPECT_EQ(Value("ValveOut"), "0") << "the valve output is not touched";
}

TEST_F(ConnectionTest, AModeReadBackOnLeavingBecomesTheHeldMode) {
  auto engine = Connected();
  ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
  IgnoreWrites(kControlModeNr);
  EXPECT_EQ(engine->LeaveInstrumentSafeState(Conversation(), sWarning), "");
  EXPECT_EQ(sWarning, kNotReturnedWarning);
  EXPECT_EQ(engine->oData()->oInstrData()->lControlMode, 4);
  EXPECT_FALSE(engine->bHeldInSafeState()) << "the write was taken";
}

// What the program's own write left open is closed without a box; what another program set is
// asked about, and No leaves it as found.
TEST_F(ConnectionTest, TheRightInstrumentHasItsOwnInitResetTidiedWithoutABoxAndAnothersAskedAbout) {
  struct Case {
    const char* sWhat;
    std::int64_t lInitReset;
    bool bWrittenByTheProgram;
    std::string sHeldSerialNr;
    std::string sInstrumentSerialNr;
    Strings asWrites;
    std::string sInitResetAfter;
  };
  const Case cases[] = {
      {"64 of its own", 64, true, kSerialNr, kSerialNr, {"write Initreset 0"}, "0"},
      {"73 of its own", 73, true, kSerialNr, kSerialNr, {"write Initreset 82"}, "82"},
      {"64 of another program's", 64, false, kSerialNr, kSerialNr, {}, "64"},
      {"73 of another program's", 73, false, kSerialNr, kSerialNr, {}, "73"},
      {"82", 82, false, kSerialNr, kSerialNr, {}, "82"},
      {"trailing blanks on the instrument", 0, false, kSerialNr, std::string(kSerialNr) + "  ", {}, "0"},
      {"trailing blanks held", 0, false, std::string(kSerialNr) + " ", kSerialNr, {}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // Connected in normal operation, whatever the case before left.
    SetValue("InitReset", std::int64_t{0});
    auto engine = Connected();
    engine->oData()->oInstrData()->sSerialNr = c.sHeldSerialNr;
    SetValue("SerialNr", c.sInstrumentSerialNr);
    if (c.bWrittenByTheProgram) {
      ASSERT_EQ(Conversation()->WriteDataDirect("InitReset", automation::Variant(std::int32_t(c.lInitReset))),
                "");
    } else {
      SetValue("InitReset", c.lInitReset);
    }
    ClearTransfers();
    const bool bAsked = (c.lInitReset == 64 || c.lInitReset == 73) && !c.bWrittenByTheProgram;
    const std::size_t uShownBefore = prompter->Shown().size();
    if (bAsked) prompter->Queue(PromptAnswer::No);
    bool bRetried = false;
    bool bCancelled = false;
    EXPECT_EQ(Check(*engine, bRetried, bCancelled), "");
    EXPECT_EQ(sWarning.starts_with("The instrument answers \"InitReset\" " + std::to_string(c.lInitReset)),
              bAsked)
        << sWarning;
    EXPECT_EQ(Transfers(), Joined(kCheckReads, c.asWrites));
    EXPECT_EQ(Value("InitReset"), c.sInitResetAfter);
    ASSERT_EQ(prompter->Shown().size() - uShownBefore, bAsked ? 1U : 0U);
    if (bAsked) {
      EXPECT_EQ(prompter->Shown().back().style, automation::msgbox::kYesNo |
                                                    automation::msgbox::kExclamation |
                                                    automation::msgbox::kDefaultButton2);
    }
  }
}

TEST_F(ConnectionTest, ASwappedInstrumentGetsNothingAndTheRightOneReturnsToItsSafeState) {
  auto engine = Connected();
  ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
  SwapInstrument("SIM99999");
  ClearTransfers();
  Strings asWhileSwapped;
  prompter->Queue(PromptAnswer::Retry, [&] {
    asWhileSwapped = Transfers();
    SwapInstrument(kSerialNr);
    ClearTransfers();
  });
  // The returned instrument answers 73, as one powered up again does: not the program's own write.
  prompter->Queue(PromptAnswer::Yes);
  bool bRetried = false;
  bool bCancelled = false;
  EXPECT_EQ(Check(*engine, bRetried, bCancelled), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_TRUE(bRetried);
  EXPECT_FALSE(bCancelled);
  EXPECT_EQ(asWhileSwapped, Strings{"read SerialNr"});
  ASSERT_EQ(prompter->Shown().size(), 2U);
  EXPECT_EQ(prompter->Shown()[0].text, WrongInstrumentBox("SIM99999"));
  EXPECT_EQ(prompter->Shown()[0].title, kBoxTitle);
  EXPECT_EQ(prompter->Shown()[0].style, automation::msgbox::kRetryCancel | automation::msgbox::kCritical);
  EXPECT_TRUE(prompter->Shown()[1].text.starts_with("The instrument answers \"InitReset\" 73"))
      << prompter->Shown()[1].text;
  EXPECT_NE(prompter->Shown()[1].text.find(kCameBack), std::string::npos) << prompter->Shown()[1].text;
  EXPECT_EQ(Transfers(), Joined({"read SerialNr", "read Initreset", "write Initreset 82"}, kEntry));
  EXPECT_EQ(Value("ControlMode"), "4");
  EXPECT_EQ(Value("ValveOut"), "0");
  EXPECT_TRUE(engine->bHeldInSafeState());
}

TEST_F(ConnectionTest, AnInstrumentNotHeldInItsSafeStateOnlyHasItsValveClosedAfterARetry) {
  auto engine = Connected();
  SetValue("SerialNr", std::string("SIM99999"));
  prompter->Queue(PromptAnswer::Retry, [&] {
    SwapInstrument(kSerialNr);
    ClearTransfers();
  });
  // The 73 of the instrument powered up again is asked about.
  prompter->Queue(PromptAnswer::Yes);
  bool bRetried = false;
  bool bCancelled = false;
  EXPECT_EQ(Check(*engine, bRetried, bCancelled), "");
  EXPECT_TRUE(bRetried);
  EXPECT_EQ(Transfers(),
            (Strings{"read SerialNr", "read Initreset", "write Initreset 82", "write ValveOut 0"}));
  EXPECT_EQ(Value("ControlMode"), "1");
}

TEST_F(ConnectionTest, AReturnedInstrumentThatRefusesItsSafeStateStopsTheAction) {
  auto engine = HeldThenReturnedAfterARetry(PromptAnswer::Yes, [&] { IgnoreWrites(kControlModeNr); });
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->ActivateFluidset(Conversation(), 2, sWarning), "");
  EXPECT_EQ(sWarning, std::string(kEntryWarning) + "\r\n" + kControllerMayRun + kActionNotDone);
  EXPECT_EQ(Transfers(), (Strings{"read SerialNr", "read Initreset", "write Initreset 82",
                                  "write ControlMode 4", "read ControlMode"}));
  EXPECT_EQ(Value("FluidNr"), "0") << "the action did not run";
  EXPECT_FALSE(engine->bHeldInSafeState()) << "its controller runs";
}

// No to the question about the 73 of an instrument returned after a Retry leaves "InitReset" as it is
// and stops the action, with the instrument held in its safe state again.
TEST_F(ConnectionTest, NoAfterARetryLeavesTheGroupAndStopsTheActionWithTheInstrumentHeldSafe) {
  auto engine = HeldThenReturnedAfterARetry(PromptAnswer::No, [] {});
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->ActivateFluidset(Conversation(), 2, sWarning), "");
  EXPECT_TRUE(sWarning.starts_with("The instrument answers \"InitReset\" 73")) << sWarning;
  EXPECT_NE(sWarning.find("did not do what you asked for: the instrument may still be booting"),
            std::string::npos)
      << sWarning;
  EXPECT_EQ(Transfers(), Joined(kCheckReads, kEntry));
  EXPECT_EQ(Value("InitReset"), "73");
  EXPECT_EQ(Value("FluidNr"), "0") << "the action did not run";
  EXPECT_TRUE(engine->bHeldInSafeState());
}

// An instrument powered up again, with no other program at work: it answers "InitReset" 73 while it
// boots. The check waits for it as the connection does: one that has booted by then lets the action
// go on unasked; about one that has not, the user is asked, booting named first, and an instrument
// that has booted by the time he answers lets the action go on whatever he answered. After a Retry
// at "Instrument disconnected" the instrument that comes back is first of all starting up. The poll
// tells only of a value still held after the same time, booting named first.
enum class PowerUpAt { kAction, kRetryAtDisconnected, kPoll, kRetryAtPoll };

struct PoweredUpCase {
  const char* sName;
  PowerUpAt at;
  std::chrono::seconds bootTime;
  // The answer to the question, where one is due; it boots while the user reads it where bBootsWhileAsked.
  std::optional<PromptAnswer> answer;
  bool bBootsWhileAsked;
  // The activation of fluidset 3 was done.
  bool bDone;
  // What the question or, at the poll, the warning names first after the value; "" where nothing is
  // asked or told.
  const char* sFirstCause;
  // The check closed "InitReset" (82).
  bool bClosed;
};
void PrintTo(const PoweredUpCase& c, std::ostream* os) { *os << c.sName; }

constexpr std::chrono::seconds kBootsInTheWait{3};
constexpr std::chrono::seconds kBootsAfterTheWait{10};
constexpr std::chrono::seconds kStillBooting = testing::kBootsLonger;

const PoweredUpCase kPoweredUpCases[] = {
    {"ActionBootsWhileTheProgramWaits", PowerUpAt::kAction, kBootsInTheWait, std::nullopt, false, true, "",
     false},
    {"ActionStillBooting_No", PowerUpAt::kAction, kStillBooting, PromptAnswer::No, false, false, kBooting,
     false},
    {"ActionStillBooting_Yes", PowerUpAt::kAction, kStillBooting, PromptAnswer::Yes, false, true, kBooting,
     true},
    {"ActionBootsWhileAsked_Yes", PowerUpAt::kAction, kBootsAfterTheWait, PromptAnswer::Yes, true, true,
     kBooting, false},
    {"ActionBootsWhileAsked_No", PowerUpAt::kAction, kBootsAfterTheWait, PromptAnswer::No, true, true,
     kBooting, false},
    {"RetryBootsWhileTheProgramWaits", PowerUpAt::kRetryAtDisconnected, kBootsInTheWait, std::nullopt, false,
     true, "", false},
    {"RetryStillBooting_No", PowerUpAt::kRetryAtDisconnected, kStillBooting, PromptAnswer::No, false, false,
     kCameBack, false},
    {"PollBootsBeforeTheNextPoll", PowerUpAt::kPoll, kBootsInTheWait, std::nullopt, false, false, "", false},
    {"PollStillBooting", PowerUpAt::kPoll, kStillBooting, std::nullopt, false, false, kBooting, false},
};

class PoweredUpAgainTest : public ConnectionTest, public ::testing::WithParamInterface<PoweredUpCase> {
 protected:
  // Two polls of the main window, the time of the program's booting wait between them.
  void PollTwice(Application& engine) {
    const Strings asTold = Polls(engine, 2);
    if (!asTold.empty()) sWarning = asTold.back();
  }
};

TEST_P(PoweredUpAgainTest, IsWaitedForAndNamedBeforeAnotherProgram) {
  const PoweredUpCase& c = GetParam();
  auto engine = Connected();
  ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
  const std::size_t uShownBefore = prompter->Shown().size();
  if (c.at == PowerUpAt::kRetryAtDisconnected) {
    InjectFault({.kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = 92, .bytStatus = 6});
    prompter->Queue(PromptAnswer::Retry, [&] {
      ClearFaults();
      PowerUpAgain(c.bootTime);
    });
  } else {
    PowerUpAgain(c.bootTime);
  }
  if (c.answer) {
    prompter->Queue(*c.answer, [&] {
      if (c.bBootsWhileAsked) LetTimePass(c.bootTime);
    });
  }
  ClearTransfers();
  sWarning.clear();
  if (c.at == PowerUpAt::kPoll) {
    PollTwice(*engine);
  } else {
    EXPECT_EQ(engine->ActivateFluidset(Conversation(), 3, sWarning), "");
  }
  std::vector<std::string> asQuestions;
  for (std::size_t i = uShownBefore; i < prompter->Shown().size(); ++i) {
    if (prompter->Shown()[i].text.find("Set \"InitReset\" to") != std::string::npos)
      asQuestions.push_back(prompter->Shown()[i].text);
  }
  ASSERT_EQ(asQuestions.size(), c.answer ? 1U : 0U) << sWarning;
  const std::string sTold = c.answer ? asQuestions.front() : sWarning;
  if (*c.sFirstCause != '\0') {
    const std::size_t uCause = sTold.find(c.sFirstCause);
    EXPECT_NE(uCause, std::string::npos) << sTold;
    EXPECT_LT(uCause, sTold.find("nother program")) << "named first:\n" << sTold;
  } else {
    // The poll tells at once that it put the controller back; an action, in a box once it is over.
    EXPECT_EQ(sTold, c.at == PowerUpAt::kPoll ? kFoundPutBack : "");
  }
  EXPECT_EQ(Value("FluidNr"), c.bDone ? "3" : "0") << sWarning;
  if (c.bDone) {
    EXPECT_EQ(sWarning, "");
  } else if (c.answer) {
    EXPECT_NE(sWarning.find("did not do what you asked for"), std::string::npos) << sWarning;
  }
  const Strings asTransfers = Transfers();
  EXPECT_EQ(std::count(asTransfers.begin(), asTransfers.end(), "write Initreset 82") > 0, c.bClosed)
      << ::testing::PrintToString(asTransfers);
  if (!c.bDone) {
    for (const std::string& sTransfer : asTransfers) {
      EXPECT_FALSE(sTransfer.starts_with("write Initreset") || sTransfer.starts_with("write FluidNr"))
          << sTransfer;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, PoweredUpAgainTest, ::testing::ValuesIn(kPoweredUpCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// Held in its safe state, the instrument's power dips and it comes back without the line being lost
// (or, after a Retry, with it): its controller runs again in the mode it powers up in, its valve
// output released. Wherever the check finds its 73 (at the user's action or at the poll; booted
// within the wait or while the user is asked, whatever he answers) the instrument idles again, valve
// output 0, before the action writes anything; where it refuses, the action is not done and the user
// is told that its controller may be running and what to do.
struct PoweredUpWhileHeldCase {
  const char* sName;
  PowerUpAt at;
  std::chrono::seconds bootTime;
  // The answer to the question about its 73, asked while it boots; it has booted when he answers.
  std::optional<PromptAnswer> answer;
  // The instrument ignores writes of its control mode.
  bool bRefusesTheSafeState;
};
void PrintTo(const PoweredUpWhileHeldCase& c, std::ostream* os) { *os << c.sName; }

const PoweredUpWhileHeldCase kPoweredUpWhileHeldCases[] = {
    {"ActionBootsInTheWait", PowerUpAt::kAction, kBootsInTheWait, std::nullopt, false},
    {"ActionBootsWhileAsked_No", PowerUpAt::kAction, kBootsAfterTheWait, PromptAnswer::No, false},
    {"ActionBootsWhileAsked_Yes", PowerUpAt::kAction, kBootsAfterTheWait, PromptAnswer::Yes, false},
    {"PollBootsBeforeTheNextPoll", PowerUpAt::kPoll, kBootsInTheWait, std::nullopt, false},
    {"RetryBootsInTheWait", PowerUpAt::kRetryAtDisconnected, kBootsInTheWait, std::nullopt, false},
    {"RetryBootsWhileAsked_No", PowerUpAt::kRetryAtDisconnected, kBootsAfterTheWait, PromptAnswer::No, false},
    {"RetryBootsWhileAsked_Yes", PowerUpAt::kRetryAtDisconnected, kBootsAfterTheWait, PromptAnswer::Yes,
     false},
    {"RetryAtPollBootsBeforeTheNextPoll", PowerUpAt::kRetryAtPoll, kBootsInTheWait, std::nullopt, false},
    {"ActionSafeStateRefused", PowerUpAt::kAction, kBootsInTheWait, std::nullopt, true},
    {"PollSafeStateRefused", PowerUpAt::kPoll, kBootsInTheWait, std::nullopt, true},
    {"RetrySafeStateRefused", PowerUpAt::kRetryAtDisconnected, kBootsInTheWait, std::nullopt, true},
    {"RetryAtPollSafeStateRefused", PowerUpAt::kRetryAtPoll, kBootsInTheWait, std::nullopt, true},
};

class PoweredUpWhileHeldTest : public ConnectionTest,
                               public ::testing::WithParamInterface<PoweredUpWhileHeldCase> {};

TEST_P(PoweredUpWhileHeldTest, ItsControllerIdlesAgainBeforeAnythingIsWritten) {
  const PoweredUpWhileHeldCase& c = GetParam();
  auto engine = Connected();
  ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
  if (c.bRefusesTheSafeState) IgnoreWrites(kControlModeNr);
  const std::size_t uShownBefore = prompter->Shown().size();
  const bool bAtPoll = c.at == PowerUpAt::kPoll || c.at == PowerUpAt::kRetryAtPoll;
  if (c.at == PowerUpAt::kRetryAtDisconnected || c.at == PowerUpAt::kRetryAtPoll) {
    InjectFault({.kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = 92, .bytStatus = 6});
    prompter->Queue(PromptAnswer::Retry, [&] {
      ClearFaults();
      if (c.bRefusesTheSafeState) IgnoreWrites(kControlModeNr);
      PowerUpAgain(c.bootTime);
    });
  } else {
    PowerUpAgain(c.bootTime);
  }
  if (c.answer) prompter->Queue(*c.answer, [&] { LetTimePass(c.bootTime); });
  ClearTransfers();
  sWarning.clear();
  Strings asTold;
  if (bAtPoll) {
    asTold = Polls(*engine, 3);
  } else {
    EXPECT_EQ(engine->ActivateFluidset(Conversation(), 3, sWarning), "");
    if (!sWarning.empty()) asTold.push_back(sWarning);
  }
  std::size_t uQuestions = 0;
  for (std::size_t i = uShownBefore; i < prompter->Shown().size(); ++i)
    uQuestions += prompter->Shown()[i].text.find("Set \"InitReset\" to") != std::string::npos ? 1 : 0;
  EXPECT_EQ(uQuestions, c.answer ? 1U : 0U);
  const bool bDone = !bAtPoll && !c.bRefusesTheSafeState;
  EXPECT_EQ(Value("FluidNr"), bDone ? "3" : "0") << ::testing::PrintToString(asTold);
  EXPECT_EQ(Value("ControlMode"), c.bRefusesTheSafeState ? std::to_string(kHeldControlMode) : "4");
  EXPECT_EQ(Value("ValveOut"),
            c.bRefusesTheSafeState ? std::to_string(instrument_sim::kValveOutReleased) : "0");
  EXPECT_EQ(engine->bHeldInSafeState(), !c.bRefusesTheSafeState);
  if (!c.bRefusesTheSafeState) {
    // Put back before anything was written, and told so: at once at the poll, in a box once the
    // action is over, with what it did then. A Retry tells of nothing it found.
    const bool bTold = c.at == PowerUpAt::kPoll || c.at == PowerUpAt::kAction;
    const std::string sPutBack = std::string(kFoundPutBack) + (bAtPoll ? "" : kFoundBeforeTheActivation);
    Strings asPutBack;
    for (std::size_t i = uShownBefore; i < prompter->Shown().size(); ++i) {
      if (prompter->Shown()[i].text.starts_with(kFoundPutBack))
        asPutBack.push_back(prompter->Shown()[i].text);
    }
    const Strings asExpected = bTold ? Strings{sPutBack} : Strings{};
    EXPECT_EQ(bAtPoll ? asTold : asPutBack, asExpected);
    if (!bAtPoll) {
      EXPECT_EQ(asTold, Strings{});
    }
    return;
  }
  ASSERT_EQ(asTold.size(), 1U) << "told once:\n" << ::testing::PrintToString(asTold);
  EXPECT_EQ(asTold.front(),
            std::string(kEntryWarning) + "\r\n" + kControllerMayRun + (bAtPoll ? "" : kActionNotDone));
  const Strings asTransfers = Transfers();
  EXPECT_EQ(std::count(asTransfers.begin(), asTransfers.end(), "write FluidNr 3"), 0)
      << ::testing::PrintToString(asTransfers);
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, PoweredUpWhileHeldTest, ::testing::ValuesIn(kPoweredUpWhileHeldCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// Held in its safe state, the instrument's power dips where no check would see it: inside the user's
// activation or fluidset write, right after one of its transfers (the program's own writes then close
// the 73 the dip left), or before his next action or poll, its boot over by then; a second time right
// after the program put it back, while the user reads the question about its 73; or it starts its
// controller only once it has booted, after the program's wait. Each time the program reads the
// controller itself, puts it back into its safe state and tells the user, once the action or poll is
// over, what it found and what the action wrote meanwhile; an instrument that cannot be put back is no
// longer held, and the user is told that its controller may be running.
enum class DipDuring { kActivation, kFluidsetWrite, kPoll };

struct PowerDipCase {
  const char* sName;
  DipDuring during;
  // The dip right after the host's send of this parameter with this raw value, counted from the
  // action's start (0: the first); none where it dips before the action, its boot over by then.
  std::optional<std::int32_t> lAfterParameter;
  Bytes abyWritten;
  int iAfter;
  Instrument::ControllerStart start;
  // It dips again while the user reads the question about its 73, which he answers Yes.
  bool bAgainWhileAsked;
  // The instrument ignores writes of this parameter: it cannot be put back.
  std::optional<std::int32_t> lRefused;
  // What the user is told the action wrote meanwhile; "" where it dipped before the action.
  const char* sWroteMeanwhile;
  // Where in the action the program found the instrument so, and what the action did then; "" for
  // the poll.
  const char* sStory;
  // Powering up, it does not take the activation of the fluidset the write begins with: the write
  // fails, and the check after it, not the read after the action, finds the controller running.
  bool bActivationNotTaken = false;
};
void PrintTo(const PowerDipCase& c, std::ostream* os) { *os << c.sName; }

constexpr std::int32_t kActiveFluidNrNr = 24;
constexpr std::int32_t kWrittenSlot = 2;
constexpr auto kAtPowerUp = Instrument::ControllerStart::kAtPowerUp;
constexpr auto kOnceBooted = Instrument::ControllerStart::kOnceBooted;
const Bytes kOpened{64};
const Bytes kFluidsetFour{3};
constexpr const char* kActivated = " Its controller may have run so while the program activated fluidset 4.";
constexpr const char* kWrote = " Its controller may have run so while the program wrote fluidset 3.";
constexpr const char* kFoundRightAfterTheActivation =
    " The program found the instrument out of its safe state right after it activated fluidset 4, all of "
    "that written, and then finished what you asked for.";
constexpr const char* kFoundRightAfterTheWrite =
    " The program found the instrument out of its safe state right after it wrote fluidset 3, all of that "
    "written, and then finished what you asked for.";
constexpr const char* kFoundWhileTheWriteStopped =
    " The program found the instrument out of its safe state while it wrote fluidset 3, part of that "
    "written, and then stopped: what you asked for was not done in full, and what it wrote until then "
    "stays as the instrument took it.";

const PowerDipCase kPowerDipCases[] = {
    {"AfterTheActivationsOwnOpening", DipDuring::kActivation, 7, kOpened, 0, kAtPowerUp, false, std::nullopt,
     kActivated, kFoundRightAfterTheActivation},
    {"AfterTheActivationsFluidNr", DipDuring::kActivation, kActiveFluidNrNr, kFluidsetFour, 0, kAtPowerUp,
     false, std::nullopt, kActivated, kFoundRightAfterTheActivation},
    {"AfterTheWritersOwnOpening", DipDuring::kFluidsetWrite, 7, kOpened, 1, kAtPowerUp, false, std::nullopt,
     kWrote, kFoundRightAfterTheWrite},
    {"AfterTheWritersOwnOpeningActivationNotTaken", DipDuring::kFluidsetWrite, 7, kOpened, 0, kAtPowerUp,
     false, std::nullopt, kWrote, kFoundWhileTheWriteStopped, true},
    {"BootOverBeforeTheAction",
     DipDuring::kActivation,
     std::nullopt,
     {},
     0,
     kAtPowerUp,
     false,
     std::nullopt,
     "",
     kFoundBeforeTheActivation},
    {"BootOverBeforeThePoll", DipDuring::kPoll, std::nullopt, {}, 0, kAtPowerUp, false, std::nullopt, "", ""},
    {"AgainWhileAskedAfterThePutBack",
     DipDuring::kActivation,
     std::nullopt,
     {},
     0,
     kAtPowerUp,
     true,
     std::nullopt,
     "",
     kFoundBeforeTheActivation},
    {"ControllerStartsOnceBooted",
     DipDuring::kActivation,
     std::nullopt,
     {},
     0,
     kOnceBooted,
     false,
     std::nullopt,
     "",
     kFoundBeforeTheActivation},
    {"InsideTheActionRefusesControlMode", DipDuring::kActivation, kActiveFluidNrNr, kFluidsetFour, 0,
     kAtPowerUp, false, kControlModeNr, kActivated, ""},
    {"InsideTheActionRefusesValveOut", DipDuring::kActivation, kActiveFluidNrNr, kFluidsetFour, 0, kAtPowerUp,
     false, kValveOutNr, kActivated, ""},
    {"BeforeThePollRefusesControlMode",
     DipDuring::kPoll,
     std::nullopt,
     {},
     0,
     kAtPowerUp,
     false,
     kControlModeNr,
     "",
     ""},
};

class PowerDipWhileHeldTest : public ConnectionTest, public ::testing::WithParamInterface<PowerDipCase> {};

TEST_P(PowerDipWhileHeldTest, TheControllerIsReadAndPutBackOrTheUserToldItMayRun) {
  const PowerDipCase& c = GetParam();
  if (c.during == DipDuring::kFluidsetWrite) {
    SetCell("FluidSetProperties", -1, std::int64_t{1}, kWrittenSlot);
  }
  auto engine = Connected();
  ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
  if (c.during == DipDuring::kFluidsetWrite) {
    ASSERT_EQ(engine->ReadFluidset(Conversation(), kWrittenSlot, sWarning), "") << sWarning;
  }
  if (c.lRefused) IgnoreWrites(*c.lRefused);
  const std::size_t uShownBefore = prompter->Shown().size();
  if (c.lAfterParameter) {
    InjectFault({.kind = FaultKind::kPowerDip,
                 .iAfter = c.iAfter,
                 .lParameter = *c.lAfterParameter,
                 .bootTime = kBootsInTheWait,
                 .telegramKind = instrument_sim::TelegramKind::kSend,
                 .abyWrittenValue = c.abyWritten});
    // The activation and its one try again.
    if (c.bActivationNotTaken) {
      InjectFault({.kind = FaultKind::kIgnoredWrite,
                   .iTimes = 2,
                   .lParameter = kActiveFluidNrNr,
                   .telegramKind = instrument_sim::TelegramKind::kSend,
                   .abyWrittenValue = Bytes{kWrittenSlot}});
    }
  } else if (c.bAgainWhileAsked) {
    // Still booting after the program's wait: it is asked about, and dips again meanwhile.
    PowerUpAgain(kBootsAfterTheWait);
    prompter->Queue(PromptAnswer::Yes, [&] {
      PowerUpAgain(kBootsInTheWait);
      LetTimePass(kBootsAfterTheWait);
    });
  } else if (c.start == kOnceBooted) {
    Simulator().WithSimulator([](instrument_sim::Simulator& simulator) {
      simulator.Node(kNode).PowerUpAgain(kBootsInTheWait, kOnceBooted);
    });
  } else {
    PowerUpAgain(kBootsInTheWait);
    LetTimePass(kBootsAfterTheWait);
  }
  sWarning.clear();
  std::string sTold;
  switch (c.during) {
    case DipDuring::kActivation:
      EXPECT_EQ(engine->ActivateFluidset(Conversation(), 3, sWarning), "");
      break;
    case DipDuring::kFluidsetWrite:
      EXPECT_EQ(engine->WriteFluidset(Conversation(), kWrittenSlot, sWarning).empty(),
                !c.bActivationNotTaken);
      break;
    case DipDuring::kPoll:
      for (const std::string& sPollWarning : Polls(*engine, 1)) sTold += sPollWarning;
      break;
  }
  for (std::size_t i = uShownBefore; i < prompter->Shown().size(); ++i) {
    if (prompter->Shown()[i].text.find("out of its safe state") != std::string::npos)
      sTold += prompter->Shown()[i].text;
  }
  const std::string sAll = sTold + "\n" + sWarning + "\n" + ::testing::PrintToString(Transfers());
  if (!c.lRefused) {
    EXPECT_EQ(Value("ControlMode"), "4") << sAll;
    EXPECT_EQ(Value("ValveOut"), "0") << sAll;
    EXPECT_TRUE(engine->bHeldInSafeState()) << sAll;
    const std::string sPutBack = kFoundPutBack;
    const std::string sFirst = sPutBack + c.sWroteMeanwhile;
    EXPECT_EQ(sTold, (c.bAgainWhileAsked ? sFirst + "\r\n" + sPutBack : sFirst) + c.sStory) << sAll;
    EXPECT_EQ(sWarning, "") << sAll;
    return;
  }
  // Not held, by the engine's own word, while its controller runs.
  EXPECT_FALSE(engine->bHeldInSafeState()) << sAll;
  EXPECT_EQ(Value("ControlMode"), "1") << sAll;
  EXPECT_EQ(Value("ValveOut"), "5") << sAll;
  const std::string sWhatToDo = "turn the connect switch off and on again";
  const std::string sToldRunning = c.during == DipDuring::kPoll ? sTold : sWarning;
  EXPECT_NE(sToldRunning.find(sWhatToDo), std::string::npos) << sAll;
  const bool bPowersUpMode = sToldRunning.find("in the control mode it powers up in") != std::string::npos;
  EXPECT_EQ(bPowersUpMode, c.lRefused == kControlModeNr) << sAll;
  if (c.lRefused == kValveOutNr) {
    EXPECT_NE(sToldRunning.find("set its control mode to 4 but could not set its valve output to 0"),
              std::string::npos)
        << sAll;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, PowerDipWhileHeldTest, ::testing::ValuesIn(kPowerDipCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// Held, the instrument's power dips; the read of the controller then gets its mode, 1, and the read of
// its valve output right after fails once: right after the user's activation, before his action, or
// before the poll. What the mode read showed stands: the controller is put back into its safe state
// and the user told what was read, or, where it cannot be put back, no longer held and the user told
// that it may be running. Never "Instrument disconnected." over it, nor "its controller idle".
enum class ValveReadLostAt { kAfterTheAction, kBeforeTheAction, kBeforeThePoll };

struct ValveReadLostCase {
  const char* sName;
  ValveReadLostAt at;
  // The instrument ignores writes of its control mode: it cannot be put back.
  bool bRefused;
};
void PrintTo(const ValveReadLostCase& c, std::ostream* os) { *os << c.sName; }

const ValveReadLostCase kValveReadLostCases[] = {
    {"AfterTheAction", ValveReadLostAt::kAfterTheAction, false},
    {"BeforeTheAction", ValveReadLostAt::kBeforeTheAction, false},
    {"BeforeThePoll", ValveReadLostAt::kBeforeThePoll, false},
    {"AfterTheActionNotPutBack", ValveReadLostAt::kAfterTheAction, true},
    {"BeforeTheActionNotPutBack", ValveReadLostAt::kBeforeTheAction, true},
    {"BeforeThePollNotPutBack", ValveReadLostAt::kBeforeThePoll, true},
};

class ValveReadLostTest : public ConnectionTest, public ::testing::WithParamInterface<ValveReadLostCase> {};

TEST_P(ValveReadLostTest, TheModeReadStandsAndTheUserIsToldWhatWasRead) {
  const ValveReadLostCase& c = GetParam();
  auto engine = Connected();
  ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
  // The check before the action reads the valve output once before the dip is met.
  const int iValveReadsBefore = c.at == ValveReadLostAt::kAfterTheAction ? 1 : 0;
  if (c.at == ValveReadLostAt::kAfterTheAction) {
    InjectFault({.kind = FaultKind::kPowerDip,
                 .lParameter = kActiveFluidNrNr,
                 .bootTime = kBootsInTheWait,
                 .telegramKind = instrument_sim::TelegramKind::kSend});
  } else {
    PowerUpAgain(kBootsInTheWait);
    LetTimePass(kBootsAfterTheWait);
  }
  // Refused once, and at each of the driver's retries.
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 4,
               .iAfter = iValveReadsBefore,
               .lParameter = kValveOutNr,
               .bytStatus = 6,
               .telegramKind = instrument_sim::TelegramKind::kRequest});
  if (c.bRefused) IgnoreWrites(kControlModeNr);
  sWarning.clear();
  std::string sTold;
  if (c.at == ValveReadLostAt::kBeforeThePoll) {
    for (const std::string& sPollWarning : Polls(*engine, 1)) sTold += sPollWarning;
  } else {
    engine->ActivateFluidset(Conversation(), 3, sWarning);
    sTold = sWarning;
  }
  for (const auto& prompt : prompter->Shown()) sTold += "\n" + prompt.text;
  const std::string sAll = sTold + "\n" + ::testing::PrintToString(Transfers());
  EXPECT_EQ(sTold.find("Instrument disconnected."), std::string::npos) << sAll;
  EXPECT_EQ(sTold.find("its controller idle"), std::string::npos) << sAll;
  if (!c.bRefused) {
    EXPECT_NE(sTold.find("control mode 1 (its valve output could not be read)"), std::string::npos)
        << "what the read showed is told: " << sAll;
    EXPECT_TRUE(engine->bHeldInSafeState()) << sAll;
    EXPECT_EQ(Value("ControlMode"), "4") << sAll;
    EXPECT_EQ(Value("ValveOut"), "0") << sAll;
    return;
  }
  EXPECT_FALSE(engine->bHeldInSafeState()) << sAll;
  EXPECT_NE(sTold.find("its controller may be running"), std::string::npos) << sAll;
}

INSTANTIATE_TEST_SUITE_P(EveryRead, ValveReadLostTest, ::testing::ValuesIn(kValveReadLostCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// What the connection check's Retry/Cancel box and its Cancel text say of the instrument's state
// follows what the engine last knew of the controller: idle as fact only where it holds it so; "may"
// after the leave's write of the mode whose answer was lost; running, maybe, where a read found it out
// of its safe state and it could not be put back.
enum class ControllerKnown { kHeld, kLeaveAnswerLost, kFoundNotPutBack };

struct StateWordsCase {
  const char* sName;
  ControllerKnown known;
  const char* sState;
};
void PrintTo(const StateWordsCase& c, std::ostream* os) { *os << c.sName; }

const StateWordsCase kStateWordsCases[] = {
    {"Held", ControllerKnown::kHeld, " is still in idle state."},
    {"LeaveAnswerLost", ControllerKnown::kLeaveAnswerLost, " may still be in idle state."},
    {"FoundNotPutBack", ControllerKnown::kFoundNotPutBack,
     " is not in idle state: its controller may be running."},
};

class StateWordsTest : public ConnectionTest, public ::testing::WithParamInterface<StateWordsCase> {};

TEST_P(StateWordsTest, TheCheckSaysOfTheStateOnlyWhatTheEngineKnows) {
  const StateWordsCase& c = GetParam();
  auto engine = Connected();
  ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
  const std::string sState = std::string("The instrument with serial number ") + kSerialNr + c.sState;
  const auto lineLost = [&] {
    InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 0, .lineAfter = instrument_sim::LineAfter::kSilent});
  };
  if (c.known == ControllerKnown::kFoundNotPutBack) {
    IgnoreWrites(kControlModeNr);
    PowerUpAgain(kBootsInTheWait);
    LetTimePass(kBootsAfterTheWait);
    Polls(*engine, 1);
    ASSERT_FALSE(engine->bHeldInSafeState());
  }
  prompter->Queue(PromptAnswer::Cancel);
  sWarning.clear();
  if (c.known == ControllerKnown::kLeaveAnswerLost) {
    // The mode is taken; its answer is lost and the line with it.
    InjectFault({.kind = FaultKind::kLostAnswer,
                 .lParameter = kControlModeNr,
                 .telegramKind = instrument_sim::TelegramKind::kSend,
                 .lineAfter = instrument_sim::LineAfter::kSilent});
    engine->LeaveInstrumentSafeState(Conversation(), sWarning);
  } else {
    lineLost();
    bool bRetried = false;
    bool bCancelled = false;
    Check(*engine, bRetried, bCancelled);
    EXPECT_EQ(sWarning.find(sState), 0U) << sWarning;
  }
  ClearFaults();
  ASSERT_FALSE(prompter->Shown().empty());
  const std::string& sBox = prompter->Shown().back().text;
  EXPECT_TRUE(sBox.starts_with("Instrument disconnected.")) << sBox;
  EXPECT_NE(sBox.find(sState), std::string::npos) << sBox;
}

INSTANTIATE_TEST_SUITE_P(EveryState, StateWordsTest, ::testing::ValuesIn(kStateWordsCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// The leave as the window runs it (its check, the read before the return question, then No and the
// read after it, or Yes and the write of the mode), with a power dip right after each of its transfers
// but the last: afterwards the engine holds nothing, and what it says of the controller is what the
// instrument does: idle only where it idles, given back only where it runs in the held mode, running
// where it runs.
struct LeaveDipCase {
  bool bYes;
  int iDipAfter;
};
void PrintTo(const LeaveDipCase& c, std::ostream* os) {
  *os << (c.bYes ? "Yes" : "No") << "AfterTransfer" << c.iDipAfter;
}

std::vector<LeaveDipCase> LeaveDipCases() {
  std::vector<LeaveDipCase> cases;
  // No: the check's two reads and the two reads before and after the question; Yes: the check's two
  // reads, the two before the question, the check's two again and the write of the mode.
  for (int iDipAfter = 0; iDipAfter < 5; ++iDipAfter) cases.push_back({false, iDipAfter});
  for (int iDipAfter = 0; iDipAfter < 7; ++iDipAfter) cases.push_back({true, iDipAfter});
  return cases;
}

class LeaveDipTest : public ConnectionTest, public ::testing::WithParamInterface<LeaveDipCase> {};

TEST_P(LeaveDipTest, WhatTheLeaveSaysOfTheControllerIsWhatItDoes) {
  const LeaveDipCase& c = GetParam();
  // It powers up running in control mode 0, not in the held mode 1.
  auto engine = Connected();
  SetValue("ControlMode", std::int64_t{0});
  ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
  ClearTransfers();
  InjectFault({.kind = FaultKind::kPowerDip, .iAfter = c.iDipAfter, .bootTime = kBootsInTheWait});
  bool bRetried = false;
  bool bCancelled = false;
  sWarning.clear();
  ASSERT_EQ(engine->VerifyConnectionAtLeave(Conversation(), bRetried, bCancelled, sWarning), "");
  ASSERT_EQ(sWarning, "");
  const ControllerRead before = engine->ReadControllerAtLeave(Conversation());
  const std::string sAll = ::testing::PrintToString(Transfers());
  if (before.found == ControllerFound::kOutOfSafeState) {
    EXPECT_FALSE(engine->bHeldInSafeState()) << sAll;
    EXPECT_TRUE(Value("ControlMode") != "4" || Value("ValveOut") != "0") << sAll;
    EXPECT_FALSE(engine->bControlModeKept()) << "nothing idle is owed: " << sAll;
    return;
  }
  ASSERT_EQ(before.found, ControllerFound::kIdle) << sAll;
  if (!c.bYes) {
    const ControllerRead after = engine->UserKeptControllerIdle(Conversation());
    EXPECT_FALSE(engine->bHeldInSafeState());
    if (after.found == ControllerFound::kIdle) {
      EXPECT_EQ(Value("ControlMode"), "4") << sAll;
      EXPECT_TRUE(engine->bControlModeKept()) << sAll;
    } else {
      EXPECT_EQ(after.found, ControllerFound::kOutOfSafeState) << sAll;
      EXPECT_NE(Value("ControlMode"), "4") << sAll;
      EXPECT_FALSE(engine->bControlModeKept()) << sAll;
    }
    return;
  }
  engine->LeaveInstrumentSafeState(Conversation(), sWarning);
  EXPECT_FALSE(engine->bHeldInSafeState());
  ASSERT_TRUE(engine->LastControlModeLeave().has_value()) << sAll;
  const ControlModeLeaveResult& leave = *engine->LastControlModeLeave();
  switch (RuleOf(leave.outcome).told) {
    case ControllerTold::kGivenBack:
      EXPECT_EQ(Value("ControlMode"), std::to_string(kHeldControlMode)) << sAll;
      break;
    case ControllerTold::kStaysDisabled:
      EXPECT_EQ(Value("ControlMode"), "4") << sAll;
      break;
    case ControllerTold::kInTheModeRead:
      EXPECT_EQ(Value("ControlMode"), std::to_string(leave.lRead.value_or(-1))) << sAll;
      break;
    case ControllerTold::kMayStillBeDisabled:
    case ControllerTold::kFoundOutOfSafeState:
      ADD_FAILURE() << "every read was answered: " << sAll;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTransfer, LeaveDipTest, ::testing::ValuesIn(LeaveDipCases()),
                         [](const auto& info) {
                           return std::string(info.param.bYes ? "Yes" : "No") + "AfterTransfer" +
                                  std::to_string(info.param.iDipAfter);
                         });

// Cancel gives the instrument up until a check finds it again.
TEST_F(ConnectionTest, CancelGivesTheIdleOrDisconnectionText) {
  for (const std::int32_t lApp : {3, -1}) {
    SCOPED_TRACE(lApp);
    auto engine = Connected(lApp);
    SetValue("SerialNr", std::string("SIM99999"));
    prompter->Queue(PromptAnswer::Cancel);
    bool bRetried = false;
    bool bCancelled = false;
    EXPECT_EQ(Check(*engine, bRetried, bCancelled), "");
    EXPECT_FALSE(bRetried);
    EXPECT_TRUE(bCancelled);
    EXPECT_EQ(sWarning, lApp == -1 ? std::string("The instrument with serial number ") + kSerialNr +
                                         " was disconnected."
                                   : IdleText());
    EXPECT_EQ(Transfers(), Strings{"read SerialNr"});
    EXPECT_TRUE(engine->bInstrumentGone());
    SetValue("SerialNr", std::string(kSerialNr));
    EXPECT_EQ(Check(*engine, bRetried, bCancelled), "");
    EXPECT_FALSE(engine->bInstrumentGone()) << "found again";
  }
  ASSERT_EQ(prompter->Shown().size(), 2U);
  EXPECT_EQ(prompter->Shown()[1].text,
            "Incorrect instrument connected (SIM99999).\r\nPlease connect instrument with "
            "serial number SIM00003 and try again.");
}

// An instrument that reports no serial number is named as such in every text of the check, never
// by a serial number left empty.
TEST_F(ConnectionTest, AnInstrumentWithoutSerialNumberIsNamedAsSuch) {
  for (const std::int32_t lApp : {3, -1}) {
    SCOPED_TRACE(lApp);
    SetValue("SerialNr", std::string());
    auto engine = Connected(lApp);
    engine->oData()->oInstrData()->sSerialNr.clear();
    InjectFault({.kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = 92, .bytStatus = 6});
    prompter->Queue(PromptAnswer::Cancel);
    bool bRetried = false;
    bool bCancelled = false;
    EXPECT_EQ(Check(*engine, bRetried, bCancelled), "");
    EXPECT_TRUE(bCancelled);
    ASSERT_FALSE(prompter->Shown().empty());
    for (const std::string& sText : {prompter->Shown().back().text, sWarning}) {
      EXPECT_EQ(sText.find("serial number "), std::string::npos) << sText;
      EXPECT_NE(sText.find("instrument, which reports no serial number,"), std::string::npos) << sText;
    }
    ClearFaults();
  }
}

TEST_F(ConnectionTest, ARefusedSerialNumberIsADisconnectedInstrument) {
  auto engine = Connected();
  InjectFault({.kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = 92, .bytStatus = 6});
  bool bRetried = false;
  bool bCancelled = false;
  EXPECT_EQ(Check(*engine, bRetried, bCancelled), "") << "the read's failure is no error of the check";
  EXPECT_TRUE(bCancelled) << "the headless answer of an unscripted box";
  ASSERT_EQ(prompter->Shown().size(), 1U);
  EXPECT_TRUE(prompter->Shown()[0].text.starts_with("Instrument disconnected.\r\n"));
}

}  // namespace
}  // namespace KVNFluidConfigDLL
