// The family instrument measuring with fluidset 2 (AiR), whose range the user calculates at 25 °C in
// the fluidset editor ("&Calculate range"); the instrument calculates it in fluidset 2 itself. The
// cable is pulled at one of the calculation's stages, found in the transfers of the same calculation
// with nothing cut (before its instrument's conversion is switched on, at that switch, while the
// instrument converts, right after it, at the read-back and while the fluidset is given back), and
// the user cancels the box that says the instrument is gone. The box that follows starts with the
// calculation and what became of it, says in sentences, each once, what happened and what the
// instrument holds, and shows the driver's codes apart from them, alone under "Technical error
// message:", every block after a blank line; the editor's panel shows the same text in the same
// order, whole. The next connection gives the instrument back every word it held before. The
// give-back of what such a calculation lent, cut at the next connection, keeps the codes out of its
// sentences too.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "app/frm_fluidset_editor.h"
#include "app/frm_main.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/fluidset_list_rows.h"
#include "tests/app/instrument_words.h"
#include "tests/app/received_telegrams.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane::calculation_cut {
namespace {

using testing::kCustomerSlot;

// What became of the instrument's fluidset 2, one of which the box says.
enum class Became {
  kKeptItsOwn,      // lost before anything went into it
  kLentNotBackYet,  // lost once the calculation wrote into it
};

// The calculation's stages, each at a transfer of the calculation with nothing cut.
enum class Stage {
  kFirstTransfer,
  kKeptFirst,        // a write among the reads that keep the fluidset before anything goes into it
  kBeforeTheSwitch,  // the transfer before the switch of the instrument's own conversion
  kTheSwitch,        // the write that switches the instrument's own conversion on
  kAfterTheSwitch,   // the transfer right after it
  kReadBack,         // the read-back's first read of the fluid's name, once it converted
  kGiveBack,         // the give-back's first write, of the curve's unit name
};

// Where the cable is pulled: at the transfer of that stage, its request lost or, kLostAnswer,
// carried out with its answer lost.
struct CutCase {
  const char* sName;
  Became became;
  Stage stage;
  instrument_sim::FaultKind how = instrument_sim::FaultKind::kNoAnswer;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.sName; }

using instrument_sim::FaultKind;

const CutCase kCutCases[] = {
    {"AtItsFirstTransfer", Became::kKeptItsOwn, Stage::kFirstTransfer},
    {"WhileItsFluidsetIsReadToBeKept", Became::kKeptItsOwn, Stage::kKeptFirst},
    {"BeforeTheSwitchOfItsOwnConversion", Became::kLentNotBackYet, Stage::kBeforeTheSwitch},
    {"AtTheSwitchOfItsOwnConversion", Became::kLentNotBackYet, Stage::kTheSwitch},
    {"WhileTheInstrumentConverts", Became::kLentNotBackYet, Stage::kTheSwitch, FaultKind::kLostAnswer},
    {"RightAfterItConverted", Became::kLentNotBackYet, Stage::kAfterTheSwitch},
    {"AtTheReadBackAfterItConverted", Became::kLentNotBackYet, Stage::kReadBack},
    {"WhileItsFluidsetIsGivenBack", Became::kLentNotBackYet, Stage::kGiveBack},
};

constexpr std::int32_t kFormulaTypeNr = 249;
constexpr std::uint8_t kOwnConversionBit = 0x80;
constexpr std::int32_t kFluidNameNr = 25;
// The curve's unit name, written back by the give-back of the fluidset lent alone.
constexpr std::int32_t kLUTUnitNameNr = 242;
// Written among the reads that keep the fluidset before anything goes into it.
constexpr std::int32_t kWrittenByTheKeepNr = 112;

using Telegrams = std::vector<testing::Telegram>;

// The index of the first telegram from uFrom on that the test takes.
template <typename Test>
std::size_t FirstFrom(const Telegrams& telegrams, std::size_t uFrom, Test&& test) {
  for (std::size_t i = uFrom; i < telegrams.size(); ++i) {
    if (test(telegrams[i])) return i;
  }
  ADD_FAILURE() << "no such telegram from " << uFrom << " of " << telegrams.size();
  return telegrams.size();
}

bool Writes(const testing::Telegram& t, std::int32_t lNr) {
  return t.kind == instrument_sim::TelegramKind::kSend && t.lNr == lNr;
}

// The transfer of the stage among those of the calculation with nothing cut.
std::size_t TransferAt(const Telegrams& telegrams, Stage stage) {
  const auto uSwitch = [&] {
    return FirstFrom(telegrams, 0, [](const testing::Telegram& t) {
      return Writes(t, kFormulaTypeNr) && !t.abyValue.empty() && (t.abyValue[0] & kOwnConversionBit) != 0;
    });
  };
  switch (stage) {
    case Stage::kFirstTransfer:
      return 0;
    case Stage::kKeptFirst:
      return FirstFrom(telegrams, 0,
                       [](const testing::Telegram& t) { return Writes(t, kWrittenByTheKeepNr); });
    case Stage::kBeforeTheSwitch:
      return uSwitch() - 1;
    case Stage::kTheSwitch:
      return uSwitch();
    case Stage::kAfterTheSwitch:
      return uSwitch() + 1;
    case Stage::kReadBack:
      return FirstFrom(telegrams, uSwitch(), [](const testing::Telegram& t) {
        return t.kind == instrument_sim::TelegramKind::kRequest && t.lNr == kFluidNameNr;
      });
    case Stage::kGiveBack:
      return FirstFrom(telegrams, uSwitch(),
                       [](const testing::Telegram& t) { return Writes(t, kLUTUnitNameNr); });
  }
  return 0;
}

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

// The sentences of a block, each with its full stop.
std::vector<std::string> Sentences(const std::string& sBlock) {
  static const std::regex kSentence(R"([A-Z][^.]*(\.[0-9][^.]*)*\.)");
  std::vector<std::string> asSentences;
  for (auto it = std::sregex_iterator(sBlock.begin(), sBlock.end(), kSentence); it != std::sregex_iterator();
       ++it)
    asSentences.push_back(it->str());
  return asSentences;
}

std::size_t Count(const std::string& sText, const std::string& sPart) {
  std::size_t uCount = 0;
  for (std::size_t uAt = sText.find(sPart); uAt != std::string::npos; uAt = sText.find(sPart, uAt + 1))
    ++uCount;
  return uCount;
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

  // Temperature 25 typed and "Calculate range" clicked, beforeClick run just before the click; the
  // user cancels the box that says the instrument is gone, where bCut, and the editor. What the
  // editor's panel showed once the calculation was over.
  std::string Calculate(frmMain& window, const std::function<void()>& beforeClick, bool bCut = true) {
    std::string sPanel;
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          QLineEdit* temperature = probe.Box("txtTemperature");
          temperature->selectAll();
          QTest::keyClicks(temperature, "25");
          probe.Box("txtPdown")->setFocus();
          if (bCut) prompter->Queue(automation::PromptAnswer::Cancel);
          beforeClick();
          QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
          sPanel = probe.sDiagnosticShown();
          const QLabel& label = *probe.DiagnosticLabel();
          EXPECT_GE(label.height(), label.heightForWidth(label.width())) << "the panel shows its text whole";
        },
        [this] { return BoxTextsJoined(); });
    return sPanel;
  }

  // The calculation's telegrams with nothing cut, from the click on. The connection is made again
  // after it, so that the calculation to be cut starts as this one did.
  Telegrams UncutCalculation(frmMain& window) {
    Calculate(
        window,
        [this] { simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); }); },
        false);
    Telegrams telegrams = testing::ReceivedTelegrams(simulator);
    // A stage is found by its place among every request the instrument received.
    EXPECT_EQ(telegrams.size(), simulator.ReceivedFrames().size());
    SwitchOff(window);
    SwitchOn(window);
    EXPECT_TRUE(frmMainProbe::bConnected(window)) << BoxTextsJoined();
    return telegrams;
  }

  // The cable pulled at transfer uAt from now on, as `how` says.
  void PullTheCableAt(std::size_t uAt, FaultKind how) {
    simulator.InjectFault(
        {.kind = how, .iAfter = static_cast<int>(uAt), .lineAfter = instrument_sim::LineAfter::kSilent});
  }
};

