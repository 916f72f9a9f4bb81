// The sensor object against the sample look-up database: loading its record by code and revision,
// the record's items, the check of what its calculation type needs, the fluid check, its norm
// fluid and its copy of the working fluid, and its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "automation/conversions.h"
#include "catalogues/records/component_data.h"
#include "fluidobject/library_collections.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace Oxal3 {
namespace {

// Runs on the shared flow element environment, which supplies the factory, NewSensor and
// GivenFluid. The helpers below read the log of started objects and the loaded record, so expected
// values follow the sample data.
class SensorTest : public testing::FlowElementTest {
 protected:
  // How many sensor records the catalogue has built so far.
  std::size_t RecordsBuilt() const {
    // Each entry of the start log whose path contains ".oSensor" counts once, so a second load of
    // the same record would raise the total.
    const auto paths = TreePaths("Init");
    return static_cast<std::size_t>(std::count_if(paths.begin(), paths.end(), [](const std::string& path) {
      return path.find(".oSensor") != std::string::npos;
    }));
  }

  // Rebuilds the "name;configuration: " lead of the sensor check's messages from the record's own
  // items. The record must be loaded before this is called.
  static std::string Prefix(const Sensor& sensor) {
    return automation::CStr(sensor.Item("sName")) + ";" + automation::CStr(sensor.Item("sConfiguration")) +
           ": ";
  }
};

// Revision 0 was asked for, yet both numbers read -1 afterwards: a failed load resets the code and
// the revision together. With no record there are no items to name the sensor by, so the message
// has only the heading and the reason.
TEST_F(SensorTest, AnUnknownCodeLeavesNoRecordAndTheSensorCheckSaysSo) {
  const auto sensor = NewSensor(9999, 0);
  EXPECT_EQ(sensor->lSensor(), -1);
  EXPECT_EQ(sensor->lSensorRev(), -1);
  EXPECT_EQ(sensor->oSensorData(), nullptr);
  EXPECT_EQ(sensor->oData(automation::Variant("lCompCode")), nullptr);
  EXPECT_EQ(sensor->SensorPropertiesOK(), "Sensor.SensorPropertiesOK:\r\nSensor is not found in database.");
}

TEST_F(SensorTest, TheRecordIsLoadedOncePerCodeAndRevisionAtRevision0WhenNoneWasSet) {
  const auto sensor = factory->NewSensor();
  sensor->lSensor(484);
  EXPECT_EQ(sensor->lSensorRev(), 0);
  EXPECT_EQ(sensor->lSensor(), 484);
  EXPECT_EQ(automation::CLng(sensor->Item("lCompHistIndex")), 0);
  // One record stands for the first load. Setting 484 again below must leave the total at 1, which
  // shows that an unchanged code does not go back to the database.
  EXPECT_EQ(RecordsBuilt(), 1U);
  sensor->lSensor(484);
  EXPECT_EQ(RecordsBuilt(), 1U);
  // The two setters together may add just one record. A load for each of them would bring the
  // total to 3, and the history index of 1 shows that the load used the new revision.
  sensor->lSensorRev(1);
  sensor->lSensor(485);
  EXPECT_EQ(RecordsBuilt(), 2U);
  EXPECT_EQ(automation::CLng(sensor->Item("lCompHistIndex")), 1);
}

TEST_F(SensorTest, TheWorkingFluidTakesTheRecordsHeaterOffsetAndARecordLoadsWithoutOne) {
  // A fresh fluid gets its heater offset merely by being handed to the sensor: nothing in the test
  // sets the 20 or the "FFF". The last check loads another record with no fluid to write to.
  const auto fluid = factory->NewFluid();
  const auto sensor = NewSensor(484, 0, fluid);
  EXPECT_EQ(fluid->sInfoDeltaT(), "FFF");
  EXPECT_EQ(fluid->dDeltaT(), 20);
  EXPECT_EQ(NewSensor(490)->lSensor(), 490);
}

TEST_F(SensorTest, ODataHandsOutTheRecordsItemsAndNothingForAKeyItLacks) {
  const auto sensor = NewSensor(490);
  const auto item = sensor->oData(automation::Variant("dS0"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(automation::CDbl(item->vntValue()), 1400000);
  EXPECT_EQ(sensor->oData(automation::Variant("dNoSuchItem")), nullptr);
  // The repeated request shows that asking for a missing key does not leave an entry behind that a
  // later request would find.
  EXPECT_EQ(sensor->oData(automation::Variant("dNoSuchItem")), nullptr);
}

// Sample sensors: 490 takes the curve as it stands (calculation type 1), 484 is curved (type 2), 483
// has a stored range in kg/s, so its record holds no unit code (type 3). Each case runs in a process
// of its own: the look-up database keeps the records it built.
struct SensorCheckCase {
  const char* sName;
  std::int32_t lCode;
  const char* sSql;      // changes the sensor's combination before it loads
  const char* sMessage;  // after the prefix; nullptr: the check passes
};

class SensorCheckTest : public SensorTest, public ::testing::WithParamInterface<SensorCheckCase> {};

TEST_P(SensorCheckTest, AsksWhatTheCalculationTypeNeeds) {
  const SensorCheckCase& c = GetParam();
  // The change must come before NewSensor, because the record is read from the database when the
  // sensor loads. The type condition is appended here, so the text of each case has to end inside
  // a WHERE clause.
  if (*c.sSql != '\0') ChangeLookup(std::string(c.sSql) + " AND CompTypeCode = 250;");
  const auto sensor = NewSensor(c.lCode);
  // Stops the case here when nothing was loaded, since Prefix reads the record's items to build
  // the expected text.
  ASSERT_NE(sensor->oSensorData(), nullptr);
  // A null message and an empty one mean different things. Null expects an empty result, a passed
  // check; "" expects the heading and the prefix with no reason after them, as for calculation
  // type 4.
  const std::string sExpected =
      c.sMessage == nullptr ? "" : "Sensor.SensorPropertiesOK:\r\n" + Prefix(*sensor) + c.sMessage;
  EXPECT_EQ(sensor->SensorPropertiesOK(), sExpected);
}

// Sensors 490 and 484 pass as stored and fail after one changed value. For the curved type, S1 is
// set to -2.5, the negative of S2, which leaves no range to calculate. Types 0 and 4 both fall
// outside the three known ones, but only type 0 gets a reason in its message.
INSTANTIATE_TEST_SUITE_P(
    Types, SensorCheckTest,
    ::testing::Values(
        SensorCheckCase{"Type1", 490, "", nullptr}, SensorCheckCase{"Type2", 484, "", nullptr},
        SensorCheckCase{
            "Type2WithS1TheNegativeOfS2", 484,
            "UPDATE comp_tblData SET DataValue = '-2.5' WHERE CompCode = 542 AND DataNameCode = 2534",
            "No sensordata for calculation type 2 (curved) to calculate range."},
        SensorCheckCase{"Type3WithoutUnitCode", 483, "",
                        "No sensordata for calculation type 3 (fixed) to calculate range."},
        SensorCheckCase{
            "Type0", 490,
            "UPDATE comp_tblData SET DataValue = '0' WHERE CompCode = 550 AND DataNameCode = 2521",
            "Can't determine calculation type."},
        SensorCheckCase{
            "Type4", 490,
            "UPDATE comp_tblData SET DataValue = '4' WHERE CompCode = 550 AND DataNameCode = 2521", ""}),
    [](const ::testing::TestParamInfo<SensorCheckCase>& info) { return std::string(info.param.sName); });

TEST_F(SensorTest, TheFluidCheckGivesTheHeatCapacityInJoulePerKilogramKelvin) {
  const auto sensor = NewSensor(490);
  double cp = 0;
  double lambda = 0;
  EXPECT_EQ(sensor->FluidPropertiesOK(nullptr, cp, lambda), "Sensor: Fluid object is not set!");
  EXPECT_EQ(sensor->FluidPropertiesOK(GivenFluid("N2", true, {0.24, 1.76e-5, 0.0259}), cp, lambda), "");
  // A gas's heat capacity is scaled by the ratio of the gas constant in joules to the one in
  // calories, then by 1000 from gram to kilogram: 0.24 * 8.31441 / 1.9872 * 1000 = 1004.1558. The
  // liquid below skips the calorie step, so 4.18 becomes 4180.
  EXPECT_NEAR(cp, 0.24 * 8.31441 / 1.9872 * 1000, 1e-9 * cp);
  EXPECT_NEAR(cp, 1004.1558, 1e-4);
  EXPECT_EQ(lambda, 0.0259);
  EXPECT_EQ(sensor->FluidPropertiesOK(GivenFluid("H2O", false, {4.18, 1e-3, 0.6}), cp, lambda), "");
  EXPECT_DOUBLE_EQ(cp, 4180);
  // With a viscosity of 0 the fluid's own check fails. The sensor must pass that reason on word
  // for word, so the expected text is taken from the fluid instead of being written out here.
  const auto noViscosity = GivenFluid("N2", true, {0.24, 0, 0.0259});
  std::string sReason;
  EXPECT_FALSE(noViscosity->FluidProperties3FOK(11, 0, sReason));
  EXPECT_EQ(sensor->FluidPropertiesOK(noViscosity, cp, lambda), sReason);
}

TEST_F(SensorTest, TheNormFluidIsAirForAGasAndWaterForALiquidAtNormConditions) {
  for (const bool bGas : {true, false}) {
    const auto fluid = GivenFluid("Ar", bGas, {0.12, 2.2e-5, 0.017});
    // These values are set before the sensor gets the fluid, and loading the record may replace
    // them. The checks at the end therefore compare with what the fluid holds by then, not with 7
    // and "TFT".
    fluid->dDeltaT(7);
    fluid->sInfoDeltaT("TFT");
    const auto sensor = NewSensor(490, 0, fluid);
    EXPECT_EQ(sensor->SetNormFluid(), "");
    const Fluid& norm = *sensor->oNormFluid();
    EXPECT_EQ(norm.sFluid(), bGas ? "AiR" : "H2O");
    EXPECT_EQ(norm.bGasInstrument(), bGas);
    EXPECT_EQ(norm.dTemp(), 20);
    EXPECT_EQ(norm.sTempUnit(), "°C");
    EXPECT_EQ(norm.dPress(), 1.01325);
    EXPECT_EQ(norm.sPressUnit(), "bar (a)");
    // The density refers to 0 °C while the fluid itself is at 20 °C; both use 1.01325 bar
    // absolute. Mixing up the two temperatures would shift every flow converted through the
    // density.
    EXPECT_EQ(norm.dDensityTemp(), 0);
    EXPECT_EQ(norm.dDensityPress(), 1.01325);
    EXPECT_EQ(norm.sFlowUnit(), "kg/s");
    // The sensor's record gave the working fluid its heater offset; the norm fluid takes it over.
    EXPECT_EQ(norm.dDeltaT(), fluid->dDeltaT());
    EXPECT_EQ(norm.sInfoDeltaT(), fluid->sInfoDeltaT());
  }
}

TEST_F(SensorTest, TheNormFluidWithoutAWorkingFluidTriesEveryStepAndReportsTheLastFailure) {
  const auto sensor = NewSensor(490);
  const std::string sText = sensor->SetNormFluid();
  EXPECT_TRUE(sText.starts_with("Sensor.SetNormFluid:")) << sText;
  // The flow unit is set although an earlier step failed, so a failure does not end the sequence.
  // A caller has to look at the returned text, because a norm fluid exists either way.
  EXPECT_EQ(sensor->oNormFluid()->sFlowUnit(), "kg/s");
}

TEST_F(SensorTest, TheCopyOfALiquidTakesItsLiquidProperties) {
  const auto fluid = GivenFluid("H2O", false, {4.18, 1.0e-3, 0.6, 998.2});
  // The flow is expected back as 2.5 with its unit g/h, so the copy takes the number and the unit
  // as they stand, without converting to a base unit.
  fluid->dFlow(2.5);
  fluid->sFlowUnit("g/h");
  const auto sensor = NewSensor(490, 0, fluid);
  EXPECT_EQ(sensor->SetFluidCopy(), "");
  Fluid& copy = *sensor->oFluidCopy();
  EXPECT_FALSE(copy.bGasInstrument());
  EXPECT_EQ(copy.sFluid(), "H2O");
  EXPECT_EQ(copy.dFlow(), 2.5);
  EXPECT_EQ(copy.sFlowUnit(), "g/h");
  EXPECT_EQ(copy.dDeltaT(), fluid->dDeltaT());
  copy.SetCalcInfo("SSSSSSSS");
  EXPECT_DOUBLE_EQ(copy.dLiquidDensity(), 998.2);
  EXPECT_DOUBLE_EQ(copy.dLiquidHeatCapacity(), 4.18);
  EXPECT_DOUBLE_EQ(copy.dLiquidViscosity(), 1.0e-3);
  EXPECT_DOUBLE_EQ(copy.dLiquidThermalCond(), 0.6);
}

// Compares the log of started objects with the log of ended ones after the sensor was given back.
// The norm fluid and the fluid copy are made first, so that their release is covered too.
TEST_F(SensorTest, ReleasingTheSensorEndsEveryObjectItMade) {
  {
    auto sensor = NewSensor(490, 0, GivenFluid("N2", true, {0.24, 1.76e-5, 0.0259}));
    EXPECT_EQ(sensor->SetNormFluid(), "");
    EXPECT_EQ(sensor->SetFluidCopy(), "");
    factory->TerminateSensor(sensor);
  }
  const auto started = TreePaths("Init");
  // The dot after the number limits the match to paths that go on below a sensor, which are the
  // objects it made.
  const auto ended = TreePaths("Term");
  // The look-up database keeps the components it read in its cache for the process.
  const std::regex ownObject(R"(\.Sens[0-9]+\.)");
  for (const auto& path : started) {
    if (std::regex_search(path, ownObject) && path.find(".clsDB") == std::string::npos) {
      // Comparing counts instead of mere presence also catches an object that was started twice
      // under one path but ended once.
      EXPECT_EQ(ended.count(path), started.count(path)) << path;
    }
  }
  EXPECT_EQ(SharedCollections().Sensors->Count(), 0);
  EXPECT_EQ(SharedCollections().Fluids->Count(), 1);  // the working fluid is the caller's
}

}  // namespace
}  // namespace Oxal3
