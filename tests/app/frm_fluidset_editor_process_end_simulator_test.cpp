// What the program owes an instrument outlives the process that owes it. A user's session with the
// program runs in a process of its own (tests/app/lending_user_session.cpp) against this test's
// simulator and ends on the way: killed, as a crash or a power cut ends it, with nothing of it run at
// its end, at a chosen stage, or closed by the user after the line was lost. Then this process starts
// the program afresh as the same user and connects to the same instrument: no protected group is
// left open, the user is told what was put right, and when he ends his work, the controller the
// session left idling goes back to its mode, with the program named as the one that left it so, and
// nothing is owed any more.
//
// Two sessions: the family instrument lends its fluidset 2 to a calculation, ended at each stage of
// the lending or before it, after which every word of every fluidset and the active fluidset are as
// before the session; and the gas controller gets one write of the user's (an add, a remove, a whole
// write, the capacity editor's write, the controller speed, an activation), ended at a write of it,
// after which every fluidset holds what it held before or what the user wrote, with the fluidset
// active before active, and the user is told which fluidset was being written and what it holds.
// Some of each also with the instrument measuring with the fluidset lent or written from the start:
// then what the next start finds in that fluidset is no ground to judge the instrument by.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tests/app/instrument_words.h"
#include "tests/app/process_end_fixture.h"
#include "tests/app/session_line_lost.h"
#include "tests/app/simulator_test_names.h"
#include "tests/app/stage_line.h"
#include "tools/instrument-sim/family_controller.h"

