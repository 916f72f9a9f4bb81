// The engine's capacity members around the conversion service: the slot check and the property
// letters of ConvertCapacity, the warnings of GetSensorValveCapacities, a range that a failed
// conversion leaves alone and the bounds an adjustment replaces, the fluidset copy of each variant
// and the pre-pressure's letters.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "automation/runtime_error.h"
#include "config/application.h"
#include "tests/config/config_classes.h"
#include "tests/config/engine_state_test.h"
#include "tests/conversion/unit_and_fluid_doubles.h"

namespace KVNFluidConfigDLL {
namespace {

// Runs the capacity members of engines built by the fixture's Engine(n), where the number picks
// the variant, and compares returned text, warning and stored state. Failures arrive in three ways
// that the tests keep apart: as a returned text, as a warning beside an empty text, or as a raised
// RuntimeError. Outputs and ranges are filled with known values before a call, so a write that
// should not happen shows up. The property letters come from InitializeConversion, which has to
// run before the calls that hand them to a slot.
constexpr const char* kInvalidSource = "Invalid source fluid number.";
// Preloaded into output arguments; finding it again after a call proves that the call did not
// write them.
constexpr double kUntouched = 42.5;

using CapacitiesTest = EngineStateTest;

TEST_F(CapacitiesTest, ConvertCapacityTakesTheSlotsAndNoSlotOnly) {
  auto engine = Engine(1);
  struct Case {
    std::int32_t lFluidNr;
    bool bAccepted;
  };
  // The list straddles both edges: -1 (no slot) and 9 are the outermost accepted numbers, -2 and
  // 10 the first refused ones.
  for (const Case& c : {Case{-1, true}, Case{0, true}, Case{8, true}, Case{9, true}, Case{10, false},
                        Case{12, false}, Case{-2, false}}) {
    SCOPED_TRACE(c.lFluidNr);
    double dValueTo = kUntouched;
    // Starts non-empty so that an accepted slot has to clear the warning, not merely leave it
    // alone.
    std::string sWarning = "left over";
    const std::string sText = engine->ConvertCapacity(1, "kg/s", "kg/h", dValueTo, sWarning, c.lFluidNr);
    if (c.bAccepted) {
      EXPECT_EQ(sWarning, "");
    } else {
      EXPECT_EQ(sText, "");
      EXPECT_EQ(sWarning, kInvalidSource);
      EXPECT_EQ(dValueTo, kUntouched);
    }
  }
}

TEST_F(CapacitiesTest, AnEmptySlotInfoTakesTheCalculationLettersAndKeepsThem) {
  auto engine = Engine(1);
  ASSERT_EQ(engine->InitializeConversion("QQQQQQQQ"), "");
  const auto& oData = engine->oData();
  oData->aoFluidSets(3)->sInfo = "";
  // Slot 4 already has letters of its own, which the conversion must not replace with the Q's.
  oData->aoFluidSets(4)->sInfo = "DDDDDDDD";
  // Emptied so that letters written by the call with -1 would be seen here.
  oData->aoFluidSets(9)->sInfo = "";
  double dValueTo = 0;
  std::string sWarning;
  for (const std::int32_t lFluidNr : {3, 4, -1})
    engine->ConvertCapacity(1, "kg/s", "kg/h", dValueTo, sWarning, lFluidNr);
  EXPECT_EQ(oData->aoFluidSets(3)->sInfo, "QQQQQQQQ");
  EXPECT_EQ(oData->aoFluidSets(4)->sInfo, "DDDDDDDD");
  EXPECT_EQ(oData->aoFluidSets(9)->sInfo, "") << "no slot, no letters";
}

TEST_F(CapacitiesTest, WithoutAUnitOnEitherSideNoCapacityIsGiven) {
  struct Case {
    const char* sRangeUnit;
    const char* sUnit;
    const char* sWarning;
  };
  // With both units empty the range unit's warning wins, so that unit is checked before the target
  // unit.
  for (const Case& c : {Case{"", "ln/min", "Sensor and valve capacity unit not available."},
                        Case{"", "", "Sensor and valve capacity unit not available."},
                        Case{"kg/s", "", "Target sensor and valve capacity unit not available."}}) {
    SCOPED_TRACE(c.sRangeUnit);
    auto engine = Engine(1);
    // The order is unit, sensor minimum and maximum, valve minimum and maximum. The limits are
    // usable, which leaves the missing unit as the only reason to refuse.
    EngineStateAccess::Range(*engine) = {c.sRangeUnit, 0.001, 0.05, 0.002, 0.04};
    double adValues[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    std::string sWarning;
    EXPECT_EQ(engine->GetSensorValveCapacities(3, c.sUnit, adValues[0], adValues[1], adValues[2], adValues[3],
                                               sWarning),
              "");
    EXPECT_EQ(sWarning, c.sWarning);
    for (const double dValue : adValues) EXPECT_EQ(dValue, kUntouched);
  }
}

TEST_F(CapacitiesTest, ARangeStaysAsItWasWhenALimitCannotBeConverted) {
  struct Case {
    const char* sWhat;
    std::int32_t lApp;
    std::int32_t lFluidNr;
    const char* sUnit;
    // True where the failure is the returned text and the warning stays empty; false where the
    // text is empty and the warning tells of the slot.
    bool bError;
  };
  const Case cases[] = {
      {"slot outside the data object", 1, 12, "kg/s", false},
      {"unit nobody knows", 1, -1, "no such unit", true},
      {"variant without the conversion service", -1, 3, "kg/s", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    auto engine = Engine(c.lApp);
    EngineStateAccess::Range(*engine) = {"kg/s", 0.001, 0.05, 0.002, 0.04};
    std::string sWarning;
    // 0.1 and 0.9 equal none of the four stored bounds, so even a single replaced bound would be
    // noticed.
    const std::string sText = engine->AdjustCapMinMax(c.lFluidNr, 0.1, 0.9, c.sUnit, sWarning);
    EXPECT_EQ(sText.empty(), !c.bError) << sText;
    EXPECT_EQ(sWarning, c.bError ? "" : kInvalidSource);
    const CapacityRange& range = EngineStateAccess::Range(*engine);
    EXPECT_EQ(range.dRangeMinSensor, 0.001);
    EXPECT_EQ(range.dRangeMaxSensor, 0.05);
    EXPECT_EQ(range.dRangeMinValve, 0.002);
    EXPECT_EQ(range.dRangeMaxValve, 0.04);
  }
}

TEST_F(CapacitiesTest, AdjustedLimitsGoIntoTheRangeUnitAndReplaceTheBoundsThatBind) {
  // The conversion doubles need this unit object here, because the expected bounds are really
  // converted values: 3600 kg/h has to arrive as 1 kg/s.
  conversion_.journal->oUnit = std::make_shared<KVNMultiFluidDLL::testing::UnitDouble>();
  struct Case {
    const char* sWhat;
    CapacityRange before;
    CapacityRange after;
  };
  // 60 and 3600 kg/h are 1/60 and 1 kg/s.
  const Case cases[] = {
      {"valve limits bind", {"kg/s", 0.001, 0.05, 0.002, 0.04}, {"kg/s", 0.001, 0.05, 60.0 / 3600, 1}},
      {"sensor limits bind", {"kg/s", 0.002, 0.04, 0.001, 0.05}, {"kg/s", 60.0 / 3600, 1, 0.001, 0.05}},
  };
  // In the first case the valve's 0.002 is the higher minimum and its 0.04 the lower maximum, so
  // both new limits land in the valve bounds; the second case swaps the pairs and the sensor
  // bounds change.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    auto engine = Engine(1);
    EngineStateAccess::Range(*engine) = c.before;
    std::string sWarning;
    EXPECT_EQ(engine->AdjustCapMinMax(-1, 60, 3600, "kg/h", sWarning), "");
    EXPECT_EQ(sWarning, "");
    const CapacityRange& range = EngineStateAccess::Range(*engine);
    // Compared with a tolerance of a few rounding steps, since 60.0 / 3600 has no exact binary
    // form and the conversion may round differently.
    EXPECT_DOUBLE_EQ(range.dRangeMinSensor, c.after.dRangeMinSensor);
    EXPECT_DOUBLE_EQ(range.dRangeMaxSensor, c.after.dRangeMaxSensor);
    EXPECT_DOUBLE_EQ(range.dRangeMinValve, c.after.dRangeMinValve);
    EXPECT_DOUBLE_EQ(range.dRangeMaxValve, c.after.dRangeMaxValve);
    EXPECT_EQ(range.sRangeUnit, "kg/s");
  }
}

TEST_F(CapacitiesTest, TheFileVariantCopiesWithTheDataModelAndAVariantWithoutEitherCopyRaises) {
  auto files = Engine(2);
  const auto& oData = files->oData();
  oData->aoFluidSets(3)->sFluid = "N2";
  oData->aoFluidSets(3)->dCapacity = 12.5;
  std::string sWarning;
  files->CopyFluidSetData(3, 9, sWarning);
  EXPECT_EQ(oData->aoFluidSets(9)->sFluid, "N2");
  EXPECT_EQ(oData->aoFluidSets(9)->dCapacity, 12.5);

  auto service = Engine(-1);
  // ADD_FAILURE catches the call that returns normally; without it a copy that raised nothing
  // would pass unnoticed.
  try {
    service->CopyFluidSetData(3, 9, sWarning);
    ADD_FAILURE() << "the data-model factory has no two-slot copy";
  } catch (const automation::RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), automation::error::kMemberNotFound);
  }
}

TEST_F(CapacitiesTest, ThePrePressureGivesTheSlotAndTheScratchSlotTheLettersWhateverFollows) {
  auto engine = Engine(-1);
  engine->InitializeConversion("QQQQQQQQ");
  const auto& oData = engine->oData();
  // Unlike ConvertCapacity, which keeps a slot's own letters, this calculation overwrites them:
  // the D's must be gone afterwards.
  oData->aoFluidSets(3)->sInfo = "DDDDDDDD";
  oData->aoFluidSets(9)->sInfo = "";
  std::string sWarning;
  const std::string sText = engine->CalculatePrePressureForControllerOptimization(3, sWarning);
  // The calculation is expected to fail with this text, yet the letters are checked below, so they
  // must be stored before the failing step and not rolled back.
  EXPECT_NE(sText.find(automation::StandardDescription(automation::error::kMemberNotFound)),
            std::string::npos)
      << sText;
  EXPECT_EQ(oData->aoFluidSets(3)->sInfo, "QQQQQQQQ");
  EXPECT_EQ(oData->aoFluidSets(9)->sInfo, "QQQQQQQQ");
}

}  // namespace
}  // namespace KVNFluidConfigDLL
