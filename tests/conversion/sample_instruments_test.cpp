// The sample instruments against the components that load them: the sensor model's pairs and
// range pairs, the classic sensor records, the model database's restrictions, the valve, the
// fluid properties the fluidsets hold and the look-up tables, and the orchestrator taking them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/application.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "sensor/catalogue/application.h"
#include "sensor/catalogue/register_classes.h"
#include "sensor/sensor2/application.h"
#include "sensor/sensor2/component.h"
#include "sensor/sensor2/register_classes.h"
#include "tests/conversion/sample_instrument_test.h"
#include "valve/controlvalve2/application.h"
#include "valve/controlvalve2/register_classes.h"

namespace KVNMultiFluidDLL::testing {
namespace {

// The tests below ask CreateObject for classes by name, such as "KVNSensor2.Application". These
// objects stand at namespace scope so that the registering functions are handed over before a test
// body runs.
const automation::LinkedLibrary kSensor2Classes(&KVNSensor2::RegisterClasses);
const automation::LinkedLibrary kSensorDBClasses(&KVNSensorDB::RegisterClasses);
const automation::LinkedLibrary kValveClasses(&KVNControlValve2::RegisterClasses);

using KVNDataClassic::FluidSet;

// Adds to the shared fixture the helpers that reach the components directly, without the
// orchestrator. They rely on the debug object and the factory the base class supplies.
class SampleInstruments : public SampleInstrumentTest {
 protected:
  std::shared_ptr<KVNSensor2::Application> SensorModel() const {
    auto model = automation::CreateObject<KVNSensor2::Application>("KVNSensor2.Application");
    // Initialised here, before the model is handed out, so a caller can ask for pairs at once.
    // Each call makes its own application object.
    model->ClassInitialize(oDebug, 0);
    return model;
  }

  // The classic record's item of a sensor key ("code;revision").
  automation::Variant SensorItem(const std::string& sKey, const char* sItem) const {
    auto catalogue = automation::CreateObject<KVNSensorDB::Application>("KVNSensorDB.Application");
    EXPECT_EQ(catalogue->ClassInitialize(oDebug), "");
    std::shared_ptr<KVNSensorDB::Component> record;
    EXPECT_EQ(catalogue->Create(automation::Variant(sKey), record), "") << sKey;
    // The EXPECT checks note a failure and go on, because the ASSERT macros of GoogleTest work
    // only in functions that return void. A missing record or item therefore ends in an empty
    // Variant instead of a null dereference.
    if (!record) return {};
    const auto item = record->oData(automation::Variant(sItem));
    EXPECT_NE(item, nullptr) << sKey << " " << sItem;
    return item ? item->vntValue() : automation::Variant();
  }

