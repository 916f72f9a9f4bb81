// The family instrument measuring with fluidset 2 (AiR), whose range the user calculates at 25 °C in
// the fluidset editor ("&Calculate range"); the instrument calculates it in fluidset 2 itself. The
// cable is pulled during that calculation, as a user pulls it some seconds after the click or at one
// of its stages, and the user cancels the box that says the instrument is gone. The box that follows
// starts with the calculation and what became of it, says in sentences what happened and what the
// instrument holds, and shows the driver's codes apart from them, alone under "Technical error
// message:", every block after a blank line. The give-back of what such a calculation lent, cut at the
// next connection, keeps the codes out of its sentences too.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/frm_fluidset_editor.h"
#include "app/frm_main.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/fluidset_list_rows.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane::calculation_cut {
namespace {

using instrument_sim::TelegramKind;
using testing::kCustomerSlot;

constexpr std::int32_t kFormulaTypeNr = 249;
constexpr std::int32_t kErrorWordNr = 62;
// The curve's unit name, written back by the give-back of the fluidset lent alone.
constexpr std::int32_t kLUTUnitNameNr = 242;
// Written among the reads that keep the fluidset before anything goes into it.
constexpr std::int32_t kWrittenByTheKeepNr = 112;

// What became of the instrument's fluidset 2, one of which the box says.
enum class Became {
  kKeptItsOwn,      // lost before anything went into it
  kLentNotBackYet,  // lost once the calculation wrote into it
  kEither,          // a moment that may fall on either side
};

// Where the cable is pulled: `after` the click, or at the first telegram of that kind to that
// parameter (writing that raw value, where given) from the click on.
struct CutCase {
  const char* sName;
  Became became;
  std::optional<std::chrono::milliseconds> after = std::nullopt;
  std::optional<TelegramKind> kind = std::nullopt;
  std::optional<std::int32_t> lNr = std::nullopt;
  std::optional<instrument_sim::Bytes> abyWritten = std::nullopt;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.sName; }

using std::chrono::seconds;

const CutCase kCutCases[] = {
    {.sName = "OneSecondAfterTheClick", .became = Became::kEither, .after = seconds(1)},
    {.sName = "TwoSecondsAfterTheClick", .became = Became::kEither, .after = seconds(2)},
    {.sName = "ThreeSecondsAfterTheClick", .became = Became::kEither, .after = seconds(3)},
    {.sName = "FiveSecondsAfterTheClick", .became = Became::kEither, .after = seconds(5)},
    {.sName = "AtItsFirstTransfer", .became = Became::kKeptItsOwn},
    {.sName = "WhileItsFluidsetIsReadToBeKept",
     .became = Became::kKeptItsOwn,
     .kind = TelegramKind::kSend,
     .lNr = kWrittenByTheKeepNr},
    {.sName = "AtTheSwitchOfItsOwnConversion",
     .became = Became::kLentNotBackYet,
     .kind = TelegramKind::kSend,
     .lNr = kFormulaTypeNr,
     .abyWritten = instrument_sim::Bytes{0x80, 0x13}},
    {.sName = "AtTheReadBackAfterItConverted",
     .became = Became::kLentNotBackYet,
     .kind = TelegramKind::kRequest,
     .lNr = kErrorWordNr},
    {.sName = "WhileItsFluidsetIsGivenBack",
     .became = Became::kLentNotBackYet,
     .kind = TelegramKind::kSend,
     .lNr = kLUTUnitNameNr},
};

constexpr const char* kHead = "Calculating fluidset 2 in the instrument was interrupted.";
constexpr const char* kKeptItsOwn =
    "The instrument did not calculate: fluidset 2 of the instrument, which it calculates in, could not be "
    "read first to be given back afterwards, and holds its own values.";
constexpr const char* kLent =
    "Fluidset 2 of the instrument was lent to the calculation and may hold the values the calculation wrote "
    "into it instead of its own";
constexpr const char* kNotGivenBack =
    "Fluidset 2 of the instrument could not be restored: the line to the instrument with serial number "
    "SIM00003 was lost";
constexpr const char* kTechnicalHead = "Technical error message:\r\n";

std::vector<std::string> Split(const std::string& sText, const std::string& sBetween) {
  std::vector<std::string> parts;
  std::size_t uStart = 0;
  for (std::size_t uAt = sText.find(sBetween); uAt != std::string::npos; uAt = sText.find(sBetween, uStart)) {
    parts.push_back(sText.substr(uStart, uAt - uStart));
    uStart = uAt + sBetween.size();
  }
  parts.push_back(sText.substr(uStart));
  return parts;
}

// A line of the driver's: the status of a message that failed, or where it went.
bool IsDriverLine(const std::string& sLine) {
  static const std::regex kDriverLine(R"(Err: \d+  MsgStatus: \d+|\(Node: \d+ Proc: \d+ Parm: \d+\))");
  return std::regex_match(sLine, kDriverLine);
}

class CalculationCutFixture : public testing::DefaultSimulatorTest {
 protected:
  CalculationCutFixture() : DefaultSimulatorTest(instrument_sim::Role::kFamilyController) {}

  // The program started and connected, measuring with fluidset 2.
  std::unique_ptr<frmMain> ConnectedOnFluidset2() {
    auto window = Start();
    if (!window) return window;
    SwitchOn(*window);
    EXPECT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    if (std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")) != kCustomerSlot) {
      testing::SelectFluidsetRow(*window, kCustomerSlot);
      window->findChild<QPushButton*>("cmdActivate")->click();
    }
    EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")), kCustomerSlot)
        << BoxTextsJoined();
    return window;
  }

