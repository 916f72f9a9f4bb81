// What the program owes an instrument outlives the process that owes it. A user's session with the
// program runs in a process of its own (tests/app/lending_user_session.cpp) against the family
// instrument of this test's simulator and lends its fluidset 2 to a calculation in the instrument;
// the process ends on the way: killed, as a crash or a power cut ends it, with nothing of it run at
// its end, at each stage of the lending or before it, or closed by the user after the line was lost.
// Then this process starts the program afresh as the same user and connects to the same instrument:
// every word of every fluidset and the active fluidset are as before the session, no protected group
// is left open, the user is told what was put right, and when he ends his work, the controller the
// session left idling goes back to its mode, with the program named as the one that left it so, and
// nothing is owed any more.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/known_folders.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/instrument_words.h"
#include "tests/app/session_process.h"
#include "tests/app/stage_line.h"

namespace Mervane {
namespace {

using instrument_sim::Bytes;
using instrument_sim::Fault;
using instrument_sim::FaultKind;
using instrument_sim::LineAfter;
using instrument_sim::TelegramKind;
using platform::KnownFolders;

constexpr std::int32_t kFluidNrNr = 24;
constexpr std::int32_t kFluidNameNr = 25;
constexpr std::int32_t kFormulaTypeNr = 249;
// The formula type that has the instrument calculate the fluidset, as the lending writes it.
const Bytes kCalculateInTheInstrument{0x80, 0x13};
constexpr std::int64_t kSafeStateGroupOpen = 64;
constexpr std::int64_t kCertificateGroupOpen = 73;
// How long a step of the session may take; only a session that hangs reaches it.
constexpr std::chrono::minutes kSessionStepLimit{5};

constexpr const char* kGivenBack =
    "Fluidset 2 of the instrument, lent to a calculation in the instrument, had not been given back. The "
    "program gave it back as it was before.";
constexpr const char* kLeftActive =
    "After a calculation in the instrument, fluidset 2 was left active instead of fluidset 1.";
constexpr const char* kActivatedAgain = "The instrument measures with fluidset 1 again.";

// The line stops on the iAfter-th next write of the parameter (of that value, when one is given):
// the session waits for the answer, and the instrument takes the write when the session is gone.
Fault StopOnWrite(std::int32_t lParameter, std::optional<Bytes> value = std::nullopt, int iAfter = 0) {
  return {.kind = FaultKind::kNoAnswer,
          .iAfter = iAfter,
          .lParameter = lParameter,
          .telegramKind = TelegramKind::kSend,
          .abyWrittenValue = std::move(value),
          .lineAfter = LineAfter::kStopped};
}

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
};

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
};

class ProcessEndTest : public testing::DefaultSimulatorTest,
                       public ::testing::WithParamInterface<ProcessEnd> {
 protected:
  ProcessEndTest() : DefaultSimulatorTest(instrument_sim::Role::kFamilyController) {
    std::filesystem::create_directories(sSessionTemporary_);
  }

  std::string LocalAppData() const { return temp_.Path(Root(KnownFolders::kLocalAppData)); }
  std::string OwedFile() const { return LocalAppData() + "/Kravenor/Mervane/Owed fluidsets/SIM00003.json"; }
  std::int64_t InitReset() { return std::get<std::int64_t>(simulator.GetValue(kNode, "InitReset")); }

  // The session's process, with its temporary files among this test's, where a killed one leaves
  // them too.
  testing::SessionProcess StartSession() const {
    return {MERVANE_LENDING_USER_SESSION, {LocalAppData()}, {"TMPDIR=" + sSessionTemporary_}};
  }

  // The session's process ended as the case says.
  void EndSession(testing::SessionProcess& session, const ProcessEnd& end) {
    ASSERT_EQ(session.Line().Hear(kSessionStepLimit), testing::kChoosingTheFluid);
    if (!end.fault) {
      EXPECT_TRUE(std::filesystem::exists(OwedFile())) << "the record is written before the controller idles";
      session.Kill();
      return;
    }
    Fault fault = *end.fault;
    fault.bytNode = kNode;
    simulator.InjectFault(fault);
    ASSERT_TRUE(session.Line().Say(testing::kGoOn));
    if (end.bKilled) {
      ASSERT_TRUE(session.WaitWhileRunning(
          [&] { return simulator.WithSimulator([](instrument_sim::Simulator& s) { return s.bStopped(); }); },
          kSessionStepLimit))
          << "the session did not reach the stage";
      EXPECT_TRUE(std::filesystem::exists(OwedFile())) << "the record is written before the lending starts";
      session.Kill();
      simulator.WithSimulator([](instrument_sim::Simulator& s) {
        s.ClearFaults();
        s.ResumeWithTheFirstKeptOnly();
      });
      return;
    }
    ASSERT_EQ(session.Line().Hear(kSessionStepLimit), testing::kToldTheLineIsLost);
    simulator.WithSimulator([](instrument_sim::Simulator& s) {
      s.ClearFaults();
      s.Resume();
    });
    ASSERT_TRUE(session.Line().Say(testing::kGoOn));
    EXPECT_EQ(session.ExitCode(kSessionStepLimit), 0) << "the session saw what a user should";
  }

 private:
  std::string sSessionTemporary_ = temp_.Path("session");
};

