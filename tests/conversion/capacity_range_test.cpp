// The capacity range of a converted fluidset: the sensor's, the calibration curve's and the
// valve's ranges, intersected, stored in the destination's capacity unit and checked against its
// capacity, with the warnings that name the ranges in base units.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "automation/regional_settings.h"
#include "conversion/cls_linearisation.h"
#include "datamodel/cal_data.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/library_collections.h"
#include "tests/conversion/method_test_environment.h"
#include "tests/conversion/unit_and_fluid_doubles.h"

namespace KVNMultiFluidDLL {
namespace {

// Runs the orchestrator's capacity range calculation against doubles that hand out scripted
// ranges, then checks the ranges it kept, the limits stored in the destination, the warnings and
// the recorded calls. A test first sets the fluidsets and the journal, then calls Run, which binds
// them and calculates. The sensor, curve and valve ranges are in kg/s, while the destination keeps
// its limits in g/s, so stored numbers are 1000 times larger. The journal is shared state: it
// supplies the scripted ranges and also records the calls.
constexpr std::int32_t kAllRanges = 7;
// The flags are bits: 4 selects the valve step by itself, and 7 contains that bit too.
constexpr std::int32_t kValveOnly = 4;

// Ranges in kg/s; the destination's capacity unit is g/s.
struct Range {
  double dMin;
  double dMax;
};

class CapacityRange : public testing::MethodTest {
 protected:
  CapacityRange() {
    // The warnings are compared as whole texts with numbers in them, so the separators are fixed
    // here and do not depend on the settings of the machine.
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
    journal_->oOxal = factory;
    journal_->oKVNUnit3App = std::make_shared<testing::UnitCatalogueDouble>();
    journal_->oKVNFluidFrom = std::make_shared<testing::DensityFluidDouble>("N2");
    auto& destination = Destination();
    destination.sCapUnit = "g/s";
    destination.SetCapUnitType("Mass Flow", 0, 20, 1.01325);
    // Lies inside the default range of 2 to 12 g/s, so an unchanged fixture gives no capacity
    // message.
    destination.dCapacity = 10;
    destination.sFluid = "Ar";
    SetTable(destination, {{0, 0}, {1, 1}});
    // Together with the curve and valve ranges below, the highest minimum is the curve's 0.002 and
    // the lowest maximum the valve's 0.012, so each limit comes from a different range.
    Sensor({0.001, 0.02});
    journal_->adLUTRangeKgs[0] = 0.002;
    journal_->adLUTRangeKgs[1] = 0.015;
    journal_->adValveRangeKgs[0] = 0.0005;
    journal_->adValveRangeKgs[1] = 0.012;
  }

  void Sensor(Range range) const {
    journal_->dMinFlowKgs = range.dMin;
    journal_->dMaxFlowKgs = range.dMax;
  }

  std::string Run(std::string& sWarning, std::int32_t lRangeFlags = kAllRanges,
                  bool bBoundariesOnly = false) {
    // Binding has to follow the test's changes to the data and precede the calculation.
    Bind();
    sWarning.clear();
    // The calculation wants a second text for its ignorable messages; no test here looks at it.
    std::string sIgnorable;
    return orchestrator_->CalcCapMinMax(sWarning, lRangeFlags, sIgnorable, bBoundariesOnly);
  }

