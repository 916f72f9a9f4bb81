// The user adds nitrogen; the line is lost during the write, inside "InitReset" 64 (at the fluid name)
// or inside the protected group, 73 (at the kind of fluidset), and he gives the instrument up. The
// record of the write keeps, on disk, the value the cut write left open. The line comes back, another
// program opens the group (73), and the user connects again, in the same run or after a new start,
// the group opened before the connection or while the user is asked about the safe state. A write cut
// at 64 did not leave the group open: the connection and its check both ask, No writes nothing, and
// the instrument holds the other program's 73. A write cut inside the group explains the 73: it is
// closed unasked. Judged by the simulator's words and what the file on disk holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/core/safe_state_texts.h"
#include "automation/bindings.h"
#include "automation/headless_prompter.h"
#include "tests/app/group_open_questions.h"
#include "tests/app/nitrogen_write_cut.h"
#include "tests/app/owed_record_fixture.h"
#include "tests/app/received_telegrams.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using automation::PromptAnswer;
using testing::kGroupQuestionAtConnect;
using testing::kInitResetNr;

constexpr std::int64_t kOthersGroup = 73;
// The question about a group held open at the check before the safe state.
constexpr const char* kGroupQuestionAtCheck = "now?\r\nYes: where the instrument still answers";

enum class OtherProgramOpens {
  // Before the user connects again.
  kBeforeTheConnection,
  // While the user is asked whether the instrument may go to its safe state.
  kAtTheSafeStateQuestion,
};

struct CutCase {
  const char* sName;
  // The parameter whose write the line is lost at, and what that leaves in "InitReset".
  std::int32_t lLostAt;
  std::int64_t lLeftOpen;
  OtherProgramOpens when;
  bool bNewStart;
  // The question the user is asked about the other program's 73; none where it is closed unasked.
  const char* sAsked;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.sName; }

const CutCase kCutCases[] = {
    {"CutAt64GroupAtTheReconnect", testing::kFluidNameNr, 64, OtherProgramOpens::kBeforeTheConnection, false,
     kGroupQuestionAtConnect},
    {"CutAt64GroupAfterANewStart", testing::kFluidNameNr, 64, OtherProgramOpens::kBeforeTheConnection, true,
     kGroupQuestionAtConnect},
    {"CutAt64GroupAtTheCheckOfTheReconnect", testing::kFluidNameNr, 64,
     OtherProgramOpens::kAtTheSafeStateQuestion, false, kGroupQuestionAtCheck},
    {"CutAt64GroupAtTheCheckAfterANewStart", testing::kFluidNameNr, 64,
     OtherProgramOpens::kAtTheSafeStateQuestion, true, kGroupQuestionAtCheck},
    {"CutInTheGroupGroupAtTheReconnect", testing::kFluidSetPropertiesNr, kOthersGroup,
     OtherProgramOpens::kBeforeTheConnection, false, nullptr},
    {"CutInTheGroupGroupAfterANewStart", testing::kFluidSetPropertiesNr, kOthersGroup,
     OtherProgramOpens::kBeforeTheConnection, true, nullptr},
};

// Gives the instrument up at the connection's Retry/Cancel box, the line back meanwhile; answers No to
// every question about "InitReset", and every other box as no user is there to answer.
class GiveUpAndDecline final : public automation::HeadlessPrompter {
 public:
  explicit GiveUpAndDecline(instrument_sim::PtySimulator& simulator) : simulator_(simulator) {}
  PromptAnswer Answer(const automation::Prompt& prompt) override {
    shown.push_back(prompt.text);
    if (prompt.text.starts_with("Instrument disconnected.")) {
      simulator_.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
      return PromptAnswer::Cancel;
    }
    if (prompt.text.find("\"InitReset\"") != std::string::npos &&
        (prompt.text.find(kGroupQuestionAtConnect) != std::string::npos ||
         prompt.text.find(kGroupQuestionAtCheck) != std::string::npos))
      return PromptAnswer::No;
    return HeadlessPrompter::Answer(prompt);
  }
  std::string Shown() const {
    std::string sShown;
    for (const std::string& sBox : shown) sShown += sBox + "\n";
    return sShown;
  }
  std::vector<std::string> shown;

 private:
  instrument_sim::PtySimulator& simulator_;
};

