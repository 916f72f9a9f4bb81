// Test equipment: a user's session with the program in a process of its own, which the test of what
// the program owes an instrument across processes starts and ends
// (frm_fluidset_editor_process_end_simulator_test.cpp):
//
//     mervane_lending_user_session <local application data folder>
//
// with its stage line (stage_line.h) as descriptor 3 and COM1 mapped to the test's family
// instrument in MERVANE_SERIAL_PORTS. The folder is the user's local application data, the test's
// own, where the program keeps what it owes an instrument. The user connects, opens the fluidset
// editor on fluidset 2 (the air set by the customer) and, when the test says so, chooses propane,
// which the instrument calculates in that fluidset, lent for it. The test loses the line there: the
// user cancels the box that says so and, when the test says so, cancels the editor and closes the
// program, leaving what is owed for the next start. The test may end the process at any point on
// the way. The process ends with 0 when every step went as the user should see it.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>

#include "app/frm_fluidset_editor.h"
#include "platform/known_folders.h"
#include "tests/app/editor_opening.h"
#include "tests/app/line_lost_while_calculating.h"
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

// The family instrument's fluidset of air set by the customer.
constexpr std::int32_t kCustomerSlot = 1;
// How long the user waits for the test's word.
constexpr std::chrono::minutes kTestsTurn{5};

class LendingUserSession : public testing::RealBusProgramTest {
 protected:
  mervane_test::ScopedEnvironment sameUser_{KnownFolders::OverrideVariable(KnownFolders::kLocalAppData),
                                            LocalAppData()};
  testing::StageLine line_{testing::kSessionLineFd};
};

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