  // The cable pulled as the case says once the click comes.
  void PullTheCable(const CutCase& c) {
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                           .lParameter = c.lNr,
                           .telegramKind = c.kind,
                           .abyWrittenValue = c.abyWritten,
                           .lineAfter = instrument_sim::LineAfter::kSilent});
  }

  // Temperature 25 typed, "Calculate range" clicked and the cable pulled during the calculation; the
  // user cancels the box that says the instrument is gone, and the editor. The boxes shown since.
  std::vector<std::string> CalculateWhileTheCableIsPulled(frmMain& window, const CutCase& c) {
    const std::size_t uBoxesBefore = BoxTexts().size();
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          QLineEdit* temperature = probe.Box("txtTemperature");
          temperature->selectAll();
          QTest::keyClicks(temperature, "25");
          probe.Box("txtPdown")->setFocus();
          prompter->Queue(automation::PromptAnswer::Cancel);
          std::thread pulling;
          if (c.after) {
            pulling = std::thread([&] {
              std::this_thread::sleep_for(*c.after);
              PullTheCable(c);
            });
          } else {
            PullTheCable(c);
          }
          QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
          if (pulling.joinable()) pulling.join();
          EXPECT_FALSE(probe.bCalcValid());
        },
        [this] { return BoxTextsJoined(); });
    simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
    return BoxTextsSince(uBoxesBefore);
  }
};

class CalculationCutTest : public CalculationCutFixture, public ::testing::WithParamInterface<CutCase> {};
class GiveBackCutTest : public CalculationCutFixture {};

const CutCase& kWhileGivenBack = kCutCases[std::size(kCutCases) - 1];

TEST_P(CalculationCutTest, TheBoxStartsWithTheCalculationAndKeepsTheDriversCodesApart) {
  const CutCase& c = GetParam();
  auto window = ConnectedOnFluidset2();
  ASSERT_NE(window, nullptr);

  const std::vector<std::string> asShown = CalculateWhileTheCableIsPulled(*window, c);
  ASSERT_EQ(asShown.size(), 2U) << BoxTextsJoined();
  EXPECT_TRUE(asShown.front().starts_with("Instrument disconnected.")) << asShown.front();
  const std::string& sBox = asShown.back();
  SCOPED_TRACE(sBox);

  // The first line: the user's action and what became of it.
  EXPECT_TRUE(sBox.starts_with(std::string(kHead) + "\r\n"));
  EXPECT_EQ(sBox.find("cannot be activated"), std::string::npos) << "the user activated nothing";
  // The sentences, the meaning of the codes, the codes (where a transfer answered with them): each a
  // block of its own, the codes last and alone in theirs.
  const std::vector<std::string> blocks = Split(sBox, "\r\n\r\n");
  const bool bTechnical = blocks.back().starts_with(kTechnicalHead);
  if (bTechnical) {
    for (const std::string& sLine : Split(blocks.back().substr(std::string(kTechnicalHead).size()), "\r\n"))
      EXPECT_TRUE(IsDriverLine(sLine)) << "in the technical block: " << sLine;
  }
  for (std::size_t i = 0; i + (bTechnical ? 1 : 0) < blocks.size(); ++i) {
    for (const char* sCode : {"Err:", "MsgStatus", "(Node:", "Technical error message"})
      EXPECT_EQ(blocks[i].find(sCode), std::string::npos) << "a code among the sentences: " << blocks[i];
  }
  // What happened and what the instrument holds, in the sentences.
  const std::string& sTold = blocks.front();
  const bool bKeptItsOwn = sTold.find(kKeptItsOwn) != std::string::npos;
  const bool bLent = sTold.find(kLent) != std::string::npos;
  EXPECT_NE(bKeptItsOwn, bLent) << "one of the two";
  if (c.became == Became::kKeptItsOwn) {
    EXPECT_TRUE(bKeptItsOwn);
  }
  if (c.became == Became::kLentNotBackYet) {
    EXPECT_TRUE(bLent);
    EXPECT_NE(sTold.find(kNotGivenBack), std::string::npos);
  }
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
  window->close();
}

// What the cut calculation lent is given back at the next connection, and the cable is pulled again
// while it is: the box of that connection says it in sentences, the driver's codes apart from them.
TEST_F(GiveBackCutTest, TheBoxOfTheGiveBackKeepsTheDriversCodesApart) {
  auto window = ConnectedOnFluidset2();
  ASSERT_NE(window, nullptr);
  CalculateWhileTheCableIsPulled(*window, kWhileGivenBack);
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);

  const std::size_t uBoxesBefore = BoxTexts().size();
  PullTheCable(kWhileGivenBack);
  prompter->Queue(automation::PromptAnswer::Cancel);
  SwitchOn(*window);
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  const std::vector<std::string> asShown = BoxTextsSince(uBoxesBefore);
  const auto givenBack = std::ranges::find_if(asShown, [](const std::string& sBox) {
    return sBox.find("had not been given back.") != std::string::npos;
  });
  ASSERT_NE(givenBack, asShown.end()) << BoxTextsJoined();
  EXPECT_NE(
      givenBack->find("The program could not give it back: the line to the instrument with serial number "
                      "SIM00003 was lost"),
      std::string::npos)
      << *givenBack;
  for (const char* sCode : {"Err:", "MsgStatus", "(Node:"})
    EXPECT_EQ(givenBack->find(sCode), std::string::npos) << "a code among the sentences: " << *givenBack;
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryMomentOfTheCalculation, CalculationCutTest, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane::calculation_cut
