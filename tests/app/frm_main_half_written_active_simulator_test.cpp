// Two homes at one gas controller, each with its own records folder. At home A the user adds
// nitrogen as fluidset 3 in a session of its own (tests/app/lending_user_session.cpp), the line is
// lost during the write, and he closes the program leaving it owed there. The instrument measures
// with fluidset 3, which holds no fluid yet, and "InitReset" 64, which home A's write left. Home B,
// which has no record of it, connects: it cannot tell that the program which left 64 is closed, and
// asks before it writes 0 (the user agrees); the list marks row 3 active and the user is told which
// fluidset the instrument measures with and what he can do. Each action on that row then does to the fluidset
// the instrument measures with what it does to any active one, and a write of it is asked about first. Judged
// by the instrument's words and by what the window shows.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/instrument_words.h"
#include "tests/app/session_line_lost.h"
#include "tests/app/session_process.h"
#include "tests/app/simulator_test_names.h"
#include "tests/app/stage_line.h"

namespace Mervane {
namespace {

using testing::kCustomerSlot;
using testing::kFirstEmptySlot;

// The fluidset home A wrote, counted from 0.
constexpr std::int32_t kHalfWritten = kFirstEmptySlot;

// What the question before a write of it starts with.
constexpr const char* kMeasuresWithIt =
    "The instrument measures with fluidset 3, which holds no fluid the program can show: it may be "
    "partly written";
// What the connection tells, with what the user can do.
constexpr const char* kToldAtConnect =
    "The instrument measures with fluidset 3, which holds no fluid the program can show: it may be partly "
    "written, for example by a write cut short at another computer or by another program.\r\nWrite fluidset "
    "3 (select it and press Edit), or activate another fluidset.";
constexpr const char* kActiveRefusal = "The active fluidset cannot be removed.";

struct ActionOnTheRow {
  const char* sName;
  // The row selected, counted from 0, and the button pressed.
  std::int32_t lRow;
  const char* sButton;
  // The answer to the question before a write of fluidset 3, where the action asks it.
  std::optional<automation::PromptAnswer> answer;
  // The user's nitrogen is written into fluidset 3 in the editor the button opens.
  bool bWrites;
  // What the instrument measures with afterwards, counted from 0.
  std::int32_t lActiveAfter;
  // A box the action shows, or none.
  const char* sTold;
};

void PrintTo(const ActionOnTheRow& c, std::ostream* os) { *os << c.sName; }

const ActionOnTheRow kActions[] = {
    {"WrittenByAdd", kHalfWritten, "cmdAdd", automation::PromptAnswer::Yes, true, kHalfWritten,
     kMeasuresWithIt},
    {"WrittenByEdit", kHalfWritten, "cmdEdit", automation::PromptAnswer::Yes, true, kHalfWritten,
     kMeasuresWithIt},
    {"WriteDeclined", kHalfWritten, "cmdEdit", automation::PromptAnswer::No, false, kHalfWritten,
     kMeasuresWithIt},
    {"Removal", kHalfWritten, "cmdRemove", std::nullopt, false, kHalfWritten, kActiveRefusal},
    {"ActivationOfIt", kHalfWritten, "cmdActivate", std::nullopt, false, kHalfWritten,
     "Fluidset 3 is disabled and cannot be activated."},
    {"ActivationOfAnother", kCustomerSlot, "cmdActivate", std::nullopt, false, kCustomerSlot, nullptr},
};

class HalfWrittenActiveTest : public testing::DefaultSimulatorTest,
                              public ::testing::WithParamInterface<ActionOnTheRow> {
 protected:
  HalfWrittenActiveTest() { std::filesystem::create_directories(sSessionTemporary_); }

  std::int64_t Active() { return std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")); }
  std::string FluidName(std::int32_t lSlot) {
    return testing::WithoutTrailingBlanks(
        std::get<std::string>(simulator.GetValue(kNode, "FluidName", {lSlot, -1})));
  }
  static bool Bold(frmMain& window, std::int32_t lSlot) { return Grid(window).item(lSlot, 1)->font().bold(); }
  static void ClickRow(frmMain& window, std::int32_t lSlot) {
    QTableWidget& grid = Grid(window);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(lSlot, 1)).center());
  }

