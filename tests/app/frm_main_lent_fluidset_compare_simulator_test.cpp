// The family instrument's fluidset 2 (AiR, active) lent to the fluidset editor's calculation at
// 25 °C, the cable pulled at the switch of the instrument's own conversion (which the instrument then
// never gets) or just after the instrument took it and converted, the box that says so cancelled.
// Once the line is back another program writes one value of fluidset 2, or nothing, and the user
// connects again. A value the program wrote is compared with what it wrote, exactly (the formula type
// with the switch); what the write leaves to the instrument (the sensor's and the valve's ranges, the
// capacity limits) is the conversion's once it may have run. So the question "Fluidset changed" names
// the value the other program changed, alone and once, and Cancel leaves every word as that program
// left it; a value the conversion works out, or nothing changed, is asked about not at all and every
// word comes back as before the calculation. The give-back at that connection cut short between its
// write of the formula type and its write of the ranges leaves nothing to ask about either.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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
using testing::kCustomerSlot;
using testing::kFormulaTypeNr;
using testing::Work;

// One word of fluidset 2 another program writes: parameter, row (-1: none) and value.
struct LentValue {
  const char* sName;
  std::int32_t lNr;
  int iRow;
  instrument_sim::ParameterValue value;
  // How the question names it; nothing where the instrument's conversion works it out (after the
  // switch), so that the program cannot tell the other program's value from that and puts its own
  // work right over it unasked.
  const char* sNamed;
};

const LentValue kLentNothing{"Nothing", 0, -1, std::int64_t{0}, nullptr};
const LentValue kLentCapacity{"Capacity", 21, -1, 0.9, "parameter 21 (Capacity)"};
const LentValue kLentGain{"Gain", 167, -1, 7.5, "parameter 167 (PIDKp)"};
const LentValue kLentTemperature{"Temperature", 181, -1, 30.0, "parameter 181 (FluidTemperature)"};
const LentValue kLentInletPressure{"InletPressure", 178, -1, 7.0, "parameter 178 (Pupstream)"};
const LentValue kLentCalDate{"CalDate", 172, -1, std::string("19990101"), "parameter 172 (CalDate)"};
const LentValue kLentFluid{"Fluid", 25, -1, std::string("RECAL"), "parameter 25 (FluidName)"};
// The formula type fluidset 2 held before the lending, with the switch of the instrument's own
// conversion.
const LentValue kLentFormulaType{"FormulaType", kFormulaTypeNr, -1, std::int64_t{0x800b},
                                 "parameter 249 (FormulaType)"};
// The calculation's formula type, the switch alone taken away.
const LentValue kLentSwitchTakenAway{"SwitchTakenAway", kFormulaTypeNr, -1, std::int64_t{0x0013},
                                     "parameter 249 (FormulaType)"};
const LentValue kLentCurvePoint{"CurvePoint", 228, 1, 0.125, "parameter 228 (LookY) row 1"};
// The conditions of the capacity unit type "Mass Flow", whose density the instrument's conversion
// works out again.
const LentValue kLentUnitTypePressure{"UnitTypePressure", 246, 0, 2.5,
                                      "parameter 246 (CapUnitTypePressure) of \"Mass Flow\""};
const LentValue kLentUnitTypeTemperature{"UnitTypeTemperature", 245, 0, 15.0,
                                         "parameter 245 (CapUnitTypeTemperature) of \"Mass Flow\""};
const LentValue kLentSensorMaximum{"SensorMaximum", 356, -1, 2.5, nullptr};
const LentValue kLentValveMaximum{"ValveMaximum", 358, -1, 2.25, nullptr};
const LentValue kLentCapacityMaximum{"CapacityMaximum", 248, -1, 1.25, nullptr};

struct CompareCase {
  Cut cut;
  LentValue value;
};

void PrintTo(const CompareCase& c, std::ostream* os) {
  *os << (c.cut == Cut::kBeforeTheSwitch ? "BeforeTheSwitch_" : "AfterTheSwitch_") << c.value.sName;
}

