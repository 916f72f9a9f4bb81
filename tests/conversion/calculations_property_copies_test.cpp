// The physics layer's property copies between a fluidset and a Fluid or a fluid-property
// component: which letters give a property, the capacity-unit-type records and their conditions,
// the warnings and how far each copy goes after one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "fluid/facade/application.h"
#include "fluid/facade/component.h"
#include "fluidobject/fluid.h"
#include "fluidobject/interfaces/fluid.h"
#include "tests/conversion/calculations_test_environment.h"

namespace KVNMultiFluidDLL::testing {
namespace {

// Each test fills one fluidset of an instrument data object, sends it through a copy of the
// physics layer and checks what arrived on the other side. The fixture creates the calculation
// objects first, because the fluid under test is the one they hold, and then gives the source
// fluidset a baseline of letters, conditions and one Mass Flow record. Tests change that baseline
// before they copy. A copy returns an error text and hands its warning back by reference, so the
// two are checked separately. Records are written and read in the order density, temperature,
// pressure. The component tests build on the same baseline.
struct Record {
  double dDensity;
  double dTemp;
  double dPress;
};

class PropertyCopies : public BoundCalculationsTest {
 protected:
  PropertyCopies() {
    EXPECT_EQ(calculations->CreateOxalObjects("DDDDDDDD"), "");
    fluid = calculations->oFluidFrom();
    fluid->bGasInstrument(true);
    fluid->sFluid("N2");
    // One letter per property, by position: the second stands for the heat capacity, the fifth for
    // the actual density and the seventh for the normal density. Tests replace single letters of
    // this string.
    Source().sInfo = "FFFFFFFF";
    Source().dFluidTemp = 20;
    // The two pressures differ from each other and from the record's 1.01325, so a test can tell
    // which of them a copy took.
    Source().dPup = 3;
    Source().dPdown = 1.5;
    Source().SetCapUnitType("Mass Flow", 1.16, 20, 1.01325);
  }

  Record RecordOf(const char* sName) const {
    // A field that the look-up leaves alone stays at -1, a value that no test here stores in a
    // record.
    Record record{-1, -1, -1};
    std::string sWarning;
    Source().GetCapUnitType(sName, record.dDensity, record.dTemp, record.dPress, sWarning);
    EXPECT_EQ(sWarning, "");
    return record;
  }

  // The text returned stays empty when the copy merely warns. The warning string belongs to the
  // caller, so a test can carry it from one copy to the next.
  std::string IntoFluid(std::string& sWarning) const {
    return calculations->CopyPhysicalFluidPropertiesFluidset2Fluid(data->aoFluidSets(kSource), fluid,
                                                                   sWarning);
  }
  std::string IntoFluidset(std::string& sWarning) const {
    return calculations->CopyPhysicalFluidPropertiesFluid2Fluidset(fluid, data->aoFluidSets(kSource),
                                                                   sWarning);
  }

