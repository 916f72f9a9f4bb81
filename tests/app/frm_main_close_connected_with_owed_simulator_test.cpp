// A whole write of the customer's air (fluidset 2, fluidset 1 active) cut short, the program closed
// with it owed, and fluidset 2 changed by other means before the next start. The user connects,
// answers Cancel at "Fluidset changed" (decide at the next connection), and closes the program while
// still connected: the close asks that question again at once, with no question about connecting
// and no safe-state question, and closes as the answer leaves it (the write finished, the fluidset
// kept as it holds, or the decision left for the next connection). Judged by the boxes shown, the
// simulated instrument's store and the record on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "automation/bindings.h"
#include "automation/headless_prompter.h"
#include "tests/app/owed_record_fixture.h"

namespace Mervane {
namespace {

using automation::PromptAnswer;
using testing::kCustomerSlot;

// Answers "Fluidset changed" from a queue and every other box as no user is there to answer, keeping
// the title and the text of every box.
class ChangedFluidsetAnswers final : public automation::HeadlessPrompter {
 public:
  PromptAnswer Answer(const automation::Prompt& prompt) override {
    shown.push_back(prompt);
    if (prompt.title != "Fluidset changed" || answers.empty()) return HeadlessPrompter::Answer(prompt);
    const PromptAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::string TextsSince(std::size_t uFirst) const {
    std::string sAll;
    for (std::size_t i = uFirst; i < shown.size(); ++i) sAll += shown[i].title + ": " + shown[i].text + "\n";
    return sAll;
  }
  std::deque<PromptAnswer> answers;
  std::vector<automation::Prompt> shown;
};

struct AnswerAtClose {
  const char* sName;
  PromptAnswer answer;
};

void PrintTo(const AnswerAtClose& c, std::ostream* os) { *os << c.sName; }

class CloseConnectedWithWorkLeftForLaterTest : public testing::OwedRecordFixture,
                                               public ::testing::WithParamInterface<AnswerAtClose> {
 protected:
  double Capacity() { return std::get<double>(simulator.GetValue(kNode, "Capacity", {kCustomerSlot, -1})); }

  // The write of a capacity of dWritten into fluidset 2 owed, and fluidset 2 holding dOther since.
  void Stage(double dWritten, double dOther) {
    ASSERT_NO_FATAL_FAILURE(StageTheRecord([&] {
      KVNFluidConfigDLL::OwedRecords records;
      auto oWritten = Copy(kCustomerSlot);
      oWritten->dCapacity = dWritten;
      records.writes.push_back(
          {kSerialNr, "WriteFluidset", kCustomerSlot, kActiveBefore, oWritten, HeldBefore(kCustomerSlot)});
      return records;
    }));
    simulator.SetValue(kNode, "Capacity", dOther, {kCustomerSlot, -1});
  }
};

const AnswerAtClose kAnswersAtClose[] = {
    {"Finished", PromptAnswer::Yes},
    {"KeptAsItHolds", PromptAnswer::No},
    {"LeftForTheNextConnection", PromptAnswer::Cancel},
};

TEST_P(CloseConnectedWithWorkLeftForLaterTest, TheCloseAsksTheWorksOwnQuestionAtOnce) {
  const AnswerAtClose& c = GetParam();
  constexpr double kWritten = 0.7;
  constexpr double kOther = 0.5;
  ASSERT_NO_FATAL_FAILURE(Stage(kWritten, kOther));
  auto answers = std::make_shared<ChangedFluidsetAnswers>();
  const automation::ScopedBinding<automation::Prompter> answering(answers);
  auto window = Start();
  ASSERT_NE(window, nullptr);
  answers->answers.push_back(PromptAnswer::Cancel);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << answers->TextsSince(0);
  ASSERT_TRUE(answers->answers.empty()) << "not asked at the connection: " << answers->TextsSince(0);
  ASSERT_FLOAT_EQ(static_cast<float>(Capacity()), static_cast<float>(kOther));
  ASSERT_EQ(WritesOnDisk(), 1U);

  const std::size_t uAtClose = answers->shown.size();
  const std::size_t uAskedAtClose = advPrompter->Shown().size();
  answers->answers.push_back(c.answer);
  advPrompter->Queue({kResultYes, false});
  window->close();
  const std::string sAtClose = answers->TextsSince(uAtClose);
  ASSERT_GT(answers->shown.size(), uAtClose) << "nothing asked at the close";
  EXPECT_EQ(answers->shown[uAtClose].title, "Fluidset changed") << sAtClose;
  EXPECT_EQ(std::ranges::count_if(
                answers->shown.begin() + static_cast<std::ptrdiff_t>(uAtClose), answers->shown.end(),
                [](const automation::Prompt& prompt) { return prompt.title == "Fluidset changed"; }),
            1)
      << sAtClose;
  EXPECT_EQ(sAtClose.find("Connect now and put it right?"), std::string::npos) << sAtClose;
  for (std::size_t i = uAskedAtClose; i < advPrompter->Shown().size(); ++i)
    EXPECT_EQ(advPrompter->Shown()[i].sText.find("The instrument will change its state"), std::string::npos)
        << "connected again at the close: " << advPrompter->Shown()[i].sText;
  EXPECT_FALSE(window->isVisible()) << "the program did not close";

  // The instrument keeps its capacity as a single-precision number.
  EXPECT_FLOAT_EQ(static_cast<float>(Capacity()),
                  static_cast<float>(c.answer == PromptAnswer::Yes ? kWritten : kOther));
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")), kActiveBefore);
  EXPECT_EQ(WritesOnDisk(), c.answer == PromptAnswer::Cancel ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, CloseConnectedWithWorkLeftForLaterTest,
                         ::testing::ValuesIn(kAnswersAtClose),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
