// A fluidset the instrument converts itself, against the simulated instrument: the prepared
// fluidset written into the instrument's fluidset, the alarm words read, the converted fluidset read
// back into the target slot, and the instrument's own fluidset given back as it was, also when a
// step in between failed; the option that keeps the conversion away from the instrument.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "automation/bindings.h"
#include "automation/calendar.h"
#include "automation/steady_clock.h"
#include "bus/messaging/parameter_table.h"
#include "config/booting_wait.h"
#include "config/engine_numbers.h"
#include "config/owed/interrupted_write.h"
#include "config/owed/owed_fluidsets_file.h"
#include "datamodel/fluid_set_copy.h"
#include "fieldbus_io/fluidset_parameters.h"
#include "fluidobject/fluid.h"
#include "tests/app/received_telegrams.h"
#include "tests/config/config_classes.h"
#include "tests/config/engine_simulator_test.h"
#include "tests/config/engine_state_access.h"
#include "tests/config/whole_instrument_test.h"
#include "tests/config/wrapping_conversation.h"
#include "tests/conversion/unit_and_fluid_doubles.h"
#include "tests/fluidobject/engine_double.h"
#include "tests/tools/instrument-sim/node_time_on_waits.h"
#include "tools/instrument-sim/telegram.h"

namespace instrument_sim {
// The line in the names of the tests that make it quiet.
inline void PrintTo(LineAfter line, std::ostream* os) {
  *os << (line == LineAfter::kSilent ? "silent" : line == LineAfter::kStopped ? "stopped" : "as before");
}
}  // namespace instrument_sim

namespace KVNFluidConfigDLL {
namespace {

using testing::AlarmWord;
using testing::FaultKind;
using testing::GiveBackTest;
using testing::InstrumentConversionTest;
using testing::kActiveBefore;
using testing::kCapacityNr;
using testing::kConversionScratch;
using testing::kEdited;
using testing::kErrorWordNr;
using testing::kFluidNameNr;
using testing::kFluidNrNr;
using testing::kFormulaTypeNr;
using testing::Kgs;
using testing::kKeptMixTemperatureNr;
using testing::kSensorMaxNr;
using testing::kSensorMinNr;
using testing::kSource;
using testing::kValveDeviation;
using testing::kValveMaxNr;
using testing::kValveMinNr;
using testing::kWarningWordNr;
using testing::MixtureTemperatureRefused;
using testing::ReadText;
using testing::Strings;
using testing::WholeInstrumentTest;
using testing::WithoutTrailingBlanks;

TEST_F(InstrumentConversionTest, TheInstrumentConvertsTheBorrowedFluidsetAndGetsItBack) {
  struct Case {
    const char* sWhat;
    bool bReadBefore;
  };
  for (const Case& c : {Case{"read since the connect", true}, Case{"not read since the connect", false}}) {
    SCOPED_TRACE(c.sWhat);
    auto engine = Prepared();
    if (c.bReadBefore) {
      ASSERT_EQ(engine->ReadFluidset(Conversation(), kEdited, sWarning), "");
      ClearTransfers();
    }
    const Strings asCellsBefore = FluidsetCells();
    const std::size_t uConvertedBefore = Converted().size();
    sWarning.clear();
    EXPECT_EQ(
        engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min  ", sWarning), "");
    EXPECT_EQ(sWarning, "");

    EXPECT_EQ(Converted().size(), uConvertedBefore + 1);
    EXPECT_EQ(Converted().back(), kEdited);
    EXPECT_EQ(FluidsetCells(), asCellsBefore);
    const auto& oSlot = *engine->oData()->aoFluidSets(kEdited);
    EXPECT_EQ(oSlot.sFluid, "He");
    EXPECT_EQ(oSlot.dCapacity, 33.0);
    EXPECT_EQ(oSlot.dCapMax, 40.0);
    EXPECT_EQ(oSlot.lFormulaType, 3);
    EXPECT_EQ(Cell("FluidNr", -1), "0") << "the active fluidset as before";

    const auto& oScratch = *engine->oData()->aoFluidSets(kConversionScratch);
    EXPECT_EQ(oScratch.lFluidNr, kEdited);
    EXPECT_EQ(oScratch.sFluid, "Ar");
    EXPECT_EQ(oScratch.dCapMin, 0.5);
    EXPECT_EQ(oScratch.dCapMax, 90.0);
    EXPECT_EQ(oScratch.dCapacity, 80.0);
    EXPECT_EQ(oScratch.lFormulaType, 32779);
    EXPECT_EQ(oScratch.sCalDate, "20260307");
    const CapacityRange& range = EngineStateAccess::Range(*engine);
    EXPECT_EQ(range.sRangeUnit, oScratch.sCapUnit);
    EXPECT_EQ(range.dRangeMaxSensor, oScratch.dCapMaxSensRestr);

    const Strings asTransfers = Transfers();
    const std::size_t uPrepared = FirstIndex(asTransfers, "write FluidName Ar");
    const std::size_t uSwitchOn = FirstIndex(asTransfers, "write FormulaType -32757");
    const std::size_t uAlarm = FirstIndex(asTransfers, "read AlarmReg1");
    const std::size_t uRestore = FirstIndex(asTransfers, "write FluidName He");
    EXPECT_LT(uPrepared, uSwitchOn);
    EXPECT_LT(FirstIndex(asTransfers, "write Capacity 1"), uSwitchOn) << "capacities all 0 get placeholders";
    EXPECT_LT(uSwitchOn, uAlarm);
    EXPECT_LT(uAlarm, uRestore);
    EXPECT_LT(uRestore, asTransfers.size());
    EXPECT_EQ(FirstIndex(asTransfers, "read FluidName") < uPrepared, !c.bReadBefore)
        << "a fluidset not read since the connect is read first";
  }
}

// Held in its safe state, the instrument's power dips right after the calculation's first write into
// the fluidset it lends: the program puts it back, and the box names that write as the calculation's,
// not as a write of the user's. The instrument boots until the program waits for it, however slowly
// the transfers go meanwhile, as on a loaded machine: its boot never ends inside the protected group
// the calculation's write opens after the dip.
TEST_F(InstrumentConversionTest, APowerDipInsideTheCalculationsWriteIsToldAsThatWrite) {
  struct Case {
    const char* sWhat;
    // Answers that come late, each by kLateAnswer, the last of them a few transfers into the protected
    // group: together longer than the boot.
    int iLateAnswers;
  };
  constexpr std::chrono::milliseconds kLateAnswer{350};
  constexpr int kLongerThanTheBoot = 10;
  constexpr int kIntoTheGroup = 5;
  constexpr std::int32_t kInitResetNr = 7;
  constexpr std::uint8_t kGroupOpen = 73;
  const instrument_sim::testing::NodeTimeOnWaits nodeTime(Simulator());
  // The requests before the group's opening after the dip, from the calculation with nothing dipping.
  int iBeforeTheGroup = 0;
  {
    auto engine = Prepared();
    ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
    ClearTransfers();
    engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning);
    const auto asSent = Mervane::testing::ReceivedTelegrams(Simulator());
    const auto dip = std::ranges::find_if(asSent, [](const Mervane::testing::Telegram& t) {
      return t.kind == instrument_sim::TelegramKind::kSend && t.lNr == kFluidNameNr;
    });
    const auto group = std::find_if(dip, asSent.end(), [](const Mervane::testing::Telegram& t) {
      return t.kind == instrument_sim::TelegramKind::kSend && t.lNr == kInitResetNr &&
             t.abyValue == instrument_sim::Bytes{kGroupOpen};
    });
    ASSERT_NE(group, asSent.end());
    iBeforeTheGroup = static_cast<int>(group - asSent.begin());
  }
  for (const Case& c : {Case{"the transfers as fast as the line goes", 0},
                        Case{"the protected group's transfers slower than the boot", kLongerThanTheBoot}}) {
    SCOPED_TRACE(c.sWhat);
    auto engine = Prepared();
    ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sWarning), "");
    const std::size_t uShownBefore = prompter->Shown().size();
    ClearTransfers();
    InjectFault({.kind = FaultKind::kPowerDip,
                 .lParameter = kFluidNameNr,
                 .bootTime = kBootingWait,
                 .telegramKind = instrument_sim::TelegramKind::kSend});
    if (c.iLateAnswers > 0) {
      InjectFault({.kind = FaultKind::kLateAnswer,
                   .iTimes = c.iLateAnswers,
                   .iAfter = iBeforeTheGroup + kIntoTheGroup - c.iLateAnswers,
                   .delay = kLateAnswer});
    }
    engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning);
    ClearFaults();
    std::string sPutBack;
    for (std::size_t i = uShownBefore; i < prompter->Shown().size(); ++i) {
      if (prompter->Shown()[i].text.find("out of its safe state") != std::string::npos)
        sPutBack += prompter->Shown()[i].text;
    }
    EXPECT_EQ(
        sPutBack,
        "The instrument was found out of its safe state, as after a power dip: its controller ran in "
        "control mode 1 with valve output 5 until the program put it back into its safe state (control "
        "mode 4, valve output 0). Its controller may have run so while the program wrote the fluidset "
        "to be calculated into fluidset 4. The program found the instrument out of its safe state right "
        "after it wrote the fluidset to be calculated into fluidset 4, all of that written, and then "
        "finished what you asked for.")
        << sWarning;
    EXPECT_EQ(Value("ControlMode"), "4");
    EXPECT_EQ(Value("ValveOut"), "0");
    EXPECT_TRUE(engine->bHeldInSafeState());
    // The next case's instrument has booted long ago.
    LetTimePass(testing::kBootsLonger);
  }
}

// The borrowed fluidset goes back exactly as it was read, the instrument converting only the prepared
// one: a fluidset the instrument converts itself keeps its formula type and capacities without a second
// conversion, a disabled one its properties word.
TEST_F(InstrumentConversionTest, TheBorrowedFluidsetGoesBackAsItWasRead) {
  struct Case {
    const char* sWhat;
    std::int64_t lProperties;
    std::int32_t lFormulaType;
  };
  const Case cases[] = {
      {"converted by the instrument", 1, 3 | 0x8000},
      {"disabled and factory set", 2, 3},
      {"disabled and converted by the instrument", 2, 3 | 0x8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    SetCell("FluidSetProperties", -1, c.lProperties, kEdited);
    SetCell("FormulaType", -1, std::int64_t{static_cast<std::int16_t>(c.lFormulaType)}, kEdited);
    auto engine = Prepared();
    const Strings asCellsBefore = FluidsetCells();
    const std::size_t uConvertedBefore = Converted().size();
    EXPECT_EQ(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
              "");
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(Converted().size(), uConvertedBefore + 1) << "the prepared fluidset only";
    EXPECT_EQ(FluidsetCells(), asCellsBefore);
    const auto& oSlot = *engine->oData()->aoFluidSets(kEdited);
    EXPECT_EQ(oSlot.lFluidSetProp, c.lProperties);
    EXPECT_EQ(oSlot.lFormulaType, c.lFormulaType);
    EXPECT_EQ(engine->oData()->aoFluidSets(kConversionScratch)->dCapMax, 90.0)
        << "the prepared fluidset converted";
  }
}

TEST_F(InstrumentConversionTest, AFluidsetTheInstrumentDoesNotTakeBackIsTheErrorNamingIt) {
  auto engine = Prepared();
  InjectFault({.kind = FaultKind::kIgnoredWrite,
               .iTimes = 0,
               .lParameter = kFluidNameNr,
               .abyWrittenValue = instrument_sim::Bytes{'H', 'e'}});
  const std::string sText =
      engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning);
  EXPECT_EQ(
      sText,
      "Fluidset 4 of the instrument could not be restored: the instrument holds other values in parameter 25 "
      "(FluidName).");
}

TEST_F(InstrumentConversionTest, AFailedReadBackStillGivesTheFluidsetBack) {
  auto engine = Prepared();
  ASSERT_EQ(engine->ReadFluidset(Conversation(), kEdited, sWarning), "");
  const Strings asCellsBefore = FluidsetCells();
  sWarning.clear();
  ClearTransfers();
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kCapacityNr,
               .bytStatus = 6,
               .telegramKind = instrument_sim::TelegramKind::kRequest});
  const std::string sText =
      engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning);
  EXPECT_NE(sText, "");
  EXPECT_EQ(FluidsetCells(), asCellsBefore);
  EXPECT_EQ(engine->oData()->aoFluidSets(kEdited)->sFluid, "He");
  EXPECT_LT(FirstIndex(Transfers(), "write FluidName He"), Transfers().size());
}

TEST_F(InstrumentConversionTest, AFailedRestoreIsTheErrorNamingTheFluidset) {
  auto engine = Prepared();
  ASSERT_EQ(engine->ReadFluidset(Conversation(), kEdited, sWarning), "");
  sWarning.clear();
  RefuseTheFluidNameGivenBack();
  const std::string sText =
      engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning);
  EXPECT_NE(sText.find("Fluidset 4 of the instrument could not be restored: "), std::string::npos) << sText;
  EXPECT_EQ(engine->oData()->aoFluidSets(kEdited)->sFluid, "He") << "the slot is back all the same";
}

// Where the failure came from is the last conversion's own: a conversion after one whose give-back
// failed says where its own failure came from, or none.
TEST_F(InstrumentConversionTest, EachConversionReportsWhereItsOwnFailureCameFrom) {
  struct Case {
    const char* sWhat;
    std::optional<instrument_sim::Fault> fault;
    const char* sFluidTo;
    ConversionFailure expected;
  };
  const Case cases[] = {
      {"the next one succeeds", std::nullopt, "Ar", ConversionFailure::kNone},
      // The fluidset the failed give-back left owed is given back by the next conversion.
      {"the next one fails while it lends the fluidset, which it gives back",
       instrument_sim::Fault{.kind = FaultKind::kErrorStatus,
                             .iTimes = 0,
                             .lParameter = kFluidNameNr,
                             .bytStatus = 6,
                             .telegramKind = instrument_sim::TelegramKind::kSend,
                             .abyWrittenValue = instrument_sim::Bytes{'A', 'r'}},
       "Ar", ConversionFailure::kOther},
      {"the next one is refused its fluid name", std::nullopt, "", ConversionFailure::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    SetCell("FluidName", -1, std::string("He"),
            kEdited);  // as the refused give-back of a case before left it
    auto engine = Prepared();
    ASSERT_EQ(engine->ReadFluidset(Conversation(), kEdited, sWarning), "");
    sWarning.clear();
    RefuseTheFluidNameGivenBack();
    EXPECT_NE(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
              "");
    ASSERT_EQ(engine->LastConversionFailure(), ConversionFailure::kNotGivenBack);
    ClearFaults();
    if (c.fault) InjectFault(*c.fault);
    engine->CopyFluidSetData(kSource, kConversionScratch, sWarning);
    engine->oData()->aoFluidSets(kConversionScratch)->lFluidNr = kEdited;
    sWarning.clear();
    const std::string sText =
        engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, c.sFluidTo, "ln/min", sWarning);
    EXPECT_EQ(sText.empty(), c.expected == ConversionFailure::kNone) << sText;
    ClearFaults();
    EXPECT_EQ(engine->LastConversionFailure(), c.expected);
  }
}

TEST_F(InstrumentConversionTest, ADisabledFluidsetIsGivenBackWithItsValuesAndDisabledAgain) {
  SetCell("FluidSetProperties", -1, std::int64_t{0}, kEdited);
  auto engine = Prepared();
  const Strings asCellsBefore = FluidsetCells();
  EXPECT_EQ(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
            "");
  EXPECT_EQ(FluidsetCells(), asCellsBefore);
  const auto& oSlot = *engine->oData()->aoFluidSets(kEdited);
  EXPECT_EQ(oSlot.lFluidSetProp, 0);
  EXPECT_EQ(oSlot.sFluid, "He");
  EXPECT_EQ(oSlot.dCapacity, 33.0);
  EXPECT_EQ(engine->oData()->aoFluidSets(kConversionScratch)->dCapMax, 90.0);
  const Strings asTransfers = Transfers();
  const std::size_t uCleared = FirstIndex(asTransfers, "write FluidSetProperties 0");
  EXPECT_LT(FirstIndex(asTransfers, "read FluidName"), FirstIndex(asTransfers, "write FluidName Ar"))
      << "the disabled fluidset's values are read before anything is written";
  EXPECT_LT(FirstIndex(asTransfers, "read AlarmReg1"), FirstIndex(asTransfers, "write FluidName He"));
  EXPECT_LT(FirstIndex(asTransfers, "write FluidName He"), uCleared);
  EXPECT_LT(uCleared, asTransfers.size());
}