  std::shared_ptr<FluidObject::Fluid> fluid;
};

TEST_F(PropertyCopies, AGivenHeatCapacityIsSpecifiedInTheFluidAndOtherwiseLeftToItsCalculation) {
  const struct {
    const char* sInfo;
    double dHeatCap;
    bool bSpecified;
  } cases[] = {{"FSFFFFFF", 0, false},
               {"FFFFFFFF", 1234, false},
               {"FSFFFFFF", 1234, true},
               {"FCFFFFFF", 1234, true},
               {"FIFFFFFF", 1234, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sInfo) + " " + std::to_string(c.dHeatCap));
    Source().sInfo = c.sInfo;
    Source().dHeatCap = c.dHeatCap;
    std::string sWarning;
    EXPECT_EQ(IntoFluid(sWarning), "");
    EXPECT_EQ(sWarning, "");
    // In the first row the letter is S whether or not the value was taken, so there the comparison
    // with 1234 below decides.
    EXPECT_EQ(fluid->sCalcInfo()[1], c.bSpecified ? 'S' : c.sInfo[1]);
    EXPECT_EQ(fluid->dHeatCapacitySI() == 1234, c.bSpecified);
  }
}

TEST_F(PropertyCopies, OnlyTheNormalDensityOfQQSQIsSpecifiedForTheGasAtItsConditions) {
  Source().SetCapUnitType("Normal Volume Flow", 1.4, 0, 1.01325);
  const struct {
    const char* sInfo;
    bool bEngineSpecified;
  } cases[] = {{"FFFFQQSQ", true}, {"FFFFFFSF", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sInfo);
    Source().sInfo = c.sInfo;
    std::string sWarning;
    EXPECT_EQ(IntoFluid(sWarning), "");
    EXPECT_EQ(fluid->dDensityNormal(), 1.4);
    // The fluid shows 1.4 as its normal density in both rows, so the engine itself is asked. The
    // record's 0 °C and 1.01325 bar are the 273.15 K and 101325 Pa of the call.
    std::string sMethod = "Q";
    double dDensity = -1;
    EXPECT_EQ(dynamic_cast<Oxal3::Fluid&>(*fluid).CalculateDensity(273.15, 101325, sMethod, dDensity), "");
    EXPECT_EQ(dDensity == 1.4, c.bEngineSpecified) << dDensity;
    // Removes this row's specified density, so that the next row, which expects another answer
    // than 1.4, does not start with it.
    dynamic_cast<Oxal3::Fluid&>(*fluid).ResetSpecifiedDensity();
  }
}

TEST_F(PropertyCopies, APressureRecordSetsTheFluidToTheFluidsetsTemperatureAndMeasuringPressure) {
  // The record's own 0 °C and 1.01325 bar must not reach the fluid. The fixture's Mass Flow record
  // holds 1.01325 as well, so 3 or 1.5 can come from the fluidset alone.
  Source().SetCapUnitType("Pressure A", 1.25, 0, 1.01325);
  const struct {
    bool bIsMeasPressP1;
    double dPress;
  } cases[] = {{true, 3}, {false, 1.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bIsMeasPressP1 ? "P1" : "P2");
    Instrument().bIsMeasPressP1 = c.bIsMeasPressP1;
    std::string sWarning;
    EXPECT_EQ(IntoFluid(sWarning), "");
    EXPECT_EQ(fluid->dTemp(), 20);
    EXPECT_EQ(fluid->dPress(), c.dPress);
    EXPECT_EQ(fluid->sPressUnit(), "bar (a)");
  }
}

TEST_F(PropertyCopies, AnUnknownCapacityUnitTypeWarnsAndTheLoopGoesOn) {
  // Drops the fixture's Mass Flow record so that the unknown type stands before the known one.
  Source().ClearCapUnitTypes();
  Source().SetCapUnitType("Litres", 1, 1, 1);
  Source().SetCapUnitType("Mass Flow", 1.16, 35, 2);
  Source().sInfo = "FFFFSFFF";
  std::string sWarning;
  EXPECT_EQ(IntoFluid(sWarning), "");
  // The later look-up empties the warning again, and the mass-flow record still sets the fluid.
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(fluid->dTemp(), 35);
  EXPECT_EQ(fluid->dDensityActual(), 1.16);
  // Added after the others, so no later look-up empties the warning, and it reaches the caller
  // although the returned text is empty.
  Source().SetCapUnitType("Volts", 1, 1, 1);
  EXPECT_EQ(IntoFluid(sWarning), "");
  EXPECT_EQ(sWarning,
            "Density cannot be set for capacity unit type Volts. It must be a flow capacity unit type.");
}

TEST_F(PropertyCopies, AFluidsDensitiesGoIntoTheRecordsWithTheirConditions) {
  // The nines are placeholders: a 9 that is still there after the copy marks a field that was not
  // written, as with the density of the pressure record.
  Source().SetCapUnitType("Normal Volume Flow", 9, 9, 9);
  Source().SetCapUnitType("Standard Volume Flow", 9, 9, 9);
  Source().SetCapUnitType("Pressure G", 9, 9, 9);
  // No method for the heat capacity: the fluid cannot give one.
  Source().sInfo = "F?FFFFFF";
  std::string sWarning;
  ASSERT_EQ(IntoFluid(sWarning), "");
  EXPECT_EQ(IntoFluidset(sWarning), "");
  const Record normal = RecordOf("Normal Volume Flow");
  const Record standard = RecordOf("Standard Volume Flow");
  const Record pressure = RecordOf("Pressure G");
  double dNormal = -1;
  fluid->GetDensityNormal(dNormal);
  EXPECT_NEAR(normal.dDensity, dNormal, 1e-12);
  EXPECT_EQ(normal.dTemp, 0);
  EXPECT_EQ(normal.dPress, 1.01325);
  EXPECT_EQ(standard.dTemp, 20);
  EXPECT_EQ(standard.dPress, 1.01325);
  EXPECT_EQ(pressure.dDensity, 9);
  EXPECT_EQ(pressure.dTemp, 0);
  EXPECT_EQ(pressure.dPress, 1.01325);
  EXPECT_EQ(RecordOf("Mass Flow").dTemp, 20);
  // The letters come back from the fluid, so the question mark put in above returns as N, and that
  // N is what puts the heat capacity into the warning.
  EXPECT_EQ(Source().sInfo, fluid->Info());
  EXPECT_EQ(Source().sInfo.substr(1, 1), "N");
  EXPECT_EQ(sWarning, "The following physical fluid properties could not be calculated:- Heat capacity");
  EXPECT_NEAR(Source().dVisco, fluid->dGasViscosity(), 1e-15);
}

TEST_F(PropertyCopies, AFluidOutsideDegreesCelsiusLeavesTheMassFlowRecordAndWarns) {
  std::string sWarning;
  ASSERT_EQ(IntoFluid(sWarning), "");
  // Changed after the copy into the fluid, so that the way back finds kelvin. A record written in
  // spite of the warning would show 300 instead of 20.
  fluid->sTempUnit("K");
  fluid->dTemp(300);
  EXPECT_EQ(IntoFluidset(sWarning), "");
  EXPECT_EQ(sWarning, "Temperature or pressure not in correct unit for actual density.");
  const Record mass = RecordOf("Mass Flow");
  EXPECT_EQ(mass.dDensity, 1.16);
  EXPECT_EQ(mass.dTemp, 20);
}

TEST_F(PropertyCopies, APressureRecordWhoseLookUpDidNotRunKeepsItsRecord) {
  Source().ClearCapUnitTypes();
  // This entry comes first, and its warning outlives the two entries after it. In the copy into
  // the fluid a later look-up empties it.
  Source().SetCapUnitType("Volts", 1, 1, 1);
  Source().SetCapUnitType("Standard Volume Flow", 9, 9, 9);
  Source().SetCapUnitType("Pressure D", 7.5, 5, 2);
  std::string sWarning;
  EXPECT_EQ(IntoFluidset(sWarning), "");
  EXPECT_EQ(sWarning,
            "Density cannot be set for capacity unit type Volts. It must be a flow capacity unit type.");
  // The values 7.5, 5 and 2 differ from one another and from the standard 20 °C and 1.01325 bar,
  // so an overwritten or swapped field would show.
  const Record pressure = RecordOf("Pressure D");
  EXPECT_EQ(pressure.dDensity, 7.5);
  EXPECT_EQ(pressure.dTemp, 5);
  EXPECT_EQ(pressure.dPress, 2);
  // Written all the same: the later flow record takes the fluid's own density and conditions.
  EXPECT_EQ(RecordOf("Standard Volume Flow").dTemp, 20);
}

// A fluid-property component of nitrogen, as the loading makes one.
class ComponentCopies : public PropertyCopies {
 protected:
  ComponentCopies() {
    EXPECT_EQ(application->ClassInitialize(oDebug), "");
    EXPECT_EQ(application->Create(automation::Variant(std::string("N2")), component), "");
  }
  // Runs before the base fixture's destructor, so the component is terminated while the physics
  // layer's objects still exist.
  ~ComponentCopies() override { application->Terminate(component); }