  // A fluid of the component at the fluidset's temperature and 1.01325 bar (a), every property at
  // that temperature.
  std::shared_ptr<FluidObject::Fluid> FluidOf(const FluidSet& fluidset, bool bGas) {
    // The fluid comes from the factory, so whoever calls this hands it back with TerminateFluid
    // once done, as both tests using it do at the end of each pass.
    auto fluid = factory->CreateFluid();
    fluid->bGasInstrument(bGas);
    fluid->sInfoDeltaT("FFF");
    fluid->sFluid(fluidset.sFluid);
    fluid->dTemp(fluidset.dFluidTemp);
    fluid->sTempUnit("°C");
    fluid->dPress(1.01325);
    fluid->sPressUnit("bar (a)");
    fluid->SetCalcInfo(fluidset.sInfo);
    // A flow set later with dFlow counts in this unit. For the two gas fluidsets it is ln/min, the
    // unit of their look-up tables too, so a table value can go in unchanged.
    fluid->sFlowUnit(fluidset.sCapUnit);
    return fluid;
  }
};

// Follows the chain of codes from one pair to the next: sensor 470 at revision 0 with restriction
// 13 names a range pair, which is sensor 470 at revision 1 with restriction 14, and that pair has
// the old code 132.
TEST_F(SampleInstruments, TheControllersPairNamesItsRangePairAndItsOldRestrictionCode) {
  const auto model = SensorModel();
  const auto pair = model->Create(GasController::kSensorCode, 0, GasController::kRestrictionCode, 0);
  ASSERT_TRUE(pair);
  // Code and revision together are the key of the range pair. Both are read from the pair's own
  // data and passed to Create2, so the constants of GasController serve only as the expected
  // result.
  const auto lRangeCode = automation::CLng(pair->oData(automation::Variant("lSensRestrRange"))->vntValue());
  const auto lRangeRev = automation::CLng(pair->oData(automation::Variant("lSensRestrRevRange"))->vntValue());
  const auto range = model->Create2(lRangeCode, lRangeRev);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->lSensorCode(), GasController::kSensorCode);
  EXPECT_EQ(range->lSensorRev(), GasController::kRangeSensorRev);
  EXPECT_EQ(range->lRestrictionCode(), GasController::kRangeRestrictionCode);
  EXPECT_EQ(model->Oxal23Convert2OldCode(range->lSensorCode(), range->lSensorRev(), range->lRestrictionCode(),
                                         range->lRestrictionRev()),
            GasController::kOldRangeRestrictionCode);
}

TEST_F(SampleInstruments, TheSensorRecordsCarrySignalConstantsAndHeaterOffsetLetters) {
  const struct {
    const char* sKey;
    const char* sInfoDeltaT;
    std::int32_t lCalculationType;
  } records[] = {
      {"470;0", "TTN", 1}, {"470;1", "TTN", 1}, {"485;1", "TTN", 3},
      {"471;0", "TT", 1},  {"472;0", "TFT", 1}, {"473;0", "tFT", 1},
  };
  // The letters are compared with their case, which is what keeps the rows of 472 ("TFT") and 473
  // ("tFT") apart.
  for (const auto& record : records) {
    SCOPED_TRACE(record.sKey);
    EXPECT_GT(automation::CDbl(SensorItem(record.sKey, "dS0")), 0);
    EXPECT_EQ(automation::CStr(SensorItem(record.sKey, "sInfoDeltaT")), record.sInfoDeltaT);
    EXPECT_EQ(automation::CLng(SensorItem(record.sKey, "lCalculationType")), record.lCalculationType);
  }
  // The liquid sensor's stored range is in g/h.
  EXPECT_EQ(automation::CLng(SensorItem("485;1", "lMinMaxFlowUnitCode")), 707);
  EXPECT_EQ(automation::CStr(SensorItem("485;1", "sPhase")), "gl");
  // Sensor 471 is the only pair whose letters are not three.
  EXPECT_EQ(databases.QueryNumber("KVNLookup.sqlite",
                                  "SELECT COUNT(*) FROM comp_tblData WHERE CompTypeCode = 250 AND "
                                  "DataNameCode = 2518 AND length(DataValue) <> 3"),
            1);
  EXPECT_EQ(automation::CStr(SensorItem(std::to_string(kSensorWithoutDeltaTLetters) + ";0", "sName")),
            "Capillary L471");
}

// The range restriction is asked for here by its old code 132, whereas the sensor model names the
// same one 14. The expected dR1 of 0.7 against 0.71 for restriction 13 shows which record was
// loaded.
TEST_F(SampleInstruments, TheFluidObjectsLoadTheInstrumentsAndRangeRestrictions) {
  const struct {
    std::int32_t lSensor;
    std::int32_t lSensorRev;
    std::int32_t lRestriction;
    double dR1;
  } rows[] = {
      {GasController::kSensorCode, 0, GasController::kRestrictionCode, 0.71},
      {GasController::kSensorCode, GasController::kRangeSensorRev, GasController::kOldRangeRestrictionCode,
       0.7},
      {LiquidInstrument::kSensorCode, LiquidInstrument::kSensorRev, 13, 0.71},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.lSensor << ";" << row.lSensorRev << " " << row.lRestriction);
    auto restriction = factory->CreateRestriction();
    // The restriction code is set last and the items are read right after it, with no separate
    // call to load them. The sensor and both revisions must therefore be in place by then; keep
    // this order when adding a row.
    restriction->lSensorRev(row.lSensorRev);
    restriction->lSensor(row.lSensor);
    restriction->lRestrictionRev(0);
    restriction->lRestriction(row.lRestriction);
    EXPECT_EQ(restriction->lRestriction(), row.lRestriction);
    EXPECT_EQ(automation::CDbl(restriction->Item("dR1")), row.dR1);
    EXPECT_EQ(restriction->lSensor(), row.lSensor);
    factory->TerminateRestriction(restriction);
  }
}