namespace Mervane {
namespace {

using instrument_sim::Bytes;
using instrument_sim::Fault;
using instrument_sim::FaultKind;
using instrument_sim::LineAfter;
using instrument_sim::TelegramKind;

using testing::kFluidNameNr;
using testing::kFluidNrNr;
using testing::kLUTUnitNameNr;
// The fluidset the lending session lends, counted from 0.
constexpr std::int32_t kLentSlot = 1;
constexpr std::int32_t kFormulaTypeNr = 249;
// The formula type that has the instrument calculate the fluidset, as the lending writes it.
const Bytes kCalculateInTheInstrument{0x80, 0x13};
using testing::kCertificateGroupOpen;
using testing::kSafeStateGroupOpen;
using testing::ProcessEndFixture;
using testing::StopOnRead;
using testing::StopOnWrite;
// A read opens no protected group.
constexpr std::int64_t kNoGroupOpen = 0;
using testing::kSessionStepLimit;

constexpr const char* kGivenBack =
    "Fluidset 2 of the instrument, lent to a calculation in the instrument, had not been given back. The "
    "program gave it back as it was before: it now holds AiR with a capacity of 1.5 ln/min.";
constexpr const char* kLeftActive =
    "After a calculation in the instrument, fluidset 2 was left active instead of fluidset 1.";
constexpr const char* kActivatedAgain = "The instrument measures with fluidset 1 again.";

// The line lost as the instrument is told to calculate: a cable pulled (every request lost) or the
// instrument's process stopped (its requests carried out once it goes on, after the user gave up).
Fault LostOnCalculating(LineAfter lineAfter) {
  return {.kind = FaultKind::kNoAnswer,
          .lParameter = kFormulaTypeNr,
          .telegramKind = TelegramKind::kSend,
          .abyWrittenValue = kCalculateInTheInstrument,
          .lineAfter = lineAfter};
}

struct ProcessEnd {
  const char* sName;
  // Armed as the user chooses the fluid; without one, the session is killed as he is about to.
  std::optional<Fault> fault;
  // Killed as the line stops; otherwise the session ends by itself, closed by the user.
  bool bKilled;
  // What "InitReset" holds as the session is gone: the protected group it left open.
  std::int64_t lInitResetLeft;
  // What the next connection tells, besides that the instrument measures with fluidset 1 again;
  // nothing when nothing of a fluidset is owed.
  const char* sTold;
  // The instrument measures with the fluidset lent from the start, and its calculation leaves the
  // curve's unit name empty.
  bool bLentTheActive = false;
};

void PrintTo(const ProcessEnd& end, std::ostream* os) { *os << end.sName; }

const ProcessEnd kProcessEnds[] = {
    // Only the controller is owed: the session held the instrument in its safe state.
    {"KilledWithTheEditorOpen", std::nullopt, true, 0, nullptr},
    // Nothing of the fluidset written yet: the record keeps only the fluidset active before.
    {"KilledAsTheFluidsetIsActivatedToBeKept", StopOnWrite(kFluidNrNr, Bytes{1}), true, kSafeStateGroupOpen,
     kLeftActive},
    {"KilledWithTheCertificateGroupOpen", StopOnWrite(kFormulaTypeNr), true, kCertificateGroupOpen,
     kGivenBack},
    {"KilledHalfWayThroughWritingTheFluidset", StopOnWrite(kFluidNameNr), true, kSafeStateGroupOpen,
     kGivenBack},
    {"KilledWhileTheInstrumentCalculates", StopOnWrite(kFormulaTypeNr, kCalculateInTheInstrument), true,
     kCertificateGroupOpen, kGivenBack},
    // The fluid name is written first by the lending, then by the give-back.
    {"KilledWhileGivingItBack", StopOnWrite(kFluidNameNr, std::nullopt, 1), true, kSafeStateGroupOpen,
     kGivenBack},
    {"CablePulledAndClosed", LostOnCalculating(LineAfter::kSilent), false, kCertificateGroupOpen, kGivenBack},
    {"StoppedAndClosed", LostOnCalculating(LineAfter::kStopped), false, kCertificateGroupOpen, kGivenBack},
    {"TheActiveKilledAsItIsActivatedToBeKept", StopOnWrite(kFluidNrNr, Bytes{1}), true, kSafeStateGroupOpen,
     nullptr, true},
    {"TheActiveKilledWhileTheInstrumentCalculates", StopOnWrite(kFormulaTypeNr, kCalculateInTheInstrument),
     true, kCertificateGroupOpen, kGivenBack, true},
    {"TheActiveStoppedAndClosed", LostOnCalculating(LineAfter::kStopped), false, kCertificateGroupOpen,
     kGivenBack, true},
};

class ProcessEndTest : public ProcessEndFixture, public ::testing::WithParamInterface<ProcessEnd> {
 protected:
  ProcessEndTest() : ProcessEndFixture(instrument_sim::Role::kFamilyController) {}