  std::string IntoComponent(std::string& sWarning) const {
    return calculations->CopyPhysicalFluidPropertiesFluidset2KVNFluid(data->aoFluidSets(kSource), component,
                                                                      sWarning);
  }
  // The heat capacity the component gives by method "S" at the fluidset's conditions.
  double SpecifiedHeatCap() const {
    // The call below asks at 293.15 K and 300000 Pa, which are the fluidset's 20 °C and its
    // upstream 3 bar. Its result is dropped because the comparison with 1234 is enough: the start
    // value of -1 fails it too.
    std::string sMethod = "S";
    std::string sPhase = "g";
    double dHeatCap = -1;
    (void)component->CalculateHeatCap(293.15, 300000, sMethod, sPhase, dHeatCap);
    return dHeatCap;
  }

  // Declared before the component, so it is destroyed after it.
  std::shared_ptr<KVNFluid::Application> application =
      automation::CreateObject<KVNFluid::Application>("KVNFluid.Application");
  std::shared_ptr<KVNFluid::Component> component;
};

TEST_F(ComponentCopies, TheLetterIGivesNoSpecifiedValueToTheComponent) {
  // Selects the 3 bar at which the heat capacity is asked for; phase 1 in the next line is the gas
  // phase "g" of that same call.
  Instrument().bIsMeasPressP1 = true;
  Source().lFluidPhase = 1;
  Source().dHeatCap = 1234;
  const struct {
    const char* sInfo;
    bool bSpecified;
  } cases[] = {{"FSFFFFFF", true}, {"FCFFFFFF", true}, {"FIFFFFFF", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sInfo);
    Source().sInfo = c.sInfo;
    std::string sWarning;
    EXPECT_EQ(IntoComponent(sWarning), "");
    EXPECT_EQ(SpecifiedHeatCap() == 1234, c.bSpecified) << SpecifiedHeatCap();
  }
}

TEST_F(ComponentCopies, AFailingResetSkipsEverySpecificationButTheEntriesAreStillLookedUp) {
  Source().ClearCapUnitTypes();
  Source().SetCapUnitType("Mass Flow", 1.16, 20, 1.01325);
  // Placed last, so its warning proves that the loop got past the Mass Flow entry and is not
  // emptied by a later look-up.
  Source().SetCapUnitType("Volts", 1, 1, 1);
  Source().sInfo = "FSFFSFFF";
  Source().dHeatCap = 1234;
  // A component whose fluid was never made: its first reset fails.
  const auto empty = std::make_shared<KVNFluid::Component>();
  std::string sWarning;
  const std::string sText =
      calculations->CopyPhysicalFluidPropertiesFluidset2KVNFluid(data->aoFluidSets(kSource), empty, sWarning);
  EXPECT_NE(sText.find("ResetSpecifiedDensities"), std::string::npos) << sText;
  // The loop still visited every entry.
  EXPECT_EQ(sWarning,
            "Density cannot be set for capacity unit type Volts. It must be a flow capacity unit type.");
  // The failure was expected, so its error is removed from the shared diagnostics object before
  // the teardown.
  oDebug->ClearError();
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