TEST_F(InstrumentConversionTest, TheOptionKeepsTheConversionAwayFromTheInstrument) {
  auto engine = Prepared();
  const Strings asCellsBefore = FluidsetCells();
  const std::size_t uConvertedBefore = Converted().size();
  sWarning = "DontDoInInstrumentConversion";
  EXPECT_EQ(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
            "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Converted().size(), uConvertedBefore);
  EXPECT_EQ(FluidsetCells(), asCellsBefore);
  EXPECT_EQ(Transfers(), Strings{});
  const auto& oScratch = *engine->oData()->aoFluidSets(kConversionScratch);
  EXPECT_EQ(oScratch.sFluid, "Ar");
  EXPECT_EQ(oScratch.lFormulaType, 32779);
  EXPECT_EQ(EngineStateAccess::Range(*engine).sRangeUnit, "ln/min");
}

// The valve range the instrument calculated (or, with the option, the target's own) is held against
// the conversion service's, limit by limit within 5 %, unless the instrument reported a diagnostic;
// the range kept for the editor is the target's, sensor and valve, whatever the check found.
TEST_F(InstrumentConversionTest,
       TheInstrumentsValveRangeIsCheckedAgainstTheServicesAndTheTargetsRangeIsKept) {
  struct Case {
    const char* sWhat;
    double dValveMin, dValveMax;  // the instrument's, in the target's unit
    double dServiceMinKgs, dServiceMaxKgs;
    const char* sAlarmWord;
    bool bLeaveInstrument;
    bool bDeviates;
  };
  const Case cases[] = {
      {"no valve range on either side", 0, 0, 0, 0, "", false, false},
      {"no instrument minimum against one of the service's", 0, 100, 0.001, Kgs(100), "", false, true},
      {"minimum 4.9 % under the service's", 10, 100, Kgs(10) * 1.049, Kgs(100), "", false, false},
      {"minimum 5.1 % under the service's", 10, 100, Kgs(10) * 1.051, Kgs(100), "", false, true},
      {"maximum 4.9 % over the service's", 10, 100, Kgs(10), Kgs(100) * 0.951, "", false, false},
      {"maximum 5.1 % over the service's", 10, 100, Kgs(10), Kgs(100) * 0.949, "", false, true},
      {"far off, but the instrument reported a diagnostic", 10, 100, Kgs(20), Kgs(200), "A1", false, false},
      {"the option: the target's own range, within 5 %", 10, 100, Kgs(10) * 1.04, Kgs(100), "", true, false},
      {"the option: the target's own range, beyond 5 %", 10, 100, Kgs(10) * 1.06, Kgs(100), "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    const std::vector<std::pair<std::int32_t, instrument_sim::ParameterValue>> range{
        {kSensorMinNr, 2.0}, {kSensorMaxNr, 95.0}, {kValveMinNr, c.dValveMin}, {kValveMaxNr, c.dValveMax}};
    auto converted = range;
    converted.insert(converted.end(),
                     {{kWarningWordNr, AlarmWord(c.sAlarmWord)}, {kErrorWordNr, AlarmWord("")}});
    PlayOwnConversion(converted);
    for (const auto& [lNr, value] : range) SetCell(lNr, -1, c.bLeaveInstrument ? value : 0.0, kSource);
    auto& journal = *conversion_.journal;
    journal.adValveRangeKgs[0] = c.dServiceMinKgs;
    journal.adValveRangeKgs[1] = c.dServiceMaxKgs;
    auto engine = Prepared();
    journal.calls.clear();
    sWarning = c.bLeaveInstrument ? "DontDoInInstrumentConversion" : "";

    EXPECT_EQ(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
              "");
    EXPECT_EQ(sWarning, c.bDeviates ? kValveDeviation : "");
    EXPECT_EQ(std::count(journal.calls.begin(), journal.calls.end(), "clsCalc.DetermineValveCapacity"), 1);
    const auto& oScratch = *engine->oData()->aoFluidSets(kConversionScratch);
    EXPECT_EQ(oScratch.dCapMinValve, c.dValveMin) << "the converted fluidset stays";
    EXPECT_EQ(oScratch.dCapMaxValve, c.dValveMax);
    const CapacityRange& kept = EngineStateAccess::Range(*engine);
    EXPECT_EQ(kept.sRangeUnit, "ln/min");
    EXPECT_EQ(kept.dRangeMinSensor, 2.0);
    EXPECT_EQ(kept.dRangeMaxSensor, 95.0);
    EXPECT_EQ(kept.dRangeMinValve, c.dValveMin);
    EXPECT_EQ(kept.dRangeMaxValve, c.dValveMax);
  }
}

// A sweep that costs a whole calculation in the instrument a word deals its words round to kShards
// tests of their own, which run side by side, each on its own simulator; together they take every
// word of the sweep.
class ShardedGiveBackTest : public GiveBackTest, public ::testing::WithParamInterface<int> {
 public:
  static constexpr int kShards = 8;

  static std::string ShardName(const ::testing::TestParamInfo<int>& info) {
    return "Shard" + std::to_string(info.param + 1) + "Of" + std::to_string(kShards);
  }

 protected:
  // Whether the sweep's word of this place falls to this test.
  bool IsThisShards(std::size_t uPlace) const {
    return uPlace % kShards == static_cast<std::size_t>(GetParam());
  }
};

// The instrument's fluidset lent for a conversion is given back word for word: a pure fluid with the
// mixture words an earlier mixture left, a mixture, the temperature potentiometer, and the range
// method word with its bit 15 as it was.
TEST_F(GiveBackTest, TheInstrumentHoldsEveryWordOfTheLentFluidsetAsBefore) {
  const Mixture kPureWithWords{2, 1.5, 2.5, {}};
  const Mixture kTwoGases{1, 15.0, 1.01325, {{0.6, "N2"}, {0.4, "Ar"}}};
  const Mixture kPure{0, 0.0, 0.0, {}};
  const Mixture kPrepared{1, 20.0, 3.0, {{0.7, "He"}, {0.3, "CO2"}}};
  struct Case {
    const char* sWhat;
    const Mixture& lent;
    const Mixture& source;
    double dPotmeter;
    std::int32_t lRangeWord;
    std::int32_t lFormulaType;
  };
  const Case cases[] = {
      {"a pure fluid with words of an earlier mixture, a mixture prepared", kPureWithWords, kPrepared, 0, 0,
       3},
      {"a mixture, a pure fluid prepared", kTwoGases, kPure, 0, 0, 3},
      {"the temperature potentiometer at 5", kPure, kPure, 5, 0, 3},
      {"range word 0 on a fluidset the instrument converts", kPure, kPure, 0, 0, 3 | 0x8000},
      {"range word with bit 15 alone", kPure, kPure, 0, 0x8000, 3},
      {"range word 1 with bit 15", kPure, kPure, 0, 0x8001, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    SetMixture(c.lent, kEdited);
    SetMixture(c.source, kSource);
    SetCell(kPotmeterNr, -1, c.dPotmeter, kEdited);
    SetCell(kRangeMethodNr, -1, std::int64_t{static_cast<std::int16_t>(c.lRangeWord)}, kEdited);
    SetCell("FormulaType", -1, std::int64_t{static_cast<std::int16_t>(c.lFormulaType)}, kEdited);
    auto engine = Prepared();
    const Strings asBefore = Store(kEdited);
    const std::size_t uConvertedBefore = Converted().size();
    EXPECT_EQ(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
              "");
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(Converted().size(), uConvertedBefore + 1) << "the prepared fluidset was lent the place";
    EXPECT_EQ(Changed(asBefore, Store(kEdited)), Strings{});
  }
}

// A gain the instrument will not take back stops neither the other values nor the check: the sensor
// and valve limits go back, and the failure names the gain and what the instrument holds otherwise.
TEST_F(GiveBackTest, AGainTheInstrumentRefusesStopsNoOtherValueOfTheGiveBack) {
  constexpr std::int32_t kGainNr = 167;
  SetMixture({0, 0.0, 0.0, {}}, kEdited);
  SetMixture({0, 0.0, 0.0, {}}, kSource);
  SetCell("PIDKp", -1, 2.5, kEdited);
  auto engine = Prepared();
  const Strings asBefore = Store(kEdited);
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kGainNr,
               .bytStatus = 6,
               .telegramKind = instrument_sim::TelegramKind::kSend,
               .abyWrittenValue = instrument_sim::Bytes{0x40, 0x20, 0x00, 0x00}});
  const std::string sText =
      engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning);
  EXPECT_TRUE(
      sText.starts_with("Fluidset 4 of the instrument could not be restored: PIDKp could not be written: "))
      << sText;
  EXPECT_TRUE(sText.ends_with("\r\nthe instrument holds other values in parameter 167 (PIDKp).")) << sText;
  EXPECT_EQ(Changed(asBefore, Store(kEdited)), Strings{"167: 40 20 00 00 -> 41 20 00 00"})
      << "the prepared fluidset's gain alone stays";
}

// Erased memory reads as NaN: a float word kept raw that holds it (a mixture row after the last
// component, a curve row after the end of the curve) goes back as its bytes and reads back as the same
// word.
TEST_F(GiveBackTest, AWordOfErasedMemoryGoesBackAsItsBytes) {
  const double dErased = std::bit_cast<float>(0xFFFFFFFFU);
  struct Case {
    std::int32_t lNr;
    int iRow;
  };
  const Case cases[] = {
      {kMixFractionNr, 1}, {kMixFractionNr, 4}, {kCurveXNr, 5}, {kCurveYNr, 5}, {kCurveYNr, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lNr) + "[" + std::to_string(c.iRow) + "]");
    SetMixture({2, 1.5, 2.5, {}}, kEdited);
    SetMixture({0, 0.0, 0.0, {}}, kSource);
    SetCell(c.lNr, c.iRow, dErased, kEdited);
    auto engine = Prepared();
    const Strings asBefore = Store(kEdited);
    EXPECT_EQ(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
              "");
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(Changed(asBefore, Store(kEdited)), Strings{});
    SetCell(c.lNr, c.iRow, 0.0, kEdited);  // the simulator serves the next test too
  }
}

// A float word of erased memory that the fluidset's own read reads: nothing is lent and the failure
// names the fluidset and the parameter that holds no number; a word the read does not read (a row past
// the end of its table) is no reason to fail. One case for each float word of the fluidset's store.
using ErasedWordSweepTest = ShardedGiveBackTest;
INSTANTIATE_TEST_SUITE_P(Words, ErasedWordSweepTest, ::testing::Range(0, ShardedGiveBackTest::kShards),
                         ShardedGiveBackTest::ShardName);

TEST_P(ErasedWordSweepTest, AFloatWordHoldingNoNumberIsNamedAndNothingIsLent) {
  const double dErased = std::bit_cast<float>(0xFFFFFFFFU);
  SetMixture({1, 15.0, 1.01325, {{0.6, "N2"}, {0.4, "Ar"}}}, kEdited);
  SetMixture({0, 0.0, 0.0, {}}, kSource);
  for (int iRow = 0; iRow < 3; ++iRow) {
    SetCell(kCurveXNr, iRow, 0.25 * (iRow + 1), kEdited);
    SetCell(kCurveYNr, iRow, 0.5 * (iRow + 1), kEdited);
  }
  const auto store = Simulator().WithSimulator(
      [&](instrument_sim::Simulator& simulator) { return simulator.Node(kNode).FluidsetStore(kEdited); });
  std::size_t uNamed = 0;
  std::size_t uFloatWord = 0;
  for (const auto& [word, abyBefore] : store) {
    const auto& row = *KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(word.first);
    if (row.bytParmType != KVNBusComTalnetDLL::ParameterType::kFloat || !IsThisShards(uFloatWord++)) continue;
    SCOPED_TRACE(std::to_string(word.first) + "[" + std::to_string(word.second) + "] " +
                 std::string(row.sName));
    const instrument_sim::ParameterValue before =
        instrument_sim::DecodeParameterValue(row.bytParmType, abyBefore);
    SetCell(word.first, word.second, dErased, kEdited);
    auto engine = Prepared();
    const Strings asBefore = Store(kEdited);
    const std::string sText =
        engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning);
    EXPECT_EQ(Changed(asBefore, Store(kEdited)), Strings{});
    if (!sText.empty()) {
      ++uNamed;
      // Named as the user knows it, by what it holds where the parameter table reaches it by number only.
      const std::string sParameter = KVNMultiFluidWriteFB::ParameterName(word.first);
      EXPECT_EQ(
          sText,
          "The instrument did not calculate: fluidset 4 of the instrument, which it calculates in, could "
          "not be read first to be given back afterwards, and holds its own values: Fluidset 4 of the "
          "instrument cannot be read: " +
              sParameter + " holds no number.");
    }
    SetCell(word.first, word.second, before, kEdited);  // the simulator serves the next case too
  }
  EXPECT_GT(uNamed, 10U / kShards) << "more than 10 named over all shards";
  SetMixture({0, 0.0, 0.0, {}}, kEdited);
}