  // The session's process ended as the case says.
  void EndSession(testing::SessionProcess& session, const ProcessEnd& end) {
    ASSERT_EQ(session.Line().Hear(kSessionStepLimit), testing::kChoosingTheFluid);
    if (!end.fault) {
      EXPECT_TRUE(std::filesystem::exists(OwedFile())) << "the record is written before the controller idles";
      session.Kill();
      return;
    }
    if (end.bKilled) {
      KillAtTheStop(session, *end.fault, testing::kGoOn);
    } else {
      testing::CloseAfterTheLineIsLost(session, simulator, kNode, *end.fault, testing::kGoOn);
    }
  }
};

TEST_P(ProcessEndTest, TheNextStartLeavesEveryFluidsetAsItWasAndSaysWhatItPutRight) {
  const ProcessEnd& end = GetParam();
  if (end.bLentTheActive) {
    Measure(kLentSlot);
    simulator.WithSimulator([](instrument_sim::Simulator& s) {
      instrument_sim::OwnConversion conversion = instrument_sim::FamilyController::Conversion();
      conversion.values.emplace_back(kLUTUnitNameNr, std::string());
      s.Node(kNode).SetOwnConversion(conversion);
    });
  }
  const std::vector<std::string> asBefore = WordsBefore();
  ASSERT_EQ(asBefore.back(), "active: " + std::to_string(end.bLentTheActive ? kLentSlot : 0));
  {
    testing::SessionProcess session = StartSession("LendingUserSession.*");
    ASSERT_NO_FATAL_FAILURE(EndSession(session, end));
  }
  EXPECT_EQ(InitReset(), end.lInitResetLeft) << "the protected group the session left open";
  std::vector<std::string> asTold;
  if (end.sTold != nullptr) asTold = {end.sTold};
  if (end.sTold != nullptr && !end.bLentTheActive) asTold.push_back(kActivatedAgain);
  ExpectTheNextStartPutsItRight({asBefore}, asTold);
}

INSTANTIATE_TEST_SUITE_P(KilledOrClosed, ProcessEndTest, ::testing::ValuesIn(kProcessEnds),
                         [](const auto& info) { return std::string(info.param.sName); });

// A write of the user's on the gas controller, ended at one of its writes.
struct UserWriteEnd {
  const char* sName;
  // The session program's test that makes the write.
  const char* sSession;
  // The write the line stops on.
  Fault stop;
  // Killed as the line stops; otherwise the user gives the instrument up and closes the program.
  bool bKilled;
  // What "InitReset" holds as the session is gone: the protected group it left open, if any.
  std::int64_t lInitResetLeft;
  // Whether the instrument may hold what the user wrote afterwards, not only what it held before: an
  // activation the instrument did not confirm leaves the fluidset active before active.
  bool bUsersWriteMayStand;
  // The fluidset written, counted from 0, and what the next connection tells of it first.
  std::int32_t lSlot;
  const char* sTold;
  // The instrument measures with the fluidset written from the start.
  bool bOnTheActive = false;
  // The line was lost before the instrument took the first activation of the fluidset written: it
  // never stopped measuring with the fluidset active before.
  bool bActiveNeverLeft = false;
};

void PrintTo(const UserWriteEnd& end, std::ostream* os) { *os << end.sName; }

// The line lost at the write of the parameter with the value: the instrument takes nothing of it and
// answers nothing more until the test clears the fault.
Fault LostOnWrite(std::int32_t lParameter, Bytes value) {
  Fault fault = StopOnWrite(lParameter, std::move(value));
  fault.lineAfter = LineAfter::kSilent;
  return fault;
}

using testing::kCapacityNr;
using testing::kFluidSetPropertiesNr;
using testing::kKspeedNr;
// The gas controller's fluidsets: the customer's air, not the active one unless the case makes it so, and
// the first empty one.
using testing::kCustomerSlot;
using testing::kFirstEmptySlot;

constexpr const char* kWritingCutShort =
    "Writing fluidset 2 was cut short before the instrument confirmed it.";
constexpr const char* kAddCutShort = "Writing fluidset 3 was cut short before the instrument confirmed it.";
constexpr const char* kRemovalCutShort =
    "Removing fluidset 2 was cut short before the instrument confirmed it.";
constexpr const char* kEditNotWritten =
    "Reading fluidset 2 was cut short before the instrument confirmed it. The program reads what it holds "
    "before it writes into it: nothing of the edit of fluidset 2 that you confirmed, AiR with a capacity of "
    "1.2 "
    "ln/min, was written.";
constexpr const char* kRemovalNotDone =
    "Reading fluidset 2 was cut short before the instrument confirmed it. The program reads what it holds "
    "before it removes it: nothing of fluidset 2 was removed.";

const UserWriteEnd kUserWriteEnds[] = {
    {"AddKilledAtTheFluidName", "UserWriteSession.AddsAFluidset", StopOnWrite(kFluidNameNr), true,
     kSafeStateGroupOpen, true, kFirstEmptySlot, kAddCutShort},
    {"AddKilledAtTheEnablingWrite", "UserWriteSession.AddsAFluidset", StopOnWrite(kFluidSetPropertiesNr),
     true, kCertificateGroupOpen, true, kFirstEmptySlot, kAddCutShort},
    // The removal's own activation follows that of the read of what the fluidset holds before it.
    {"RemoveKilledAtItsActivation", "UserWriteSession.RemovesAFluidset", StopOnWrite(kFluidNrNr, Bytes{1}, 1),
     true, kSafeStateGroupOpen, true, kCustomerSlot, kRemovalCutShort},
    {"RemoveKilledAtTheClearingWrite", "UserWriteSession.RemovesAFluidset",
     StopOnWrite(kFluidSetPropertiesNr), true, kCertificateGroupOpen, true, kCustomerSlot, kRemovalCutShort},
    {"WholeWriteKilledHalfWay", "UserWriteSession.WritesAFluidsetWhole", StopOnWrite(kFluidNameNr), true,
     kSafeStateGroupOpen, true, kCustomerSlot, kWritingCutShort},
    {"CapacityEditorKilledAtTheCapacity", "UserWriteSession.WritesTheCapacityInTheCapacityEditor",
     StopOnWrite(kCapacityNr), true, kSafeStateGroupOpen, true, kCustomerSlot, kWritingCutShort},
    {"ControllerSpeedKilledAtTheSpeed", "UserWriteSession.WritesTheControllerSpeed", StopOnWrite(kKspeedNr),
     true, kSafeStateGroupOpen, true, kCustomerSlot, kWritingCutShort},
    {"ActivationKilled", "UserWriteSession.ActivatesAnotherFluidset", StopOnWrite(kFluidNrNr, Bytes{1}), true,
     kSafeStateGroupOpen, false, kCustomerSlot,
     "Activating fluidset 2 was cut short before the instrument confirmed it."},
    {"WholeWriteLostAndClosed", "UserWriteSession.WritesAFluidsetWhole", StopOnWrite(kFluidNameNr), false,
     kSafeStateGroupOpen, true, kCustomerSlot, kWritingCutShort},
    {"WholeWriteOfTheActiveKilledHalfWay", "UserWriteSession.WritesAFluidsetWhole", StopOnWrite(kFluidNameNr),
     true, kSafeStateGroupOpen, true, kCustomerSlot, kWritingCutShort, true},
    {"CapacityEditorOfTheActiveKilledAtTheCapacity", "UserWriteSession.WritesTheCapacityInTheCapacityEditor",
     StopOnWrite(kCapacityNr), true, kSafeStateGroupOpen, true, kCustomerSlot, kWritingCutShort, true},
    // Before it writes, the program reads what the fluidset holds: killed there, nothing of the edit
    // reached the instrument.
    {"EditKilledInTheReadBeforeItsWrite", "UserWriteSession.WritesTheCapacityInTheFluidsetEditor",
     StopOnRead(kCapacityNr), true, kNoGroupOpen, false, kCustomerSlot, kEditNotWritten},
    {"EditOfTheActiveKilledInTheReadBeforeItsWrite", "UserWriteSession.WritesTheCapacityInTheFluidsetEditor",
     StopOnRead(kCapacityNr), true, kNoGroupOpen, false, kCustomerSlot, kEditNotWritten, true},
    {"RemoveKilledInTheReadBeforeIt", "UserWriteSession.RemovesAFluidset", StopOnRead(kCapacityNr), true,
     kNoGroupOpen, false, kCustomerSlot, kRemovalNotDone},
    {"EditLostAtTheActivationOfTheReadBeforeItsWrite",
     "UserWriteSession.WritesTheCapacityInTheFluidsetEditor", LostOnWrite(kFluidNrNr, Bytes{1}), false,
     kNoGroupOpen, false, kCustomerSlot, kEditNotWritten, false, true},
};

class UserWriteEndTest : public ProcessEndFixture, public ::testing::WithParamInterface<UserWriteEnd> {
 protected:
  UserWriteEndTest() : ProcessEndFixture(instrument_sim::Role::kGasController) {}

