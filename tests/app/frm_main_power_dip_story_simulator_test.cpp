// The instrument held in its safe state, the window's poll off, over the paced line (150 ms
// turnaround), its power dipping as a user's `power-up 3` makes it, right after one transfer of each
// of the user's actions that write into it: the activation, the removal, the fluidset editor's
// whole write, its capacity and its controller speed alone, and on the family instrument the
// calculation of a fluid chosen, whose write into the fluidset it lends and whose give-back are one
// action with it. Each action tells its own story in one box, once it is over: that the controller may
// have run while the program wrote, where in the action the program found it so, what of the action
// was written by then, and what the action did afterwards. Judged by the boxes shown and by what the
// simulator holds: an action told as done is done, and the instrument is back in its safe state.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "app/frm_fluidset_editor.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/fluidset_list_rows.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {
// Its own names: the simulator tests are compiled together.
namespace power_dip_story {

using instrument_sim::FaultKind;
using instrument_sim::TelegramKind;
using testing::kCustomerSlot;

constexpr std::chrono::milliseconds kTurnaround{150};
// As `power-up 3` gives it.
constexpr std::chrono::seconds kBoot{3};
constexpr const char* kPutBack = "The instrument was found out of its safe state, as after a power dip";
constexpr const char* kMayHaveRun = "Its controller may have run so while the program ";
constexpr const char* kFound = "The program found the instrument out of its safe state ";
// How the story ends where the action did all it was to do.
constexpr const char* kEndsDone[] = {"and then did so in full.",
                                     "and then did so again from the start, in full.",
                                     "and then finished what you asked for."};

enum class UserAction { kActivate, kRemove, kWholeWrite, kCapacity, kSpeed, kCalculation };

struct StoryCase {
  const char* sName;
  UserAction action;
  instrument_sim::Role role;
  // The dip right after the host's iAfter-th send (from 0) of this parameter, counted from the action's
  // last click; with that raw value where given.
  std::int32_t lAfterParameter;
  int iAfter;
  std::optional<std::uint8_t> bytWritten;
  // Where in the action the program finds the instrument so, and what the action writes.
  const char* sFoundWhere;
  const char* sWrote;
};
void PrintTo(const StoryCase& c, std::ostream* os) { *os << c.sName; }

constexpr auto kGas = instrument_sim::Role::kGasController;
constexpr auto kFamily = instrument_sim::Role::kFamilyController;
constexpr std::uint8_t kCustomerFluidNr = kCustomerSlot;

const StoryCase kCases[] = {
    {"TheActivationsFluidNr", UserAction::kActivate, kGas, testing::kFluidNrNr, 0, kCustomerFluidNr,
     "right after it ", "activated fluidset 2"},
    {"TheRemovalsProperties", UserAction::kRemove, kGas, testing::kFluidSetPropertiesNr, 0, std::nullopt,
     "right after it ", "removed fluidset 2"},
    // The read of what the fluidset holds before the write activates it first.
    {"TheReadBeforeTheCapacityWrite", UserAction::kCapacity, kGas, testing::kFluidNrNr, 0, kCustomerFluidNr,
     "before it ", "wrote the capacity of fluidset 2"},
    {"TheCapacityWritesCapacity", UserAction::kCapacity, kGas, testing::kCapacityNr, 0, std::nullopt,
     "right after it ", "wrote the capacity of fluidset 2"},
    {"TheWholeWritesFluidName", UserAction::kWholeWrite, kGas, testing::kFluidNameNr, 0, std::nullopt,
     "right after it ", "wrote fluidset 2"},
    {"TheSpeedWritesKspeed", UserAction::kSpeed, kGas, testing::kKspeedNr, 0, std::nullopt, "right after it ",
     "wrote the controller speed of fluidset 2"},
    // The fluid chosen is calculated in the fluidset the instrument lends; its first fluid name is the
    // write into it, its second the give-back.
    {"TheCalculationsWrite", UserAction::kCalculation, kFamily, testing::kFluidNameNr, 0, std::nullopt,
     "right after it ", "wrote the fluidset to be calculated into fluidset "},
    {"TheCalculationsGiveBack", UserAction::kCalculation, kFamily, testing::kFluidNameNr, 1, std::nullopt,
     "after it ", "wrote the fluidset to be calculated into fluidset "},
};

class PowerDipStoryTest : public testing::DefaultSimulatorTest,
                          public ::testing::WithParamInterface<StoryCase> {
 protected:
  PowerDipStoryTest() : DefaultSimulatorTest(GetParam().role, instrument_sim::Fieldbus::kNone, kTurnaround) {}

  std::int64_t Held(const char* sName) { return std::get<std::int64_t>(simulator.GetValue(kNode, sName)); }
  instrument_sim::ParameterValue InCustomerSlot(const char* sName) {
    return simulator.GetValue(kNode, sName, {kCustomerSlot, -1});
  }

  void PowerUpAfterTheTransfer() {
    const StoryCase& c = GetParam();
    instrument_sim::Fault dip{.kind = FaultKind::kPowerDip,
                              .iAfter = c.iAfter,
                              .lParameter = c.lAfterParameter,
                              .bootTime = kBoot,
                              .telegramKind = TelegramKind::kSend};
    if (c.bytWritten) dip.abyWrittenValue = instrument_sim::Bytes{*c.bytWritten};
    simulator.InjectFault(dip);
  }

  // The user's action on the customer's fluidset, the dip armed just before its last click.
  void Act(frmMain& window) {
    const UserAction action = GetParam().action;
    if (action == UserAction::kActivate || action == UserAction::kRemove) {
      testing::SelectFluidsetRow(window, kCustomerSlot);
      PowerUpAfterTheTransfer();
      window.findChild<QPushButton*>(action == UserAction::kActivate ? "cmdActivate" : "cmdRemove")->click();
      return;
    }
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          const auto enter = [&](const char* sBox, const QString& sText) {
            QLineEdit* box = probe.Box(sBox);
            box->setText(sText);
            QTest::keyClick(box, Qt::Key_Return);
          };
          const auto choose = [&](const char* sFluid) {
            QComboBox* fluids = probe.Combo("cboFluid");
            ASSERT_GE(fluids->findText(sFluid), 0) << sFluid;
            fluids->setCurrentIndex(fluids->findText(sFluid));
          };
          switch (action) {
            case UserAction::kCapacity:
              enter("txtCapacity", "1.3");
              break;
            case UserAction::kSpeed:
              speedBefore_ = probe.Box("txtKspeed")->text();
              enter("txtKspeed", speedBefore_ == "0.5" ? "1.5" : "0.5");
              break;
            case UserAction::kWholeWrite:
              choose("Ar");
              break;
            case UserAction::kCalculation:
              // The instrument calculates the fluid as soon as it is chosen.
              PowerUpAfterTheTransfer();
              choose("Ar");
              testing::WriteWithOk(form);
              return;
            case UserAction::kActivate:
            case UserAction::kRemove:
              break;
          }
          PowerUpAfterTheTransfer();
          probe.PressOk();
        },
        [this] { return BoxTextsJoined(); });
  }

  // What the simulator holds shows the action done.
  void ExpectDone(const std::string& sShown) {
    switch (GetParam().action) {
      case UserAction::kActivate:
        EXPECT_EQ(Held("FluidNr"), kCustomerSlot) << sShown;
        break;
      case UserAction::kRemove:
        EXPECT_EQ(std::get<std::int64_t>(InCustomerSlot("FluidSetProperties")) & 1, 0) << sShown;
        break;
      case UserAction::kCapacity:
        EXPECT_NEAR(std::get<double>(InCustomerSlot("Capacity")), 1.3, 1e-6) << sShown;
        break;
      case UserAction::kSpeed:
        EXPECT_NEAR(std::get<double>(InCustomerSlot("Kspeed")), speedBefore_ == "0.5" ? 1.5 : 0.5, 1e-6)
            << sShown;
        break;
      case UserAction::kWholeWrite:
      case UserAction::kCalculation: {
        std::string sFluid = std::get<std::string>(InCustomerSlot("FluidName"));
        sFluid.erase(sFluid.find_last_not_of(' ') + 1);
        EXPECT_EQ(sFluid, "Ar") << sShown;
        break;
      }
    }
  }

  QString speedBefore_;
};

