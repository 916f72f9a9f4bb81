// Test equipment: a user's session with the program in a process of its own, which the test of what
// the program owes an instrument across processes starts and ends
// (frm_fluidset_editor_process_end_simulator_test.cpp):
//
//     mervane_lending_user_session --gtest_filter=<the session> <local application data folder>
//
// with its stage line (stage_line.h) as descriptor 3 and COM1 mapped to the test's instrument in
// MERVANE_SERIAL_PORTS. The folder is the user's local application data, the test's own, where the
// program keeps what it owes an instrument. The test may end the process at any point on the way.
// The process ends with 0 when every step went as the user should see it. The sessions:
//
// - LendingUserSession: the user connects to the family instrument, opens the fluidset editor on
//   fluidset 2 (the air set by the customer) and, when the test says so, chooses propane, which the
//   instrument calculates in that fluidset, lent for it. The test loses the line there: the user
//   cancels the box that says so and, when the test says so, cancels the editor and closes the
//   program, leaving what is owed for the next start.
// - UserWriteSession: the user connects to the gas controller and makes one write of his own, as its
//   test says (or opens the fluidset editor, which reads the source fluidset first): when the test
//   says so, he writes. Where the write ends with the instrument connected,
//   he disconnects and closes the program; where the line is lost in it, he gives the instrument up
//   and, when the test says so, closes the program, leaving what is owed for the next start.
// - OtherCopySession: another copy of the program at the gas controller, beside the test's own window.
//   GivesTheModeBack: the user connects (Yes at the safe-state question), switches off giving the
//   controller back the mode the records owe it (Yes) and closes. LosesTheLineAtThePoll: the user
//   connects and says so; when the test says so (the line lost), the poll checks the connection and he
//   gives the instrument up (Cancel), says so, and when the test says so closes the program with No at
//   its return question, leaving the mode owed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>

#include "app/frm_fluidset_editor.h"
#include "platform/known_folders.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/line_lost_while_calculating.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/real_bus_program_fixture.h"
#include "tests/app/stage_line.h"
#include "tests/platform/temp_folder.h"

namespace Mervane {
namespace {

using platform::KnownFolders;

std::string& LocalAppData() {
  static std::string sFolder;
  return sFolder;
}

// The fluidset of air set by the customer, of the family instrument and of the gas controller.
constexpr std::int32_t kCustomerSlot = 1;
// The gas controller's first empty fluidset, which Add takes.
constexpr std::int32_t kFirstEmptySlot = 2;
// How long the user waits for the test's word.
constexpr std::chrono::minutes kTestsTurn{5};

class UserSession : public testing::RealBusProgramTest {
 protected:
  mervane_test::ScopedEnvironment sameUser_{KnownFolders::OverrideVariable(KnownFolders::kLocalAppData),
                                            LocalAppData()};
  testing::StageLine line_{testing::kSessionLineFd};
};

class LendingUserSession : public UserSession {};

TEST_F(LendingUserSession, LosesTheLineWhileTheInstrumentCalculatesAndLeavesItToTheNextStart) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  std::string sTold;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        ASSERT_TRUE(line_.Say(testing::kChoosingTheFluid));
        ASSERT_EQ(line_.Hear(kTestsTurn), testing::kGoOn);
        sTold = testing::ChooseTheFluidTheLineIsLostIn(form, *prompter, "C3H8");
        ASSERT_TRUE(line_.Say(testing::kToldTheLineIsLost));
        ASSERT_EQ(line_.Hear(kTestsTurn), testing::kGoOn);
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_NE(sTold.find("The program keeps this for the instrument with serial number SIM00003: when it is "
                       "connected again, now or after the program was closed"),
            std::string::npos)
      << sTold;
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
  testing::CloseLeavingWhatIsOwed(*window, *prompter);
}

class UserWriteSession : public UserSession {
 protected:
  // The user connects, and `write` writes, calling `ready` just before the click that writes; then
  // he disconnects and closes, or gives the lost instrument up and closes when the test says so.
  void WriteAndClose(const std::function<void(frmMain&, const std::function<void()>&)>& write) {
    auto window = Start();
    ASSERT_NE(window, nullptr);
    SwitchOn(*window);
    ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    const auto ready = [&] {
      ASSERT_TRUE(line_.Say(testing::kWriting));
      const auto word = line_.Hear(kTestsTurn);
      ASSERT_TRUE(word == testing::kGoOn || word == testing::kGoOnAndGiveUpALostInstrument);
      if (word == testing::kGoOnAndGiveUpALostInstrument) prompter->Queue(automation::PromptAnswer::Cancel);
    };
    write(*window, ready);
    if (frmMainProbe::bConnected(*window)) {
      SwitchOff(*window);
      const std::size_t uBoxesAtClose = prompter->Shown().size();
      window->close();
      EXPECT_EQ(prompter->Shown().size(), uBoxesAtClose) << "nothing is owed after a write that ended";
      return;
    }
    ASSERT_TRUE(line_.Say(testing::kToldTheLineIsLost));
    ASSERT_EQ(line_.Hear(kTestsTurn), testing::kGoOn);
    testing::CloseLeavingWhatIsOwed(*window, *prompter);
  }