TEST_F(SampleInstruments, TheControllersValveIsKnown) {
  auto valves = automation::CreateObject<KVNControlValve2::Application>("KVNControlValve2.Application");
  valves->ClassInitialize(oDebug, 0);
  // Code and revision are read from the instrument object, not from the constants, so a change to
  // the sample instrument is checked against the valve records as well.
  const auto& instrument = *data->oInstrData();
  EXPECT_TRUE(valves->Create(instrument.lValveCode, instrument.lValveRev));
}

// The program's demonstration controller (sensor 461 at revision 3, restriction 150 at revision 0,
// valve 8 at revision 0) is calculated from the sample data like a connected one: its restriction
// code is the old combined code of the coated spindle 64, whose pair with the sensor converts by
// formula type 11 over its own signal constants and bypass coefficients, and its valve has the
// orifice it was built with.
TEST_F(SampleInstruments, TheDemonstrationControllersPairAndValveAreKnown) {
  const auto model = SensorModel();
  // The sensor model takes the separate numbering, restriction 64 at revision 2. The fluid-object
  // restriction further down takes the combined code 150 at revision 0 for the same part, and the
  // conversion to the old code links the two.
  const auto pair = model->Create(461, 3, 64, 2);
  ASSERT_TRUE(pair);
  EXPECT_EQ(model->Oxal23Convert2OldCode(461, 3, 64, 2), 150);
  EXPECT_EQ(pair->lFormulaType(), 11);
  for (const char* sConstant : {"dS0", "dS1", "dS2", "dR1", "dR2", "dR4"}) {
    EXPECT_GT(automation::CDbl(pair->oData(automation::Variant(sConstant))->vntValue()), 0) << sConstant;
  }
  auto restriction = factory->CreateRestriction();
  restriction->lSensorRev(3);
  restriction->lSensor(461);
  restriction->lRestrictionRev(0);
  restriction->lRestriction(150);
  EXPECT_EQ(restriction->lRestriction(), 150);
  EXPECT_EQ(automation::CDbl(restriction->Item("dR1")), 0.77);
  factory->TerminateRestriction(restriction);

  auto valves = automation::CreateObject<KVNControlValve2::Application>("KVNControlValve2.Application");
  valves->ClassInitialize(oDebug, 0);
  EXPECT_TRUE(valves->Create(8, 0));
  // Goes from the valve's record over its relations to the linked components and counts those that
  // hold this value. The count must be exactly one, so a missing link fails, and so does a doubled
  // one.
  EXPECT_EQ(
      databases.QueryNumber("KVNLookup.sqlite",
                            "SELECT COUNT(*) FROM base_tblRelation r JOIN comp_tblData d ON "
                            "d.CompTypeCode = 410 AND d.CompCode = r.CompCode2 AND d.DataNameCode = 4101 "
                            "WHERE r.CompTypeCode1 = 400 AND r.CompCode1 = 8 AND r.CompRevCode1 = 0 "
                            "AND d.DataValue = '0.0003'"),
      1);
}

