// Two instruments given one serial number (SIM00003) taking turns at one program's port: the family
// instrument's fluidset 2, lent to a calculation in it, is not given back when the line is lost;
// then, the gas controller connected in its place, in the same run or after the program was closed
// and started again, the user's removal of its fluidset 2 is cut short. Closing the program asks
// about the work that waits for each instrument, each named by its model; answered No, the file of
// the serial number keeps both records for their instruments' next connections. Judged by the
// question and the record file on disk.
#include <gtest/gtest.h>

#include <QPushButton>
#include <cstdint>
#include <string>
#include <variant>

#include "config/owed/owed_fluidsets_file.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/fluidset_list_rows.h"
#include "tests/app/instrument_words.h"
#include "tests/app/line_lost_in_a_calculation.h"
#include "tests/app/line_lost_while_calculating.h"
#include "tests/app/simulator_test_names.h"
#include "tools/instrument-sim/family_controller.h"

namespace Mervane {
namespace {

using instrument_sim::FaultKind;
using instrument_sim::LineAfter;
using instrument_sim::TelegramKind;

class OwedToTwoInstrumentsAtCloseTest : public testing::DefaultSimulatorTest,
                                        public ::testing::WithParamInterface<bool> {
 protected:
  static constexpr const char* kSharedSerialNr = "SIM00003";

  KVNFluidConfigDLL::InstrumentIdentity Identity() {
    return {testing::WithoutTrailingBlanks(std::get<std::string>(simulator.GetValue(kNode, "KVNModel"))),
            static_cast<std::int32_t>(std::get<std::int64_t>(simulator.GetValue(kNode, "IdentNr")))};
  }
  std::string OwedFolder() const {
    return temp_.Path(Root(KnownFolders::kLocalAppData)) + "/Kravenor/Mervane/Owed fluidsets";
  }
};

TEST_P(OwedToTwoInstrumentsAtCloseTest, TheCloseQuestionNamesWhatWaitsForEachInstrument) {
  const bool bStartedAgain = GetParam();
  const instrument_sim::Instrument gasController =
      simulator.WithSimulator([](instrument_sim::Simulator& all) { return all.Node(kNode); });
  simulator.WithSimulator(
      [](instrument_sim::Simulator& all) { instrument_sim::FamilyController::Play(all.Node(kNode)); });
  const KVNFluidConfigDLL::InstrumentIdentity family = Identity();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  testing::LoseTheLineWhileTheInstrumentCalculates(*window, *advPrompter, *prompter, simulator,
                                                   LineAfter::kSilent, [this] { return BoxTextsJoined(); });
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
  if (bStartedAgain) {
    testing::CloseLeavingWhatIsOwed(*window, *prompter);
    window.reset();
    realEngine.reset();
    window = Start();
    ASSERT_NE(window, nullptr);
  }

  simulator.WithSimulator([&](instrument_sim::Simulator& all) { all.Node(kNode) = gasController; });
  const KVNFluidConfigDLL::InstrumentIdentity gas = Identity();
  ASSERT_NE(gas, family);
  const std::string sAtConnect = Connect(*window);
  EXPECT_NE(
      sAtConnect.find("also keeps what the program owes another instrument with serial number SIM00003"),
      std::string::npos)
      << sAtConnect;
  testing::SelectFluidsetRow(*window, testing::kCustomerSlot);
  simulator.InjectFault({.kind = FaultKind::kNoAnswer,
                         .lParameter = testing::kFluidSetPropertiesNr,
                         .telegramKind = TelegramKind::kSend,
                         .lineAfter = LineAfter::kSilent});
  prompter->Queue(automation::PromptAnswer::Cancel);
  window->findChild<QPushButton*>("cmdRemove")->click();
  simulator.WithSimulator([](instrument_sim::Simulator& all) { all.ClearFaults(); });
  ASSERT_FALSE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();

  const std::string sAsked = testing::CloseLeavingWhatIsOwed(*window, *prompter);
  for (const std::string& sWaits :
       {"serial number SIM00003 (" + family.Named() + "): giving back fluidset 2, lent to a calculation",
        "serial number SIM00003 (" + gas.Named() + "): finishing removing fluidset 2"})
    EXPECT_NE(sAsked.find(sWaits), std::string::npos) << sWaits << "\n" << sAsked;

  const KVNFluidConfigDLL::OwedFluidsetsFile file(OwedFolder());
  const auto owedToFamily = file.Load(kSharedSerialNr, family);
  ASSERT_TRUE(owedToFamily.has_value());
  ASSERT_EQ(owedToFamily->lent.size(), 1U);
  EXPECT_EQ(owedToFamily->lent.front().lFluidNr, testing::kCustomerSlot);
  const auto owedToGas = file.Load(kSharedSerialNr, gas);
  ASSERT_TRUE(owedToGas.has_value());
  ASSERT_EQ(owedToGas->writes.size(), 1U);
  EXPECT_EQ(owedToGas->writes.front().sAction, "ClearFluidset");
  EXPECT_EQ(owedToGas->writes.front().lFluidNr, testing::kCustomerSlot);
}

INSTANTIATE_TEST_SUITE_P(SameRunOrNextStart, OwedToTwoInstrumentsAtCloseTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "NextStart" : "SameRun"); });

}  // namespace
}  // namespace Mervane