  // The orchestrator keeps the three ranges apart, before their intersection. A step that did not
  // run is expected as 0 to 0.
  void ExpectRanges(Range fluid, Range curve, Range valve) const {
    EXPECT_DOUBLE_EQ(orchestrator_->dMinFlowFluidKgs(), fluid.dMin);
    EXPECT_DOUBLE_EQ(orchestrator_->dMaxFlowFluidKgs(), fluid.dMax);
    EXPECT_DOUBLE_EQ(orchestrator_->dMinFlowLUTKgs(), curve.dMin);
    EXPECT_DOUBLE_EQ(orchestrator_->dMaxFlowLUTKgs(), curve.dMax);
    EXPECT_DOUBLE_EQ(orchestrator_->dMinFlowValveKgs(), valve.dMin);
    EXPECT_DOUBLE_EQ(orchestrator_->dMaxFlowValveKgs(), valve.dMax);
  }
};

// Which ranges are computed, and what the destination keeps, by the destination's methods, the
// instrument, the source's calibration and the flags.
TEST_F(CapacityRange, RangesComputedAndStoredByMethodInstrumentAndCalibration) {
  // In the first row the limits are max(1, 2, 0.5) = 2 and min(20, 15, 12) = 12 g/s. Without the
  // curve step the minimum falls to the sensor's 1. Range method 1 takes the stored 3 to 15 g/s
  // for both the sensor and the valve, and method 2 takes the capacity of 10 as both ends.
  const struct {
    const char* sCase;
    std::int32_t lRangeMethod;
    std::int32_t lCalibrationMethod;
    std::int32_t lIdentNr;
    std::int32_t lFluidNr;
    bool bCalibration;
    bool bValidation;
    std::int32_t lRangeFlags;
    bool bBoundariesOnly;
    Range fluid;
    Range curve;
    Range valve;
    double dCapMinAfter;  // g/s
    double dCapMaxAfter;
    double dCapacityAfter;
  } rows[] = {
      // clang-format off
      {"all three", 0, 999, 7, 5, false, false, 7, false, {0.001, 0.02}, {0.002, 0.015}, {0.0005, 0.012}, 2, 12, 10},
      {"range method 1: the stored range, nothing computed", 1, 999, 7, 5, false, false, 7, false,
       {0.003, 0.015}, {0, 0}, {0.003, 0.015}, 3, 15, 10},
      {"range method 2: the capacity", 2, 999, 7, 5, false, false, 7, false,
       {0.01, 0.01}, {0, 0}, {0.01, 0.01}, 10, 10, 10},
      {"a Coriolis instrument has no curve step", 0, 999, 27, 5, false, false, 7, false,
       {0.001, 0.02}, {0, 0}, {0.0005, 0.012}, 1, 12, 10},
      {"boundaries only have no curve step", 0, 999, 7, 5, false, false, 7, true,
       {0.001, 0.02}, {0, 0}, {0.0005, 0.012}, 1, 12, 10},
      {"a real calibration keeps its range", 0, 999, 7, 5, true, false, 7, false,
       {0.001, 0.02}, {0, 0}, {0.0005, 0.012}, 3, 15, 10},
      {"a calibration in validation stores it", 0, 999, 7, 5, true, true, 7, false,
       {0.001, 0.02}, {0, 0}, {0.0005, 0.012}, 1, 12, 10},
      {"the valve alone stores nothing", 0, 999, 7, 5, false, false, 4, false,
       {0, 0}, {0, 0}, {0.0005, 0.012}, 3, 15, 10},
      {"the last fluidset: no valve, the capacity reduced", 0, 999, 7, 8, false, false, 7, false,
       {0.001, 0.008}, {0.002, 0.015}, {0, 0}, 2, 8, 8},
      // clang-format on
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sCase);
    data_->oInstrData()->lIdentNr = row.lIdentNr;
    data_->bRvAvalidation = row.bValidation;
    CalFrom().bCalibration = row.bCalibration;
    auto& destination = Destination();
    destination.lRangeMethod = row.lRangeMethod;
    destination.lCalibrationMethod = row.lCalibrationMethod;
    destination.lFluidNr = row.lFluidNr;
    // Set again for each row, since the run before may have stored its own limits and reduced the
    // capacity. Where a row expects 3 and 15 afterwards, nothing new was stored.
    destination.dCapMin = 3;
    destination.dCapMax = 15;
    destination.dCapacity = 10;
    // Fluidset 8 gets a sensor maximum of 8 g/s, below the capacity of 10. The capacity is then
    // lowered to 8 without a warning, instead of being reported as too high.
    Sensor(row.lFluidNr == 8 ? Range{0.001, 0.008} : Range{0.001, 0.02});
    std::string sWarning;
    EXPECT_EQ(Run(sWarning, row.lRangeFlags, row.bBoundariesOnly), "");
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(orchestrator_->sMinMaxFlowUnit(), "kg/s");
    ExpectRanges(row.fluid, row.curve, row.valve);
    EXPECT_DOUBLE_EQ(destination.dCapMin, row.dCapMinAfter);
    EXPECT_DOUBLE_EQ(destination.dCapMax, row.dCapMaxAfter);
    EXPECT_DOUBLE_EQ(destination.dCapacity, row.dCapacityAfter);
    // The normalised mass flow and the reference densities follow in every case.
    EXPECT_EQ(CallsOf("SetNormalisedMassFlow"), 1);
    // The first and last calls bracket the calculation: the steps between them run with the
    // setting on, and it is off again when the run returns.
    EXPECT_EQ(journal_->calls.front(), "clsCalc.SetRestr(True)");
    EXPECT_EQ(journal_->calls.back(), "clsCalc.SetRestr(False)");
  }
}

TEST_F(CapacityRange, ARealCalibrationWithoutAStoredRangeTakesItsCapacityAsMaximum) {
  // The computed range would be 1 to 12 g/s, but a real calibration does not store it. As no
  // limits were stored before, the minimum stays 0 and the maximum becomes the capacity of 10.
  CalFrom().bCalibration = true;
  std::string sWarning;
  EXPECT_EQ(Run(sWarning), "");
  EXPECT_EQ(Destination().dCapMin, 0);
  EXPECT_EQ(Destination().dCapMax, 10);
}

TEST_F(CapacityRange, ConflictsAreWarningsWithTaggedBaseValuesAndTheCapacityMessagesLast) {
  const char* const kS =
      "The minimum capacity (<value>0.02</value> <unit>kg/s</unit>) of the sensor exceeds the "
      "maximum capacity (<value>0.001</value> <unit>kg/s</unit>) of the sensor.";
  // The tagged ranges are in kg/s, but the capacity messages use the destination's unit with two
  // decimals for the limit: the sensor's maximum of 0.001 kg/s appears as 1.00 g/s.
  const char* const kX =
      "The new capacity exceeds maximum capacity of the fluidset.\r\nCapacity 10 g/s > CapMax "
      "1.00 g/s.\r\nRange is limited by the sensor.";
  const char* const kN =
      "The new capacity exceeds minimum capacity of the fluidset.\r\nCapMin 20.00 g/s > "
      "Capacity 10 g/s.\r\nRange is limited by the sensor.";
  const char* const kL =
      "The capacity range (<value>0.03</value> <unit>kg/s</unit> - <value>0.04</value> "
      "<unit>kg/s</unit>) of the converted LUT has no overlap with the capacity range of the "
      "sensor (<value>0.001</value> <unit>kg/s</unit> - <value>0.02</value> <unit>kg/s</unit>).";
  // The curve starts at 0.03 kg/s, above the sensor's maximum of 0.02, so the minimum becomes
  // 30.00 g/s and is the limit that the capacity of 10 violates.
  const char* const kNCurve =
      "The new capacity exceeds minimum capacity of the fluidset.\r\nCapMin 30.00 g/s > "
      "Capacity 10 g/s.\r\nRange is limited by the calibration curve.";
  // With calibration method 1 the range held against the valve is a single point, the capacity of
  // 10 g/s or 0.01 kg/s at both ends. The valve ends at 0.008, so there is no overlap.
  const char* const kV =
      "The capacity range (<value>0.0005</value> <unit>kg/s</unit> - <value>0.008</value> "
      "<unit>kg/s</unit>) of the valve has no overlap with the capacity range of the sensor "
      "(and justification) (<value>0.01</value> <unit>kg/s</unit> - <value>0.01</value> "
      "<unit>kg/s</unit>).";
  const char* const kXValve =
      "The new capacity exceeds maximum capacity of the fluidset.\r\nCapacity 10 g/s > "
      "CapMax 8.00 g/s.\r\nRange is limited by the valve.";
  const struct {
    const char* sCase;
    std::int32_t lCalibrationMethod;
    Range sensor;
    Range curve;
    Range valve;
    // The separators are part of the expectation: the message about the maximum follows after one
    // line break, the one about the minimum after an empty line.
    std::string sWarning;
  } rows[] = {
      {"an inverted sensor range, then X and N",
       999,
       {0.02, 0.001},
       {0.002, 0.015},
       {0.0005, 0.012},
       std::string(kS) + "\r\n" + kX + "\r\n\r\n" + kN},
      {"a curve without overlap",
       999,
       {0.001, 0.02},
       {0.03, 0.04},
       {0.0005, 0.012},
       std::string(kL) + "\r\n\r\n" + kNCurve},
      {"a polynomial's single point outside the valve range",
       1,
       {0.001, 0.02},
       {0.002, 0.015},
       {0.0005, 0.008},
       std::string(kV) + "\r\n" + kXValve},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sCase);
    Destination().lCalibrationMethod = row.lCalibrationMethod;
    Sensor(row.sensor);
    journal_->adLUTRangeKgs[0] = row.curve.dMin;
    journal_->adLUTRangeKgs[1] = row.curve.dMax;
    journal_->adValveRangeKgs[0] = row.valve.dMin;
    journal_->adValveRangeKgs[1] = row.valve.dMax;
    std::string sWarning;
    EXPECT_EQ(Run(sWarning), "");
    EXPECT_EQ(sWarning, row.sWarning);
    // A warning stops the normalised mass flow and the reference densities.
    EXPECT_EQ(CallsOf("SetNormalisedMassFlow"), 0);
  }
}

