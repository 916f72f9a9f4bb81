// Home A opens the fluidset editor on fluidset 2 of the gas controller in a session of its own
// (tests/app/lending_user_session.cpp); the editor reads the source fluidset, fluidset 9, first,
// which the list does not show, and the session is killed as that read activates it. The instrument
// then measures with fluidset 9. Home B, with a records folder of its own and no record of it,
// connects: the window says which fluidset the instrument measures with, what it may hold and how
// to choose another, and activates nothing of itself, neither at the connection nor at B's edit of
// fluidset 2 nor at the switch-off. Home A's own next start tells what fluidset 9 is and that
// nothing of the edit of fluidset 2 was written, and activates fluidset 1 again. Judged by the
// instrument's active fluidset and by what the window shows.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

#include "platform/known_folders.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/instrument_words.h"
#include "tests/app/session_line_lost.h"
#include "tests/app/session_process.h"
#include "tests/app/simulator_test_names.h"
#include "tests/app/stage_line.h"

namespace Mervane {
namespace {

using instrument_sim::Bytes;
using platform::KnownFolders;
using testing::kCustomerSlot;
using testing::kSourceSlot;

class UnlistedActiveTest : public testing::DefaultSimulatorTest {
 protected:
  UnlistedActiveTest() { std::filesystem::create_directories(sSessionTemporary_); }

  std::string OwnHome() const { return temp_.Path(Root(KnownFolders::kLocalAppData)); }
  std::string OtherHome() const { return temp_.Path("home A"); }
  std::int64_t Active() { return std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")); }
  std::string FluidName(std::int32_t lSlot) {
    return testing::WithoutTrailingBlanks(
        std::get<std::string>(simulator.GetValue(kNode, "FluidName", {lSlot, -1})));
  }
  static bool AnyRowBold(frmMain& window) {
    QTableWidget& grid = Grid(window);
    for (int r = 0; r < grid.rowCount(); ++r)
      if (grid.item(r, 1)->font().bold()) return true;
    return false;
  }

  // A session with its records in sHome opens the editor on fluidset 2 and is killed as the read of
  // the source activates it; the instrument then takes that activation alone.
  void KilledReadingTheSource(const std::string& sHome) {
    testing::SessionProcess session{MERVANE_LENDING_USER_SESSION,
                                    {"--gtest_filter=UserWriteSession.OpensTheEditor", sHome},
                                    {"TMPDIR=" + sSessionTemporary_}};
    ASSERT_EQ(session.Line().Hear(testing::kSessionStepLimit), testing::kWriting);
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                           .bytNode = kNode,
                           .lParameter = testing::kFluidNrNr,
                           .telegramKind = instrument_sim::TelegramKind::kSend,
                           .abyWrittenValue = Bytes{kSourceSlot},
                           .lineAfter = instrument_sim::LineAfter::kStopped});
    ASSERT_TRUE(session.Line().Say(testing::kGoOn));
    ASSERT_TRUE(session.WaitWhileRunning(
        [&] { return simulator.WithSimulator([](instrument_sim::Simulator& s) { return s.bStopped(); }); },
        testing::kSessionStepLimit))
        << "the session did not reach the read of the source";
    session.Kill();
    simulator.WithSimulator([](instrument_sim::Simulator& s) {
      s.ClearFaults();
      s.ResumeWithTheFirstKeptOnly();
    });
    EXPECT_TRUE(std::filesystem::exists(sHome + "/Kravenor/Mervane/Owed fluidsets/SIM00003.json"));
    ASSERT_EQ(Active(), kSourceSlot) << "the instrument measures with the source fluidset";
  }

 private:
  std::string sSessionTemporary_ = temp_.Path("session");
};

TEST_F(UnlistedActiveTest, AnotherHomeIsToldWhichFluidsetAndNothingIsActivatedUnasked) {
  ASSERT_NO_FATAL_FAILURE(KilledReadingTheSource(OtherHome()));

  auto window = Start();
  ASSERT_NE(window, nullptr);
  // Home A left "InitReset" 64, which home B cannot tell from another program's: it is asked first.
  prompter->Queue(automation::PromptAnswer::Yes);
  const std::string sConnect = Connect(*window);
  EXPECT_NE(sConnect.find("The instrument answers \"InitReset\" 64"), std::string::npos) << sConnect;
  EXPECT_NE(sConnect.find(std::string("The instrument measures with ") + testing::kSourceFluidsetNamed +
                          ". A program may have left it active while it read or wrote it, and it may hold a "
                          "fluidset partly written, for example by work cut short at another computer or by "
                          "another program.\r\nTo measure with a fluidset of the list, select it and press "
                          "Activate."),
            std::string::npos)
      << sConnect;
  EXPECT_EQ(Active(), kSourceSlot);
  EXPECT_FALSE(AnyRowBold(*window)) << "no row is the fluidset the instrument measures with";

  testing::WriteNitrogen(*window, *advPrompter, "cmdEdit", kCustomerSlot,
                         [this] { return BoxTextsJoined(); });
  EXPECT_EQ(FluidName(kCustomerSlot), "N2");
  EXPECT_EQ(Active(), kSourceSlot) << "the edit returns to the fluidset the instrument measured with";
  EXPECT_FALSE(AnyRowBold(*window));
  SwitchOff(*window);
  window->close();
  EXPECT_EQ(Active(), kSourceSlot);
}

TEST_F(UnlistedActiveTest, TheHomeKilledIsToldWhatTheFluidsetIsAndThatTheEditWasNotWritten) {
  const std::string sCustomerBefore = FluidName(kCustomerSlot);
  ASSERT_NO_FATAL_FAILURE(KilledReadingTheSource(OwnHome()));

  auto window = Start();
  ASSERT_NE(window, nullptr);
  const std::string sConnect = Connect(*window);
  EXPECT_NE(
      sConnect.find(std::string("Reading ") + testing::kSourceFluidsetNamed +
                    " was cut short before the instrument confirmed it. The fluidset editor reads it as "
                    "it opens on fluidset 2, before anything is written: nothing of the edit of fluidset "
                    "2 was written.\r\nThe instrument measures with fluidset 1 again."),
      std::string::npos)
      << sConnect;
  EXPECT_EQ(Active(), 0);
  EXPECT_EQ(FluidName(kCustomerSlot), sCustomerBefore);
  EXPECT_TRUE(Grid(*window).item(0, 1)->font().bold());
  SwitchOff(*window);
  window->close();
}

}  // namespace
}  // namespace Mervane