  // What the user writes, as the instrument holds it once his session wrote it whole; the instrument
  // is then set as fresh again.
  std::vector<std::string> WordsTheUserWrites(const std::vector<std::string>& asBefore) {
    {
      testing::SessionProcess session = StartSession(GetParam().sSession);
      EXPECT_EQ(session.Line().Hear(kSessionStepLimit), testing::kWriting);
      EXPECT_TRUE(session.Line().Say(testing::kGoOn));
      EXPECT_EQ(session.ExitCode(kSessionStepLimit), 0) << "the session saw what a user should";
    }
    EXPECT_FALSE(std::filesystem::exists(OwedFile())) << "nothing is owed after a write that ended";
    std::vector<std::string> asWritten = testing::InstrumentWords(simulator, kNode);
    simulator.Reset();
    if (GetParam().bOnTheActive) Measure(kCustomerSlot);
    EXPECT_EQ(testing::InstrumentWords(simulator, kNode), asBefore) << "the instrument is set as fresh";
    return asWritten;
  }

  std::string Held(const char* sName) {
    const auto value = simulator.GetValue(kNode, sName, {GetParam().lSlot, -1});
    if (const auto* sText = std::get_if<std::string>(&value)) return testing::WithoutTrailingBlanks(*sText);
    return std::to_string(std::get<std::int64_t>(value));
  }
};

TEST_P(UserWriteEndTest, TheNextStartLeavesWhatWasOrWhatTheUserWroteAndSaysWhich) {
  const UserWriteEnd& end = GetParam();
  if (end.bOnTheActive) Measure(kCustomerSlot);
  const std::vector<std::string> asBefore = WordsBefore();
  ASSERT_EQ(asBefore.back(), "active: " + std::to_string(end.bOnTheActive ? kCustomerSlot : 0));
  std::vector<std::vector<std::string>> asAllowed{asBefore};
  if (end.bUsersWriteMayStand) asAllowed.push_back(WordsTheUserWrites(asBefore));
  {
    testing::SessionProcess session = StartSession(end.sSession);
    ASSERT_EQ(session.Line().Hear(kSessionStepLimit), testing::kWriting);
    if (end.bKilled) {
      ASSERT_NO_FATAL_FAILURE(KillAtTheStop(session, end.stop, testing::kGoOnAndGiveUpALostInstrument));
    } else {
      ASSERT_NO_FATAL_FAILURE(testing::CloseAfterTheLineIsLost(session, simulator, kNode, end.stop,
                                                               testing::kGoOnAndGiveUpALostInstrument));
    }
  }
  if (end.bKilled) {
    EXPECT_EQ(InitReset(), end.lInitResetLeft) << "the protected group the session left open";
  }
  std::vector<std::string> asTold{end.sTold};
  if (end.bActiveNeverLeft) {
    asTold.push_back("\r\nThe instrument measures with fluidset 1.");
  } else if (!end.bOnTheActive) {
    asTold.push_back(kActivatedAgain);
  }
  ExpectTheNextStartPutsItRight(asAllowed, asTold);
  if (end.bActiveNeverLeft) {
    EXPECT_EQ(BoxTextsJoined().find(kActivatedAgain), std::string::npos) << BoxTextsJoined();
  }
  // What the fluidset written holds now, as the user was told; an activation holds nothing to tell.
  if (!end.bUsersWriteMayStand) return;
  const std::string sTold = BoxTextsJoined();
  if ((std::stoll(Held("FluidSetProperties")) & 1) != 0) {
    EXPECT_NE(sTold.find("holds " + Held("FluidName")), std::string::npos) << sTold;
  } else {
    EXPECT_NE(sTold.find("empty now"), std::string::npos) << sTold;
  }
}

INSTANTIATE_TEST_SUITE_P(KilledOrClosed, UserWriteEndTest, ::testing::ValuesIn(kUserWriteEnds),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