// An instrument whose mixture table has fewer rows refuses a higher row index: its table ends there,
// and the fluidset is lent and given back all the same.
TEST_F(GiveBackTest, ARowIndexTheInstrumentRefusesEndsItsTable) {
  SetRowCount(kMixComponentIndexNr, 3);
  SetMixture({1, 15.0, 1.01325, {{0.6, "N2"}, {0.4, "Ar"}}}, kEdited);
  SetMixture({0, 0.0, 0.0, {}}, kSource);
  auto engine = Prepared();
  const Strings asBefore = Store(kEdited);
  const std::size_t uConvertedBefore = Converted().size();
  EXPECT_EQ(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
            "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Converted().size(), uConvertedBefore + 1);
  EXPECT_EQ(Changed(asBefore, Store(kEdited)), Strings{});
  SetRowCount(kMixComponentIndexNr, kMixComponentRows);  // the simulator serves the next test too
}

// The engine's conversation, the one it connects through, which runs the test's action once, when the
// instrument's alarm words are first read after it was given the action: the lent fluidset is then
// converted and only its read-back and the give-back follow.
class AlarmReadWatch final : public testing::WrappingConversation {
 public:
  explicit AlarmReadWatch(KVNBusComTalnetDLL::IConversation& oCom) : WrappingConversation(oCom) {}

  void AtAlarmRead(std::function<void()> atAlarmRead) { atAlarmRead_ = std::move(atAlarmRead); }

  automation::Variant ReadDataDirect(const std::string& sParameter, std::string& sError) override {
    Watch(KVNBusComTalnetDLL::ParameterTable::FindNumberByName(sParameter).value_or(0));
    return WrappingConversation::ReadDataDirect(sParameter, sError);
  }
  automation::Variant ReadParameterDirect(std::int32_t lParameter, std::string& sError) override {
    Watch(lParameter);
    return WrappingConversation::ReadParameterDirect(lParameter, sError);
  }

 private:
  void Watch(std::int32_t lNr) {
    if (lNr != kWarningWordNr || !atAlarmRead_) return;
    std::exchange(atAlarmRead_, {})();
  }

  std::function<void()> atAlarmRead_;
};

// The words of the lent fluidset's store that the give-back writes, each in turn spoilt by a fault of
// one kind from the end of the lending on: a parameter's every write (a word of a table, or a fault that
// keeps the word as lent: that row's or that parameter's value as it was; rows that hold the same value
// are spoilt with it). judge weighs the text, the words the fault left as lent and the other words that
// did not go back as they were before the lending.
class GiveBackSweepTest : public ShardedGiveBackTest {
 protected:
  using Word = std::pair<std::int32_t, int>;
  using Judge =
      std::function<void(const Word&, const KVNBusComTalnetDLL::ParameterTableRow&, const std::string& sText,
                         const Strings& asSpoilt, const Strings& asOthers)>;

  void SweepWrittenWords(FaultKind kind, const Judge& judge) {
    SetMixture({1, 15.0, 1.01325, {{0.6, "N2"}, {0.4, "Ar"}}}, kEdited);
    SetMixture({2, 20.0, 3.0, {{0.7, "He"}, {0.3, "CO2"}}}, kSource);
    SetCell(kPotmeterNr, -1, 5.0, kEdited);
    SetCell(kRangeMethodNr, -1, std::int64_t{static_cast<std::int16_t>(0x8001)}, kEdited);
    SetCell("PIDKp", -1, 2.5, kEdited);
    SetCell("PIDTi", -1, 0.75, kEdited);
    SetCell("Capacity0", -1, 1.25, kEdited);
    for (int iRow = 0; iRow < 3; ++iRow) {
      SetCell(kCurveXNr, iRow, 0.25 * (iRow + 1), kEdited);
      SetCell(kCurveYNr, iRow, 0.5 * (iRow + 1), kEdited);
    }
    const auto store = Simulator().WithSimulator(
        [&](instrument_sim::Simulator& simulator) { return simulator.Node(kNode).FluidsetStore(kEdited); });
    const auto faultOf = [kind](const Word& word, const instrument_sim::Bytes& abyValue) {
      instrument_sim::Fault fault{.kind = kind,
                                  .iTimes = 0,
                                  .lParameter = word.first,
                                  .bytStatus = 6,
                                  .telegramKind = instrument_sim::TelegramKind::kSend};
      if (word.second >= 0 || kind == FaultKind::kIgnoredWrite) fault.abyWrittenValue = abyValue;
      return fault;
    };
    const auto rowOf = [](std::int32_t lNr) {
      return *KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(lNr);
    };
    // Each case starts from fluidset 4 as it was: the word an earlier case spoilt holds the lent value.
    const auto restoreStore = [&] {
      for (const auto& [word, abyBefore] : store)
        SetCell(word.first, word.second,
                instrument_sim::DecodeParameterValue(rowOf(word.first).bytParmType, abyBefore), kEdited);
    };

    // The words the give-back writes, and those the lending changed, from one that nothing spoils.
    std::vector<Word> written;
    {
      AlarmReadWatch watch(*Conversation());
      auto engine = Prepared(&watch);
      const Strings asBefore = Store(kEdited);
      Strings asLent;
      watch.AtAlarmRead([&] {
        asLent = Store(kEdited);
        ClearTransfers();
      });
      EXPECT_EQ(engine->ConvertFluidset(&watch, kSource, kConversionScratch, "Ar", "ln/min", sWarning), "");
      EXPECT_EQ(Changed(asBefore, Store(kEdited)), Strings{});
      for (const auto& [word, abyBefore] : store) {
        if (WritesAfterLending(rowOf(word.first), faultOf(word, abyBefore).abyWrittenValue))
          written.push_back(word);
      }
      lentChanged_.clear();
      for (const std::string& sChanged : Changed(asBefore, asLent)) lentChanged_.push_back(WordOf(sChanged));
    }
    EXPECT_GT(written.size(), store.size() / 2);
    EXPECT_GT(
        std::count_if(written.begin(), written.end(), [&](const Word& word) { return LentChanged(word); }),
        10)
        << "the lending changes enough of the words the give-back writes for a fault to keep";

    for (std::size_t uWord = 0; uWord < written.size(); ++uWord) {
      if (!IsThisShards(uWord)) continue;
      const Word& word = written[uWord];
      const auto& [lNr, iRow] = word;
      const auto& row = rowOf(lNr);
      SCOPED_TRACE(std::to_string(lNr) + "[" + std::to_string(iRow) + "] " + std::string(row.sName));
      restoreStore();
      AlarmReadWatch watch(*Conversation());
      auto engine = Prepared(&watch);
      const Strings asBefore = Store(kEdited);
      watch.AtAlarmRead([&] { InjectFault(faultOf(word, store.at(word))); });
      const std::string sText =
          engine->ConvertFluidset(&watch, kSource, kConversionScratch, "Ar", "ln/min", sWarning);
      ClearFaults();
      // The words the fault spoilt: this one, and the rows holding the same value.
      Strings asChanged;
      Strings asSpoilt;
      for (const std::string& sChanged : Changed(asBefore, Store(kEdited))) {
        const auto changed = WordOf(sChanged);
        const bool bSpoilt = changed.first == lNr && (iRow < 0 || store.at(changed) == store.at(word));
        (bSpoilt ? asSpoilt : asChanged).push_back(sChanged);
      }
      judge(word, row, sText, asSpoilt, asChanged);
    }

    // The simulator serves the next test too: fluidset 4 as it was, and no mixture.
    restoreStore();
    SetMixture({0, 0.0, 0.0, {}}, kEdited);
  }

  // Whether the lending left the word with another value than it held before.
  bool LentChanged(const Word& word) const {
    return std::find(lentChanged_.begin(), lentChanged_.end(), word) != lentChanged_.end();
  }

 private:
  std::vector<Word> lentChanged_;
};

INSTANTIATE_TEST_SUITE_P(Words, GiveBackSweepTest, ::testing::Range(0, ShardedGiveBackTest::kShards),
                         ShardedGiveBackTest::ShardName);

// Whatever value of the give-back the instrument refuses, every other word of the fluidset goes back
// as it was before the lending, and the failure names the one refused.
TEST_P(GiveBackSweepTest, AValueTheInstrumentRefusesStopsNoOtherWordOfTheGiveBack) {
  SweepWrittenWords(
      FaultKind::kErrorStatus, [](const Word& word, const KVNBusComTalnetDLL::ParameterTableRow& row,
                                  const std::string& sText, const Strings&, const Strings& asOthers) {
        EXPECT_EQ(asOthers, Strings{});
        // By its number (with its row), or by its name (with the capacity unit type of its row).
        const std::string sName(row.sName);
        const bool bNamed =
            sText.find(std::to_string(word.first) + " ") != std::string::npos ||
            (!sName.empty() && (sText.find(sName + " could not be written") != std::string::npos ||
                                sText.find(sName + " (") != std::string::npos));
        EXPECT_TRUE(bNamed) << sText;
      });
}

// A value the instrument answers as taken but does not keep is found by the comparison after the
// give-back, which names it by its parameter, number and name, as the instrument's parameter list has
// it. A telegram that carries several parameters is not kept whole: each of them is named.
TEST_P(GiveBackSweepTest, AValueTheInstrumentDoesNotKeepIsNamedByItsParameter) {
  SweepWrittenWords(
      FaultKind::kIgnoredWrite,
      [&](const Word& word, const KVNBusComTalnetDLL::ParameterTableRow&, const std::string& sText,
          const Strings& asSpoilt, const Strings& asOthers) {
        Strings asLent = asSpoilt;
        asLent.insert(asLent.end(), asOthers.begin(), asOthers.end());
        if (asLent.empty()) {  // the lending wrote the value it had: nothing to find
          EXPECT_FALSE(LentChanged(word)) << "the fault kept nothing of a word the lending changed";
          EXPECT_EQ(sText, "");
          return;
        }
        const std::string sStart =
            "Fluidset 4 of the instrument could not be restored: the instrument holds other values in ";
        ASSERT_TRUE(sText.starts_with(sStart)) << sText;
        const std::string sDiffering = sText.substr(sStart.size());
        for (const std::string& sLent : asLent) {
          const std::int32_t lNr = WordOf(sLent).first;
          const auto& lentRow = *KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(lNr);
          std::string sParameter = "parameter " + std::to_string(lNr);
          if (!lentRow.sName.empty()) sParameter += " (" + std::string(lentRow.sName) + ")";
          EXPECT_NE(sDiffering.find(sParameter), std::string::npos) << sLent << ": " << sText;
        }
        // Only parameters are named: no member of the program's record.
        for (std::string_view sPart : {"sFluid", "sInfo", "dK", "dCap", "lFormula", "sCap", "dPup", "(row"})
          EXPECT_EQ(sDiffering.find(sPart), std::string::npos) << sText;
      });
}

// A fluidset the instrument converts itself gets its formula type back first: a refusal of it stops
// nothing else of the give-back, and is named.
TEST_F(GiveBackTest, ARefusedFormulaTypeOfAFluidsetTheInstrumentConvertsStopsNothingElse) {
  constexpr std::int32_t kFormulaTypeNr = 249;
  constexpr std::int16_t kFlagged = 3 | 0x8000;
  SetMixture({1, 15.0, 1.01325, {{0.6, "N2"}, {0.4, "Ar"}}}, kEdited);
  SetMixture({0, 0.0, 0.0, {}}, kSource);
  SetCell("FormulaType", -1, std::int64_t{kFlagged}, kEdited);
  AlarmReadWatch watch(*Conversation());
  auto engine = Prepared(&watch);
  const Strings asBefore = Store(kEdited);
  watch.AtAlarmRead([&] {
    InjectFault({.kind = FaultKind::kErrorStatus,
                 .iTimes = 0,
                 .lParameter = kFormulaTypeNr,
                 .bytStatus = 6,
                 .telegramKind = instrument_sim::TelegramKind::kSend,
                 .abyWrittenValue = instrument_sim::Bytes{0x80, 0x03}});
  });
  const std::string sText =
      engine->ConvertFluidset(&watch, kSource, kConversionScratch, "Ar", "ln/min", sWarning);
  ClearFaults();
  EXPECT_TRUE(
      sText.starts_with("Fluidset 4 of the instrument could not be restored: FormulaType could not be "
                        "written: "))
      << sText;
  const Strings asChanged = Changed(asBefore, Store(kEdited));
  ASSERT_EQ(asChanged.size(), 1U) << ::testing::PrintToString(asChanged);
  EXPECT_TRUE(asChanged[0].starts_with("249: 80 03 ->")) << asChanged[0];
  SetCell("FormulaType", -1, std::int64_t{3}, kEdited);
  SetMixture({0, 0.0, 0.0, {}}, kEdited);
}

// A give-back that failed on the mixture temperature leaves the fluidset owed as the instrument held
// it before it was first lent: the next lending keeps that, not the word the failed give-back left,
// and gives it back whole. A write of the user's own in between settles it: the next lending keeps
// the fluidset as the instrument holds it after that write.
TEST_F(GiveBackTest, AFluidsetNotGivenBackIsOwedAsItWasUntilGivenBackOrWrittenByTheUser) {
  for (const bool bUserWrites : {false, true}) {
    SCOPED_TRACE(bUserWrites ? "written by the user, then lent again" : "lent again");
    SetMixture({2, 1.5, 2.5, {}}, kEdited);
    SetMixture({1, 20.0, 3.0, {{0.7, "He"}, {0.3, "CO2"}}}, kSource);
    auto engine = Prepared();
    const Strings asBefore = Store(kEdited);
    InjectFault({.kind = FaultKind::kErrorStatus,
                 .iTimes = 0,
                 .lParameter = kMixTemperatureNr,
                 .bytStatus = 6,
                 .telegramKind = instrument_sim::TelegramKind::kSend,
                 .abyWrittenValue = instrument_sim::Bytes{0x3f, 0xc0, 0x00, 0x00}});
    EXPECT_NE(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
              "");
    // Argon is a pure fluid: the lent fluidset holds the mixture words of one that never held a
    // mixture, whatever the source fluidset held.
    ASSERT_EQ(Changed(asBefore, Store(kEdited)), Strings{"347: 3f c0 00 00 -> 00 00 00 00"})
        << "the mixture temperature stays as lent";
    ClearFaults();
    sWarning.clear();
    Strings asOwn = asBefore;
    if (bUserWrites) {
      ASSERT_EQ(engine->WriteFluidset(Conversation(), kEdited, sWarning), "");
      ASSERT_EQ(sWarning, "");
      asOwn = Store(kEdited);
    }

    engine->CopyFluidSetData(kSource, kConversionScratch, sWarning);
    auto& oScratch = *engine->oData()->aoFluidSets(kConversionScratch);
    oScratch.lFluidNr = kEdited;
    oScratch.dCapMin = oScratch.dCapMax = oScratch.dCapacity = oScratch.dCapacity0 = 0;
    EXPECT_EQ(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
              "");
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(Changed(asOwn, Store(kEdited)), Strings{});
  }
}

// A user's action on fluidset 4 while it is owed (its give-back refused the mixture temperature):
// what it writes into the simulator's fluidset 4, or the fluidset it activates.
struct UserAction {
  const char* sWhat;
  std::function<std::string(Application&, KVNBusComTalnetDLL::IConversation*, std::string&)> act;
  // A value the instrument refuses meanwhile, and the warning that begins with its name.
  std::optional<instrument_sim::Fault> refused;
  const char* sWarning;
  // A partial write or an activation leaves the rest of the fluidset owed, to be given back.
  bool bRestOwed;
  // It activates another fluidset, and writes none.
  bool bActivation = false;
};
void PrintTo(const UserAction& action, std::ostream* os) { *os << action.sWhat; }

constexpr std::int32_t kPIDKpNr = 167;
constexpr std::int32_t kActivatedByTheUser = 5;

KVNDataClassic::FluidSet& Edited(Application& engine) { return *engine.oData()->aoFluidSets(kEdited); }

std::string WriteN2(Application& engine, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
  Edited(engine).sFluid = "N2";
  Edited(engine).dKp = 2;
  return engine.WriteFluidset(oCom, kEdited, sWarning);
}

const UserAction kUserActions[] = {
    {"Capacity",
     [](Application& engine, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       Edited(engine).dCapacity = 20;
       return engine.WriteFluidsetBasic(oCom, kEdited, sWarning);
     },
     std::nullopt, "", true},
    {"ControllerSpeed",
     [](Application& engine, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       Edited(engine).dKspeed = 0.5;
       return engine.WriteControllerSpeed(oCom, kEdited, sWarning);
     },
     std::nullopt, "", true},
    {"Clear",
     [](Application& engine, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       return engine.ClearFluidset(oCom, kEdited, sWarning);
     },
     std::nullopt, "", false},
    {"WholeWrite", WriteN2, std::nullopt, "", false},
    {"WholeWriteWithAGainRefused", WriteN2,
     instrument_sim::Fault{.kind = FaultKind::kErrorStatus,
                           .iTimes = 0,
                           .lParameter = kPIDKpNr,
                           .bytStatus = 6,
                           .telegramKind = instrument_sim::TelegramKind::kSend,
                           .abyWrittenValue = instrument_sim::Bytes{0x40, 0x00, 0x00, 0x00}},
     "PIDKp could not be written: ", false},
    {"ActivationOfAnotherFluidset",
     [](Application& engine, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       return engine.ActivateFluidset(oCom, kActivatedByTheUser, sWarning);
     },
     std::nullopt, "", true, true},
};

// The line goes quiet at a stage of the calculation in the instrument, as a pulled cable (requests
// lost) or a stopped process (requests carried out when it goes on); the user cancels the engine's
// box. He is told which fluidset may hold what; after the program connected again, every fluidset
// of the instrument holds every word it held before, and the fluidset active before is active.
struct QuietStage {
  const char* sWhat;
  std::int32_t lParameter;
  instrument_sim::TelegramKind kind;
  std::optional<instrument_sim::Bytes> abyValue;
  bool bLastOfACleanRun;  // the last such request of a calculation that ends well, else the first
  // Whether something is owed when the fluidset lent was the active one: after a keep that wrote
  // nothing, or once everything but the activation of the fluidset active anyway was done, nothing is.
  bool bOwedWhenActive;
};
void PrintTo(const QuietStage& stage, std::ostream* os) { *os << stage.sWhat; }

// The activation's value is the fluidset active before, whichever it is.
const QuietStage kQuietStages[] = {
    {"KeepingTheFluidsetsWords", kKeptMixTemperatureNr, instrument_sim::TelegramKind::kRequest, std::nullopt,
     false, false},
    {"LendingItThePreparedFluidset", kFluidNameNr, instrument_sim::TelegramKind::kSend,
     instrument_sim::Bytes{'A', 'r'}, false, true},
    {"TheInstrumentCalculating", kFormulaTypeNr, instrument_sim::TelegramKind::kSend,
     instrument_sim::Bytes{0x80, 0x0b}, false, true},
    {"ReadingWhatTheInstrumentCalculated", kWarningWordNr, instrument_sim::TelegramKind::kRequest,
     std::nullopt, false, true},
    {"GivingItBack", kFluidNameNr, instrument_sim::TelegramKind::kSend, instrument_sim::Bytes{'H', 'e'},
     false, true},
    {"ActivatingTheFluidsetActiveBefore", kFluidNrNr, instrument_sim::TelegramKind::kSend, std::nullopt, true,
     false},
};

// Fluidset 4 lent with fluidset 2 active before, judged by every word of every fluidset of the
// instrument and its active fluidset.

// The instrument refuses to activate fluidset 2, the one active before.
instrument_sim::Fault ActivationOfTheFluidsetActiveBeforeRefused() {
  return {.kind = FaultKind::kErrorStatus,
          .iTimes = 0,
          .lParameter = kFluidNrNr,
          .bytStatus = 6,
          .telegramKind = instrument_sim::TelegramKind::kSend,
          .abyWrittenValue = instrument_sim::Bytes{kActiveBefore}};
}

class OwedFluidsetTest : public WholeInstrumentTest,
                         public ::testing::WithParamInterface<std::tuple<UserAction, bool>> {};

// Whatever the user writes into an owed fluidset, or the fluidset he activates, is in the instrument
// after the next calculation in that fluidset and after the next connection: nothing the user wrote
// is put back, his activation is not undone, and the rest of what was owed is given back.
TEST_P(OwedFluidsetTest, WhatTheUserWroteOrActivatedStays) {
  const auto& [action, bConnect] = GetParam();
  auto engine = ReadyToCalculate();
  const Strings asBefore = Instrument();
  InjectFault(MixtureTemperatureRefused());
  ASSERT_NE(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
            "");
  const Strings kOwed{"4/347: 3f c0 00 00 -> 00 00 00 00"};
  ASSERT_EQ(Changed(asBefore, Instrument()), kOwed);
  ClearFaults();

  sWarning.clear();
  if (action.refused) InjectFault(*action.refused);
  ASSERT_EQ(action.act(*engine, Conversation(), sWarning), "") << sWarning;
  EXPECT_TRUE(sWarning.starts_with(action.sWarning) && sWarning.empty() == !*action.sWarning) << sWarning;
  ClearFaults();
  const Strings asUsers = Instrument();
  ASSERT_NE(Changed(asBefore, asUsers), kOwed) << "the user's action changed the instrument";
  if (bConnect) {
    ConnectAgain(*engine);
  } else {
    EXPECT_EQ(CalculateAgain(*engine), "");
    EXPECT_EQ(sWarning, "");
  }
  const Strings kGivenBack{"4/347: 00 00 00 00 -> 3f c0 00 00"};
  EXPECT_EQ(Changed(asUsers, Instrument()), action.bRestOwed ? kGivenBack : Strings{});
  std::string sReport;
  EXPECT_EQ(engine->GiveBackLentFluidsets(Conversation(), sReport), "");
  EXPECT_EQ(sReport, "") << "nothing is owed any more";
}

INSTANTIATE_TEST_SUITE_P(EveryUserAction, OwedFluidsetTest,
                         ::testing::Combine(::testing::ValuesIn(kUserActions), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).sWhat) +
                                  (std::get<1>(info.param) ? "_NextConnection" : "_NextCalculation");
                         });

// A write of N2 into fluidset 4 cut short, as the record an earlier run left keeps it (the
// instrument measuring with fluidset 4 since), is finished at the next start's connection, whose
// activation of fluidset 2 again the instrument refuses: that activation stays owed, and nothing
// more. The user's own action then stands at the start after that: nothing is written over what he
// wrote, the fluidset he activated stays active; where he activated none, fluidset 2 is activated
// again; and nothing is owed after it.
class WriteOwedAfterAFailedSettleTest : public WholeInstrumentTest,
                                        public ::testing::WithParamInterface<UserAction> {
 protected:
  // The record of the write cut short, on disk, as the earlier run left it, with what the fluidset
  // held before as that run read it.
  std::filesystem::path RecordTheWriteCutShort(Application& engine) {
    auto oHeldBefore = std::make_shared<KVNDataClassic::FluidSet>();
    std::string sCopyWarning;
    KVNDataClassic::CopyWholeFluidSet(Edited(engine), *oHeldBefore, sCopyWarning);
    auto oWritten = std::make_shared<KVNDataClassic::FluidSet>();
    KVNDataClassic::CopyWholeFluidSet(Edited(engine), *oWritten, sCopyWarning);
    oWritten->sFluid = "N2";
    // A capacity the instrument keeps as a single with digits beyond the typed ones.
    oWritten->dCapacity = 1.2;
    const std::filesystem::path path(engine.OwedFilePath(kSerialNr));
    OwedRecords records;
    records.writes.push_back({kSerialNr, "WriteFluidset", kEdited, kActiveBefore, oWritten, oHeldBefore});
    OwedFluidsetsFile(path.parent_path().string()).Save(kSerialNr, records);
    return path;
  }

  // The writes cut short that the record on disk holds for the instrument (none when there is no
  // file); it holds no lending. While the program holds the instrument in its safe state, the
  // record keeps its control mode too.
  std::vector<InterruptedWrite> WritesOnDisk(const std::filesystem::path& path) {
    const InstrumentIdentity simulated{Value("KVNModel"), std::stoi(Value("IdentNr"))};
    const auto owed = OwedFluidsetsFile(path.parent_path().string()).Load(kSerialNr, simulated);
    if (!owed) return {};
    EXPECT_TRUE(owed->lent.empty());
    return owed->writes;
  }
};

TEST_P(WriteOwedAfterAFailedSettleTest, TheUsersOwnActionStandsAtTheNextStart) {
  const UserAction& action = GetParam();
  auto engine = ReadyToCalculate();
  const std::filesystem::path path = RecordTheWriteCutShort(*engine);
  SetValue("FluidNr", std::int64_t{kEdited});

  engine = Started();
  InjectFault(ActivationOfTheFluidsetActiveBeforeRefused());
  std::string sConnectWarning;
  engine->DetermineInstrumentProperties(Conversation(), sConnectWarning);
  ASSERT_EQ(engine->ReadInstrumentData(Conversation(), sConnectWarning), "");
  ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sConnectWarning), "");
  std::string sReport;
  EXPECT_NE(engine->GiveBackLentFluidsets(Conversation(), sReport), "");
  EXPECT_NE(sReport.find("The program finished writing it: it now holds N2 with a capacity of 1.2 "),
            std::string::npos)
      << sReport;
  EXPECT_NE(sReport.find("Fluidset 2 could not be activated again: "), std::string::npos) << sReport;
  ClearFaults();
  ASSERT_EQ(WithoutTrailingBlanks(Cell("FluidName", -1, kEdited)), "N2");
  ASSERT_EQ(Cell("FluidNr", -1), std::to_string(kEdited));

  sWarning.clear();
  ASSERT_EQ(action.act(*engine, Conversation(), sWarning), "") << sWarning;
  const Strings asUsers = Instrument();
  const std::vector<InterruptedWrite> owed = WritesOnDisk(path);
  if (action.bActivation) {
    EXPECT_TRUE(owed.empty()) << "the user's activation settled every record";
  } else {
    ASSERT_EQ(owed.size(), 1U);
    EXPECT_EQ(owed.front().sAction, kReturnToActiveFluidset) << "only the activation is owed";
    EXPECT_EQ(owed.front().lActiveFluidNr, kActiveBefore);
  }

  engine = Started();
  sReport = ConnectAgain(*engine);
  EXPECT_EQ(sReport.find("cut short"), std::string::npos) << sReport;
  if (action.bActivation) {
    EXPECT_EQ(sReport, "");
    EXPECT_EQ(Changed(asUsers, Instrument()), Strings{});
  } else {
    EXPECT_NE(sReport.find("Fluidset 4 was left active when the instrument did not activate fluidset 2 "
                           "again.\r\nThe instrument measures with fluidset 2 again."),
              std::string::npos)
        << sReport;
    EXPECT_EQ(Changed(asUsers, Instrument()), Strings{"active: 3 -> 1"});
  }
  EXPECT_TRUE(WritesOnDisk(path).empty()) << "nothing is owed any more";
}

// The instrument that refuses the activation at connect has its capability word probed in the
// fluidset written: a refused gain stops the write there, which is no matter of what is owed.
std::vector<UserAction> UserActionsNothingRefused() {
  std::vector<UserAction> actions;
  std::copy_if(std::begin(kUserActions), std::end(kUserActions), std::back_inserter(actions),
               [](const UserAction& action) { return !action.refused; });
  return actions;
}

INSTANTIATE_TEST_SUITE_P(EveryUserAction, WriteOwedAfterAFailedSettleTest,
                         ::testing::ValuesIn(UserActionsNothingRefused()),
                         [](const auto& info) { return std::string(info.param.sWhat); });

// What the refusal says a line lost part-way would leave, and what the user can do.
std::string NothingBegun(const std::filesystem::path& folder) {
  return " The program did not begin its work on the instrument: were the line to it lost part-way, no "
         "record would tell the next connection which fluidset was left half written or which one to "
         "activate "
         "again.\r\nTo go on, make " +
         folder.string() +
         " a folder of your own that you may write in, with room on its disk (move away a file that stands "
         "in "
         "its place, or a record in it the program could not move aside); then try again.";
}

class RecordNotWrittenTest : public WholeInstrumentTest, public ::testing::WithParamInterface<UserAction> {};