const CompareCase kCompareCases[] = {
    {Cut::kBeforeTheSwitch, kLentNothing},
    {Cut::kBeforeTheSwitch, kLentCapacity},
    {Cut::kBeforeTheSwitch, kLentGain},
    {Cut::kBeforeTheSwitch, kLentTemperature},
    {Cut::kBeforeTheSwitch, kLentCalDate},
    {Cut::kBeforeTheSwitch, kLentFluid},
    {Cut::kBeforeTheSwitch, kLentFormulaType},
    {Cut::kBeforeTheSwitch, kLentCurvePoint},
    {Cut::kBeforeTheSwitch, kLentUnitTypePressure},
    {Cut::kAfterTheSwitch, kLentNothing},
    {Cut::kAfterTheSwitch, kLentCapacity},
    {Cut::kAfterTheSwitch, kLentGain},
    {Cut::kAfterTheSwitch, kLentTemperature},
    {Cut::kAfterTheSwitch, kLentInletPressure},
    {Cut::kAfterTheSwitch, kLentCalDate},
    {Cut::kAfterTheSwitch, kLentFluid},
    {Cut::kAfterTheSwitch, kLentFormulaType},
    {Cut::kAfterTheSwitch, kLentSwitchTakenAway},
    {Cut::kAfterTheSwitch, kLentCurvePoint},
    {Cut::kAfterTheSwitch, kLentUnitTypePressure},
    {Cut::kAfterTheSwitch, kLentUnitTypeTemperature},
    {Cut::kAfterTheSwitch, kLentSensorMaximum},
    {Cut::kAfterTheSwitch, kLentValveMaximum},
    {Cut::kAfterTheSwitch, kLentCapacityMaximum},
};

// What the sentence of the question names: the words between "Its " and " now hold".
std::string NamedIn(const std::string& sQuestion) {
  const std::size_t uStart = sQuestion.find("Its ");
  const std::size_t uEnd = sQuestion.find(" now hold", uStart);
  if (uStart == std::string::npos || uEnd == std::string::npos) return "(no sentence naming the values)";
  return sQuestion.substr(uStart + 4, uEnd - uStart - 4);
}

class LentFluidsetCompareTest : public testing::FamilyOwnWorkTest,
                                public ::testing::WithParamInterface<CompareCase> {
 protected:
  void OtherProgramWrites(const LentValue& value) {
    if (value.sNamed == nullptr && value.lNr == 0) return;
    simulator.WithSimulator([&](instrument_sim::Simulator& s) {
      s.Node(kNode).SetValue(value.lNr, value.value, {kCustomerSlot, value.iRow});
    });
  }

  // Asked (the value named): the question names it alone, and Cancel leaves every word as the other
  // program left it. Not asked: every word as before the calculation.
  void Judge(const LentValue& value, const std::vector<std::string>& asBefore,
             const std::vector<std::string>& asChanged) {
    std::string sTold;
    std::string sQuestion;
    const std::size_t uAsked = ConnectAnswering(*window_, PromptAnswer::Cancel, sTold, &sQuestion);
    if (value.sNamed == nullptr) {
      EXPECT_EQ(uAsked, 0U) << sQuestion;
      EXPECT_TRUE(Words() == asBefore)
          << ::testing::PrintToString(testing::ChangedWords(asBefore, Words())) << "\n"
          << sTold;
      return;
    }
    ASSERT_EQ(uAsked, 1U) << sTold;
    EXPECT_EQ(NamedIn(sQuestion), value.sNamed) << sQuestion;
    EXPECT_TRUE(Words() == asChanged)
        << ::testing::PrintToString(testing::ChangedWords(asChanged, Words())) << "\n"
        << sQuestion;
  }

  std::unique_ptr<frmMain> window_;
};

