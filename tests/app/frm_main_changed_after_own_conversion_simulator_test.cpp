// The program's own work on the family instrument's fluidset 2 (AiR, active) cut short by a pulled
// cable, the box that says so cancelled: a calculation at 25 °C, the editor's whole write, its write
// of the capacities or the controller speed alone, a removal, an activation, and the give-back at
// connect of a calculation cut short. Once the line is back another program writes one value of
// fluidset 2 and the user connects again. Where the work switches the instrument's own conversion
// on, the line is lost just before the switch or just after the instrument took it and converted.
// What the program wrote itself is compared with what it wrote, however the instrument converted:
// another program's change of it is asked about, and each answer leaves what it says (Yes: the work
// is put right over it, a lending given back to every word, No: the instrument keeps it and nothing
// stays owed, Cancel: it stays, and the next connection asks again). Only what the instrument's
// conversion works out itself (the sensor's range) cannot be told from another program's change once
// the instrument converted: the work is put right over it unasked. An activation writes no value of a
// fluidset: the change stays, unasked. Judged by the questions and by every word the simulator holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "automation/bindings.h"
#include "automation/prompter.h"
#include "tests/app/family_own_work_fixture.h"

namespace Mervane {
namespace {

using automation::PromptAnswer;
using instrument_sim::TelegramKind;
using testing::kCapUnitTypeTemperatureNr;
using testing::kCustomerSlot;
using testing::kFormulaTypeNr;
using testing::kSwitchOfItsOwnConversion;
using testing::Work;

// Where the work is cut short.
enum class Cut {
  // At the switch of the instrument's own conversion, which the instrument never gets.
  kBeforeTheSwitch,
  // Just after the instrument took that switch and converted: its answer is lost.
  kAfterTheSwitch,
  // At the work's own write of that parameter (a work that switches nothing).
  kAtItsWrite,
};

// One value of fluidset 2 another program writes, by parameter number.
struct OtherWrite {
  const char* sName;
  std::int32_t lNr;
  instrument_sim::ParameterValue value;
};

const OtherWrite kCapacity{"Capacity", testing::kCapacityNr, 0.9};
const OtherWrite kGain{"Gain", 167, 7.5};
const OtherWrite kCalDate{"CalDate", 172, std::string("19990101")};
const OtherWrite kFormulaType{"FormulaType", kFormulaTypeNr, std::int64_t{0x8003}};
const OtherWrite kTemperature{"Temperature", 181, 30.0};
const OtherWrite kSensorMaximum{"SensorMaximum", 356, 2.5};

// What the next connection does about the other program's value.
enum class Told {
  kAsked,
  // The instrument's own conversion works the value out from what was written: the program cannot
  // tell another program's value from that, and puts its work right over it unasked.
  kPutRightUnasked,
  // The work writes no value of the fluidset: the value stays, and nothing is asked.
  kKeptUnasked,
};

struct ChangeCase {
  const char* sName;
  Work work;
  Cut cut;
  OtherWrite other;
  PromptAnswer answer;
  Told told = Told::kAsked;
  // The parameter the work writes where it is cut at its own write.
  std::int32_t lCutAt = kFormulaTypeNr;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.sName; }

const ChangeCase kChangeCases[] = {
    {"CalculationBeforeTheSwitch_Capacity", Work::kCalculation, Cut::kBeforeTheSwitch, kCapacity,
     PromptAnswer::Cancel},
    {"CalculationBeforeTheSwitch_Gain", Work::kCalculation, Cut::kBeforeTheSwitch, kGain,
     PromptAnswer::Cancel},
    {"CalculationBeforeTheSwitch_SensorMaximum", Work::kCalculation, Cut::kBeforeTheSwitch, kSensorMaximum,
     PromptAnswer::Cancel},
    {"CalculationAfterTheSwitch_Capacity_Yes", Work::kCalculation, Cut::kAfterTheSwitch, kCapacity,
     PromptAnswer::Yes},
    {"CalculationAfterTheSwitch_Capacity_No", Work::kCalculation, Cut::kAfterTheSwitch, kCapacity,
     PromptAnswer::No},
    {"CalculationAfterTheSwitch_Capacity_Cancel", Work::kCalculation, Cut::kAfterTheSwitch, kCapacity,
     PromptAnswer::Cancel},
    {"CalculationAfterTheSwitch_Gain", Work::kCalculation, Cut::kAfterTheSwitch, kGain, PromptAnswer::Cancel},
    {"CalculationAfterTheSwitch_CalDate", Work::kCalculation, Cut::kAfterTheSwitch, kCalDate,
     PromptAnswer::Cancel},
    {"CalculationAfterTheSwitch_FormulaType", Work::kCalculation, Cut::kAfterTheSwitch, kFormulaType,
     PromptAnswer::Cancel},
    {"CalculationAfterTheSwitch_Temperature", Work::kCalculation, Cut::kAfterTheSwitch, kTemperature,
     PromptAnswer::Cancel},
    {"CalculationAfterTheSwitch_SensorMaximum", Work::kCalculation, Cut::kAfterTheSwitch, kSensorMaximum,
     PromptAnswer::Cancel, Told::kPutRightUnasked},
    {"WholeWriteBeforeTheSwitch_Gain", Work::kWholeWrite, Cut::kBeforeTheSwitch, kGain, PromptAnswer::Cancel},
    {"WholeWriteAfterTheSwitch_Capacity", Work::kWholeWrite, Cut::kAfterTheSwitch, kCapacity,
     PromptAnswer::Cancel},
    {"WholeWriteAfterTheSwitch_Gain_Yes", Work::kWholeWrite, Cut::kAfterTheSwitch, kGain, PromptAnswer::Yes},
    {"WholeWriteAfterTheSwitch_CalDate", Work::kWholeWrite, Cut::kAfterTheSwitch, kCalDate,
     PromptAnswer::Cancel},
    {"WholeWriteAfterTheSwitch_SensorMaximum", Work::kWholeWrite, Cut::kAfterTheSwitch, kSensorMaximum,
     PromptAnswer::Cancel, Told::kPutRightUnasked},
    {"CapacitiesWrite_Gain", Work::kCapacitiesWrite, Cut::kAtItsWrite, kGain, PromptAnswer::Cancel,
     Told::kAsked, testing::kCapacityNr},
    {"SpeedWrite_Capacity", Work::kSpeedWrite, Cut::kAtItsWrite, kCapacity, PromptAnswer::Cancel,
     Told::kAsked, testing::kKspeedNr},
    {"Removal_Capacity", Work::kRemoval, Cut::kAtItsWrite, kCapacity, PromptAnswer::Cancel, Told::kAsked,
     testing::kFluidSetPropertiesNr},
    {"Activation_Capacity", Work::kActivation, Cut::kAtItsWrite, kCapacity, PromptAnswer::Cancel,
     Told::kKeptUnasked, testing::kFluidNrNr},
    // The give-back at connect of a calculation cut short after the switch, itself cut short.
    {"GiveBack_Gain", Work::kGiveBack, Cut::kAtItsWrite, kGain, PromptAnswer::Cancel, Told::kAsked,
     kCapUnitTypeTemperatureNr},
};

// Answers the question "Fluidset changed" as the case says and counts it; every other box goes to
// the boxes the test keeps, answered as before.
class ChangedFluidsetAnswer final : public automation::Prompter {
 public:
  ChangedFluidsetAnswer(std::shared_ptr<automation::Prompter> others, PromptAnswer answer)
      : others_(std::move(others)), answer_(answer) {}
  PromptAnswer Answer(const automation::Prompt& prompt) override {
    if (prompt.title != "Fluidset changed") return others_->Answer(prompt);
    ++uAsked;
    return answer_;
  }
  std::size_t uAsked = 0;