TEST_P(PowerDipStoryTest, OneBoxTellsTheActionsOwnStoryAndWhatItSaysDoneIsDone) {
  const StoryCase& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  ASSERT_TRUE(frmMainProbe::bSafeState(*window));
  const std::size_t uBoxesBefore = BoxTexts().size();
  Act(*window);
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  std::string sShown;
  std::string sStory;
  int iPutBackBoxes = 0;
  for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) {
    sShown += sBox + "\n";
    if (sBox.find(kPutBack) == std::string::npos) continue;
    ++iPutBackBoxes;
    sStory = sBox;
  }
  EXPECT_EQ(iPutBackBoxes, 1) << "one box, at the action's end\n" << sShown;
  EXPECT_NE(sStory.find(kMayHaveRun), std::string::npos) << sShown;
  const std::string sWhere = std::string(kFound) + c.sFoundWhere + c.sWrote;
  EXPECT_NE(sStory.find(sWhere), std::string::npos) << "told where in its action: " << sWhere << "\n"
                                                    << sShown;
  bool bToldDone = false;
  for (const char* sEnd : kEndsDone) bToldDone |= sStory.find(sEnd) != std::string::npos;
  EXPECT_TRUE(bToldDone) << "nothing else stopped the action\n" << sShown;
  if (bToldDone) ExpectDone(sShown);
  EXPECT_EQ(Held("ControlMode"), 4) << sShown;
  EXPECT_EQ(Held("ValveOut"), 0) << sShown;
  EXPECT_TRUE(frmMainProbe::bSafeState(*window));
  SwitchOff(*window);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryWritingAction, PowerDipStoryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace power_dip_story
}  // namespace
}  // namespace Mervane
