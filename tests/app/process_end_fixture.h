#pragma once
// The program started afresh by the user of a session that ended in a process of its own
// (tests/app/lending_user_session.cpp), killed as a crash or a power cut ends it, at a request the
// line stops on, or closed by the user: with the same local application data, connected to the same
// instrument.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/known_folders.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/instrument_words.h"
#include "tests/app/session_line_lost.h"
#include "tests/app/session_process.h"
#include "tests/app/stage_line.h"

namespace Mervane::testing {

using instrument_sim::Bytes;
using instrument_sim::Fault;
using instrument_sim::FaultKind;
using instrument_sim::LineAfter;
using instrument_sim::TelegramKind;

// "InitReset" held open: a single protected write (64), the protected group (73).
inline constexpr std::int64_t kSafeStateGroupOpen = 64;
inline constexpr std::int64_t kCertificateGroupOpen = 73;

// The line stops on the iAfter-th next write of the parameter (of that value, when one is given):
// the session waits for the answer, and the instrument takes the write when the session is gone.
inline Fault StopOnWrite(std::int32_t lParameter, std::optional<Bytes> value = std::nullopt, int iAfter = 0) {
  return {.kind = FaultKind::kNoAnswer,
          .iAfter = iAfter,
          .lParameter = lParameter,
          .telegramKind = TelegramKind::kSend,
          .abyWrittenValue = std::move(value),
          .lineAfter = LineAfter::kStopped};
}

// The line stops on the iAfter-th next read of the parameter, as StopOnWrite.
inline Fault StopOnRead(std::int32_t lParameter, int iAfter = 0) {
  return {.kind = FaultKind::kNoAnswer,
          .iAfter = iAfter,
          .lParameter = lParameter,
          .telegramKind = TelegramKind::kRequest,
          .lineAfter = LineAfter::kStopped};
}

// The program started afresh by the user of a session ended in a process of its own, with the same
// local application data, connected to the same instrument.
class ProcessEndFixture : public DefaultSimulatorTest {
 protected:
  explicit ProcessEndFixture(instrument_sim::Role role) : DefaultSimulatorTest(role) {
    std::filesystem::create_directories(sSessionTemporary_);
  }

  std::string LocalAppData() const { return temp_.Path(Root(platform::KnownFolders::kLocalAppData)); }
  std::string OwedFile() const { return LocalAppData() + "/Kravenor/Mervane/Owed fluidsets/SIM00003.json"; }
  // What the file of what is owed holds; empty where there is none.
  std::string OwedOnDisk() const {
    std::ifstream file(OwedFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  std::int64_t InitReset() { return std::get<std::int64_t>(simulator.GetValue(kNode, "InitReset")); }
  // The instrument measures with fluidset lSlot + 1.
  void Measure(std::int32_t lSlot) { simulator.SetValue(kNode, "FluidNr", std::int64_t{lSlot}); }

  // The session of the session program's test sSession, with its temporary files among this test's,
  // where a killed one leaves them too.
  SessionProcess StartSession(const std::string& sSession) const {
    return {MERVANE_LENDING_USER_SESSION,
            {"--gtest_filter=" + sSession, LocalAppData()},
            {"TMPDIR=" + sSessionTemporary_}};
  }

  // The line stops on the fault's request once the session goes on with sWord; the session is
  // killed there, and the instrument then takes that request alone.
  void KillAtTheStop(SessionProcess& session, Fault fault, std::string_view sWord) {
    fault.bytNode = kNode;
    simulator.InjectFault(fault);
    ASSERT_TRUE(session.Line().Say(sWord));
    KillWhenTheLineStops(session);
  }

  // The session is killed once the line stopped on the request of a fault armed before, and the
  // instrument then takes that request alone.
  void KillWhenTheLineStops(SessionProcess& session) {
    ASSERT_TRUE(session.WaitWhileRunning(
        [&] { return simulator.WithSimulator([](instrument_sim::Simulator& s) { return s.bStopped(); }); },
        kSessionStepLimit))
        << "the session did not reach the stage";
    EXPECT_TRUE(std::filesystem::exists(OwedFile())) << "the record is written before the work starts";
    session.Kill();
    simulator.WithSimulator([](instrument_sim::Simulator& s) {
      s.ClearFaults();
      s.ResumeWithTheFirstKeptOnly();
    });
  }

  // The program started afresh and connected, as the user of the ended session: what the connection
  // told him (nothing when nothing of a fluidset was owed), whether he was told each of asTold, and
  // the instrument's words, which are one of asAllowed, no protected group open.
  void ExpectTheNextStartPutsItRight(const std::vector<std::vector<std::string>>& asAllowed,
                                     const std::vector<std::string>& asTold) {
    ASSERT_TRUE(std::filesystem::exists(OwedFile()));
    auto window = Start();
    ASSERT_NE(window, nullptr);
    const std::string sAfter = Connect(*window);
    EXPECT_EQ(sAfter.find("booting"), std::string::npos) << sAfter;
    if (asTold.empty()) {
      EXPECT_EQ(sAfter, "");
    }
    for (const std::string& sTold : asTold) EXPECT_NE(sAfter.find(sTold), std::string::npos) << sAfter;
    const std::vector<std::string> asAfter = InstrumentWords(simulator, kNode);
    bool bAllowed = false;
    for (const std::vector<std::string>& asWords : asAllowed) bAllowed = bAllowed || asAfter == asWords;
    if (!bAllowed) {
      for (const std::vector<std::string>& asWords : asAllowed) {
        ASSERT_EQ(asAfter.size(), asWords.size());
        ADD_FAILURE() << "the instrument holds other words than allowed; against one allowed:\n"
                      << ::testing::PrintToString(ChangedWords(asWords, asAfter));
      }
    }
    EXPECT_NE(InitReset(), kSafeStateGroupOpen);
    EXPECT_NE(InitReset(), kCertificateGroupOpen);

    // The user ends his work: asked once, he is told that the program's earlier run left the
    // controller idling, and it goes back to the mode it had before the session.
    const std::size_t uBoxesAtSwitchOff = BoxTexts().size();
    const std::size_t uQuestionsAtSwitchOff = advPrompter->Shown().size();
    SwitchOff(*window);
    EXPECT_EQ(BoxTextsSince(uBoxesAtSwitchOff), std::vector<std::string>{});
    ASSERT_EQ(advPrompter->Shown().size(), uQuestionsAtSwitchOff + 1);
    EXPECT_TRUE(advPrompter->Shown().back().sText.starts_with(
        "The controller of the instrument was disabled because Mervane held the instrument in its safe state "
        "when an earlier connection to it ended"))
        << advPrompter->Shown().back().sText;
    EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "ControlMode")), lControlModeBefore_);
    EXPECT_FALSE(std::filesystem::exists(OwedFile())) << "nothing is owed any more";
    const std::size_t uBoxesAtEnd = BoxTexts().size();
    window->close();
    for (const std::string& sBox : BoxTextsSince(uBoxesAtEnd))
      EXPECT_FALSE(sBox.starts_with("The program did not finish")) << "nothing owed any more: " << sBox;
  }

  // What the instrument holds before any session.
  std::vector<std::string> WordsBefore() {
    lControlModeBefore_ = std::get<std::int64_t>(simulator.GetValue(kNode, "ControlMode"));
    return InstrumentWords(simulator, kNode);
  }

 private:
  std::string sSessionTemporary_ = temp_.Path("session");
  std::int64_t lControlModeBefore_ = 0;
};

}  // namespace Mervane::testing