 private:
  std::shared_ptr<automation::Prompter> others_;
  PromptAnswer answer_;
};

class ChangedAfterOwnConversionTest : public testing::FamilyOwnWorkTest,
                                      public ::testing::WithParamInterface<ChangeCase> {
 protected:
  // The switch turned on, the question "Fluidset changed" answered with `answer`: how often it was
  // asked, and the boxes shown.
  std::size_t ConnectAnswering(frmMain& window, PromptAnswer answer, std::string& sTold) {
    const auto answering = std::make_shared<ChangedFluidsetAnswer>(prompter, answer);
    const automation::ScopedBinding<automation::Prompter> binding(answering);
    sTold = Connect(window);
    return answering->uAsked;
  }

  // The work of the case cut short by the cable pulled at its point; the user cancels the box that
  // says the instrument is gone, the cable goes back in and the switch is turned off. A give-back is
  // owed by a calculation cut short after the switch first.
  void CutShort(frmMain& window) {
    const ChangeCase& c = GetParam();
    if (c.work == Work::kGiveBack) CutShort(window, Work::kCalculation, Cut::kAfterTheSwitch, kFormulaTypeNr);
    CutShort(window, c.work, c.cut, c.lCutAt);
  }
  void CutShort(frmMain& window, Work work, Cut cut, std::int32_t lCutAt) {
    prompter->Queue(PromptAnswer::Cancel);
    Act(window, work, [&] {
      simulator.InjectFault({.kind = cut == Cut::kAfterTheSwitch ? instrument_sim::FaultKind::kLostAnswer
                                                                 : instrument_sim::FaultKind::kNoAnswer,
                             .lParameter = lCutAt,
                             .telegramKind = TelegramKind::kSend,
                             .abyWrittenValue = cut == Cut::kAtItsWrite
                                                    ? std::nullopt
                                                    : std::optional(kSwitchOfItsOwnConversion),
                             .lineAfter = instrument_sim::LineAfter::kSilent});
    });
    simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
    if (frmMainProbe::bConnected(window)) SwitchOff(window);
  }

  // The work put right over the other program's value: a lending given back to every word, a
  // write finished, which leaves another value there.
  void ExpectPutRight(const std::vector<std::string>& asBefore, const std::vector<std::string>& asChanged,
                      const std::string& sTold) {
    const ChangeCase& c = GetParam();
    const std::vector<std::string> asAfter = Words();
    if (c.work == Work::kCalculation) {
      EXPECT_TRUE(asAfter == asBefore)
          << ::testing::PrintToString(testing::ChangedWords(asBefore, asAfter)) << "\n"
          << sTold;
      return;
    }
    EXPECT_NE(ValueIn(asAfter), ValueIn(asChanged)) << sTold;
  }

  // The word of fluidset 2 the other program writes, as those words hold it.
  std::string ValueIn(const std::vector<std::string>& asWords) const {
    const std::string sWord =
        std::to_string(kCustomerSlot + 1) + "/" + std::to_string(GetParam().other.lNr) + "[-1]:";
    const auto word = std::find_if(asWords.begin(), asWords.end(),
                                   [&](const std::string& s) { return s.starts_with(sWord); });
    return word != asWords.end() ? *word : std::string();
  }

  void OtherProgramWrites() {
    const OtherWrite& other = GetParam().other;
    simulator.WithSimulator([&](instrument_sim::Simulator& s) {
      s.Node(kNode).SetValue(other.lNr, other.value, {kCustomerSlot, -1});
    });
  }
};

TEST_P(ChangedAfterOwnConversionTest, AnotherProgramsChangeIsAskedAboutUnlessTheConversionWorksItOut) {
  const ChangeCase& c = GetParam();
  auto window = ConnectedOnFluidset2();
  ASSERT_NE(window, nullptr);
  const std::vector<std::string> asBefore = Words();
  ASSERT_NO_FATAL_FAILURE(CutShort(*window));
  ASSERT_FALSE(frmMainProbe::bConnected(*window));
  OtherProgramWrites();
  const std::vector<std::string> asChanged = Words();
  ASSERT_NE(asChanged, asBefore);

  std::string sTold;
  const std::size_t uAsked = ConnectAnswering(*window, c.answer, sTold);
  if (c.told != Told::kAsked) {
    EXPECT_EQ(uAsked, 0U) << sTold;
    if (c.told == Told::kPutRightUnasked) {
      ExpectPutRight(asBefore, asChanged, sTold);
    } else {
      EXPECT_EQ(ValueIn(Words()), ValueIn(asChanged)) << sTold;
    }
    Disconnected(std::move(window));
    return;
  }
  ASSERT_EQ(uAsked, 1U) << sTold;
  if (c.answer == PromptAnswer::Yes) {
    ExpectPutRight(asBefore, asChanged, sTold);
  } else {
    EXPECT_TRUE(Words() == asChanged)
        << ::testing::PrintToString(testing::ChangedWords(asChanged, Words())) << "\n"
        << sTold;
  }

  // What the answer left owed: Cancel leaves the question for the next connection, Yes and No
  // leave nothing.
  SwitchOff(*window);
  const std::vector<std::string> asAnswered = Words();
  std::string sAgain;
  EXPECT_EQ(ConnectAnswering(*window, PromptAnswer::Cancel, sAgain),
            c.answer == PromptAnswer::Cancel ? 1U : 0U)
      << sAgain;
  EXPECT_TRUE(Words() == asAnswered) << ::testing::PrintToString(testing::ChangedWords(asAnswered, Words()))
                                     << "\n"
                                     << sAgain;
  Disconnected(std::move(window));
}

INSTANTIATE_TEST_SUITE_P(EveryWorkCutAndValue, ChangedAfterOwnConversionTest,
                         ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
