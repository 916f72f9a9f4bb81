// The record of what the program owes an instrument cannot be written (a file stands where its
// folder should be, which nobody can write into, root neither): the user's removal and activation
// at the window are the program's own refusal, shown as a warning that names the record, says why
// and what to do, and nothing reaches the instrument's fluidsets.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "automation/prompter.h"
#include "tests/app/fluidset_list_rows.h"
#include "tests/app/instrument_words.h"
#include "tests/app/owed_record_fixture.h"

namespace Mervane {
namespace {

using testing::kCustomerSlot;

struct RefusedAction {
  const char* sName;
  const char* sButton;
};

void PrintTo(const RefusedAction& action, std::ostream* os) { *os << action.sName; }

const RefusedAction kRefusedActions[] = {{"Removal", "cmdRemove"}, {"Activation", "cmdActivate"}};

class RecordNotWrittenTest : public testing::OwedRecordFixture,
                             public ::testing::WithParamInterface<RefusedAction> {};

TEST_P(RecordNotWrittenTest, TheRefusalIsAWarningThatSaysWhyAndWhatToDo) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  std::filesystem::remove_all(OwedFolder());
  std::ofstream(OwedFolder()) << "not a folder";
  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);
  const std::size_t uBoxesBefore = prompter->Shown().size();

  testing::SelectFluidsetRow(*window, kCustomerSlot);
  window->findChild<QPushButton*>(GetParam().sButton)->click();
  ASSERT_GT(prompter->Shown().size(), uBoxesBefore) << BoxTextsJoined();
  const automation::Prompt& told = prompter->Shown().back();
  EXPECT_EQ(told.style, automation::msgbox::kExclamation) << "a warning, not an unexpected error";
  EXPECT_TRUE(told.text.starts_with("The record of what the program owes the instrument with serial number " +
                                    std::string(kSerialNr) + ", " + OwedFile() +
                                    ", cannot be written: its folder is not a folder of the user's own."))
      << told.text;
  EXPECT_TRUE(told.text.ends_with("To go on, make " + OwedFolder() +
                                  " a folder of your own that you may write in, with room on its disk (move "
                                  "away a file that stands in its place, or a record in it the program could "
                                  "not move aside); then try again."))
      << told.text;
  EXPECT_EQ(testing::InstrumentWords(simulator, kNode), asBefore) << "nothing reached the instrument";
  EXPECT_EQ(testing::BoldRows(*window), std::vector<int>{kActiveBefore});
  std::filesystem::remove(OwedFolder());
  SwitchOff(*window);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EachUserAction, RecordNotWrittenTest, ::testing::ValuesIn(kRefusedActions),
                         [](const auto& info) { return std::string(info.param.sName); });

// Another copy of the program (a second login of the user's) holds the records folder while it
// writes there, and lets it go a moment later: the activation's record waits for it with the window
// alive, drawing and answering, and then the fluidset is activated with nothing refused.
using RecordFolderHeldTest = testing::OwedRecordFixture;

TEST_F(RecordFolderHeldTest, AnotherCopyWritingInTheRecordFolderIsWaitedForWithTheWindowAlive) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::size_t uBoxesBefore = prompter->Shown().size();
  std::optional<KVNFluidConfigDLL::FolderHold> othersHold(
      KVNFluidConfigDLL::OwedFluidsetsFile(OwedFolder()).Hold());
  bool bHandledMeanwhile = false;
  QTimer::singleShot(0, window.get(), [&] {
    bHandledMeanwhile = true;
    othersHold.reset();
  });

  testing::SelectFluidsetRow(*window, kCustomerSlot);
  window->findChild<QPushButton*>("cmdActivate")->click();
  EXPECT_TRUE(bHandledMeanwhile) << "the window handled nothing while it waited";
  EXPECT_EQ(BoxTextsSince(uBoxesBefore), std::vector<std::string>{});
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")), kCustomerSlot);
  othersHold.reset();
  SwitchOff(*window);
  window->close();
}

struct AnswerAtConnect {
  const char* sName;
  automation::PromptAnswer answer;
  // Whether the controller idles in its safe state and the window is connected afterwards.
  bool bHeld;
};

void PrintTo(const AnswerAtConnect& c, std::ostream* os) { *os << c.sName; }

const AnswerAtConnect kAnswersAtConnect[] = {{"No", automation::PromptAnswer::No, false},
                                             {"Yes", automation::PromptAnswer::Yes, true}};

class RecordNotWrittenAtConnectTest : public testing::OwedRecordFixture,
                                      public ::testing::WithParamInterface<AnswerAtConnect> {};

TEST_P(RecordNotWrittenAtConnectTest, AsksBeforeTheSafeStateWhetherToGoOnWithoutARecord) {
  const AnswerAtConnect& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  std::filesystem::create_directories(std::filesystem::path(OwedFolder()).parent_path());
  std::ofstream(OwedFolder()) << "not a folder";
  const std::int64_t lModeBefore = std::get<std::int64_t>(simulator.GetValue(kNode, "ControlMode"));
  ASSERT_NE(lModeBefore, 4);
  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);
  const std::size_t uBoxesBefore = prompter->Shown().size();
  prompter->Queue(c.answer);
  SwitchOn(*window);

  const std::string sRecord = "The record of what the program owes the instrument with serial number " +
                              std::string(kSerialNr) + ", " + OwedFile() +
                              ", cannot be written: its folder is not a folder of the user's own.";
  const std::vector<std::string> asAsked = BoxTextsSince(uBoxesBefore);
  ASSERT_FALSE(asAsked.empty());
  const automation::Prompt& asked = prompter->Shown().at(uBoxesBefore);
  EXPECT_TRUE(asked.text.starts_with(sRecord)) << asked.text;
  EXPECT_NE(asked.text.find("make " + OwedFolder() + " a folder of your own"), std::string::npos)
      << asked.text;
  EXPECT_NE(asked.text.find("\r\n\r\nGo on without a record?\r\nYes: "), std::string::npos) << asked.text;
  EXPECT_EQ(asked.style & automation::msgbox::kDefaultButton2, automation::msgbox::kDefaultButton2)
      << "No is the default";
  EXPECT_EQ(frmMainProbe::bConnected(*window), c.bHeld) << BoxTextsJoined();
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "ControlMode")), c.bHeld ? 4 : lModeBefore);
  EXPECT_EQ(testing::InstrumentWords(simulator, kNode), asBefore) << "no fluidset was touched";
  // Yes is the user's choice to go on without the record: nothing after it says the refusal again.
  if (c.bHeld) {
    for (std::size_t u = 1; u < asAsked.size(); ++u)
      EXPECT_EQ(asAsked[u].find("cannot be written"), std::string::npos) << asAsked[u];
  }
  if (!c.bHeld) {
    ASSERT_EQ(asAsked.size(), 2U) << BoxTextsJoined();
    EXPECT_EQ(asAsked.back().find("cannot go to its safe state"), std::string::npos) << asAsked.back();
    EXPECT_NE(asAsked.back().find("as you chose"), std::string::npos) << asAsked.back();
  }
  if (c.bHeld) SwitchOff(*window);
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "ControlMode")), lModeBefore);
  std::filesystem::remove(OwedFolder());
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, RecordNotWrittenAtConnectTest, ::testing::ValuesIn(kAnswersAtConnect),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