// Answers the safe-state question with Yes; where the case says so, another program opens the group
// while the user reads it.
class SafeStateYesWhileGroupOpens final : public AdvPrompter {
 public:
  SafeStateYesWhileGroupOpens(instrument_sim::PtySimulator& simulator, std::uint8_t bytNode,
                              bool bOpenTheGroup)
      : simulator_(simulator), bytNode_(bytNode), bOpenTheGroup_(bOpenTheGroup) {}
  AdvAnswer Answer(const AdvPrompt& prompt) override {
    if (prompt.sWarning != kStateChangeBanner) return CloseBoxAnswer(prompt);
    if (bOpenTheGroup_) simulator_.SetValue(bytNode_, "InitReset", kOthersGroup);
    return {kResultYes, false};
  }

 private:
  instrument_sim::PtySimulator& simulator_;
  std::uint8_t bytNode_;
  bool bOpenTheGroup_;
};

class CutLeftOpenTest : public testing::OwedRecordFixture, public ::testing::WithParamInterface<CutCase> {
 protected:
  std::int64_t InitReset() { return std::get<std::int64_t>(simulator.GetValue(kNode, "InitReset")); }
  // What the record of the write on disk says the write may have left open.
  nlohmann::json LeftOpenOnDisk() const {
    const nlohmann::json document = nlohmann::json::parse(Contents(OwedFile()), nullptr, false);
    if (document.is_discarded() || !document.contains("interruptedWrites") ||
        document.at("interruptedWrites").size() != 1)
      return "no record of one write: " + Contents(OwedFile());
    return document.at("interruptedWrites").at(0).value("initResetLeftOpen", nlohmann::json());
  }
};

TEST_P(CutLeftOpenTest, OnlyACutThatLeftTheGroupOpenExplainsAnotherProgramsGroup) {
  const CutCase& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto answering = std::make_shared<GiveUpAndDecline>(simulator);
  const automation::ScopedBinding<automation::Prompter> binding(answering);
  testing::AddNitrogenLosingTheLineAt(*window, *advPrompter, simulator, c.lLostAt,
                                      [this] { return BoxTextsJoined(); });
  ASSERT_FALSE(frmMainProbe::bConnected(*window)) << "given up:\n" << answering->Shown();
  ASSERT_EQ(InitReset(), c.lLeftOpen) << answering->Shown();
  EXPECT_EQ(LeftOpenOnDisk(), nlohmann::json::array({c.lLeftOpen})) << Contents(OwedFile());

  // The new start's boxes are answered as the first run's.
  std::optional<automation::ScopedBinding<automation::Prompter>> newStartBinding;
  if (c.bNewStart) {
    window->close();
    window = Start();
    ASSERT_NE(window, nullptr);
    newStartBinding.emplace(answering);
  }
  const bool bBefore = c.when == OtherProgramOpens::kBeforeTheConnection;
  if (bBefore) simulator.SetValue(kNode, "InitReset", kOthersGroup);
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); });
  answering->shown.clear();
  {
    const ScopedAdvPrompter safeState(
        std::make_shared<SafeStateYesWhileGroupOpens>(simulator, kNode, !bBefore));
    Switch(*window).setChecked(true);
  }
  const std::vector<std::int64_t> alWritten = testing::FirstBytesWritten(simulator, kInitResetNr);
  if (c.sAsked != nullptr) {
    EXPECT_NE(answering->Shown().find(c.sAsked), std::string::npos) << answering->Shown();
    if (c.sAsked == kGroupQuestionAtConnect) {
      EXPECT_NE(answering->Shown().find(
                    "cut short, but did not leave it so: that work did not leave the group open."),
                std::string::npos)
          << answering->Shown();
    }
    EXPECT_TRUE(alWritten.empty()) << ::testing::PrintToString(alWritten) << "\n" << answering->Shown();
    EXPECT_EQ(InitReset(), kOthersGroup) << "left as the other program set it";
    EXPECT_FALSE(frmMainProbe::bConnected(*window)) << answering->Shown();
    EXPECT_EQ(LeftOpenOnDisk(), nlohmann::json::array({c.lLeftOpen})) << Contents(OwedFile());
  } else {
    EXPECT_EQ(answering->Shown().find(kGroupQuestionAtConnect), std::string::npos) << answering->Shown();
    ASSERT_FALSE(alWritten.empty()) << answering->Shown();
    EXPECT_EQ(alWritten.front(), 82) << answering->Shown();
    EXPECT_TRUE(frmMainProbe::bConnected(*window)) << answering->Shown();
  }
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryCutAndStart, CutLeftOpenTest, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