  static void ClickRow(frmMain& window, std::int32_t lSlot, Qt::MouseButton button = Qt::LeftButton) {
    QTableWidget& grid = Grid(window);
    QTest::mouseClick(grid.viewport(), button, {}, grid.visualItemRect(grid.item(lSlot, 1)).center());
  }
  // The editor opened with the button on the slot, and `change` made in it before OK.
  void WriteInTheEditor(frmMain& window, const char* sButton, std::int32_t lSlot,
                        const std::function<void(frmEditFluidsetProbe&)>& change,
                        const std::function<void()>& ready) {
    testing::OpenEditor(
        window, *advPrompter, sButton, lSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          change(probe);
          ASSERT_TRUE(probe.bCalcValid()) << probe.sStatus();
          ready();
          probe.PressOk();
        },
        [this] { return BoxTextsJoined(); });
  }
  // The text typed into the editor's box, taken with Return.
  static std::function<void(frmEditFluidsetProbe&)> Typed(const char* sBox, const char* sText) {
    return [sBox, sText](frmEditFluidsetProbe& probe) {
      QLineEdit* box = probe.Box(sBox);
      box->setText(sText);
      QTest::keyClick(box, Qt::Key_Return);
    };
  }
  static void ChooseNitrogen(frmEditFluidsetProbe& probe) {
    QComboBox* fluids = probe.Combo("cboFluid");
    const int iFluid = fluids->findText("N2");
    ASSERT_GE(iFluid, 0);
    fluids->setCurrentIndex(iFluid);
  }
};

// Nitrogen chosen in the editor that Add opens on the first empty fluidset, and OK.
TEST_F(UserWriteSession, AddsAFluidset) {
  WriteAndClose([&](frmMain& window, const std::function<void()>& ready) {
    WriteInTheEditor(window, "cmdAdd", kFirstEmptySlot, ChooseNitrogen, ready);
  });
}

// The customer's air, not the active fluidset, removed.
TEST_F(UserWriteSession, RemovesAFluidset) {
  WriteAndClose([&](frmMain& window, const std::function<void()>& ready) {
    ClickRow(window, kCustomerSlot);
    ready();
    window.findChild<QPushButton*>("cmdRemove")->click();
  });
}

// The customer's air made nitrogen in the editor, and OK, which writes the fluidset whole.
TEST_F(UserWriteSession, WritesAFluidsetWhole) {
  WriteAndClose([&](frmMain& window, const std::function<void()>& ready) {
    WriteInTheEditor(window, "cmdEdit", kCustomerSlot, ChooseNitrogen, ready);
  });
}

// Another controller speed of the customer's air typed in the editor, and OK, which writes it alone.
TEST_F(UserWriteSession, WritesTheControllerSpeed) {
  WriteAndClose([&](frmMain& window, const std::function<void()>& ready) {
    WriteInTheEditor(window, "cmdEdit", kCustomerSlot, Typed("txtKspeed", "2"), ready);
  });
}

// Another capacity of the customer's air typed in the fluidset editor, and OK, which writes the
// capacities alone.
TEST_F(UserWriteSession, WritesTheCapacityInTheFluidsetEditor) {
  WriteAndClose([&](frmMain& window, const std::function<void()>& ready) {
    WriteInTheEditor(window, "cmdEdit", kCustomerSlot, Typed("txtCapacity", "1.2"), ready);
  });
}

// Another capacity of the customer's air in the capacity editor that a right click on its row opens.
TEST_F(UserWriteSession, WritesTheCapacityInTheCapacityEditor) {
  WriteAndClose([&](frmMain& window, const std::function<void()>& ready) {
    ClickRow(window, kCustomerSlot);
    testing::WhenModalDialogOpens([&](QDialog& dialog) {
      auto* box = dialog.findChild<QLineEdit*>();
      ASSERT_NE(box, nullptr);
      box->selectAll();
      QTest::keyClicks(box, "1.25");
      ready();
      testing::PressButton(dialog, "OK");
    });
    ClickRow(window, kCustomerSlot, Qt::RightButton);
  });
}

// The editor opened on the customer's air with Edit, the caution answered Yes, and left again: it
// reads the source fluidset, fluidset 9, as it opens, before anything of the edit is written.
TEST_F(UserWriteSession, OpensTheEditor) {
  WriteAndClose([&](frmMain& window, const std::function<void()>& ready) {
    ClickRow(window, kCustomerSlot);
    ready();
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", kCustomerSlot, [](frmEditFluidset&) {},
        [this] { return BoxTextsJoined(); });
  });
}

// The customer's air activated instead of nitrogen.
TEST_F(UserWriteSession, ActivatesAnotherFluidset) {
  WriteAndClose([&](frmMain& window, const std::function<void()>& ready) {
    ClickRow(window, kCustomerSlot);
    ready();
    window.findChild<QPushButton*>("cmdActivate")->click();
  });
}

class OtherCopySession : public UserSession {};

TEST_F(OtherCopySession, GivesTheModeBack) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  SwitchOff(*window);
  const std::size_t uBoxesAtClose = prompter->Shown().size();
  window->close();
  EXPECT_EQ(prompter->Shown().size(), uBoxesAtClose) << "nothing is owed once the mode is back";
}

TEST_F(OtherCopySession, LosesTheLineAtThePoll) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  ASSERT_TRUE(line_.Say(testing::kConnected));
  ASSERT_EQ(line_.Hear(kTestsTurn), testing::kGoOn);
  prompter->Queue(automation::PromptAnswer::Cancel);
  frmMainProbe::TimerTick(*window);
  ASSERT_FALSE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  ASSERT_TRUE(line_.Say(testing::kToldTheLineIsLost));
  ASSERT_EQ(line_.Hear(kTestsTurn), testing::kGoOn);
  advPrompter->Queue({kResultNo, false});
  window->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 60000)) << "the program did not close";
}

}  // namespace
}  // namespace Mervane

// The window needs a QApplication, made after gtest took its own options.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <local application data folder>\n";
    return 2;
  }
  Mervane::LocalAppData() = argv[1];
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