// The properties each fluidset holds are those the fluid-object component computes for its fluid.
TEST_F(SampleInstruments, TheFluidsetsHoldTheirFluidsProperties) {
  // The rows below hold references to fluidsets, not copies. This variable keeps the liquid
  // instrument alive while the loop reads its water fluidset.
  const auto liquid = LiquidInstrument::Make();
  const struct {
    const FluidSet& fluidset;
    bool bGas;
  } rows[] = {
      {*data->aoFluidSets(GasController::kAirSlot), true},
      {*data->aoFluidSets(GasController::kNitrogenSlot), true},
      {*liquid->aoFluidSets(LiquidInstrument::kWaterSlot), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.fluidset.sFluid);
    auto fluid = FluidOf(row.fluidset, row.bGas);
    // The tolerances are relative to the stored value. For air the heat capacity may differ by
    // about 10 from 1006.4, while nitrogen at 1040.5 lies some 3 % away, so exchanged fluids would
    // be noticed.
    EXPECT_NEAR(fluid->dHeatCapacitySI(), row.fluidset.dHeatCap, 0.01 * row.fluidset.dHeatCap);
    EXPECT_NEAR(row.bGas ? fluid->dGasViscosity() : fluid->dLiquidViscosity(), row.fluidset.dVisco,
                0.02 * row.fluidset.dVisco);
    EXPECT_NEAR(row.bGas ? fluid->dGasThermalCond() : fluid->dLiquidThermalCond(), row.fluidset.dThermCond,
                0.03 * row.fluidset.dThermCond);
    // Pairs each record name with the getter that must reproduce its density, so one loop serves
    // all three. The mass flow record is held against the actual density because FluidOf sets the
    // same 20 °C and 1.01325 bar (a) the record was made with.
    const struct {
      const char* sType;
      void (FluidObject::Fluid::*density)(double&);
    } densities[] = {
        {"Mass Flow", &FluidObject::Fluid::GetDensityActual},
        {"Normal Volume Flow", &FluidObject::Fluid::GetDensityNormal},
        {"Standard Volume Flow", &FluidObject::Fluid::GetDensityStandard},
    };
    for (const auto& density : densities) {
      double dDensity = 0;
      double dTemp = 0;
      double dPress = 0;
      // Declared inside the loop, so that a warning about one record cannot make the next one be
      // skipped too.
      std::string sWarning;
      row.fluidset.GetCapUnitType(density.sType, dDensity, dTemp, dPress, sWarning);
      // This concerns water: its fluidset gets mass and volume flow records but no normal or
      // standard ones, since LiquidInstrument::Make does not call SetGasDensities.
      if (!sWarning.empty()) continue;  // a record the fluidset does not hold
      double dComputed = 0;
      ((*fluid).*density.density)(dComputed);
      EXPECT_NEAR(dComputed, dDensity, 0.005 * dDensity) << density.sType;
    }
    EXPECT_EQ(row.fluidset.lLUTElementCount(), row.bGas ? 21 : 5);
    factory->TerminateFluid(fluid);
  }
}

