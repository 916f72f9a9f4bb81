// The record of what the program owes an instrument cannot be written (a file stands where its
// folder should be, which nobody can write into, root neither): the user's removal and activation
// at the window are the program's own refusal, shown as a warning that names the record, says why
// and what to do, and nothing reaches the instrument's fluidsets.
#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>
#include <fstream>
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

}  // namespace
}  // namespace Mervane
