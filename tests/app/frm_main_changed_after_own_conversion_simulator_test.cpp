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
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "automation/prompter.h"
#include "tests/app/family_own_work_fixture.h"

namespace Mervane {
namespace {

using automation::PromptAnswer;
using testing::Cut;
using testing::kCapUnitTypeTemperatureNr;
using testing::kCustomerSlot;
using testing::kFormulaTypeNr;
using testing::Work;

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
  // Where the question is judged line by line: the line of the other program's value, marked as
  // changed since by other means, and the mark of every other line, which the work left.
  const char* sChangedLine = nullptr;
  const char* sLeftMark = nullptr;
  // Lines the list holds besides, each with its mark.
  std::vector<const char*> asAlsoListed = {};
};

constexpr const char* kCapacityChangedLine =
    "parameter 21 (Capacity): 0.9 ln/min where the program kept 1.5 ln/min (changed since by other means)";
constexpr const char* kLeftByTheCalculation = " (left by the calculation)";
// What the calculation at 25 °C left beside the capacity, each with its unit.
const std::vector<const char*> kLeftByTheCalculationAt25{
    "parameter 181 (FluidTemperature): 25 °C where the program kept 20 °C (left by the calculation)",
    "parameter 343 (RangeMethod): 32768 where the program kept 0 (left by the calculation)"};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.sName; }

const ChangeCase kChangeCases[] = {
    {"CalculationBeforeTheSwitch_Capacity", Work::kCalculation, Cut::kBeforeTheSwitch, kCapacity,
     PromptAnswer::Cancel},
    {"CalculationBeforeTheSwitch_Gain", Work::kCalculation, Cut::kBeforeTheSwitch, kGain,
     PromptAnswer::Cancel},
    {"CalculationBeforeTheSwitch_SensorMaximum", Work::kCalculation, Cut::kBeforeTheSwitch, kSensorMaximum,
     PromptAnswer::Cancel},
    {"CalculationAfterTheSwitch_Capacity_Yes", Work::kCalculation, Cut::kAfterTheSwitch, kCapacity,
     PromptAnswer::Yes, Told::kAsked, kFormulaTypeNr, kCapacityChangedLine, kLeftByTheCalculation,
     kLeftByTheCalculationAt25},
    {"CalculationAfterTheSwitch_Capacity_No", Work::kCalculation, Cut::kAfterTheSwitch, kCapacity,
     PromptAnswer::No, Told::kAsked, kFormulaTypeNr, kCapacityChangedLine, kLeftByTheCalculation,
     kLeftByTheCalculationAt25},
    {"CalculationAfterTheSwitch_Capacity_Cancel", Work::kCalculation, Cut::kAfterTheSwitch, kCapacity,
     PromptAnswer::Cancel, Told::kAsked, kFormulaTypeNr, kCapacityChangedLine, kLeftByTheCalculation,
     kLeftByTheCalculationAt25},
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
     PromptAnswer::Cancel, Told::kAsked, kFormulaTypeNr, kCapacityChangedLine,
     " (as before writing it or as writing it left it)"},
    {"WholeWriteAfterTheSwitch_Gain_Yes", Work::kWholeWrite, Cut::kAfterTheSwitch, kGain, PromptAnswer::Yes,
     Told::kAsked, kFormulaTypeNr,
     "parameter 167 (PIDKp): 7.5 where the program kept 10 (changed since by other means)",
     " (as before writing it or as writing it left it)"},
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

class ChangedAfterOwnConversionTest : public testing::FamilyOwnWorkTest,
                                      public ::testing::WithParamInterface<ChangeCase> {
 protected:
  // The question "Fluidset changed" the last connection asked.
  std::string sQuestion_;

  // The work of the case cut short; a give-back is owed by a calculation cut short after the switch
  // first.
  void CutShort(frmMain& window) {
    const ChangeCase& c = GetParam();
    if (c.work == Work::kGiveBack)
      FamilyOwnWorkTest::CutShort(window, Work::kCalculation, Cut::kAfterTheSwitch);
    FamilyOwnWorkTest::CutShort(window, c.work, c.cut, c.lCutAt);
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

  // Each line of the question's list says whose its value is: the other program's value alone is
  // changed since by other means, every other the work left.
  void ExpectEachLineMarked(const ChangeCase& c) const {
    std::vector<std::string> asLines;
    for (std::size_t uLine = sQuestion_.find("\r\n- "); uLine != std::string::npos;
         uLine = sQuestion_.find("\r\n- ", uLine + 1))
      asLines.push_back(sQuestion_.substr(uLine + 4, sQuestion_.find("\r\n", uLine + 4) - uLine - 4));
    EXPECT_EQ(std::count(asLines.begin(), asLines.end(), std::string(c.sChangedLine)), 1) << sQuestion_;
    for (const std::string& sLine : asLines)
      EXPECT_TRUE(sLine == c.sChangedLine || sLine.ends_with(c.sLeftMark)) << sLine << "\nin:\n"
                                                                           << sQuestion_;
    for (const char* sListed : c.asAlsoListed)
      EXPECT_NE(std::find(asLines.begin(), asLines.end(), sListed), asLines.end()) << sListed << "\nin:\n"
                                                                                   << sQuestion_;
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
  const std::size_t uAsked = ConnectAnswering(*window, c.answer, sTold, &sQuestion_);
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
  if (c.sChangedLine != nullptr) ExpectEachLineMarked(c);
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