// Through the pair's sensor and bypass model, the air table's top flow is the nitrogen table's.
TEST_F(SampleInstruments, TheAirAndNitrogenTablesDescribeOneInstrument) {
  auto sensor = factory->CreateSensor();
  sensor->lSensorRev(0);
  sensor->lSensor(GasController::kSensorCode);
  auto restriction = factory->CreateRestriction();
  restriction->lSensorRev(0);
  restriction->lSensor(GasController::kSensorCode);
  restriction->lRestrictionRev(0);
  restriction->lRestriction(GasController::kRestrictionCode);
  auto conversion = factory->CreateFlowConversion();
  // The conversion is told its sensor and restriction by ID, so both are created and given their
  // codes first, and they are terminated only after the conversion itself.
  conversion->sSensorID(sensor->sID());
  conversion->sRestrictionID(restriction->sID());
  conversion->lFormulaType(11);
  conversion->lNxP(GasController::kNxP);
  const FluidSet& air = *data->aoFluidSets(GasController::kAirSlot);
  const FluidSet& nitrogen = *data->aoFluidSets(GasController::kNitrogenSlot);
  // Index k stands for a signal of k / 20: point 5 is a quarter of the span (air 0.8709, nitrogen
  // 0.8716 ln/min) and point 20 its end (2.538 and 2.539).
  for (std::int32_t k : {5, 20}) {
    SCOPED_TRACE(k);
    double dX = 0;
    double dAir = 0;
    double dNitrogen = 0;
    std::string sWarning;
    air.GetLUTElement(k, dX, dAir, sWarning);
    // Overwriting dX does no harm, as both tables have 21 evenly spaced points and so the same
    // signal at the same index.
    nitrogen.GetLUTElement(k, dX, dNitrogen, sWarning);
    auto from = FluidOf(air, true);
    auto to = FluidOf(nitrogen, true);
    from->dFlow(dAir);
    conversion->SetFluids(from, to);
    const double dConvertedKgs = conversion->Convert();
    double dNormalDensity = 0;
    to->GetDensityNormal(dNormalDensity);
    // Convert answers in kg/s. Dividing by the normal density gives m³/s, and 60000 (1000 litres
    // times 60 seconds) turns that into ln/min: 5.292e-5 kg/s at 1.2505 kg/m³ is 2.539 ln/min.
    EXPECT_NEAR(dConvertedKgs / dNormalDensity * 60000, dNitrogen, 0.01 * dNitrogen);
    factory->TerminateFluid(from);
    factory->TerminateFluid(to);
  }
  factory->TerminateFlowConversion(conversion);
  factory->TerminateRestriction(restriction);
  factory->TerminateSensor(sensor);
}

TEST_F(SampleInstruments, TheOrchestratorTakesTheControllerWithThePhysicsDouble) {
  ASSERT_EQ(sStartText, "");
  std::string sWarning;
  EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sWarning), "");
  EXPECT_EQ(sWarning, "");
  // Compares pointers, so the orchestrator must hold the very fluidset of the instrument; a copy
  // with equal values would fail.
  EXPECT_EQ(orchestrator->oFluidsetSource(), data->aoFluidSets(GasController::kAirSlot));
  // Looks only at the last noted call: handing over the objects has to be the final step of
  // binding that the double sees.
  EXPECT_EQ(journal->calls.back(), "clsCalc.SetOxalObjects");
}

// Runs the same fixture on the library's physics layer instead of the double, so what was loaded
// can be read back from real objects.
class SampleInstrumentsOnTheLibrary : public SampleInstrumentTest {
 protected:
  SampleInstrumentsOnTheLibrary() : SampleInstrumentTest(PhysicsLayer::kLibrary) {}
};

TEST_F(SampleInstrumentsOnTheLibrary, TheOrchestratorLoadsTheControllerIntoTheLibrarysPhysicsLayer) {
  ASSERT_EQ(sStartText, "");
  // Set before Bind, and with an ASSERT, because the binding that follows is meant to run with
  // these letters in force.
  ASSERT_EQ(orchestrator->SetCalculationType("DDDDDDDD"), "");
  std::string sWarning;
  EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sWarning), "");
  EXPECT_EQ(sWarning, "");
  const auto physics = LibraryPhysics();
  ASSERT_NE(physics, nullptr);
  EXPECT_EQ(physics->oSensor()->lSensor(), GasController::kSensorCode);
  EXPECT_EQ(physics->oRestriction()->lRestriction(), GasController::kRestrictionCode);
  // From and to follow the order of the slots given to Bind, air first and nitrogen second.
  EXPECT_EQ(physics->oFluidFrom()->sFluid(), "AiR");
  EXPECT_EQ(physics->oFluidTo()->sFluid(), "N2");
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