class CalculationCutTest : public CalculationCutFixture, public ::testing::WithParamInterface<CutCase> {};
class GiveBackCutTest : public CalculationCutFixture {};

TEST_P(CalculationCutTest, TheBoxStartsWithTheCalculationAndKeepsTheDriversCodesApart) {
  const CutCase& c = GetParam();
  auto window = ConnectedOnFluidset2();
  ASSERT_NE(window, nullptr);
  const Telegrams uncut = UncutCalculation(*window);
  const std::size_t uAt = TransferAt(uncut, c.stage);
  ASSERT_LT(uAt, uncut.size());
  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);

  const std::size_t uBoxesBefore = BoxTexts().size();
  const std::string sPanel = Calculate(*window, [&] { PullTheCableAt(uAt, c.how); });
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  const std::vector<std::string> asShown = BoxTextsSince(uBoxesBefore);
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
  // Each sentence is said once.
  for (const std::string& sSentence : Sentences(blocks.front()))
    EXPECT_EQ(Count(sBox, sSentence), 1U) << "said more than once: " << sSentence;
  // What happened and what the instrument holds, in the sentences.
  const std::string& sTold = blocks.front();
  const bool bKeptItsOwn = sTold.find(kKeptItsOwn) != std::string::npos;
  const bool bLent = sTold.find(kLent) != std::string::npos;
  EXPECT_EQ(bKeptItsOwn, c.became == Became::kKeptItsOwn);
  EXPECT_EQ(bLent, c.became == Became::kLentNotBackYet);
  if (c.became == Became::kLentNotBackYet) {
    EXPECT_NE(sTold.find(kNotGivenBack), std::string::npos);
  }
  // The editor's panel tells the same, in the same order.
  EXPECT_EQ(sPanel, sBox);

  // The next connection gives fluidset 2 back as it was: every word of the instrument as before.
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
  SwitchOn(*window);
  EXPECT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  EXPECT_EQ(testing::ChangedWords(asBefore, testing::InstrumentWords(simulator, kNode)),
            std::vector<std::string>{})
      << BoxTextsJoined();
  SwitchOff(*window);
  window->close();
}

// What the cut calculation lent is given back at the next connection, and the cable is pulled again
// while it is: the box of that connection says it in sentences, the driver's codes apart from them.
TEST_F(GiveBackCutTest, TheBoxOfTheGiveBackKeepsTheDriversCodesApart) {
  auto window = ConnectedOnFluidset2();
  ASSERT_NE(window, nullptr);
  const Telegrams uncut = UncutCalculation(*window);
  const std::size_t uGiveBack = TransferAt(uncut, Stage::kGiveBack);
  ASSERT_LT(uGiveBack, uncut.size());
  Calculate(*window, [&] { PullTheCableAt(uGiveBack, FaultKind::kNoAnswer); });
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);

  const std::size_t uBoxesBefore = BoxTexts().size();
  // The give-back at connect cut at its first write of the curve's unit name.
  simulator.InjectFault({.kind = FaultKind::kNoAnswer,
                         .lParameter = kLUTUnitNameNr,
                         .telegramKind = instrument_sim::TelegramKind::kSend,
                         .lineAfter = instrument_sim::LineAfter::kSilent});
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