// The folder of the records has a file in its place, which nobody can write into, root neither: the
// user's action is refused before anything reaches the instrument, as the program's own refusal (a
// warning, no error), which names the record, says why, what a line lost part-way would leave and
// what to do. A calculation in the instrument is refused in the same words.
TEST_P(RecordNotWrittenTest, TheUsersActionIsRefusedLikeALendingBeforeTheInstrumentIsTouched) {
  const UserAction& action = GetParam();
  auto engine = ReadyToCalculate();
  const std::filesystem::path path(engine->OwedFilePath(kSerialNr));
  std::filesystem::remove_all(path.parent_path());
  std::ofstream(path.parent_path()) << "not a folder";
  const Strings asBefore = Instrument();
  ClearTransfers();

  sWarning.clear();
  EXPECT_EQ(action.act(*engine, Conversation(), sWarning), "") << "the program's own refusal is no error";
  const std::string sRefused = sWarning;
  EXPECT_EQ(Transfers(), Strings{}) << "nothing reached the instrument";
  EXPECT_EQ(Changed(asBefore, Instrument()), Strings{});
  EXPECT_EQ(sRefused, "The record of what the program owes the instrument with serial number SIM00003, " +
                          path.string() +
                          ", cannot be written: its folder is not a folder of the user's own." +
                          NothingBegun(path.parent_path()));

  ClearTransfers();
  EXPECT_EQ(CalculateAgain(*engine), "The instrument did not calculate. " + sRefused);
  EXPECT_EQ(engine->LastConversionFailure(), ConversionFailure::kRefused);
  EXPECT_EQ(Transfers(), Strings{}) << "nothing reached the instrument";
  EXPECT_EQ(Changed(asBefore, Instrument()), Strings{});
}

INSTANTIATE_TEST_SUITE_P(EveryUserAction, RecordNotWrittenTest, ::testing::ValuesIn(kUserActions),
                         [](const auto& info) { return std::string(info.param.sWhat); });

// A keep that failed (the fluidset's own words could not be read, nor the fluidset active before
// activated again) says that the instrument did not calculate and owes only the activation: the next
// calculation keeps the fluidset afresh before it lends it, and gives every word back.
TEST_F(WholeInstrumentTest, AFluidsetWhoseKeepFailedIsKeptAfreshBeforeItIsLentAgain) {
  auto engine = ReadyToCalculate();
  const Strings asBefore = Instrument();
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kKeptMixTemperatureNr,
               .bytStatus = 6,
               .telegramKind = instrument_sim::TelegramKind::kRequest});
  InjectFault(ActivationOfTheFluidsetActiveBeforeRefused());
  const std::string sText =
      engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning);
  EXPECT_TRUE(
      sText.starts_with("The instrument did not calculate: fluidset 4 of the instrument, which it "
                        "calculates in, could not be read first"))
      << sText;
  EXPECT_TRUE(sWarning.starts_with("The instrument may measure with fluidset 4 instead of fluidset 2."))
      << sWarning;
  ClearFaults();

  EXPECT_EQ(CalculateAgain(*engine), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Changed(asBefore, Instrument()), Strings{});
}

// An instrument that reports no serial number cannot be told from another: what its give-back left
// undone is told without a promise, and another such instrument is never given its kept words.
TEST_F(WholeInstrumentTest, NothingIsKeptForAnInstrumentWithoutSerialNumber) {
  SetValue("SerialNr", std::string());
  auto engine = ReadyToCalculate();
  engine->oData()->oInstrData()->sSerialNr.clear();
  InjectFault(MixtureTemperatureRefused());
  EXPECT_NE(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
            "");
  EXPECT_EQ(sWarning.find("Connect"), std::string::npos) << sWarning;
  EXPECT_NE(
      sWarning.find(" The instrument reports no serial number, so the program cannot know it again at a "
                    "later connection and gives it nothing back: check fluidset 4 and write it again "
                    "yourself."),
      std::string::npos)
      << sWarning;
  ClearFaults();

  // Another instrument without serial number, whose fluidset 4 holds another capacity and mixture
  // temperature.
  SetCell("Capacity", -1, 12.0, kEdited);
  SetCell(kMixTemperatureNr, -1, 4.5, kEdited);
  EXPECT_EQ(ConnectAgain(*engine), "");
  const Strings asOther = Instrument();
  EXPECT_EQ(CalculateAgain(*engine), "");
  EXPECT_EQ(Changed(asOther, Instrument()), Strings{});
}

// Two instruments given one serial number (another model) take turns, each left owing its fluidset 4:
// at each one's connection the record of the other waits in the file for its own instrument, is named,
// and nothing of it is written; each gets back its own fluidset at its next connection. The program
// is started anew at each turn, or the same one connects again.
class TwoInstrumentsOfOneSerialNumberTest : public WholeInstrumentTest,
                                            public ::testing::WithParamInterface<bool> {
 protected:
  instrument_sim::Instrument Taken() {
    return Simulator().WithSimulator(
        [&](instrument_sim::Simulator& simulator) { return simulator.Node(kNode); });
  }
  void Put(const instrument_sim::Instrument& instrument) {
    Simulator().WithSimulator(
        [&](instrument_sim::Simulator& simulator) { simulator.Node(kNode) = instrument; });
  }
  // The words the connection wrote: the capability probe's name and its blank again, and the safe state,
  // as any connection writes them, and what else it wrote.
  Strings Written() {
    Strings asWritten;
    for (const std::string& sTransfer : Transfers()) {
      if (sTransfer.starts_with("write")) asWritten.push_back(sTransfer);
    }
    return asWritten;
  }
  std::string Identity() {
    return "(model " + WithoutTrailingBlanks(Cell("KVNModel", -1)) + ", ident " + Cell("IdentNr", -1) + ")";
  }
  std::string Waiting(const std::string& sIdentity) {
    return "also keeps what the program owes another instrument with serial number SIM00003 " + sIdentity +
           ": it waits there for that instrument's next connection, and nothing of it was applied to this "
           "one.";
  }
};

TEST_P(TwoInstrumentsOfOneSerialNumberTest, EachGetsBackItsOwnFluidsetAndNothingOfTheOthers) {
  const bool bSameRun = GetParam();
  const Strings kConnectionWrites{"write 352 Ne", "write 352  ", "write ControlMode 4", "write ValveOut 0"};
  auto engine = ReadyToCalculate();
  const Strings asFirst = Instrument();
  const std::string sFirst = Identity();
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*engine));
  const auto first = Taken();
  const std::string sRecord = engine->OwedFilePath(kSerialNr);
  const auto nextTurn = [&] {
    if (bSameRun) return;
    engine.reset();
    engine = Started();
  };

  SetValue("KVNModel", std::string("Z-OTHER"));
  SetMixture({2, 1.5, 2.5, {}}, kEdited);
  SetCell("Capacity", -1, 12.0, kEdited);
  const Strings asSecond = Instrument();
  const std::string sSecond = Identity();
  nextTurn();
  ClearTransfers();
  std::string sReport = ConnectAgain(*engine);
  EXPECT_EQ(Written(), kConnectionWrites);
  EXPECT_NE(sReport.find(Waiting(sFirst)), std::string::npos) << sReport;
  EXPECT_EQ(Changed(asSecond, Instrument()), Strings{});
  // The second instrument's own calculation in fluidset 4 cut short as well.
  EXPECT_EQ(engine->ReadFluidset(Conversation(), kSource, sWarning), "");
  EXPECT_EQ(engine->ReadFluidset(Conversation(), kEdited, sWarning), "");
  InjectFault(MixtureTemperatureRefused());
  ASSERT_NE(CalculateAgain(*engine), "");
  ClearFaults();
  const auto second = Taken();
  EXPECT_NE(Changed(asSecond, Instrument()), Strings{});

  Put(first);
  nextTurn();
  ClearTransfers();
  sReport = ConnectAgain(*engine);
  EXPECT_EQ(Changed(asFirst, Instrument()), Strings{}) << sReport;
  EXPECT_NE(sReport.find(Waiting(sSecond)), std::string::npos) << sReport;

  Put(second);
  nextTurn();
  sReport = ConnectAgain(*engine);
  EXPECT_EQ(Changed(asSecond, Instrument()), Strings{}) << sReport;
  const auto owed = OwedFluidsetsFile(std::filesystem::path(sRecord).parent_path()).Load(kSerialNr, {});
  ASSERT_TRUE(owed.has_value());
  EXPECT_TRUE(owed->lent.empty() && owed->writes.empty()) << ReadText(sRecord);
  EXPECT_EQ(engine->OwedInstruments(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(NextStartOrNextConnection, TwoInstrumentsOfOneSerialNumberTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "SameRun" : "NextStart"); });

// What is owed to one instrument is owed to no other given the same serial number: where the
// engine's caller reads another instrument's data without loading what is owed to it, a calculation
// there takes nothing of the first one's record, whose identity was noted when it was made: it is
// refused before the instrument is touched, and the record on disk still names the first instrument.
TEST_F(WholeInstrumentTest, WhatIsOwedToOneInstrumentIsGivenIntoNoOtherOfItsSerialNumber) {
  auto engine = ReadyToCalculate();
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*engine));
  const std::string sRecord = engine->OwedFilePath(kSerialNr);
  const std::string sOwed = ReadText(sRecord);

  SetValue("KVNModel", std::string("Z-OTHER"));
  SetCell("Capacity", -1, 12.0, kEdited);
  SetCell(kMixTemperatureNr, -1, 4.5, kEdited);
  sWarning.clear();
  ASSERT_EQ(engine->ReadInstrumentData(Conversation(), sWarning), "");
  const Strings asOther = Instrument();
  const std::string sText = CalculateAgain(*engine);
  EXPECT_NE(sText.find("cannot be written: the program holds work owed to two instruments with serial number "
                       "SIM00003 (model "),
            std::string::npos)
      << sText;
  EXPECT_EQ(Changed(asOther, Instrument()), Strings{});
  EXPECT_TRUE(ReadText(sRecord) == sOwed) << "the record still names the first instrument";
}

// A controller left idling by a line lost, whose file also keeps what is owed to another instrument
// given its serial number: its next connection in the same run still owes it the mode it had before,
// and the file saved at that connection keeps that mode for it beside the other's record.
TEST_F(WholeInstrumentTest, AControllerLeftIdleBesideAnotherInstrumentsRecordStillGetsItsModeBack) {
  auto engine = ReadyToCalculate();
  ConnectAgain(*engine);
  const InstrumentIdentity connected{Value("KVNModel"), std::stoi(Value("IdentNr"))};
  SetValue("SerialNr", std::string("SIM99999"));
  prompter->Queue(automation::PromptAnswer::Cancel);
  bool bRetried = false;
  bool bCancelled = false;
  ASSERT_EQ(engine->VerifyConnectionBySerialNr(Conversation(), bRetried, bCancelled, sWarning), "");
  ASSERT_TRUE(bCancelled);
  SetValue("SerialNr", std::string(kSerialNr));
  const std::filesystem::path path = engine->OwedFilePath(kSerialNr);
  const OwedFluidsetsFile file(path.parent_path().string());
  OwedRecords others;
  others.identity = InstrumentIdentity{"Z-OTHER", connected.lIdentNr};
  others.writes.push_back({kSerialNr, "ActivateFluidset", 5, 6, nullptr, nullptr, others.identity});
  file.Save(kSerialNr, others);
  const auto modeOwed = [&] {
    const auto owed = file.Load(kSerialNr, connected);
    return owed ? owed->lControlMode : std::nullopt;
  };
  ASSERT_EQ(modeOwed(), kHeldControlMode) << ReadText(path.string());

  const std::string sReport = ConnectAgain(*engine);
  const std::optional<ControlModeLeft> left = engine->ControlModeLeftInSafeState();
  ASSERT_TRUE(left.has_value()) << sReport;
  EXPECT_EQ(left->lControlMode, kHeldControlMode);
  EXPECT_EQ(left->by, ControlModeLeftBy::kLostConnection);
  EXPECT_EQ(modeOwed(), kHeldControlMode) << ReadText(path.string());
  EXPECT_EQ(file.Load(kSerialNr, others.identity)->writes, others.writes) << ReadText(path.string());
}

// A file in the place of the serial number's that belongs to another serial number is moved aside
// and told at the connection of another instrument given the serial number: what this run owes the
// first instrument is still owed, saved again, and done at its next connection: fluidset 4 is given
// back.
TEST_F(WholeInstrumentTest, WhatThisRunOwesOutlivesAFileOfAnotherSerialNumberInItsPlace) {
  constexpr const char* kOtherSerialNr = "SIM00004";
  auto engine = ReadyToCalculate();
  const Strings asBefore = Store(kEdited);
  const InstrumentIdentity first{Value("KVNModel"), std::stoi(Value("IdentNr"))};
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*engine));
  const std::filesystem::path path = engine->OwedFilePath(kSerialNr);
  const OwedFluidsetsFile file(path.parent_path().string());
  OwedRecords others;
  others.writes.push_back({kOtherSerialNr, "ActivateFluidset", 5, 6, nullptr, nullptr, std::nullopt});
  file.Save(kOtherSerialNr, others);
  std::filesystem::rename(file.Path(kOtherSerialNr), path);

  SetValue("KVNModel", std::string("Z-OTHER"));
  std::string sReport = ConnectAgain(*engine);
  EXPECT_NE(sReport.find("cannot be used: it belongs to the instrument with serial number SIM00004."),
            std::string::npos)
      << sReport;
  EXPECT_EQ(file.SetAsideFiles(kSerialNr).size(), 1U);
  const auto owed = file.Load(kSerialNr, first);
  ASSERT_TRUE(owed.has_value()) << "the record saved again";
  EXPECT_EQ(owed->lent.size(), 1U) << ReadText(path.string());

  SetValue("KVNModel", first.sModel);
  sReport = ConnectAgain(*engine);
  EXPECT_EQ(Store(kEdited), asBefore) << sReport;
  EXPECT_EQ(engine->OwedInstruments(), Strings{}) << sReport;
}

// A lent fluidset changed by other means before the next connection (its fluid renamed): with no
// one to ask, the cautious answer writes nothing into it and leaves the record for the next
// connection, and no calculation is lent that fluidset meanwhile, for its give-back would write
// what was kept over the change all the same.
TEST_F(WholeInstrumentTest, AChangedLentFluidsetIsWrittenNothingAndLentNoMoreUntilTheUserChose) {
  auto engine = ReadyToCalculate();
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*engine));
  SetCell("FluidName", -1, std::string("RECAL"), kEdited);
  const Strings asChanged = Instrument();

  const std::string sReport = ConnectAgain(*engine);
  EXPECT_NE(
      sReport.find("Fluidset 4 of the instrument keeps what it holds: the program wrote nothing into it and "
                   "asks again at the next connection"),
      std::string::npos)
      << sReport;
  EXPECT_EQ(Changed(asChanged, Instrument()), Strings{});
  EXPECT_EQ(
      CalculateAgain(*engine),
      "The instrument did not calculate: fluidset 4 of the instrument, which it calculates in, was changed "
      "by other means since the program kept it for an earlier calculation, and you chose to decide at "
      "the next connection whether it gets back what the program kept; until then the instrument "
      "calculates in it no more. Connect again to decide.");
  EXPECT_EQ(Changed(asChanged, Instrument()), Strings{});
  EXPECT_EQ(engine->OwedInstruments(), Strings{kSerialNr});
}

// A change made between the runs in fluidset 4 by other means (another home's program, a service
// tool): none, its capacity, a point of its curve, its fluid.
enum class OtherChange { kNothing, kCapacity, kCurvePoint, kFluid, kGain, kCalDate, kFormulaType };
struct ChangeCase {
  const char* sWhat;
  OtherChange change;
  // The answer to "Fluidset changed"; none is asked where nothing changed.
  automation::PromptAnswer answer;
};
void PrintTo(const ChangeCase& change, std::ostream* os) { *os << change.sWhat; }

const ChangeCase kChanges[] = {
    {"Nothing", OtherChange::kNothing, automation::PromptAnswer::Yes},
    {"Capacity_Yes", OtherChange::kCapacity, automation::PromptAnswer::Yes},
    {"Capacity_No", OtherChange::kCapacity, automation::PromptAnswer::No},
    {"Capacity_Cancel", OtherChange::kCapacity, automation::PromptAnswer::Cancel},
    {"CurvePoint_Yes", OtherChange::kCurvePoint, automation::PromptAnswer::Yes},
    {"CurvePoint_No", OtherChange::kCurvePoint, automation::PromptAnswer::No},
    {"CurvePoint_Cancel", OtherChange::kCurvePoint, automation::PromptAnswer::Cancel},
    {"Fluid_Yes", OtherChange::kFluid, automation::PromptAnswer::Yes},
    {"Fluid_No", OtherChange::kFluid, automation::PromptAnswer::No},
    {"Fluid_Cancel", OtherChange::kFluid, automation::PromptAnswer::Cancel},
};

constexpr const char* kChangedFluidsetTitle = "Fluidset changed";

// Home A's work on fluidset 4 cut short by a line lost, a change by other means while home A is away,
// and home A started again: its next connection compares every word of what it would write.
class ChangedBetweenTheRunsTest : public WholeInstrumentTest {
 protected:
  void SetUp() override {
    WholeInstrumentTest::SetUp();
    for (int iRow = 0; iRow < 3; ++iRow) {
      SetCell(kCurveXNr, iRow, 0.25 * (iRow + 1), kEdited);
      SetCell(kCurveYNr, iRow, 0.5 * (iRow + 1), kEdited);
    }
  }

  void Change(OtherChange change) {
    switch (change) {
      case OtherChange::kNothing:
        break;
      case OtherChange::kCapacity:
        SetCell("Capacity", -1, 12.5, kEdited);
        break;
      case OtherChange::kCurvePoint:
        SetCell(kCurveYNr, 1, 1.125, kEdited);
        break;
      case OtherChange::kFluid:
        SetCell("FluidName", -1, std::string("RECAL"), kEdited);
        break;
      case OtherChange::kGain:
        SetCell("PIDKp", -1, 7.5, kEdited);
        break;
      case OtherChange::kCalDate:
        SetCell("CalDate", -1, std::string("19991231"), kEdited);
        break;
      case OtherChange::kFormulaType:
        SetCell("FormulaType", -1, std::int64_t{kInInstrumentConversion | 17}, kEdited);
        break;
    }
  }

  // The line goes silent at the first write of that parameter; the user cancels the box.
  void LoseTheLineAt(std::int32_t lParameter, const instrument_sim::Bytes& abyValue) {
    InjectFault({.kind = FaultKind::kNoAnswer,
                 .lParameter = lParameter,
                 .telegramKind = instrument_sim::TelegramKind::kSend,
                 .abyWrittenValue = abyValue,
                 .lineAfter = instrument_sim::LineAfter::kSilent});
    prompter->Queue(automation::PromptAnswer::Cancel);
  }

  // Home A's program ended, the change made by other means, and home A started and connected again
  // with the answer queued where a question is due: what the change left in fluidset 4, the questions
  // "Fluidset changed" asked, and the report.
  struct NextRun {
    Strings asChanged;
    std::size_t uQuestions;
    std::string sReport;
  };
  NextRun ChangeAndStartAgain(std::shared_ptr<Application>& engine, const ChangeCase& change) {
    const bool bChanged = change.change != OtherChange::kNothing;
    return StartAgainAfter(
        engine, [&] { Change(change.change); }, bChanged ? std::optional(change.answer) : std::nullopt);
  }
  // The same with any change, and the answer queued where the test awaits a question.
  NextRun StartAgainAfter(std::shared_ptr<Application>& engine, const std::function<void()>& change,
                          std::optional<automation::PromptAnswer> answer) {
    engine.reset();
    change();
    NextRun next{Store(kEdited), 0, {}};
    engine = Started();
    const std::size_t uShown = prompter->Shown().size();
    if (answer) prompter->Queue(*answer);
    next.sReport = ConnectAgain(*engine);
    next.uQuestions = ChangedQuestions(uShown);
    return next;
  }