TEST_F(CapacityRange, OnAPressureInstrumentTheValuesAreInBarAbsolute) {
  data_->oInstrData()->lIdentNr = 9;
  auto& destination = Destination();
  destination.sCapUnit = "mbar (a)";
  // The stored limits serve as the range, so 800 and 600 mbar become 0.8 and 0.6 bar. They are
  // inverted on purpose, because the conflict warning is what shows the base unit.
  destination.lRangeMethod = 1;
  destination.dCapMin = 800;
  destination.dCapMax = 600;
  // With a capacity of 0 the sensor conflict is the whole warning; no capacity message is added.
  destination.dCapacity = 0;
  std::string sWarning;
  EXPECT_EQ(Run(sWarning), "");
  EXPECT_EQ(orchestrator_->sMinMaxFlowUnit(), "bar (a)");
  EXPECT_EQ(sWarning,
            "The minimum capacity (<value>0.8</value> <unit>bar (a)</unit>) of the sensor exceeds the "
            "maximum capacity (<value>0.6</value> <unit>bar (a)</unit>) of the sensor.");
  EXPECT_DOUBLE_EQ(destination.dCapMin, 800);
  EXPECT_DOUBLE_EQ(destination.dCapMax, 600);
}

// A nitrogen fluidset in the source position was calibrated with air: its sensor range comes from
// a fluid of its own, prepared as "AiR" with every property tried in turn and handed back.
TEST_F(CapacityRange, NitrogenInTheSourcePositionUsesAnAirFluidOfItsOwn) {
  // Both conditions are needed: the name N2, in either case, and fluidset number 8. The last two
  // rows each break one of them, and the run then uses the ordinary source fluid.
  const struct {
    const char* sFluid;
    std::int32_t lFluidNr;
    bool bAir;
  } rows[] = {{"N2", 8, true}, {"n2", 8, true}, {"N2", 7, false}, {"Ar", 8, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.sFluid) + " " + std::to_string(row.lFluidNr));
    Source().sFluid = row.sFluid;
    Source().lFluidNr = row.lFluidNr;
    // Differs from the QQQQQQQQ used while the air fluid is prepared, so letters that were not put
    // back would show.
    Source().sInfo = "SSSSSSSS";
    const auto fluidsBefore = Oxal3::SharedCollections().Fluids->Count();
    std::string sWarning;
    EXPECT_EQ(Run(sWarning), "");
    EXPECT_EQ(CallsOf("SetFluidProperties(AiR QQQQQQQQ)"), row.bAir ? 1 : 0);
    EXPECT_EQ(Source().sInfo, "SSSSSSSS");
    EXPECT_EQ(journal_->oCapacitySourceFluid == journal_->oFluidFrom, !row.bAir);
    // The journal still shares ownership of the air fluid. It has to let go before the count can
    // show that nothing stays behind in the shared collection.
    journal_->oCapacitySourceFluid.reset();
    EXPECT_EQ(Oxal3::SharedCollections().Fluids->Count(), fluidsBefore);
  }
}

TEST_F(CapacityRange, AFailingStepSwitchesTheMeasuredRestrictionOnAgain) {
  // Nitrogen in fluidset 8 puts the failure on the path with the separate air fluid, where the
  // source's letters are changed for a while and must be restored on an early exit too.
  Source().sFluid = "N2";
  Source().lFluidNr = 8;
  Source().sInfo = "SSSSSSSS";
  journal_->sDetermineFluidCapacitiesText = "No sensor range.";
  std::string sWarning;
  // The failing step's text comes back as the result. The valve step after it is not reached, but
  // the closing call that resets the restriction still is.
  EXPECT_EQ(Run(sWarning), "No sensor range.");
  EXPECT_EQ(journal_->calls.front(), "clsCalc.SetRestr(True)");
  EXPECT_EQ(journal_->calls.back(), "clsCalc.SetRestr(False)");
  EXPECT_EQ(CallsOf("DetermineValveCapacity"), 0);
  EXPECT_EQ(Source().sInfo, "SSSSSSSS");
}

}  // namespace
}  // namespace KVNMultiFluidDLL