TEST_P(ProcessEndTest, TheNextStartLeavesEveryFluidsetAsItWasAndSaysWhatItPutRight) {
  const ProcessEnd& end = GetParam();
  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);
  ASSERT_EQ(asBefore.back(), "active: 0");
  const std::int64_t lControlModeBefore = std::get<std::int64_t>(simulator.GetValue(kNode, "ControlMode"));
  {
    testing::SessionProcess session = StartSession();
    ASSERT_NO_FATAL_FAILURE(EndSession(session, end));
  }
  EXPECT_EQ(InitReset(), end.lInitResetLeft) << "the protected group the session left open";
  ASSERT_TRUE(std::filesystem::exists(OwedFile()));

  auto window = Start();
  ASSERT_NE(window, nullptr);
  const std::string sAfter = Connect(*window);
  EXPECT_EQ(sAfter.find("booting"), std::string::npos) << sAfter;
  if (end.sTold != nullptr) {
    EXPECT_NE(sAfter.find(end.sTold), std::string::npos) << sAfter;
    EXPECT_NE(sAfter.find(kActivatedAgain), std::string::npos) << sAfter;
  } else {
    EXPECT_EQ(sAfter, "");
  }
  const std::vector<std::string> asAfter = testing::InstrumentWords(simulator, kNode);
  ASSERT_EQ(asAfter.size(), asBefore.size());
  EXPECT_EQ(testing::ChangedWords(asBefore, asAfter), std::vector<std::string>{});
  EXPECT_NE(InitReset(), kSafeStateGroupOpen);
  EXPECT_NE(InitReset(), kCertificateGroupOpen);

  // The user ends his work: he is told that the program left the controller idling, and it goes
  // back to the mode it had before the session.
  const std::size_t uBoxesAtSwitchOff = BoxTexts().size();
  prompter->Queue(automation::PromptAnswer::Yes);
  SwitchOff(*window);
  const std::vector<std::string> asAtSwitchOff = BoxTextsSince(uBoxesAtSwitchOff);
  ASSERT_FALSE(asAtSwitchOff.empty());
  EXPECT_TRUE(
      asAtSwitchOff[0].starts_with("The controller of the instrument was disabled because Mervane held "
                                   "the instrument in its safe state when it lost the connection to it"))
      << asAtSwitchOff[0];
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "ControlMode")), lControlModeBefore);
  EXPECT_FALSE(std::filesystem::exists(OwedFile())) << "nothing is owed any more";
  const std::size_t uBoxesAtEnd = BoxTexts().size();
  window->close();
  for (const std::string& sBox : BoxTextsSince(uBoxesAtEnd))
    EXPECT_FALSE(sBox.starts_with("The program did not finish")) << "nothing owed any more: " << sBox;
}

INSTANTIATE_TEST_SUITE_P(KilledOrClosed, ProcessEndTest, ::testing::ValuesIn(kProcessEnds),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