  // The last question "Fluidset changed" shown; nothing where none was.
  const automation::Prompt* LastChangedQuestion() const {
    const auto& shown = prompter->Shown();
    const auto question = std::find_if(shown.rbegin(), shown.rend(), [](const automation::Prompt& prompt) {
      return prompt.title == kChangedFluidsetTitle;
    });
    return question == shown.rend() ? nullptr : &*question;
  }

  // The questions "Fluidset changed" shown since the count uShownBefore.
  std::size_t ChangedQuestions(std::size_t uShownBefore) const {
    const auto& shown = prompter->Shown();
    return static_cast<std::size_t>(std::count_if(
        shown.begin() + static_cast<std::ptrdiff_t>(uShownBefore), shown.end(),
        [](const automation::Prompt& prompt) { return prompt.title == kChangedFluidsetTitle; }));
  }

  // Fluidset 4 lent to a calculation of Ar, prepared as the editor prepares it (with the capacities of
  // the fluidset it comes from), the line lost while the prepared fluidset went in.
  void LendFluidsetFourCutShort(Application& engine) {
    engine.CopyFluidSetData(kSource, kConversionScratch, sWarning);
    auto& oScratch = *engine.oData()->aoFluidSets(kConversionScratch);
    oScratch.lFluidNr = kEdited;
    oScratch.dCapacity = 0;
    oScratch.dCapMax = 40;
    sWarning.clear();
    LoseTheLineAt(kFluidNameNr, instrument_sim::Bytes{'A', 'r'});
    ASSERT_NE(engine.ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
              "");
    LineBack();
    ASSERT_EQ(OwedOnDisk(engine).first, 1U);
  }

  // The user's write of fluidset 4 cut short, leaving 64 in "InitReset"; its capacity changed by other
  // means, and at the next start the user decides later (Cancel at "Fluidset changed", the only
  // question): the record stays, and the connection's first check closed the 64 unasked.
  void LeaveACutWriteForLater(std::shared_ptr<Application>& engine) {
    sWarning.clear();
    LoseTheLineAt(kPIDKpNr, instrument_sim::Bytes{0x40, 0x00, 0x00, 0x00});
    ASSERT_NE(WriteN2(*engine, Conversation(), sWarning), "");
    LineBack();
    ASSERT_EQ(Value("InitReset"), "64") << "left so by the cut write";
    const std::size_t uShownBefore = prompter->Shown().size();
    const NextRun next = StartAgainAfter(
        engine, [&] { Change(OtherChange::kCapacity); }, automation::PromptAnswer::Cancel);
    ASSERT_EQ(next.uQuestions, 1U);
    ASSERT_EQ(OwedOnDisk(*engine).second, 1U) << "the record stays for later";
    EXPECT_EQ(Value("InitReset"), "0") << "closed by the connection's first check, unasked";
    EXPECT_EQ(prompter->Shown().size(), uShownBefore + 1) << prompter->Shown().back().text;
  }

  // The records on disk for the instrument: lendings, writes.
  std::pair<std::size_t, std::size_t> OwedOnDisk(Application& engine) {
    const std::filesystem::path path(engine.OwedFilePath(kSerialNr));
    const InstrumentIdentity simulated{Value("KVNModel"), std::stoi(Value("IdentNr"))};
    const auto owed = OwedFluidsetsFile(path.parent_path().string()).Load(kSerialNr, simulated);
    if (!owed) return {0, 0};
    return {owed->lent.size(), owed->writes.size()};
  }

  // What each answer leaves: Yes, every word as before the work; No and Cancel, fluidset 4 as the
  // other means left it; Cancel keeps the record for the next connection. Where nothing changed, no
  // question, and every word as before.
  void JudgeTheAnswer(const ChangeCase& change, const Strings& asBefore, const Strings& asChanged,
                      std::size_t uQuestions, std::size_t uLentOwed) {
    const bool bChanged = change.change != OtherChange::kNothing;
    EXPECT_EQ(uQuestions, bChanged ? 1U : 0U) << prompter->Shown().back().text;
    if (!bChanged || change.answer == automation::PromptAnswer::Yes) {
      EXPECT_EQ(Changed(asBefore, Instrument()), Strings{});
      EXPECT_EQ(uLentOwed, 0U);
      return;
    }
    EXPECT_EQ(Store(kEdited), asChanged);
    EXPECT_EQ(uLentOwed, change.answer == automation::PromptAnswer::Cancel ? 1U : 0U);
  }
};

class ChangedLentFluidsetTest : public ChangedBetweenTheRunsTest,
                                public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedLentFluidsetTest, IsGivenBackOnlyWhereTheProgramLeftEveryWordOrTheUserSaysSo) {
  const ChangeCase& change = GetParam();
  auto engine = ReadyToCalculate();
  const Strings asBefore = Instrument();
  ASSERT_NO_FATAL_FAILURE(LendFluidsetFourCutShort(*engine));
  const NextRun next = ChangeAndStartAgain(engine, change);
  JudgeTheAnswer(change, asBefore, next.asChanged, next.uQuestions, OwedOnDisk(*engine).first);
  if (change.change == OtherChange::kCapacity) {
    const std::string& sQuestion = prompter->Shown().back().text;
    // Named alone as changed by other means, and listed among what the give-back writes back.
    EXPECT_NE(
        sQuestion.find("Its parameter 21 (Capacity) now holds what the calculation cannot have left there: "
                       "it was changed since by other means.\r\nValues that differ from what the program "
                       "kept:\r\n"),
        std::string::npos)
        << sQuestion;
    EXPECT_NE(sQuestion.find("\r\n- parameter 21 (Capacity): 12.5 ln/min where the program kept 33 ln/min "
                             "(changed since by other means)\r\n"),
              std::string::npos)
        << sQuestion;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryChange, ChangedLentFluidsetTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.sWhat); });

// A value of the lent fluidset changed by other means, and the words the question shows of it: what
// fluidset 4 holds now and what the program kept, each as the user knows it.
struct ChangedValueCase {
  const char* sWhat;
  const char* sParameter;
  int iRow;
  instrument_sim::ParameterValue value;
  const char* sWords;
};
void PrintTo(const ChangedValueCase& c, std::ostream* os) { *os << c.sWhat; }

const ChangedValueCase kChangedValues[] = {
    {"Capacity", "Capacity", -1, 12.5,
     "\r\n- parameter 21 (Capacity): 12.5 ln/min where the program kept 33 ln/min (changed since by other "
     "means)\r\n"},
    {"CapacityOfSingleDigits", "Capacity", -1, 1.2,
     "\r\n- parameter 21 (Capacity): 1.2 ln/min where the program kept 33 ln/min (changed since by other "
     "means)\r\n"},
    {"Gain", "PIDKp", -1, 0.1,
     "\r\n- parameter 167 (PIDKp): 0.1 where the program kept 0 (changed since by other means)\r\n"},
    {"Text", "CalCertNr", -1, std::string("CERT-9"),
     "\r\n- parameter 171 (CalCertNr): \"CERT-9\" where the program kept \"\" (changed since by other "
     "means)\r\n"},
    {"CurvePoint", "LookY", 1, 1.125,
     "\r\n- parameter 228 (LookY) row 1: 1.125 where the program kept 1 (changed since by other means)\r\n"},
    {"FormulaType", "FormulaType", -1, std::int64_t{0x8000 | 19},
     "Its parameter 249 (FormulaType) now holds what the calculation cannot have left there: it was changed "
     "since by other means.\r\nValues that differ from what the program kept:\r\n- parameter 249 "
     "(FormulaType): formula type 19 (no look-up table) with the instrument's own conversion where the "
     "program kept formula type "},
};

class ChangedValueWordsTest : public ChangedBetweenTheRunsTest,
                              public ::testing::WithParamInterface<ChangedValueCase> {};

TEST_P(ChangedValueWordsTest, TheQuestionShowsTheValueHeldAndTheValueKept) {
  const ChangedValueCase& c = GetParam();
  auto engine = ReadyToCalculate();
  const Strings asBefore = Instrument();
  ASSERT_NO_FATAL_FAILURE(LendFluidsetFourCutShort(*engine));
  // Left for the next connection: nothing is written over the change.
  const ChangeCase asked{c.sWhat, OtherChange::kCapacity, automation::PromptAnswer::Cancel};
  const NextRun next = StartAgainAfter(
      engine, [&] { SetCell(c.sParameter, c.iRow, c.value, kEdited); }, asked.answer);
  JudgeTheAnswer(asked, asBefore, next.asChanged, next.uQuestions, OwedOnDisk(*engine).first);
  const automation::Prompt* question = LastChangedQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_NE(question->text.find(c.sWords), std::string::npos) << question->text;
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfValue, ChangedValueWordsTest, ::testing::ValuesIn(kChangedValues),
                         [](const auto& info) { return std::string(info.param.sWhat); });

// The user's write of fluidset 4 cut short; another program then changes one value of it: the question
// names that value as the user knows it, in its sentence and in its list.
struct OtherProgramsValue {
  const char* sWhat;
  // The words it writes.
  struct Word {
    const char* sParameter;
    int iRow;
    instrument_sim::ParameterValue value;
  };
  std::vector<Word> words;
  const char* sSentence;
  const char* sListed;
};
void PrintTo(const OtherProgramsValue& c, std::ostream* os) { *os << c.sWhat; }

const OtherProgramsValue kOtherProgramsValues[] = {
    // One value of one capacity unit type's row.
    {"CapUnitTypePressure",
     {{"CapUnitTypePressure", 4, 2.0}},
     "Its parameter 246 (CapUnitTypePressure) of \"Pressure A\" now holds what",
     "\r\n- parameter 246 (CapUnitTypePressure) of \"Pressure A\": 2 bar (a) where the program kept 1.01325 "
     "bar (a) (changed since by other means)\r\n"},
    // The curve's second point raised and its third lowered below it, which ends the curve there: each
    // table counted, and of the points both hold those that differ.
    {"ACurveShorterThanKept",
     {{"LookY", 1, 1.125}, {"LookY", 2, 0.9}},
     "Its parameter 227 (LookX), parameter 228 (LookY) now hold what",
     "\r\n- parameter 227 (LookX), parameter 228 (LookY): it holds 2 points where the program kept 3, and 1 "
     "of the 2 points both hold differs (changed since by other means)\r\n"},
};

class OtherProgramsValueTest : public ChangedBetweenTheRunsTest,
                               public ::testing::WithParamInterface<OtherProgramsValue> {};

TEST_P(OtherProgramsValueTest, TheQuestionNamesTheValueAsTheUserKnowsIt) {
  const OtherProgramsValue& c = GetParam();
  auto engine = ReadyToCalculate();
  sWarning.clear();
  LoseTheLineAt(kPIDKpNr, instrument_sim::Bytes{0x40, 0x00, 0x00, 0x00});
  ASSERT_NE(WriteN2(*engine, Conversation(), sWarning), "");
  LineBack();
  const NextRun next = StartAgainAfter(
      engine,
      [&] {
        for (const OtherProgramsValue::Word& word : c.words)
          SetCell(word.sParameter, word.iRow, word.value, kEdited);
      },
      automation::PromptAnswer::Cancel);
  ASSERT_EQ(next.uQuestions, 1U) << next.sReport;
  const automation::Prompt* question = LastChangedQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_NE(question->text.find(std::string("confirmed it. ") + c.sSentence), std::string::npos)
      << question->text;
  EXPECT_NE(question->text.find(c.sListed), std::string::npos) << question->text;
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfValue, OtherProgramsValueTest, ::testing::ValuesIn(kOtherProgramsValues),
                         [](const auto& info) { return std::string(info.param.sWhat); });

// The parameters each line of the question's list names, by number, and each as the line names it
// ("parameter 21 (Capacity)").
struct ListedParameters {
  std::set<std::int32_t> numbers;
  Strings asNamed;
};
ListedParameters ListedIn(const std::string& sQuestion) {
  ListedParameters listed;
  for (std::size_t uLine = sQuestion.find("\r\n- "); uLine != std::string::npos;
       uLine = sQuestion.find("\r\n- ", uLine + 1)) {
    const std::string sLine = sQuestion.substr(uLine + 4, sQuestion.find("\r\n", uLine + 4) - uLine - 4);
    const std::string sHead = sLine.substr(0, sLine.find(": "));
    for (std::size_t uAt = sHead.find("parameter "); uAt != std::string::npos;
         uAt = sHead.find("parameter ", uAt + 1)) {
      listed.numbers.insert(std::stoi(sHead.substr(uAt + std::string_view("parameter ").size())));
      listed.asNamed.push_back(sHead.substr(uAt, sHead.find(')', uAt) + 1 - uAt));
    }
  }
  return listed;
}

// Fluidset 4 holds nitrogen, and the user writes it whole with argon as the instrument calculated it
// for him, as the editor does; the write is cut short where the line is lost. Another home then
// writes a capacity of 0.6 into it. The next start asks, and the question lists every word Yes then
// writes over what fluidset 4 holds, the instrument's word for how it has the density among them,
// and the report after Yes names each back.
struct CutWholeWrite {
  const char* sName;
  // Where the line is lost: the parameter whose write the instrument does not take.
  std::int32_t lLostAt;
  instrument_sim::Bytes abyLost;
  // The instrument holds the nitrogen's density as specified before the write (its word 0).
  bool bDensitySpecifiedBefore;
  // Yes writes the word for how the instrument has the density, which the cut write did not.
  bool bYesWritesTheDensitysWord;
};
void PrintTo(const CutWholeWrite& c, std::ostream* os) { *os << c.sName; }

const CutWholeWrite kCutWholeWrites[] = {
    {"BeforeItsFluid", kFluidNameNr, instrument_sim::Bytes{'A', 'r'}, false, false},
    {"BeforeItsFluidTheDensitySpecified", kFluidNameNr, instrument_sim::Bytes{'A', 'r'}, true, false},
    {"BeforeHowTheInstrumentHasTheDensity", testing::kConvertsInInstrumentNr,
     instrument_sim::Bytes{0x80, 0x01}, true, true},
};

class CutWholeWriteTest : public ChangedBetweenTheRunsTest,
                          public ::testing::WithParamInterface<CutWholeWrite> {};

TEST_P(CutWholeWriteTest, TheQuestionListsEveryWordYesWrites) {
  const CutWholeWrite& c = GetParam();
  auto engine = ReadyToCalculate();
  sWarning.clear();
  ASSERT_EQ(WriteN2(*engine, Conversation(), sWarning), "") << sWarning;
  if (c.bDensitySpecifiedBefore) SetCell(testing::kConvertsInInstrumentNr, 0, std::int64_t{0}, kEdited);
  ASSERT_EQ(engine->ReadFluidset(Conversation(), kEdited, sWarning), "");
  ASSERT_EQ(CalculateAgain(*engine), "") << sWarning;
  engine->CopyFluidSetData(kConversionScratch, kEdited, sWarning);
  ASSERT_EQ(Edited(*engine).sFluid, "Ar");
  sWarning.clear();
  LoseTheLineAt(c.lLostAt, c.abyLost);
  ASSERT_NE(engine->WriteFluidset(Conversation(), kEdited, sWarning), "");
  LineBack();
  ASSERT_EQ(WithoutTrailingBlanks(Cell("FluidName", -1, kEdited)), "N2") << "cut short before its fluid";
  const NextRun next = StartAgainAfter(
      engine, [&] { SetCell("Capacity", -1, 0.6, kEdited); }, automation::PromptAnswer::Yes);
  ASSERT_EQ(next.uQuestions, 1U) << next.sReport;
  const automation::Prompt* question = LastChangedQuestion();
  ASSERT_NE(question, nullptr);
  const ListedParameters listed = ListedIn(question->text);
  const Strings asWritten = Changed(next.asChanged, Store(kEdited));
  EXPECT_FALSE(asWritten.empty()) << next.sReport;
  EXPECT_EQ(std::count(asWritten.begin(), asWritten.end(), "345[0]: 00 00 -> 80 01"),
            c.bYesWritesTheDensitysWord ? 1 : 0)
      << ::testing::PrintToString(asWritten);
  for (const std::string& sWord : asWritten)
    EXPECT_TRUE(listed.numbers.contains(WordOf(sWord).first)) << sWord << " is not listed in:\n"
                                                              << question->text;
  // Each by its name too, as the user knows every other: "parameter 342 (FluidNrPrimary)".
  for (const std::string& sNamed : listed.asNamed)
    EXPECT_TRUE(std::regex_match(sNamed, std::regex(R"(parameter \d+ \(\w+\))"))) << sNamed;
  EXPECT_EQ(WithoutTrailingBlanks(Cell("FluidName", -1, kEdited)), "Ar") << next.sReport;
  // The report names back every word Yes wrote: none of them is left out of "Every value ... is back".
  const std::size_t uBack = next.sReport.find(" is written as you confirmed it: ");
  ASSERT_NE(uBack, std::string::npos) << next.sReport;
  const std::string sBack = next.sReport.substr(uBack, next.sReport.find("\r\n", uBack) - uBack);
  for (const std::string& sWord : asWritten) {
    const std::string sParameter = "parameter " + std::to_string(WordOf(sWord).first) + " ";
    EXPECT_NE(sBack.find(sParameter), std::string::npos) << sWord << " is not said back in:\n" << sBack;
  }
}

INSTANTIATE_TEST_SUITE_P(WhereTheLineIsLost, CutWholeWriteTest, ::testing::ValuesIn(kCutWholeWrites),
                         [](const auto& info) { return std::string(info.param.sName); });

// A lending owed (its give-back refused a word), then the user's own write of that fluidset cut short
// by a line lost: what that write left is the program's own, and the next start asks nothing about it
// but gives back what the lending owes and finishes the user's write.
TEST_F(ChangedBetweenTheRunsTest, WhatAWriteOfTheUsersCutShortLeftIsNoChangeByOtherMeans) {
  auto engine = ReadyToCalculate();
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*engine));
  sWarning.clear();
  LoseTheLineAt(kPIDKpNr, instrument_sim::Bytes{0x40, 0x00, 0x00, 0x00});
  ASSERT_NE(WriteN2(*engine, Conversation(), sWarning), "");
  LineBack();
  ASSERT_EQ(WithoutTrailingBlanks(Cell("FluidName", -1, kEdited)), "N2")
      << "the write was cut short after the fluid";
  ASSERT_EQ(OwedOnDisk(*engine), (std::pair<std::size_t, std::size_t>{1, 1}));
  engine.reset();

  engine = Started();
  const std::size_t uShown = prompter->Shown().size();
  const std::string sReport = ConnectAgain(*engine);
  EXPECT_EQ(ChangedQuestions(uShown), 0U) << prompter->Shown().back().text;
  EXPECT_EQ(WithoutTrailingBlanks(Cell("FluidName", -1, kEdited)), "N2") << sReport;
  EXPECT_EQ(Cell("PIDKp", -1, kEdited), "2") << sReport;
  EXPECT_EQ(OwedOnDisk(*engine), (std::pair<std::size_t, std::size_t>{0, 0}));
}

// The user's write of fluidset 4 cut short, its capacity changed by other means, and at the next
// start the user decides later (Cancel at "Fluidset changed"): the record stays. The 64 the cut write
// left in "InitReset", the first check of the connection closes unasked, as the program's own.
// Once a read showed it closed, a value another program then holds open is not the cut write's: every
// check asks, and No writes nothing.
struct LeftForLaterCase {
  const char* sName;
  // What another program holds open after the connection; none where nothing but the cut is at work.
  std::optional<std::int64_t> lHeldOpenByOther;
};
void PrintTo(const LeftForLaterCase& c, std::ostream* os) { *os << c.sName; }

