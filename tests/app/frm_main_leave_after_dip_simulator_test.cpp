// The instrument held in its safe state, the poll off, its power dips (a boot of 3 s, as the
// simulator's "power-up 3" gives it) and the user turns the switch off: long after the boot, at once,
// or while he reads the return question. Its controller powers up in control mode 0, the mode it had
// before the program held it: it is told as back in that mode, with nothing to do, never as not
// returned, and no box both keeps nothing and sends the user back to the program. With a record of
// the mode to give back, and without one (its folder cannot be written, and the user went on without
// it). Judged by the simulator's words, the records file and every box shown.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/core/adv_prompter.h"
#include "app/core/safe_state_texts.h"
#include "automation/bindings.h"
#include "tests/app/owed_record_fixture.h"

namespace Mervane {
namespace {
// Its own names: the simulator tests are compiled together.
namespace leave_after_dip {

using namespace std::chrono_literals;

enum class DipWhen {
  // The boot is over when the switch is turned off.
  kBootOver,
  // The switch is turned off at once, the instrument still booting.
  kAtOnce,
  // While the return question is open.
  kWhileAsked,
};

struct DipCase {
  const char* sName;
  DipWhen when;
  bool bRecord;
  std::int32_t nAnswer;
};
void PrintTo(const DipCase& c, std::ostream* os) { *os << c.sName; }

const DipCase kCases[] = {
    {"BootOverRecordYes", DipWhen::kBootOver, true, kResultYes},
    {"BootOverRecordNo", DipWhen::kBootOver, true, kResultNo},
    {"BootOverNoRecordYes", DipWhen::kBootOver, false, kResultYes},
    {"BootOverNoRecordNo", DipWhen::kBootOver, false, kResultNo},
    {"AtOnceRecordYes", DipWhen::kAtOnce, true, kResultYes},
    {"AtOnceRecordNo", DipWhen::kAtOnce, true, kResultNo},
    {"AtOnceNoRecordYes", DipWhen::kAtOnce, false, kResultYes},
    {"AtOnceNoRecordNo", DipWhen::kAtOnce, false, kResultNo},
    {"WhileAskedRecordYes", DipWhen::kWhileAsked, true, kResultYes},
    {"WhileAskedRecordNo", DipWhen::kWhileAsked, true, kResultNo},
    {"WhileAskedNoRecordYes", DipWhen::kWhileAsked, false, kResultYes},
    {"WhileAskedNoRecordNo", DipWhen::kWhileAsked, false, kResultNo},
};

constexpr auto kBootTime = 3s;

// The return question answered as given, after `whileShown` ran; every other box as its close box.
class ReturnAnswer final : public AdvPrompter {
 public:
  ReturnAnswer(std::int32_t nAnswer, std::function<void()> whileShown)
      : nAnswer_(nAnswer), whileShown_(std::move(whileShown)) {}
  AdvAnswer Answer(const AdvPrompt& prompt) override {
    if (prompt.sWarning != kStateChangeBanner) return CloseBoxAnswer(prompt);
    asAsked.push_back(prompt.sText);
    whileShown_();
    return {nAnswer_, false};
  }
  std::vector<std::string> asAsked;

 private:
  std::int32_t nAnswer_;
  std::function<void()> whileShown_;
};

class LeaveAfterDipTest : public testing::OwedRecordFixture, public ::testing::WithParamInterface<DipCase> {
 protected:
  std::int64_t Held(const char* sName) { return std::get<std::int64_t>(simulator.GetValue(kNode, sName)); }
  void PowerUp() {
    simulator.WithSimulator([](instrument_sim::Simulator& s) { s.Node(kNode).PowerUpAgain(kBootTime); });
  }
  bool bBooted() { return Held("InitReset") != 73; }
};

TEST_P(LeaveAfterDipTest, AControllerBackInItsOriginalModeIsToldAsBack) {
  const DipCase& c = GetParam();
  simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeDigital});
  auto window = Start();
  ASSERT_NE(window, nullptr);
  if (!c.bRecord) {
    std::filesystem::create_directories(std::filesystem::path(OwedFolder()).parent_path());
    std::ofstream(OwedFolder()) << "not a folder";
    prompter->Queue(automation::PromptAnswer::Yes);
  }
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  ASSERT_EQ(Held("ControlMode"), kControlModeDisabled);
  if (c.bRecord) {
    ASSERT_NE(Contents(OwedFile()).find("\"controlMode\": 0"), std::string::npos);
  }

  if (c.when != DipWhen::kWhileAsked) PowerUp();
  if (c.when == DipWhen::kBootOver) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return bBooted(); }, 10000));
  }
  const std::size_t uBoxesBefore = prompter->Shown().size();
  const auto answer = std::make_shared<ReturnAnswer>(c.nAnswer, [&] {
    if (c.when == DipWhen::kWhileAsked) PowerUp();
  });
  {
    const ScopedAdvPrompter asking(answer);
    Switch(*window).setChecked(false);
  }
  const std::vector<std::string> asShown = BoxTextsSince(uBoxesBefore);
  std::string sShown;
  for (const std::string& sBox : asShown) sShown += sBox + "\n";

  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  EXPECT_EQ(Held("ControlMode"), kControlModeDigital) << sShown;
  if (c.bRecord) {
    EXPECT_EQ(Contents(OwedFile()).find("controlMode"), std::string::npos) << "nothing is owed";
  }
  const std::string sController =
      std::string("The controller of the instrument with serial number ") + kSerialNr;
  int iToldBack = 0;
  for (const std::string& sBox : asShown) {
    const auto has = [&](const char* sPart) { return sBox.find(sPart) != std::string::npos; };
    EXPECT_FALSE(has("not returned") || has("did not return") || has("yourself") || has("another software"))
        << sBox;
    EXPECT_FALSE(has("keeps nothing") && has(" again")) << sBox;
    if (has(sController.c_str())) {
      EXPECT_TRUE(has(" is back in its original controlling mode (digital operated)")) << sBox;
      ++iToldBack;
    }
  }
  // The program wrote the mode after the boot and read it back: nothing to tell.
  const bool bWrittenBack = c.when == DipWhen::kWhileAsked && c.nAnswer == kResultYes;
  EXPECT_EQ(iToldBack, bWrittenBack ? 0 : 1) << sShown;
  if (!c.bRecord) std::filesystem::remove(OwedFolder());
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryDip, LeaveAfterDipTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace leave_after_dip
}  // namespace
}  // namespace Mervane