  // Home A adds nitrogen as fluidset 3; the line is lost at the fluid name, the user gives the
  // instrument up and closes the program, which keeps what it owes in home A's folder.
  void HomeAWriteIsLost() {
    testing::SessionProcess session{MERVANE_LENDING_USER_SESSION,
                                    {"--gtest_filter=UserWriteSession.AddsAFluidset", sHomeA_},
                                    {"TMPDIR=" + sSessionTemporary_}};
    ASSERT_EQ(session.Line().Hear(testing::kSessionStepLimit), testing::kWriting);
    ASSERT_NO_FATAL_FAILURE(
        testing::CloseAfterTheLineIsLost(session, simulator, kNode,
                                         {.kind = instrument_sim::FaultKind::kNoAnswer,
                                          .lParameter = testing::kFluidNameNr,
                                          .telegramKind = instrument_sim::TelegramKind::kSend,
                                          .lineAfter = instrument_sim::LineAfter::kStopped},
                                         testing::kGoOnAndGiveUpALostInstrument));
    EXPECT_TRUE(std::filesystem::exists(sHomeA_ + "/Kravenor/Mervane/Owed fluidsets/SIM00003.json"));
  }

  void Act(frmMain& window, const ActionOnTheRow& c) {
    if (c.answer) prompter->Queue(*c.answer);
    if (c.bWrites) {
      // Into the fluidset the button opens the editor on, row 3 selected first.
      testing::WriteNitrogen(window, *advPrompter, c.sButton, kHalfWritten,
                             [this] { return BoxTextsJoined(); });
      return;
    }
    ClickRow(window, c.lRow);
    window.findChild<QPushButton*>(c.sButton)->click();
  }

 private:
  std::string sHomeA_ = temp_.Path("home A");
  std::string sSessionTemporary_ = temp_.Path("session");
};

TEST_P(HalfWrittenActiveTest, TheOtherHomeIsToldAndEachActionTreatsItAsTheActiveFluidset) {
  const ActionOnTheRow& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(HomeAWriteIsLost());
  ASSERT_EQ(Active(), kHalfWritten) << "the instrument measures with the fluidset left half written";

  auto window = Start();
  ASSERT_NE(window, nullptr);
  prompter->Queue(automation::PromptAnswer::Yes);
  const std::string sConnect = Connect(*window);
  EXPECT_NE(sConnect.find("The instrument answers \"InitReset\" 64"), std::string::npos) << sConnect;
  EXPECT_NE(sConnect.find(kToldAtConnect), std::string::npos) << sConnect;
  EXPECT_EQ(Cell(*window, kHalfWritten, 3), "") << "no fluid the program can show";
  EXPECT_TRUE(Bold(*window, kHalfWritten)) << "the row of the fluidset the instrument measures with";
  EXPECT_FALSE(Bold(*window, kCustomerSlot));

  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);
  const std::size_t uBoxesBefore = BoxTexts().size();
  Act(*window, c);
  std::string sTold;
  for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sTold += sBox + "\n";
  if (c.sTold == nullptr) {
    EXPECT_EQ(sTold, "");
  } else {
    EXPECT_NE(sTold.find(c.sTold), std::string::npos) << sTold;
  }
  EXPECT_EQ(Active(), c.lActiveAfter);
  if (c.bWrites) {
    EXPECT_EQ(FluidName(kHalfWritten), "N2");
    EXPECT_EQ(Cell(*window, kHalfWritten, 3), "N2");
  } else if (c.lActiveAfter == kHalfWritten) {
    const std::vector<std::string> asAfter = testing::InstrumentWords(simulator, kNode);
    EXPECT_EQ(asAfter, asBefore) << ::testing::PrintToString(testing::ChangedWords(asBefore, asAfter));
  }
  for (const std::int32_t lSlot : {kCustomerSlot, kHalfWritten})
    EXPECT_EQ(Bold(*window, lSlot), lSlot == c.lActiveAfter) << "row " << lSlot + 1;
  SwitchOff(*window);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryActionOnTheRow, HalfWrittenActiveTest, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