const LeftForLaterCase kLeftForLaterCases[] = {
    {"WhatTheCutWriteLeft", std::nullopt},
    {"AnotherProgramsGroup", 73},
    {"AnotherProgramsProtectedWrite", 64},
};

class LeftForLaterTest : public ChangedBetweenTheRunsTest,
                         public ::testing::WithParamInterface<LeftForLaterCase> {};

TEST_P(LeftForLaterTest, ARecordLeftForLaterClosesOnlyWhatTheCutWriteLeft) {
  const LeftForLaterCase& c = GetParam();
  auto engine = ReadyToCalculate();
  ASSERT_NO_FATAL_FAILURE(LeaveACutWriteForLater(engine));
  for (int iCheck = 0; iCheck < 2; ++iCheck) {
    SCOPED_TRACE(iCheck);
    if (c.lHeldOpenByOther) {
      SetValue("InitReset", *c.lHeldOpenByOther);
      prompter->Queue(automation::PromptAnswer::No);
    }
    const std::size_t uShown = prompter->Shown().size();
    ClearTransfers();
    bool bRetried = false;
    bool bCancelled = false;
    std::string sCheckWarning;
    EXPECT_EQ(engine->VerifyConnectionBySerialNr(Conversation(), bRetried, bCancelled, sCheckWarning), "");
    const Strings asTransfers = Transfers();
    const bool bWritten =
        std::any_of(asTransfers.begin(), asTransfers.end(),
                    [](const std::string& sTransfer) { return sTransfer.starts_with("write Initreset"); });
    if (c.lHeldOpenByOther) {
      EXPECT_EQ(prompter->Shown().size(), uShown + 1) << "asked";
      EXPECT_FALSE(bWritten) << ::testing::PrintToString(asTransfers);
      EXPECT_EQ(Value("InitReset"), std::to_string(*c.lHeldOpenByOther));
      EXPECT_NE(sCheckWarning.find("did not do what you asked for"), std::string::npos) << sCheckWarning;
    } else {
      EXPECT_EQ(prompter->Shown().size(), uShown) << prompter->Shown().back().text;
      EXPECT_EQ(sCheckWarning, "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryHolder, LeftForLaterTest, ::testing::ValuesIn(kLeftForLaterCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// The same record left for later, its 64 closed at that connection; the instrument switched off, and
// another program holds "InitReset" open when it is switched on again, to the same run or after a new
// start. Neither the connection (a group held open) nor its first check (a single protected write)
// closes it unasked: No leaves it as found, and the record stays on disk, with what was seen.
struct SeenClosedCase {
  const char* sName;
  std::int64_t lHeldOpenByOther;
  bool bNewStart;
};
void PrintTo(const SeenClosedCase& c, std::ostream* os) { *os << c.sName; }

const SeenClosedCase kSeenClosedCases[] = {
    {"GroupAtTheNextConnection", 73, false},
    {"GroupAfterANewStart", 73, true},
    {"ProtectedWriteAtTheNextConnection", 64, false},
    {"ProtectedWriteAfterANewStart", 64, true},
};

class SeenClosedTest : public ChangedBetweenTheRunsTest,
                       public ::testing::WithParamInterface<SeenClosedCase> {};

TEST_P(SeenClosedTest, ARecordLeftForLaterClosesNothingOnceItsValueWasSeenClosed) {
  const SeenClosedCase& c = GetParam();
  auto engine = ReadyToCalculate();
  ASSERT_NO_FATAL_FAILURE(LeaveACutWriteForLater(engine));
  SetValue("InitReset", c.lHeldOpenByOther);
  if (c.bNewStart) {
    engine.reset();
    engine = Started();
  }
  const std::size_t uShown = prompter->Shown().size();
  prompter->Queue(automation::PromptAnswer::No);
  ClearTransfers();
  std::string sConnectWarning;
  std::string sNotSettled;
  EXPECT_EQ(engine->DetermineInstrumentProperties(Conversation(), sConnectWarning), "");
  if (sConnectWarning.empty()) {
    EXPECT_EQ(engine->ReadInstrumentData(Conversation(), sConnectWarning), "");
    EXPECT_EQ(engine->EnterInstrumentSafeState(Conversation(), sConnectWarning), "");
    std::string sReport;
    sNotSettled = engine->GiveBackLentFluidsets(Conversation(), sReport);
  }
  const std::string sClosing = "write Initreset " + std::string(c.lHeldOpenByOther == 73 ? "82" : "0");
  const Strings asTransfers = Transfers();
  EXPECT_EQ(Value("InitReset"), std::to_string(c.lHeldOpenByOther));
  EXPECT_EQ(std::find(asTransfers.begin(), asTransfers.end(), sClosing), asTransfers.end())
      << ::testing::PrintToString(asTransfers);
  ASSERT_GT(prompter->Shown().size(), uShown) << "asked";
  const automation::Prompt& asked = prompter->Shown()[uShown];
  EXPECT_EQ(asked.title, kBoxTitle);
  EXPECT_NE(asked.text.find("answers \"InitReset\" " + std::to_string(c.lHeldOpenByOther)), std::string::npos)
      << asked.text;
  if (c.lHeldOpenByOther == 73) {
    EXPECT_NE(asked.text.find("did not leave it so: \"InitReset\" was found closed after that work"),
              std::string::npos)
        << asked.text;
    // The way on, after No, says what is known and sends the user to no computer that may not exist.
    EXPECT_NE(sConnectWarning.find("did not leave it so: \"InitReset\" was found closed after that work"),
              std::string::npos)
        << sConnectWarning;
    EXPECT_EQ(sConnectWarning.find("the computer whose program left it so"), std::string::npos)
        << sConnectWarning;
  }
  EXPECT_EQ(OwedOnDisk(*engine).second, 1U) << sConnectWarning << sNotSettled;
}

INSTANTIATE_TEST_SUITE_P(EveryHolderAndStart, SeenClosedTest, ::testing::ValuesIn(kSeenClosedCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// The user's write of fluidset 4 cut short, its capacity changed and fluidset 6 activated by other
// means, and at the next connection the user keeps what fluidset 4 holds, but the instrument refuses
// to activate fluidset 6 again after the compare's read of fluidset 4: that activation stays owed,
// and the connection after makes it.
TEST_F(ChangedBetweenTheRunsTest, KeptWhatItHoldsWithTheActivationRefusedTheActivationStaysOwed) {
  auto engine = ReadyToCalculate();
  sWarning.clear();
  LoseTheLineAt(kPIDKpNr, instrument_sim::Bytes{0x40, 0x00, 0x00, 0x00});
  ASSERT_NE(WriteN2(*engine, Conversation(), sWarning), "");
  LineBack();
  engine.reset();
  Change(OtherChange::kCapacity);
  SetValue("FluidNr", std::int64_t{kActivatedByTheUser});
  const Strings asChanged = Store(kEdited);
  InjectFault({.kind = instrument_sim::FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = KVNBusComTalnetDLL::ParameterTable::FindRowByName("FluidNr")->lNr,
               .bytStatus = 6,
               .telegramKind = instrument_sim::TelegramKind::kSend,
               .abyWrittenValue = instrument_sim::Bytes{static_cast<std::uint8_t>(kActivatedByTheUser)}});
  engine = Started();
  const std::size_t uShown = prompter->Shown().size();
  prompter->Queue(automation::PromptAnswer::No);
  std::string sNotActivated;
  const std::string sReport = ConnectAgain(*engine, &sNotActivated);
  ClearFaults();
  ASSERT_EQ(ChangedQuestions(uShown), 1U);
  EXPECT_NE(sNotActivated, "");
  EXPECT_EQ(Store(kEdited), asChanged) << sReport;
  EXPECT_EQ(Cell("FluidNr", -1), std::to_string(kEdited)) << sReport;
  EXPECT_NE(
      sReport.find("The instrument may measure with fluidset 4 instead; the program activates fluidset 6 "
                   "again at the next connection."),
      std::string::npos)
      << sReport;
  EXPECT_EQ(OwedOnDisk(*engine).second, 1U) << sReport;

  const NextRun next = StartAgainAfter(
      engine, [] {}, std::nullopt);
  EXPECT_EQ(next.uQuestions, 0U) << next.sReport;
  EXPECT_EQ(Store(kEdited), asChanged) << next.sReport;
  EXPECT_EQ(Cell("FluidNr", -1), std::to_string(kActivatedByTheUser)) << next.sReport;
  EXPECT_EQ(OwedOnDisk(*engine).second, 0U) << next.sReport;
}

// The user's write (N2, gain 2) or removal of fluidset 4 cut short by a line lost, a change by other
// means while home A is away, and home A started again.
enum class UsersWrite { kWrite, kRemoval };
class ChangedWrittenFluidsetTest : public ChangedBetweenTheRunsTest,
                                   public ::testing::WithParamInterface<std::tuple<UsersWrite, ChangeCase>> {
};

TEST_P(ChangedWrittenFluidsetTest, IsFinishedOnlyWhereTheProgramLeftEveryWordOrTheUserSaysSo) {
  const auto& [users, change] = GetParam();
  auto engine = ReadyToCalculate();
  sWarning.clear();
  if (users == UsersWrite::kWrite) {
    LoseTheLineAt(kPIDKpNr, instrument_sim::Bytes{0x40, 0x00, 0x00, 0x00});
    ASSERT_NE(WriteN2(*engine, Conversation(), sWarning), "");
  } else {
    LoseTheLineAt(KVNBusComTalnetDLL::ParameterTable::FindRowByName("FluidSetProperties")->lNr,
                  instrument_sim::Bytes{0x00});
    ASSERT_NE(engine->ClearFluidset(Conversation(), kEdited, sWarning), "");
  }
  LineBack();
  ASSERT_EQ(OwedOnDisk(*engine).second, 1U);
  const NextRun next = ChangeAndStartAgain(engine, change);
  const std::string& sReport = next.sReport;
  const Strings& asChanged = next.asChanged;
  const bool bChanged = change.change != OtherChange::kNothing;
  EXPECT_EQ(next.uQuestions, bChanged ? 1U : 0U) << prompter->Shown().back().text;
  const std::size_t uWritesOwed = OwedOnDisk(*engine).second;
  if (!bChanged || change.answer == automation::PromptAnswer::Yes) {
    if (users == UsersWrite::kWrite) {
      EXPECT_EQ(WithoutTrailingBlanks(Cell("FluidName", -1, kEdited)), "N2") << sReport;
      EXPECT_EQ(Cell("PIDKp", -1, kEdited), "2") << sReport;
      EXPECT_EQ(Cell("Capacity", -1, kEdited), "33") << sReport;
      EXPECT_EQ(Cell(kCurveYNr, 1, kEdited), "1") << sReport;
    } else {
      EXPECT_EQ(Cell("FluidSetProperties", -1, kEdited), "0") << sReport;
    }
    EXPECT_EQ(uWritesOwed, 0U);
    return;
  }
  EXPECT_EQ(Store(kEdited), asChanged) << sReport;
  const bool bLeftForLater = change.answer == automation::PromptAnswer::Cancel;
  EXPECT_EQ(uWritesOwed, bLeftForLater ? 1U : 0U) << sReport;
  // Kept, the write is forgotten with its return to fluidset 2; left for the next connection, that
  // activation waits too: either way the instrument goes on measuring with fluidset 4, where the write
  // left it, and no calculation is lent fluidset 4 until the user chose.
  EXPECT_EQ(Cell("FluidNr", -1), std::to_string(kEdited)) << sReport;
  EXPECT_NE(sReport.find(bLeftForLater ? "The instrument measures with fluidset 4; activating fluidset 2 "
                                         "again waits for that answer too."
                                       : "The instrument measures with fluidset 4."),
            std::string::npos)
      << sReport;
  if (!bLeftForLater) return;
  const Strings asLeft = Instrument();
  const std::string sDoing = users == UsersWrite::kWrite ? "writing" : "removing";
  EXPECT_EQ(CalculateAgain(*engine),
            "The instrument did not calculate: fluidset 4 of the instrument, which it calculates in, was "
            "changed by other means since " +
                sDoing +
                " it was cut short, and you chose to decide at the next connection whether the program "
                "finishes " +
                sDoing + " it; until then the instrument calculates in it no more. Connect again to decide.");
  EXPECT_EQ(Changed(asLeft, Instrument()), Strings{});
}

INSTANTIATE_TEST_SUITE_P(EveryChange, ChangedWrittenFluidsetTest,
                         ::testing::Combine(::testing::Values(UsersWrite::kWrite, UsersWrite::kRemoval),
                                            ::testing::ValuesIn(kChanges)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == UsersWrite::kWrite ? "Write_"
                                                                                            : "Removal_") +
                                  std::get<1>(info.param).sWhat;
                         });

// Home A's write, removal or lending of fluidset 4 cut short (fluidset 2 active before it); then home
// B, with records of its own, writes fluidset 4 (capacity 40) and leaves the instrument measuring with
// it, or nothing happens but home A's record is one an earlier version of the program wrote. Home A
// starts again and answers "Fluidset 4 changed": each answer's line names the fluidset the instrument
// measures with afterwards, and that is the one it measures with.
enum class CutWork { kWrite, kRemoval, kLending };
struct OtherHomeCase {
  const char* sName;
  CutWork work;
  automation::PromptAnswer answer;
  // Home A's record rewritten as an earlier version wrote it, and home B does nothing.
  bool bEarlierVersionRecord;
  // The answer's line of the question, and the fluidset the instrument measures with afterwards.
  const char* sAnswerLine;
  std::int32_t lActiveAfter;
};
void PrintTo(const OtherHomeCase& c, std::ostream* os) { *os << c.sName; }

constexpr std::int32_t kLeftActiveByHomeB = kEdited;

const OtherHomeCase kOtherHomeCases[] = {
    {"Write_Yes", CutWork::kWrite, automation::PromptAnswer::Yes, false,
     "Yes: finish writing it: the program writes every value above as you confirmed it for the write. The "
     "instrument then measures with fluidset 2.",
     kActiveBefore},
    {"Write_No", CutWork::kWrite, automation::PromptAnswer::No, false,
     "No: keep what fluidset 4 holds; the program forgets writing it. The instrument goes on measuring with "
     "fluidset 4.",
     kLeftActiveByHomeB},
    {"Write_Cancel", CutWork::kWrite, automation::PromptAnswer::Cancel, false,
     "Cancel: write nothing now and ask again at the next connection. The instrument goes on measuring with "
     "fluidset 4; activating fluidset 2 again waits for that answer too.",
     kLeftActiveByHomeB},
    {"Removal_Yes", CutWork::kRemoval, automation::PromptAnswer::Yes, false,
     "Yes: finish removing it, over what fluidset 4 holds now. The instrument then measures with fluidset 2.",
     kActiveBefore},
    {"Removal_No", CutWork::kRemoval, automation::PromptAnswer::No, false,
     "No: keep what fluidset 4 holds; the program forgets removing it. The instrument goes on measuring with "
     "fluidset 4.",
     kLeftActiveByHomeB},
    {"Removal_Cancel", CutWork::kRemoval, automation::PromptAnswer::Cancel, false,
     "Cancel: write nothing now and ask again at the next connection. The instrument goes on measuring with "
     "fluidset 4; activating fluidset 2 again waits for that answer too.",
     kLeftActiveByHomeB},
    {"Lending_Yes", CutWork::kLending, automation::PromptAnswer::Yes, false,
     "Yes: give back what the program kept, over what fluidset 4 holds now. The instrument then measures "
     "with "
     "fluidset 2.",
     kActiveBefore},
    {"Lending_No", CutWork::kLending, automation::PromptAnswer::No, false,
     "No: keep what fluidset 4 holds; the program forgets what it kept. The instrument goes on measuring "
     "with "
     "fluidset 4.",
     kLeftActiveByHomeB},
    {"Lending_Cancel", CutWork::kLending, automation::PromptAnswer::Cancel, false,
     "Cancel: write nothing now and ask again at the next connection. The instrument goes on measuring with "
     "fluidset 4; activating fluidset 2 again waits for that answer too.",
     kLeftActiveByHomeB},
    {"WriteOfAnEarlierVersion_Cancel", CutWork::kWrite, automation::PromptAnswer::Cancel, true,
     "Cancel: write nothing now and ask again at the next connection. The instrument goes on measuring with "
     "fluidset 4; activating fluidset 2 again waits for that answer too.",
     kEdited},
};

constexpr const char* kCannotTell = "That record was made by an earlier version of the program";

class OtherHomeLeftItActiveTest : public ChangedBetweenTheRunsTest,
                                  public ::testing::WithParamInterface<OtherHomeCase> {
 protected:
  // Home B's program keeps its records in a folder of its own while it runs.
  class HomeB {
   public:
    HomeB() : sHomeA_(std::getenv(kLocalAppData)) { setenv(kLocalAppData, (sHomeA_ + "/home B").c_str(), 1); }
    HomeB(const HomeB&) = delete;
    HomeB& operator=(const HomeB&) = delete;
    ~HomeB() { setenv(kLocalAppData, sHomeA_.c_str(), 1); }

   private:
    static constexpr const char* kLocalAppData = "MERVANE_LOCAL_APPDATA_DIR";
    std::string sHomeA_;
  };

  void CutShort(Application& engine, CutWork work) {
    sWarning.clear();
    switch (work) {
      case CutWork::kWrite:
        LoseTheLineAt(kPIDKpNr, instrument_sim::Bytes{0x40, 0x00, 0x00, 0x00});
        ASSERT_NE(WriteN2(engine, Conversation(), sWarning), "");
        break;
      // At its return to fluidset 2, after the group it writes in was closed again.
      case CutWork::kRemoval:
        LoseTheLineAt(kFluidNrNr, instrument_sim::Bytes{static_cast<std::uint8_t>(kActiveBefore)});
        ASSERT_NE(engine.ClearFluidset(Conversation(), kEdited, sWarning), "");
        break;
      case CutWork::kLending:
        ASSERT_NO_FATAL_FAILURE(LendFluidsetFourCutShort(engine));
        return;
    }
    LineBack();
  }

  // Home B connects, writes fluidset 4 with a capacity of 40, activates it and ends.
  void HomeBWritesFluidsetFourAndLeavesItActive() {
    const HomeB home;
    auto engine = Started();
    ConnectAgain(*engine);
    std::string sHomeBWarning;
    ASSERT_EQ(engine->ReadFluidset(Conversation(), kEdited, sHomeBWarning), "") << sHomeBWarning;
    Edited(*engine).lFluidSetProp |= kEnabled;
    Edited(*engine).dCapacity = 40;
    ASSERT_EQ(engine->WriteFluidset(Conversation(), kEdited, sHomeBWarning), "") << sHomeBWarning;
    ASSERT_EQ(engine->ActivateFluidset(Conversation(), kEdited, sHomeBWarning), "") << sHomeBWarning;
    ASSERT_EQ(Cell("Capacity", -1, kEdited), "40");
    ASSERT_EQ(Cell("FluidNr", -1), std::to_string(kEdited));
  }

  // The record rewritten without what an earlier version of the program did not note.
  static void AsAnEarlierVersionWroteIt(const std::string& sRecord) {
    nlohmann::json record = nlohmann::json::parse(ReadText(sRecord));
    for (auto& write : record.at("interruptedWrites")) {
      for (const char* sNoted : {"conversionSwitchedOn", "heldBefore", "readBack", "madeByEarlierVersion"})
        write.erase(sNoted);
    }
    std::ofstream(sRecord, std::ios::binary | std::ios::trunc) << record.dump(2);
  }

  // What the work finished leaves in fluidset 4 over what home B wrote.
  void ExpectFinishedOverHomeB(CutWork work, const std::string& sReport) {
    switch (work) {
      case CutWork::kWrite:
        EXPECT_EQ(WithoutTrailingBlanks(Cell("FluidName", -1, kEdited)), "N2") << sReport;
        EXPECT_EQ(Cell("PIDKp", -1, kEdited), "2") << sReport;
        break;
      case CutWork::kRemoval:
        EXPECT_EQ(Cell("FluidSetProperties", -1, kEdited), "0") << sReport;
        break;
      case CutWork::kLending:
        EXPECT_EQ(Cell("Capacity", -1, kEdited), "33") << sReport;
        break;
    }
  }

  // The last question "Fluidset changed".
  std::string LastQuestion() const {
    const automation::Prompt* question = LastChangedQuestion();
    return question == nullptr ? std::string() : question->text;
  }
};

TEST_P(OtherHomeLeftItActiveTest, EachAnswerLeavesActiveTheFluidsetItsLineNames) {
  const OtherHomeCase& c = GetParam();
  auto engine = ReadyToCalculate();
  ASSERT_NO_FATAL_FAILURE(CutShort(*engine, c.work));
  const std::string sRecord = engine->OwedFilePath(kSerialNr);
  const NextRun next = StartAgainAfter(
      engine,
      [&] {
        if (c.bEarlierVersionRecord) {
          AsAnEarlierVersionWroteIt(sRecord);
        } else {
          HomeBWritesFluidsetFourAndLeavesItActive();
        }
      },
      c.answer);
  ASSERT_EQ(next.uQuestions, 1U) << next.sReport;
  const std::string sQuestion = LastQuestion();
  EXPECT_NE(sQuestion.find(c.sAnswerLine), std::string::npos) << sQuestion;
  EXPECT_EQ(sQuestion.find(kCannotTell) != std::string::npos, c.bEarlierVersionRecord) << sQuestion;
  EXPECT_EQ(Cell("FluidNr", -1), std::to_string(c.lActiveAfter)) << next.sReport;
  EXPECT_NE(next.sReport.find("The instrument measures with fluidset " + std::to_string(c.lActiveAfter + 1)),
            std::string::npos)
      << next.sReport;
  const auto [uLent, uWrites] = OwedOnDisk(*engine);
  const bool bLeftForLater = c.answer == automation::PromptAnswer::Cancel;
  EXPECT_EQ(uLent + uWrites, bLeftForLater ? 1U : 0U) << ReadText(sRecord);
  if (c.answer != automation::PromptAnswer::Yes) {
    EXPECT_EQ(Store(kEdited), next.asChanged) << next.sReport;
  } else {
    ExpectFinishedOverHomeB(c.work, next.sReport);
  }
  if (!bLeftForLater) return;
  // Asked again at the next start, as before.
  const NextRun again = StartAgainAfter(
      engine, [] {}, automation::PromptAnswer::Cancel);
  ASSERT_EQ(again.uQuestions, 1U) << again.sReport;
  EXPECT_EQ(LastQuestion(), sQuestion);
  EXPECT_EQ(Cell("FluidNr", -1), std::to_string(c.lActiveAfter)) << again.sReport;
}

INSTANTIATE_TEST_SUITE_P(EveryWorkAndAnswer, OtherHomeLeftItActiveTest, ::testing::ValuesIn(kOtherHomeCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// Fluidset 4 lent to a calculation of Ar, prepared as the editor prepares it (no capacities), the line
// lost before the switch that starts the instrument's own conversion: nothing the fluidset holds is
// that conversion's work, and a gain or capacity changed since is asked about.
struct BeforeTheConversion {
  const char* sWhat;
  std::int32_t lParameter;
  instrument_sim::Bytes abyValue;
};
void PrintTo(const BeforeTheConversion& stage, std::ostream* os) { *os << stage.sWhat; }

const BeforeTheConversion kBeforeTheConversion[] = {
    {"TheFormulaTypeWithoutTheSwitch", kFormulaTypeNr, {0x00, 0x0b}},
    {"TheFluid", kFluidNameNr, {'A', 'r'}},
    {"TheSwitch", kFormulaTypeNr, {0x80, 0x0b}},
};

class LendingCutBeforeTheConversionTest
    : public ChangedBetweenTheRunsTest,
      public ::testing::WithParamInterface<std::tuple<BeforeTheConversion, OtherChange>> {};

TEST_P(LendingCutBeforeTheConversionTest, AValueChangedSinceIsNoneOfTheConversionsWork) {
  const auto& [stage, change] = GetParam();
  auto engine = ReadyToCalculate();
  const Strings asBefore = Instrument();
  LoseTheLineAt(stage.lParameter, stage.abyValue);
  ASSERT_NE(CalculateAgain(*engine), "");
  LineBack();
  ASSERT_EQ(OwedOnDisk(*engine).first, 1U);
  ASSERT_EQ(Converted(), std::vector<int>{}) << "the instrument's conversion did not begin";
  const ChangeCase asked{"", change, automation::PromptAnswer::Yes};
  const NextRun next = ChangeAndStartAgain(engine, asked);
  JudgeTheAnswer(asked, asBefore, next.asChanged, next.uQuestions, OwedOnDisk(*engine).first);
}

INSTANTIATE_TEST_SUITE_P(EveryStageAndChange, LendingCutBeforeTheConversionTest,
                         ::testing::Combine(::testing::ValuesIn(kBeforeTheConversion),
                                            ::testing::Values(OtherChange::kGain, OtherChange::kCapacity)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).sWhat) +
                                  (std::get<1>(info.param) == OtherChange::kGain ? "_Gain" : "_Capacity");
                         });

// Fluidset 4 converted by the instrument in an earlier run, so that its formula type holds the switch
// of the instrument's own conversion before anything is written: the user's write of it again (N2,
// gain 2) or its lending to a calculation of Ar, cut short by a line lost at a word, and its
// capacity, a curve point, the gain, the calibration date or the formula type changed by other means
// since. Those are the program's own writing wherever the work was cut, before the work switched the
// conversion on again or once the instrument took the switch and converted: a change is asked about,
// and the user leaving it for later finds it as it was; with nothing changed, what the conversion
// worked out is the work's own.
enum class EarlierConvertedWork { kWrite, kLending };
struct EarlierConvertedCut {
  const char* sWhat;
  EarlierConvertedWork work;
  std::int32_t lParameter;
  instrument_sim::TelegramKind kind;
  std::optional<instrument_sim::Bytes> abyValue;
  // kNoAnswer: the word is lost; kLostAnswer: the instrument takes it, its answer is lost.
  FaultKind fault;
  bool bConversionBegan;
};
void PrintTo(const EarlierConvertedCut& cut, std::ostream* os) { *os << cut.sWhat; }

constexpr auto kSend = instrument_sim::TelegramKind::kSend;
const EarlierConvertedCut kEarlierConvertedCuts[] = {
    {"Write_TheFormulaTypeWithoutTheSwitch", EarlierConvertedWork::kWrite, kFormulaTypeNr, kSend,
     instrument_sim::Bytes{0x00, 0x03}, FaultKind::kNoAnswer, false},
    {"Write_TheFluid", EarlierConvertedWork::kWrite, kFluidNameNr, kSend, instrument_sim::Bytes{'N', '2'},
     FaultKind::kNoAnswer, false},
    {"Write_TheGain", EarlierConvertedWork::kWrite, kPIDKpNr, kSend,
     instrument_sim::Bytes{0x40, 0x00, 0x00, 0x00}, FaultKind::kNoAnswer, false},
    {"Write_TheSwitch", EarlierConvertedWork::kWrite, kFormulaTypeNr, kSend,
     instrument_sim::Bytes{0x80, 0x03}, FaultKind::kNoAnswer, false},
    {"Write_TheSwitchTaken", EarlierConvertedWork::kWrite, kFormulaTypeNr, kSend,
     instrument_sim::Bytes{0x80, 0x03}, FaultKind::kLostAnswer, true},
    {"Lending_TheFormulaTypeWithoutTheSwitch", EarlierConvertedWork::kLending, kFormulaTypeNr, kSend,
     instrument_sim::Bytes{0x00, 0x0b}, FaultKind::kNoAnswer, false},
    {"Lending_TheFluid", EarlierConvertedWork::kLending, kFluidNameNr, kSend, instrument_sim::Bytes{'A', 'r'},
     FaultKind::kNoAnswer, false},
    {"Lending_TheSwitch", EarlierConvertedWork::kLending, kFormulaTypeNr, kSend,
     instrument_sim::Bytes{0x80, 0x0b}, FaultKind::kNoAnswer, false},
    {"Lending_TheAlarmsAfterTheConversion", EarlierConvertedWork::kLending, kWarningWordNr,
     instrument_sim::TelegramKind::kRequest, std::nullopt, FaultKind::kNoAnswer, true},
};

class EarlierConvertedFluidsetTest : public ChangedBetweenTheRunsTest {
 protected:
  // Fluidset 4 as the instrument's own conversion left it in an earlier run, and the work on it cut
  // short: the record of that work on disk, and every word of the instrument before it.
  Strings CutShort(std::shared_ptr<Application>& engine, const EarlierConvertedCut& cut) {
    const bool bWrite = cut.work == EarlierConvertedWork::kWrite;
    return LeftOwed(engine, cut.work, bWrite ? "N2" : "Ar", kInInstrumentConversion | (bWrite ? 3 : 11),
                    {{.kind = cut.fault,
                      .lParameter = cut.lParameter,
                      .telegramKind = cut.kind,
                      .abyWrittenValue = cut.abyValue,
                      .lineAfter = instrument_sim::LineAfter::kSilent}},
                    cut.bConversionBegan);
  }

  // Fluidset 4 holding sFluid with that formula type, and the work on it left owed by the faults: the
  // record of that work on disk, and every word of the instrument before it. A line lost gets its
  // box cancelled.
  Strings LeftOwed(std::shared_ptr<Application>& engine, EarlierConvertedWork work, const std::string& sFluid,
                   std::int64_t lFormulaType, const std::vector<instrument_sim::Fault>& faults,
                   bool bConversionBegan) {
    SetCell("FluidName", -1, sFluid, kEdited);
    SetCell("FormulaType", -1, lFormulaType, kEdited);
    engine = ReadyToCalculate();
    const Strings asBefore = Instrument();
    for (const instrument_sim::Fault& fault : faults) {
      InjectFault(fault);
      if (fault.lineAfter == instrument_sim::LineAfter::kSilent)
        prompter->Queue(automation::PromptAnswer::Cancel);
    }
    sWarning.clear();
    const std::string sText = work == EarlierConvertedWork::kWrite
                                  ? WriteN2(*engine, Conversation(), sWarning)
                                  : CalculateAgain(*engine);
    EXPECT_NE(sText + sWarning, "");
    LineBack();
    ClearFaults();
    EXPECT_EQ(Converted().empty(), !bConversionBegan);
    EXPECT_EQ(Owed(*engine, work), 1U);
    return asBefore;
  }

  // The change made by other means and the program started again. Asked (bAsked), the user leaves it
  // for later and finds fluidset 4 as the change left it; else the work is finished unasked: a
  // lending gives every word back, a write leaves N2 with gain 2.
  void ChangeAndJudgeTheNextStart(std::shared_ptr<Application>& engine, EarlierConvertedWork work,
                                  const Strings& asBefore, OtherChange change, bool bAsked) {
    const NextRun next = StartAgainAfter(
        engine, [&] { Change(change); },
        bAsked ? std::optional(automation::PromptAnswer::Cancel) : std::nullopt);
    EXPECT_EQ(next.uQuestions, bAsked ? 1U : 0U) << next.sReport;
    if (bAsked) {
      EXPECT_EQ(Store(kEdited), next.asChanged) << next.sReport;
      EXPECT_EQ(Owed(*engine, work), 1U) << next.sReport;
      return;
    }
    EXPECT_EQ(Owed(*engine, work), 0U) << next.sReport;
    if (work == EarlierConvertedWork::kLending) {
      EXPECT_EQ(Changed(asBefore, Instrument()), Strings{}) << next.sReport;
      return;
    }
    EXPECT_NE(next.sReport.find("The program finished writing it"), std::string::npos) << next.sReport;
    EXPECT_EQ(Cell("PIDKp", -1, kEdited), "2") << next.sReport;
  }

  std::size_t Owed(Application& engine, const EarlierConvertedCut& cut) { return Owed(engine, cut.work); }
  std::size_t Owed(Application& engine, EarlierConvertedWork work) {
    return work == EarlierConvertedWork::kWrite ? OwedOnDisk(engine).second : OwedOnDisk(engine).first;
  }
};

// The change by other means as a test's name ends.
std::string ChangeName(OtherChange change) {
  return change == OtherChange::kNothing       ? "_NothingChanged"
         : change == OtherChange::kCapacity    ? "_CapacityChanged"
         : change == OtherChange::kCurvePoint  ? "_CurvePointChanged"
         : change == OtherChange::kCalDate     ? "_CalDateChanged"
         : change == OtherChange::kFormulaType ? "_FormulaTypeChanged"
                                               : "_GainChanged";
}

// A test's name: its case's, and the change by other means.
constexpr auto kCaseAndChangeName = [](const auto& info) {
  return std::string(std::get<0>(info.param).sWhat) + ChangeName(std::get<1>(info.param));
};

class EveryEarlierConvertedCutTest
    : public EarlierConvertedFluidsetTest,
      public ::testing::WithParamInterface<std::tuple<EarlierConvertedCut, OtherChange>> {};

TEST_P(EveryEarlierConvertedCutTest, AChangeByOtherMeansIsAskedAboutWhereverTheWorkWasCut) {
  const auto& [cut, change] = GetParam();
  std::shared_ptr<Application> engine;
  const Strings asBefore = CutShort(engine, cut);
  ASSERT_FALSE(HasFailure());

  ChangeAndJudgeTheNextStart(engine, cut.work, asBefore, change, change != OtherChange::kNothing);
}

INSTANTIATE_TEST_SUITE_P(EveryCutAndChange, EveryEarlierConvertedCutTest,
                         ::testing::Combine(::testing::ValuesIn(kEarlierConvertedCuts),
                                            ::testing::Values(OtherChange::kNothing, OtherChange::kCapacity,
                                                              OtherChange::kCurvePoint, OtherChange::kGain,
                                                              OtherChange::kCalDate,
                                                              OtherChange::kFormulaType)),
                         kCaseAndChangeName);

// The instrument's own conversion ran and the program read the converted fluidset back, and then
// its work was left owed: a lending's give-back refused a word or was cut short, or a write that the
// instrument refused in part (read back after it) was cut short at the return to the fluidset active
// before. What the program read back is its own work; a capacity or gain changed since is asked
// about, and the user leaving it for later finds it as it was.
struct AfterTheReadBack {
  const char* sWhat;
  EarlierConvertedWork work;
  // What fluidset 4 holds before the work.
  const char* sFluid;
  std::int64_t lFormulaType;
  std::vector<instrument_sim::Fault> faults;
};
void PrintTo(const AfterTheReadBack& stage, std::ostream* os) { *os << stage.sWhat; }

instrument_sim::Fault LineLostAt(std::int32_t lParameter, instrument_sim::Bytes abyValue, int iAfter = 0) {
  return {.kind = FaultKind::kNoAnswer,
          .iAfter = iAfter,
          .lParameter = lParameter,
          .telegramKind = kSend,
          .abyWrittenValue = std::move(abyValue),
          .lineAfter = instrument_sim::LineAfter::kSilent};
}

const AfterTheReadBack kAfterTheReadBack[] = {
    {"Lending_TheGiveBackRefusedInPart",
     EarlierConvertedWork::kLending,
     "Ar",
     kInInstrumentConversion | 11,
     {MixtureTemperatureRefused()}},
    {"Lending_TheGiveBacksFluid",
     EarlierConvertedWork::kLending,
     "N2",
     3,
     {LineLostAt(kFluidNameNr, instrument_sim::Bytes{'N', '2'})}},
    {"Write_TheReturnAfterTheReadBack",
     EarlierConvertedWork::kWrite,
     "N2",
     kInInstrumentConversion | 3,
     {{.kind = FaultKind::kErrorStatus,
       .iTimes = 0,
       .lParameter = kPIDKpNr,
       .bytStatus = 6,
       .telegramKind = kSend,
       .abyWrittenValue = instrument_sim::Bytes{0x40, 0x00, 0x00, 0x00}},
      LineLostAt(kFluidNrNr, instrument_sim::Bytes{kActiveBefore}, 1)}},
};

class ReadBackBeforeTheCutTest
    : public EarlierConvertedFluidsetTest,
      public ::testing::WithParamInterface<std::tuple<AfterTheReadBack, OtherChange>> {};

TEST_P(ReadBackBeforeTheCutTest, AChangeByOtherMeansSinceIsAskedAbout) {
  const auto& [stage, change] = GetParam();
  std::shared_ptr<Application> engine;
  const Strings asBefore = LeftOwed(engine, stage.work, stage.sFluid, stage.lFormulaType, stage.faults, true);
  ASSERT_FALSE(HasFailure());

  ChangeAndJudgeTheNextStart(engine, stage.work, asBefore, change, change != OtherChange::kNothing);
}

INSTANTIATE_TEST_SUITE_P(EveryStageAndChange, ReadBackBeforeTheCutTest,
                         ::testing::Combine(::testing::ValuesIn(kAfterTheReadBack),
                                            ::testing::Values(OtherChange::kNothing, OtherChange::kCapacity,
                                                              OtherChange::kGain)),
                         kCaseAndChangeName);

// Fluidset 4 converted by the instrument in an earlier run (Ar, or N2) and lent to a calculation of
// Ar: the lending's conversion ran and was read back, and then the line was lost at a word of the
// give-back, which writes the kept formula type with the switch the fluidset holds already; the
// capacity or gain changed by other means since. That switch starts no conversion: a change is asked
// about, and the user leaving it for later finds it as it was; where nothing changed, nothing is asked
// and every word goes back as before the lending.
struct GiveBackWord {
  const char* sWhat;
  std::int32_t lParameter;
  instrument_sim::TelegramKind kind;
  // The value of the write cut; any value where empty: the give-back's first write of the parameter.
  std::optional<instrument_sim::Bytes> abyValue;
};
void PrintTo(const GiveBackWord& word, std::ostream* os) { *os << word.sWhat; }

constexpr std::int32_t kSafeStateNr = 7;
constexpr std::uint8_t kGroupOpen = 73;
constexpr std::int32_t kCurveRowYNr = 228;
constexpr auto kRequest = instrument_sim::TelegramKind::kRequest;
const GiveBackWord kGiveBackWords[] = {
    {"TheFormulaTypeReadBeforeTheSwitch", kFormulaTypeNr, kRequest, std::nullopt},
    {"TheGroupOpenedForTheSwitch", kSafeStateNr, kSend, instrument_sim::Bytes{kGroupOpen}},
    {"TheSwitch", kFormulaTypeNr, kSend, std::nullopt},
    {"ACurveRow", kCurveRowYNr, kSend, std::nullopt},
    {"TheFluid", kFluidNameNr, kSend, std::nullopt},
    {"TheGain", kPIDKpNr, kSend, std::nullopt},
    {"TheCapacity", kCapacityNr, kSend, std::nullopt},
    {"ARangeWord", kSensorMinNr, kSend, std::nullopt},
    {"AKeptRawWord", kKeptMixTemperatureNr, kSend, instrument_sim::Bytes{0x3f, 0xc0, 0x00, 0x00}},
    // The kept fluidset's record, a pure fluid's, writes no mixture conditions before the kept raw
    // words put them back: its fraction type is none already.
    {"APureFluidsMixtureConditions", kKeptMixTemperatureNr, kSend,
     instrument_sim::Bytes{0x00, 0x00, 0x00, 0x00}},
};

struct ConvertedEarlier {
  const char* sWhat;
  const char* sFluid;
  std::int64_t lFormulaType;
};
void PrintTo(const ConvertedEarlier& held, std::ostream* os) { *os << held.sWhat; }

const ConvertedEarlier kConvertedEarlier[] = {
    {"SameFluid", "Ar", kInInstrumentConversion | 11},
    {"AnotherFluid", "N2", kInInstrumentConversion | 3},
};

class GiveBackOfAConvertedFluidsetTest
    : public EarlierConvertedFluidsetTest,
      public ::testing::WithParamInterface<std::tuple<GiveBackWord, ConvertedEarlier, OtherChange>> {
 protected:
  // One parameter of a telegram the host sent: read (a request) or written.
  struct Transfer {
    instrument_sim::TelegramKind kind;
    instrument_sim::TelegramItem item;
  };

  // The line lost at the give-back's transfer of the word, as a calculation that nothing spoils makes
  // it: the give-back begins at the group opened for the switch after the lending's conversion was
  // read, or at the read of the formula type right before that group, and the same transfers before
  // it, the lending's among them, go through.
  instrument_sim::Fault LostAtTheGiveBacksTransfer(const ConvertedEarlier& held, const GiveBackWord& word) {
    SetCell("FluidName", -1, std::string(held.sFluid), kEdited);
    SetCell("FormulaType", -1, held.lFormulaType, kEdited);
    EXPECT_EQ(CalculateAgain(*ReadyToCalculate()), "");
    const std::vector<Transfer> transfers = CleanRunsTransfers();
    const auto is = [](const Transfer& transfer, instrument_sim::TelegramKind kind, std::int32_t lNr) {
      const auto& row = *KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(lNr);
      return transfer.kind == kind && transfer.item.bytProc == row.bytProc &&
             transfer.item.bytParm == row.bytParm &&
             transfer.item.wireClass == instrument_sim::WireClassOfType(row.bytParmType);
    };
    const auto after = [&](auto from, auto&& found) { return std::find_if(from, transfers.end(), found); };
    const auto conversionRead =
        after(transfers.begin(), [&](const Transfer& t) { return is(t, kRequest, kWarningWordNr); });
    auto giveBack = after(conversionRead, [&](const Transfer& t) {
      return is(t, kSend, kSafeStateNr) && t.item.abyValue == instrument_sim::Bytes{kGroupOpen};
    });
    if (giveBack != transfers.end() && giveBack != transfers.begin() &&
        is(*std::prev(giveBack), kRequest, kFormulaTypeNr))
      giveBack = std::prev(giveBack);
    const auto matches = [&](const Transfer& t) {
      return is(t, word.kind, word.lParameter) && (!word.abyValue || t.item.abyValue == *word.abyValue);
    };
    const auto cut = after(giveBack, matches);
    if (cut == transfers.end()) {
      ADD_FAILURE() << "the give-back did not transfer " << word.sWhat;
      return {};
    }
    const bool bSend = word.kind == kSend;
    const auto iEarlier = std::count_if(transfers.begin(), cut, [&](const Transfer& t) {
      return is(t, word.kind, word.lParameter) && (!bSend || t.item.abyValue == cut->item.abyValue);
    });
    return {.kind = FaultKind::kNoAnswer,
            .iAfter = static_cast<int>(iEarlier),
            .lParameter = word.lParameter,
            .telegramKind = word.kind,
            .abyWrittenValue = bSend ? std::optional(cut->item.abyValue) : std::nullopt,
            .lineAfter = instrument_sim::LineAfter::kSilent};
  }

  // Every parameter of every telegram the host sent since the transfers were cleared, in order.
  std::vector<Transfer> CleanRunsTransfers() {
    std::vector<Transfer> transfers;
    for (const auto& frame : Simulator().ReceivedFrames()) {
      const auto parsed = instrument_sim::ParseHostTelegram(frame.abyTelegram);
      if (!parsed.telegram) continue;
      for (const auto& item : parsed.telegram->items) transfers.push_back({parsed.telegram->kind, item});
    }
    return transfers;
  }
};

TEST_P(GiveBackOfAConvertedFluidsetTest, StartsNoConversionAndAChangeByOtherMeansSinceIsAskedAbout) {
  const auto& [word, held, change] = GetParam();
  const instrument_sim::Fault lost = LostAtTheGiveBacksTransfer(held, word);
  ASSERT_FALSE(HasFailure());
  std::shared_ptr<Application> engine;
  const Strings asBefore =
      LeftOwed(engine, EarlierConvertedWork::kLending, held.sFluid, held.lFormulaType, {lost}, true);
  ASSERT_FALSE(HasFailure());

  ChangeAndJudgeTheNextStart(engine, EarlierConvertedWork::kLending, asBefore, change,
                             change != OtherChange::kNothing);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWordAndChange, GiveBackOfAConvertedFluidsetTest,
    ::testing::Combine(::testing::ValuesIn(kGiveBackWords), ::testing::ValuesIn(kConvertedEarlier),
                       ::testing::Values(OtherChange::kNothing, OtherChange::kCapacity, OtherChange::kGain)),
    [](const auto& info) {
      return std::string(std::get<1>(info.param).sWhat) + "_" + std::get<0>(info.param).sWhat +
             ChangeName(std::get<2>(info.param));
    });

// A record an earlier version of the program wrote holds no note of the switch: it loads, and where
// the lending it records was cut short after the instrument's own conversion began, the program
// cannot tell what that conversion worked out from a change by other means, and asks.
TEST_F(EarlierConvertedFluidsetTest, ARecordOfAnEarlierVersionCannotTellTheConversionsWorkAndAsks) {
  const EarlierConvertedCut& cut = kEarlierConvertedCuts[std::size(kEarlierConvertedCuts) - 1];
  ASSERT_TRUE(cut.bConversionBegan);
  std::shared_ptr<Application> engine;
  CutShort(engine, cut);
  ASSERT_FALSE(HasFailure());
  const std::string sRecord = engine->OwedFilePath(kSerialNr);
  const NextRun next = StartAgainAfter(
      engine,
      [&] {
        const std::regex note(R"(,\s*"conversionSwitchedOn"\s*:\s*(true|false))");
        const std::string sNoted = ReadText(sRecord);
        EXPECT_TRUE(std::regex_search(sNoted, note)) << sNoted;
        const std::string sEarlier = std::regex_replace(sNoted, note, "");
        std::ofstream(sRecord, std::ios::binary | std::ios::trunc) << sEarlier;
      },
      automation::PromptAnswer::Cancel);
  EXPECT_EQ(next.uQuestions, 1U) << next.sReport;
  EXPECT_EQ(Store(kEdited), next.asChanged) << next.sReport;
  EXPECT_EQ(Owed(*engine, cut), 1U) << ReadText(sRecord);
}

// A unit catalogue that converts the flow units these tests write, with the sample databases'
// factors, and no other unit.
class FlowUnitCatalogueDouble : public testing::UnitCatalogueDouble {
 public:
  std::string GetUnitType(const automation::Variant& vntUnit, std::string& sUnitType) override {
    const Unit* unit = Find(automation::CStr(vntUnit));
    if (unit == nullptr) return "Unknown unit " + automation::CStr(vntUnit);
    sUnitType = unit->sType;
    return {};
  }
  std::string ConvertUnit(double dValueFrom, const std::string& sUnitFrom, const std::string& sUnitTo,
                          double& dValueTo, std::string& sWarning, double, double) override {
    const Unit* from = Find(sUnitFrom);
    const Unit* to = Find(sUnitTo);
    if (from == nullptr || to == nullptr) return "Unknown unit";
    if (from->sType != to->sType) {
      sWarning = "Other unit types";
      return {};
    }
    dValueTo = dValueFrom * from->dBasePerUnit / to->dBasePerUnit;
    return {};
  }

 private:
  struct Unit {
    std::string_view sName;
    std::string_view sType;
    double dBasePerUnit;
  };
  static const Unit* Find(std::string_view sName) {
    static constexpr Unit kUnits[] = {{"kg/s", "Mass Flow", 1},
                                      {"g/h", "Mass Flow", 1 / 3600000.0},
                                      {"m3n/s", "Normal Volume Flow", 1},
                                      {"ln/min", "Normal Volume Flow", 1 / 60000.0}};
    const auto* found = std::find_if(std::begin(kUnits), std::end(kUnits),
                                     [&](const Unit& unit) { return unit.sName == sName; });
    return found != std::end(kUnits) ? found : nullptr;
  }
};

// The user's write of fluidset 4 (N2, capacity 500 in the case's unit) cut short at the gain: the
// instrument took the unit, re-expressing the 33 ln/min it held where it can, but no capacity yet.
// Finished unasked only where the program shows that its write left every capacity.
struct UnitCase {
  const char* sWhat;
  const char* sUnit;
  bool bLeftShown;
};
void PrintTo(const UnitCase& unit, std::ostream* os) { *os << unit.sWhat; }

const UnitCase kUnitCases[] = {
    {"TheSameUnit", "ln/min", true},
    {"AUnitTheProgramReExpresses", "g/h", true},
    {"AUnitTheProgramCannotConvert", "ln/h", false},
    {"AUnitTheInstrumentCannotConvert", "cnt/min", true},
};

class UnitChangedByTheWriteTest : public ChangedBetweenTheRunsTest,
                                  public ::testing::WithParamInterface<std::tuple<UnitCase, bool>> {
 protected:
  static constexpr int kNormalVolumeFlowRow = 2;

  void SetUp() override {
    ChangedBetweenTheRunsTest::SetUp();
    SetCell("CapUnitName", -1, std::string("ln/min"), kEdited);
    SetCell("CapUnitTypeDensity", kNormalVolumeFlowRow, 1.293, kEdited);
  }

  automation::ScopedRegistration flowUnits_ =
      testing::Replaced<KVNUnit3::Application, FlowUnitCatalogueDouble>("KVNUnit3.Application");
};

TEST_P(UnitChangedByTheWriteTest, IsFinishedUnaskedOnlyOverCapacitiesTheWriteCanHaveLeft) {
  const auto& [unit, bCapacityChanged] = GetParam();
  auto engine = ReadyToCalculate();
  Edited(*engine).sCapUnit = unit.sUnit;
  Edited(*engine).dCapacity = 500;
  LoseTheLineAt(kPIDKpNr, instrument_sim::Bytes{0x40, 0x00, 0x00, 0x00});
  ASSERT_NE(WriteN2(*engine, Conversation(), sWarning), "");
  LineBack();
  ASSERT_EQ(WithoutTrailingBlanks(Cell("CapUnitName", -1, kEdited)), unit.sUnit);
  ASSERT_EQ(OwedOnDisk(*engine).second, 1U);
  const bool bAsked = bCapacityChanged || !unit.bLeftShown;
  const NextRun next = StartAgainAfter(
      engine,
      [&] {
        if (bCapacityChanged) Change(OtherChange::kCapacity);
      },
      bAsked ? std::optional(automation::PromptAnswer::Yes) : std::nullopt);
  EXPECT_EQ(next.uQuestions, bAsked ? 1U : 0U) << next.sReport;
  EXPECT_EQ(Cell("Capacity", -1, kEdited), "500") << next.sReport;
  EXPECT_EQ(OwedOnDisk(*engine).second, 0U);
}

INSTANTIATE_TEST_SUITE_P(EveryUnitChange, UnitChangedByTheWriteTest,
                         ::testing::Combine(::testing::ValuesIn(kUnitCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).sWhat) +
                                  (std::get<1>(info.param) ? "_CapacityChanged" : "_NothingChanged");
                         });

// The user's write of fluidset 4 with a certificate number and a unit name cut short at the gain,
// and a text of it set by other means since: only a text as the instrument keeps what was written
// (cut to the length its parameter keeps) is the write's own.
struct TextCase {
  const char* sWhat;
  const char* sUnitWritten;
  const char* sParameter;
  const char* sHeld;  // nullptr: nothing changed since
  bool bAsked;
};
void PrintTo(const TextCase& text, std::ostream* os) { *os << text.sWhat; }

constexpr const char* kCertificate = "CERT-2026-0042";
const TextCase kTextCases[] = {
    {"TheCertificateAsWritten", "ln/min", "CalCertNr", kCertificate, false},
    {"TheCertificatesFirstLetter", "ln/min", "CalCertNr", "C", true},
    {"TheCertificateShortened", "ln/min", "CalCertNr", "CERT-2026", true},
    {"AUnitCutToTheLengthItsParameterKeeps", "cnt/hour", "CapUnitName", nullptr, false},
    {"AUnitShortenedOtherwise", "cnt/hour", "CapUnitName", "cnt", true},
};

class TextChangedSinceTheWriteTest : public ChangedBetweenTheRunsTest,
                                     public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextChangedSinceTheWriteTest, IsTheWritesOwnOnlyAsTheInstrumentKeepsIt) {
  const TextCase& text = GetParam();
  auto engine = ReadyToCalculate();
  Edited(*engine).sCalCertNr = kCertificate;
  Edited(*engine).sCapUnit = text.sUnitWritten;
  LoseTheLineAt(kPIDKpNr, instrument_sim::Bytes{0x40, 0x00, 0x00, 0x00});
  ASSERT_NE(WriteN2(*engine, Conversation(), sWarning), "");
  LineBack();
  const NextRun next = StartAgainAfter(
      engine,
      [&] {
        if (text.sHeld != nullptr) SetCell(text.sParameter, -1, std::string(text.sHeld), kEdited);
      },
      text.bAsked ? std::optional(automation::PromptAnswer::Yes) : std::nullopt);
  EXPECT_EQ(next.uQuestions, text.bAsked ? 1U : 0U) << next.sReport;
  EXPECT_EQ(WithoutTrailingBlanks(Cell("CalCertNr", -1, kEdited)), kCertificate) << next.sReport;
  EXPECT_EQ(WithoutTrailingBlanks(Cell("CapUnitName", -1, kEdited)),
            std::string(text.sUnitWritten).substr(0, 7))
      << next.sReport;
  EXPECT_EQ(OwedOnDisk(*engine).second, 0U);
}

INSTANTIATE_TEST_SUITE_P(EveryText, TextChangedSinceTheWriteTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.sWhat); });

// What the lent fluidset holds cannot be read at the connection (its calibration date refused): it is
// left as one the user chose to decide at the next connection. A calculation in it in the same run is
// refused, and writes nothing over the change.
TEST_F(ChangedBetweenTheRunsTest, ALendingNotComparedLendsThatFluidsetNoMoreUntilCompared) {
  auto engine = ReadyToCalculate();
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*engine));
  Change(OtherChange::kFluid);
  const Strings asChanged = Store(kEdited);

  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = KVNBusComTalnetDLL::ParameterTable::FindRowByName("CalDate")->lNr,
               .bytStatus = 6,
               .telegramKind = instrument_sim::TelegramKind::kRequest});
  std::string sConnectWarning;
  EXPECT_EQ(engine->DetermineInstrumentProperties(Conversation(), sConnectWarning), "");
  EXPECT_EQ(engine->ReadInstrumentData(Conversation(), sConnectWarning), "");
  EXPECT_EQ(engine->EnterInstrumentSafeState(Conversation(), sConnectWarning), "");
  std::string sReport;
  engine->GiveBackLentFluidsets(Conversation(), sReport);
  EXPECT_NE(sReport.find("what it holds could not be read to compare it with what the program kept"),
            std::string::npos)
      << sReport;
  ClearFaults();
  EXPECT_EQ(Store(kEdited), asChanged);

  const std::string sRefused = CalculateAgain(*engine);
  EXPECT_TRUE(
      sRefused.starts_with("The instrument did not calculate: fluidset 4 of the instrument, which it "
                           "calculates in, could not be read at this connection to compare it"))
      << sRefused;
  EXPECT_EQ(Store(kEdited), asChanged);
  EXPECT_EQ(OwedOnDisk(*engine).first, 1U);
}

