// The instrument answers "InitReset" 73 at connect and the program asks whether to close the group
// of protected parameters: where no record of the program's explains it (asked after the program's
// wait), and where the record of the instrument could not be used. While the question is open, the
// program of another home that held the group open for its write closes it (the instrument answers
// 0): Yes then writes nothing to "InitReset", which stays as that program left it, the connection
// goes on, and the window says why nothing was written. Where the instrument still answers 73, Yes
// closes the group. Every question tells the user that another program may be writing right now.
// Judged by the simulator's words and what the windows show.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "automation/bindings.h"
#include "automation/headless_prompter.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/received_telegrams.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

constexpr std::int64_t kGroupLeftOpen = 73;
constexpr std::int64_t kGroupClosedByTheOther = 0;

struct GroupQuestionCase {
  const char* sName;
  // A record of the instrument that cannot be used lies in the records folder.
  bool bRecordNotUsed;
  // What the instrument answers once the question is open: the other program closed its group, or
  // it still answers 73.
  std::int64_t lAnsweredWhileAsked;
};

void PrintTo(const GroupQuestionCase& c, std::ostream* os) { *os << c.sName; }

const GroupQuestionCase kGroupQuestionCases[] = {
    {"NoRecordClosedWhileAsked", false, kGroupClosedByTheOther},
    {"NoRecordStillOpen", false, kGroupLeftOpen},
    {"RecordNotUsedClosedWhileAsked", true, kGroupClosedByTheOther},
    {"RecordNotUsedStillOpen", true, kGroupLeftOpen},
};

// Answers the question about the group Yes, after the instrument's "InitReset" became what the case
// says while it was open; every other box as no user is there to answer.
class GroupQuestionAnswer final : public automation::HeadlessPrompter {
 public:
  GroupQuestionAnswer(instrument_sim::PtySimulator& simulator, std::uint8_t bytNode, std::int64_t lWhileAsked)
      : simulator_(simulator), bytNode_(bytNode), lWhileAsked_(lWhileAsked) {}
  automation::PromptAnswer Answer(const automation::Prompt& prompt) override {
    shown.push_back(prompt.text);
    if (prompt.text.find("Close the group of protected parameters now?") == std::string::npos)
      return HeadlessPrompter::Answer(prompt);
    questions.push_back(prompt.text);
    simulator_.SetValue(bytNode_, "InitReset", lWhileAsked_);
    return automation::PromptAnswer::Yes;
  }
  std::vector<std::string> shown;
  std::vector<std::string> questions;

 private:
  instrument_sim::PtySimulator& simulator_;
  std::uint8_t bytNode_;
  std::int64_t lWhileAsked_;
};

class GroupQuestionTest : public testing::DefaultSimulatorTest,
                          public ::testing::WithParamInterface<GroupQuestionCase> {
 protected:
  std::string RecordFolder() const {
    return temp_.Path(Root(KnownFolders::kLocalAppData)) + "/Kravenor/Mervane/Owed fluidsets";
  }
  // How often the instrument was sent "InitReset" 82, which closes the group (the reads of the
  // connection open and close a group of their own with 64 and 0).
  int GroupClosings() {
    int iClosings = 0;
    for (const auto& telegram : testing::ReceivedTelegrams(simulator)) {
      iClosings += telegram.kind == instrument_sim::TelegramKind::kSend &&
                   telegram.lNr == testing::kInitResetNr && telegram.abyValue == instrument_sim::Bytes{82};
    }
    return iClosings;
  }
};

TEST_P(GroupQuestionTest, YesClosesTheGroupOnlyWhereTheInstrumentStillAnswers73) {
  const GroupQuestionCase& c = GetParam();
  if (c.bRecordNotUsed) {
    std::filesystem::create_directories(RecordFolder());
    std::ofstream(RecordFolder() + "/SIM00003.json", std::ios::binary) << "{\"format\": \x01";
  }
  simulator.SetValue(kNode, "InitReset", kGroupLeftOpen);
  auto window = Start();
  ASSERT_NE(window, nullptr);
  simulator.WithSimulator([](instrument_sim::Simulator& all) { all.ClearReceivedFrames(); });
  const auto answering = std::make_shared<GroupQuestionAnswer>(simulator, kNode, c.lAnsweredWhileAsked);
  {
    const automation::ScopedBinding<automation::Prompter> binding(answering);
    SwitchOn(*window);
  }
  ASSERT_EQ(answering->questions.size(), 1U) << BoxTextsJoined();
  EXPECT_NE(answering->questions.front().find(
                "Another program connected to the instrument, on this computer or another, may be writing "
                "a fluidset into it right now"),
            std::string::npos)
      << answering->questions.front();
  EXPECT_NE(answering->questions.front().find(
                "Answer Yes only where no other program is connected to the instrument."),
            std::string::npos)
      << answering->questions.front();
  EXPECT_TRUE(frmMainProbe::bConnected(*window)) << ::testing::PrintToString(answering->shown);
  std::string sShown;
  for (const std::string& sBox : answering->shown) sShown += sBox + "\n";
  const bool bClosedWhileAsked = c.lAnsweredWhileAsked != kGroupLeftOpen;
  EXPECT_EQ(GroupClosings(), bClosedWhileAsked ? 0 : 1);
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "InitReset")), kGroupClosedByTheOther);
  const std::string sNothingWritten =
      "Asked again just before it would close the group of protected parameters, the instrument answered "
      "\"InitReset\" 0, no longer 73: the program that held it open closed it meanwhile, or the instrument "
      "finished booting. The program wrote nothing to \"InitReset\".";
  EXPECT_EQ(sShown.find(sNothingWritten) != std::string::npos, bClosedWhileAsked) << sShown;
  EXPECT_EQ(sShown.find("was closed as you agreed") != std::string::npos, !bClosedWhileAsked) << sShown;
  SwitchOff(*window);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryQuestion, GroupQuestionTest, ::testing::ValuesIn(kGroupQuestionCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