TEST_P(LentFluidsetCompareTest, OnlyTheValueAnotherProgramChangedIsAskedAboutAndNamed) {
  const CompareCase& c = GetParam();
  window_ = ConnectedOnFluidset2();
  ASSERT_NE(window_, nullptr);
  const std::vector<std::string> asBefore = Words();
  ASSERT_NO_FATAL_FAILURE(CutShort(*window_, Work::kCalculation, c.cut));
  ASSERT_FALSE(frmMainProbe::bConnected(*window_));
  ASSERT_EQ(Node().ConvertedFluidsets().empty(), c.cut == Cut::kBeforeTheSwitch);
  OtherProgramWrites(c.value);
  const std::vector<std::string> asChanged = Words();

  ASSERT_NO_FATAL_FAILURE(Judge(c.value, asBefore, asChanged));
  Disconnected(std::move(window_));
}

INSTANTIATE_TEST_SUITE_P(EveryValueAndCut, LentFluidsetCompareTest, ::testing::ValuesIn(kCompareCases),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

// The give-back at the next connection of a calculation cut after the switch, itself cut short by the
// cable pulled at one of its transfers between its write of the formula type back and its writes of
// the kept ranges: the write of the formula type taken and its answer lost, or a range word's write
// lost or taken. Nobody else writes anything.
struct GiveBackCut {
  const char* sName;
  std::int32_t lNr;
  std::optional<instrument_sim::Bytes> abyValue;
  instrument_sim::FaultKind kind;
};

void PrintTo(const GiveBackCut& cut, std::ostream* os) { *os << cut.sName; }

const GiveBackCut kGiveBackCuts[] = {
    {"TheFormulaTypeWrittenBack", kFormulaTypeNr, instrument_sim::Bytes{0x00, 0x0b},
     instrument_sim::FaultKind::kLostAnswer},
    {"TheFirstRangeWordLost", 355, std::nullopt, instrument_sim::FaultKind::kNoAnswer},
    {"TheFirstRangeWordTaken", 355, std::nullopt, instrument_sim::FaultKind::kLostAnswer},
    {"TheValveMinimumTaken", 357, std::nullopt, instrument_sim::FaultKind::kLostAnswer},
    {"TheLastRangeWordLost", 358, std::nullopt, instrument_sim::FaultKind::kNoAnswer},
};

class GiveBackCutBeforeItsRangesTest : public testing::FamilyOwnWorkTest,
                                       public ::testing::WithParamInterface<GiveBackCut> {};

TEST_P(GiveBackCutBeforeItsRangesTest, TheNextConnectionAsksNothingAndEveryWordComesBack) {
  const GiveBackCut& cut = GetParam();
  auto window = ConnectedOnFluidset2();
  ASSERT_NE(window, nullptr);
  const std::vector<std::string> asBefore = Words();
  ASSERT_NO_FATAL_FAILURE(CutShort(*window, Work::kCalculation, Cut::kAfterTheSwitch));
  prompter->Queue(PromptAnswer::Cancel);
  Act(*window, Work::kGiveBack, [&] {
    simulator.InjectFault({.kind = cut.kind,
                           .lParameter = cut.lNr,
                           .telegramKind = instrument_sim::TelegramKind::kSend,
                           .abyWrittenValue = cut.abyValue,
                           .lineAfter = instrument_sim::LineAfter::kSilent});
  });
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
  ASSERT_FALSE(Words() == asBefore) << "the give-back was cut before it put everything back";

  std::string sTold;
  std::string sQuestion;
  EXPECT_EQ(ConnectAnswering(*window, PromptAnswer::Cancel, sTold, &sQuestion), 0U) << sQuestion;
  EXPECT_TRUE(Words() == asBefore) << ::testing::PrintToString(testing::ChangedWords(asBefore, Words()))
                                   << "\n"
                                   << sTold;
  Disconnected(std::move(window));
}

INSTANTIATE_TEST_SUITE_P(EveryTransferBeforeTheRanges, GiveBackCutBeforeItsRangesTest,
                         ::testing::ValuesIn(kGiveBackCuts),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