class LostCalculationTest
    : public WholeInstrumentTest,
      public ::testing::WithParamInterface<std::tuple<QuietStage, instrument_sim::LineAfter, bool>> {};

// Where the fluidset lent is the active one and nothing is owed, nothing is promised and nothing is
// reported at the next connection.
TEST_P(LostCalculationTest, TheNextConnectionGivesEveryFluidsetBackAndActivatesTheOneActiveBefore) {
  const auto& [stage, line, bLentIsActive] = GetParam();
  const std::int32_t lActive = bLentIsActive ? kEdited : kActiveBefore;
  const bool bOwed = !bLentIsActive || stage.bOwedWhenActive;
  const std::optional<instrument_sim::Bytes> abyValue =
      stage.lParameter == kFluidNrNr ? instrument_sim::Bytes{static_cast<std::uint8_t>(lActive)}
                                     : stage.abyValue;
  int iAfter = 0;
  if (stage.bLastOfACleanRun) {
    auto clean = ReadyToCalculate(lActive);
    ASSERT_EQ(clean->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
              "");
    const Strings asTransfers = Transfers();
    iAfter = static_cast<int>(std::count(asTransfers.begin(), asTransfers.end(),
                                         "write FluidNr " + std::to_string(lActive))) -
             1;
  }
  auto engine = ReadyToCalculate(lActive);
  const Strings asBefore = Instrument();
  InjectFault({.kind = FaultKind::kNoAnswer,
               .iAfter = iAfter,
               .lParameter = stage.lParameter,
               .telegramKind = stage.kind,
               .abyWrittenValue = abyValue,
               .lineAfter = line});
  prompter->Queue(automation::PromptAnswer::Cancel);
  EXPECT_NE(engine->ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
            "");
  EXPECT_EQ(prompter->Shown().size(), 1U) << "one box, cancelled";
  const bool bPromised = sWarning.find(
                             " The program keeps this for the instrument with serial number SIM00003: when "
                             "it is connected again") != std::string::npos;
  EXPECT_EQ(bPromised, bOwed) << sWarning;
  LineBack();

  const std::string sReport = ConnectAgain(*engine);
  EXPECT_EQ(sReport.empty(), !bOwed) << sReport;
  EXPECT_EQ(Changed(asBefore, Instrument()), Strings{}) << sReport;
  EXPECT_EQ(engine->oData()->oInstrData()->lActiveFluidNr, lActive);
  std::string sAgain;
  EXPECT_EQ(engine->GiveBackLentFluidsets(Conversation(), sAgain), "");
  EXPECT_EQ(sAgain, "") << "nothing is owed any more";
}

INSTANTIATE_TEST_SUITE_P(EveryStage, LostCalculationTest,
                         ::testing::Combine(::testing::ValuesIn(kQuietStages),
                                            ::testing::Values(instrument_sim::LineAfter::kSilent,
                                                              instrument_sim::LineAfter::kStopped),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).sWhat) +
                                  (std::get<1>(info.param) == instrument_sim::LineAfter::kSilent
                                       ? "_CablePulled"
                                       : "_Stopped") +
                                  (std::get<2>(info.param) ? "_TheLentFluidsetActive" : "");
                         });

}  // namespace
}  // namespace KVNFluidConfigDLL
