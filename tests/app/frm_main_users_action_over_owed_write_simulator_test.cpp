// A write cut short in an earlier run (N2 into fluidset 3), finished at the next connection, whose
// return to the fluidset active before (fluidset 1) the instrument refused, so that it stays owed. The
// user then activates fluidset 2, or activates it and removes fluidset 3, at the window, and the
// instrument confirms it. After a new start, the connection undoes neither: it writes nothing into
// fluidset 3 and leaves fluidset 2 active. Judged by what the simulated instrument holds and by the
// record on disk.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "automation/bindings.h"
#include "automation/headless_prompter.h"
#include "tests/app/instrument_words.h"
#include "tests/app/owed_record_fixture.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::kCustomerSlot;
using testing::kFirstEmptySlot;
using testing::kFluidNrNr;

struct UsersAction {
  const char* sName;
  bool bRemovesTheWritten;
};

void PrintTo(const UsersAction& action, std::ostream* os) { *os << action.sName; }

const UsersAction kUsersActions[] = {{"ActivationOfAnotherFluidset", false},
                                     {"RemovalOfTheWrittenFluidset", true}};

// Clears the simulator's faults once the connection tells what it could not put right, before it
// reads the fluidsets; every box as no user is there to answer.
class ClearFaultsAtTheReport final : public automation::HeadlessPrompter {
 public:
  explicit ClearFaultsAtTheReport(instrument_sim::PtySimulator& simulator) : simulator_(simulator) {}
  automation::PromptAnswer Answer(const automation::Prompt& prompt) override {
    shown.push_back(prompt.text);
    simulator_.WithSimulator([](instrument_sim::Simulator& all) { all.ClearFaults(); });
    return HeadlessPrompter::Answer(prompt);
  }
  std::vector<std::string> shown;

 private:
  instrument_sim::PtySimulator& simulator_;
};

class UsersActionOverOwedWriteTest : public testing::OwedRecordFixture,
                                     public ::testing::WithParamInterface<UsersAction> {
 protected:
  static constexpr std::int32_t kWrittenSlot = kFirstEmptySlot;

  std::int64_t Active() { return std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")); }
  void ClickOnRow(frmMain& window, std::int32_t lSlot, const char* sButton) {
    QTableWidget& grid = Grid(window);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(lSlot, 1)).center());
    window.findChild<QPushButton*>(sButton)->click();
  }
};

TEST_P(UsersActionOverOwedWriteTest, TheUsersOwnActionStandsAtTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(StageTheRecord([this] {
    KVNFluidConfigDLL::OwedRecords records;
    auto oWritten = Copy(kCustomerSlot);
    oWritten->lFluidNr = kWrittenSlot;
    oWritten->sFluid = "N2";
    records.writes.push_back(
        {kSerialNr, "WriteFluidset", kWrittenSlot, kActiveBefore, oWritten, HeldBefore(kWrittenSlot)});
    return records;
  }));
  simulator.SetValue(kNode, "FluidNr", std::int64_t{kWrittenSlot});
  simulator.InjectFault({.kind = instrument_sim::FaultKind::kErrorStatus,
                         .iTimes = 0,
                         .lParameter = kFluidNrNr,
                         .bytStatus = 6,
                         .telegramKind = instrument_sim::TelegramKind::kSend,
                         .abyWrittenValue = instrument_sim::Bytes{kActiveBefore}});
  auto window = Start();
  ASSERT_NE(window, nullptr);
  {
    const auto clearing = std::make_shared<ClearFaultsAtTheReport>(simulator);
    const automation::ScopedBinding<automation::Prompter> answering(clearing);
    SwitchOn(*window);
    std::string sShown;
    for (const std::string& sBox : clearing->shown) sShown += sBox + "\n";
    ASSERT_NE(sShown.find("The program finished writing it"), std::string::npos) << sShown;
    ASSERT_NE(sShown.find("could not be activated again"), std::string::npos) << sShown;
  }
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  ASSERT_EQ(testing::WithoutTrailingBlanks(
                std::get<std::string>(simulator.GetValue(kNode, "FluidName", {kWrittenSlot, -1}))),
            "N2");

  ClickOnRow(*window, kCustomerSlot, "cmdActivate");
  ASSERT_EQ(Active(), kCustomerSlot) << BoxTextsJoined();
  if (GetParam().bRemovesTheWritten) ClickOnRow(*window, kWrittenSlot, "cmdRemove");
  const std::vector<std::string> asUsers = testing::InstrumentWords(simulator, kNode);
  SwitchOff(*window);
  window->close();

  auto again = Start();
  ASSERT_NE(again, nullptr);
  const std::size_t uBoxesBefore = BoxTexts().size();
  SwitchOn(*again);
  ASSERT_TRUE(frmMainProbe::bConnected(*again)) << BoxTextsJoined();
  std::string sTold;
  for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sTold += sBox + "\n";
  EXPECT_EQ(sTold.find("cut short"), std::string::npos) << sTold;
  const std::vector<std::string> asAfter = testing::InstrumentWords(simulator, kNode);
  EXPECT_EQ(asAfter, asUsers) << ::testing::PrintToString(testing::ChangedWords(asUsers, asAfter));
  SwitchOff(*again);
  again->close();
  EXPECT_FALSE(std::filesystem::exists(OwedFile())) << "nothing is owed any more";
}

INSTANTIATE_TEST_SUITE_P(EveryUsersAction, UsersActionOverOwedWriteTest, ::testing::ValuesIn(kUsersActions),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
