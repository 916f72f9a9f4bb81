// The physics layer's loading for one conversion of the sample gas controller: the codes of the
// sensor, the restriction and the flow conversion, the fluids, and the delta-T flags of the
// instrument's records.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/runtime_error.h"
#include "datamodel/cal_data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "datamodel/ref_data.h"
#include "fluid/facade/component.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/library_collections.h"
#include "fluidobject/oxal2/flow_conversion.h"
#include "fluidobject/restriction.h"
#include "fluidobject/sensor.h"
#include "tests/conversion/restriction_decorator.h"
#include "tests/conversion/sample_instrument_test.h"
#include "tests/conversion/sensor_decorator.h"

namespace KVNMultiFluidDLL::testing {
namespace {

class Loading : public SampleInstrumentTest {
 protected:
  Loading() : SampleInstrumentTest(PhysicsLayer::kLibrary) {}

  // The library's physics layer with the component of the letters, bound to air and nitrogen.
  std::shared_ptr<Calculations> Loaded(const char* sInfo, std::string& sWarning) {
    auto calc = LibraryPhysics();
    // The order matters: the component's objects must exist before SetOxalObjects, which otherwise
    // loads nothing and only warns, and the fluids must be bound so that the load has a source and
    // a destination.
    EXPECT_EQ(calc->CreateOxalObjects(sInfo), "");
    std::string sBindWarning;
    // The binding has its own warning string, so the caller's sWarning shows only what the load
    // reported.
    EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sBindWarning, false), "");
    EXPECT_EQ(calc->SetOxalObjects(sWarning), "");
    return calc;
  }

  // Gives the record itself and not a copy, so a change made through it is what the next load
  // reads.
  KVNDataClassic::InstrData& Instrument() const { return *data->oInstrData(); }
};

TEST_F(Loading, TheInstrumentsCodesGoIntoTheSensorTheRestrictionAndTheFlowConversion) {
  std::string sWarning;
  const auto calc = Loaded("DDDDDDDD", sWarning);
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(calc->oSensor()->lSensor(), GasController::kSensorCode);
  EXPECT_EQ(calc->oRestriction()->lRestriction(), GasController::kRestrictionCode);
  EXPECT_EQ(calc->oRestriction()->lSensor(), GasController::kSensorCode);
  EXPECT_EQ(calc->oRestriction()->lNxP(), GasController::kNxP);
  EXPECT_EQ(calc->oFlowConv()->lNxP(), GasController::kNxP);
  // The formula type is the destination's: it is compared with the nitrogen set, not with the air
  // set.
  EXPECT_EQ(calc->oFlowConv()->lFormulaType(), data->aoFluidSets(GasController::kNitrogenSlot)->lFormulaType);
  EXPECT_EQ(calc->oFluidFrom()->sFluid(), data->aoFluidSets(GasController::kAirSlot)->sFluid);
  EXPECT_EQ(calc->oFluidTo()->sFluid(), data->aoFluidSets(GasController::kNitrogenSlot)->sFluid);
  EXPECT_NE(calc->oKVNFluidFrom(), nullptr);
  EXPECT_NE(calc->oKVNFluidTo(), nullptr);
}

TEST_F(Loading, TheRangeObjectsTakeTheSensorModelsRangeCombination) {
  std::string sWarning;
  const auto calc = Loaded("DDDDDDDD", sWarning);
  // The range sensor and range restriction are among the component's objects.
  const Oxal3::LibraryCollections& shared = Oxal3::SharedCollections();
  // The range objects are looked up in the library's shared collections by their codes, so the
  // test checks what was loaded into them and not only that the layer holds some object.
  bool bRangeSensor = false;
  for (const auto& sensor : shared.Sensors->NewEnum()) {
    // The flag collects over the whole pass because other sensors are in the collection too; one
    // entry with both the code and the range revision is enough.
    bRangeSensor = bRangeSensor || (sensor->lSensor() == GasController::kSensorCode &&
                                    sensor->lSensorRev() == GasController::kRangeSensorRev);
  }
  EXPECT_TRUE(bRangeSensor);
  bool bRangeRestriction = false;
  for (const auto& restriction : shared.Restrictions->NewEnum()) {
    // All three values must match in one entry. The range restriction has its own code but shares
    // the element count of the controller's main restriction.
    bRangeRestriction = bRangeRestriction ||
                        (restriction->lRestriction() == GasController::kOldRangeRestrictionCode &&
                         restriction->lRestrictionRev() == 0 && restriction->lNxP() == GasController::kNxP);
  }
  EXPECT_TRUE(bRangeRestriction);
}

// A code the component answers for a record it could not load (-1), or raises reading back.
std::int32_t CodeNotTaken(bool bRaises) {
  if (bRaises) throw automation::RuntimeError(automation::error::kObjectNotSet, "FlowElement");
  return -1;
}

// Hands its calls to the real sensor except the reading of the code, so the load can write a code
// and then finds on reading it back that it was not taken. The using declaration keeps the base's
// other lSensor overloads visible, which the override would otherwise hide.
class SensorThatDoesNotLoad final : public SensorDecorator {
 public:
  SensorThatDoesNotLoad(std::shared_ptr<FluidObject::Sensor> inner, bool bRaises)
      : SensorDecorator(std::move(inner)), bRaises_(bRaises) {}

  using SensorDecorator::lSensor;
  std::int32_t lSensor() const override { return CodeNotTaken(bRaises_); }

 private:
  bool bRaises_;
};

// The same for the restriction: the real object receives what the load writes, and only reading
// the code back fails. The sensor stays the real one in these rows, so the load gets past the
// sensor and reaches this check.
class RestrictionThatDoesNotLoad final : public RestrictionDecorator {
 public:
  RestrictionThatDoesNotLoad(std::shared_ptr<FluidObject::Restriction> inner, bool bRaises)
      : RestrictionDecorator(std::move(inner)), bRaises_(bRaises) {}

  using RestrictionDecorator::lRestriction;
  std::int32_t lRestriction() const override { return CodeNotTaken(bRaises_); }

 private:
  bool bRaises_;
};

// Each row loads twice. The first load completes with nitrogen and the controller's element count;
// then the records are changed and one model object is replaced, so the second load must stop. The
// old values still found afterwards show which steps the second load did not reach.
TEST_F(Loading, ACodeTheComponentDoesNotTakeStopsTheLoadAndLeavesTheRestAsItWas) {
  const std::string sInvalidSensor =
      "Invalid sensor code or revision. Please check if a software update is available.";
  const std::string sInvalidRestriction =
      "Invalid restriction code or revision. Please check if a software update is available.";
  const std::string sNotReadable =
      "clsCalculations.SetOxalObjects:\r\nObject variable or With block variable not set";
  // A code read back as -1 gives only the warning and an empty result. A raised error gives the
  // same warning and also returns the error text, so a caller has to look at both.
  const struct {
    const char* name;
    bool bSensor;
    bool bRaises;
    std::string sText;
    std::string sWarning;
  } cases[] = {
      {"sensor record not loaded", true, false, "", sInvalidSensor},
      {"sensor code not readable", true, true, sNotReadable, sInvalidSensor},
      {"restriction record not loaded", false, false, "", sInvalidRestriction},
      {"restriction code not readable", false, true, sNotReadable, sInvalidRestriction},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before left the records changed to 2 and "He", so both are set back before the first
    // load.
    Instrument().lNxP = GasController::kNxP;
    data->aoFluidSets(GasController::kNitrogenSlot)->sFluid = "N2";
    std::string sWarning;
    const auto calc = Loaded("DDDDDDDD", sWarning);
    const auto sourceComponent = calc->oKVNFluidFrom();
    const auto destinationComponent = calc->oKVNFluidTo();
    // What a completed load would change next.
    Instrument().lNxP = 2;
    data->aoFluidSets(GasController::kNitrogenSlot)->sFluid = "He";
    // The real objects are kept, both to read what the second load wrote into them and to put them
    // back at the end of the row.
    const auto sensor = calc->oSensor();
    const auto restriction = calc->oRestriction();
    if (c.bSensor) {
      calc->oSensor(std::make_shared<SensorThatDoesNotLoad>(sensor, c.bRaises));
    } else {
      calc->oRestriction(std::make_shared<RestrictionThatDoesNotLoad>(restriction, c.bRaises));
    }
    EXPECT_EQ(calc->SetOxalObjects(sWarning), c.sText);
    EXPECT_EQ(sWarning, c.sWarning);
    // Only a failing sensor stops the load before the restriction is touched. In the other rows
    // the restriction itself is being loaded, so its element count is not checked.
    if (c.bSensor) {
      EXPECT_EQ(restriction->lNxP(), GasController::kNxP);
    }
    EXPECT_EQ(calc->oRestrictionRange()->lNxP(), GasController::kNxP);
    EXPECT_EQ(calc->oFlowConv()->lNxP(), GasController::kNxP);
    // A completed load makes new fluid components, so finding the same pointers shows that the
    // load stopped before that step.
    EXPECT_EQ(calc->oKVNFluidFrom(), sourceComponent);
    EXPECT_EQ(calc->oKVNFluidTo(), destinationComponent);
    EXPECT_EQ(calc->oFluidTo()->sFluid(), "N2");
    // The same letters keep the objects a layer already holds, so a decorator left in place would
    // make a later load on this layer fail as well.
    calc->oSensor(sensor);
    calc->oRestriction(restriction);
    oDebug->ClearError();
  }
}

TEST_F(Loading, ADestinationWarningComesAfterTheCopiesIntoTheFluidComponents) {
  // The destination states its own heat capacity, and a capacity unit type that holds no density.
  auto& nitrogen = *data->aoFluidSets(GasController::kNitrogenSlot);
  const double dHeatCap = 2000;
  nitrogen.sInfo = "FSFFFFFF";
  nitrogen.dHeatCap = dHeatCap;
  // This type is not a flow capacity unit type, so the density step of the load refuses it. The
  // refusal is a warning and not an error: Loaded still expects an empty result.
  nitrogen.SetCapUnitType("Odd Flow", 1, 20, 1.01325);
  std::string sWarning;
  const auto calc = Loaded("DDDDDDDD", sWarning);
  EXPECT_EQ(sWarning,
            "Density cannot be set for capacity unit type Odd Flow. It must be a flow capacity unit type.");
  // The destination's fluid component got the heat capacity all the same.
  std::string sMethod = "S";
  std::string sPhase = "g";
  double dComponentHeatCap = 0;
  // The stated 2000 must come back from the component itself, which shows that the copying was not
  // skipped when the density was refused.
  EXPECT_EQ(calc->oKVNFluidTo()->CalculateHeatCap(293.15, 101325, sMethod, sPhase, dComponentHeatCap), "");
  EXPECT_DOUBLE_EQ(dComponentHeatCap, dHeatCap);
}

// The records are visited in order and the first sensor without letters ends the visit with its
// text. REF1 keeps the flags it was given, and REF3 has the same sensor as REF1, so its flags
// staying False can only mean that it was not reached.
TEST_F(Loading, TheReferenceRecordsTakeTheirSensorsLettersUntilOneHasNone) {
  KVNDataClassic::CalData& calibration = *data->aoCalData(GasController::kNitrogenSlot);
  // Every record starts with all three flags False.
  const struct {
    std::int32_t lSensorCode;
    const char* sSerialNr;
    bool bHeatCap;
    bool bVisco;
    bool bThermCond;
  } records[] = {
      {kSensorWithLettersTFT, "REF1", true, false, true},
      {kSensorWithoutDeltaTLetters, "REF2", false, false, false},  // the visit stops here
      {kSensorWithLettersTFT, "REF3", false, false, false},        // not visited
  };
  for (const auto& record : records) {
    // AddRefDataElement gives the index of the new record, which is used at once to fetch it.
    auto& reference = *calibration.aoRefData(calibration.AddRefDataElement());
    reference.lSensorCode = record.lSensorCode;
    reference.lSensorRev = 0;
    reference.sSerialNr = record.sSerialNr;
    reference.bHeatCapUseDeltaT = false;
    reference.bViscoUseDeltaT = false;
    reference.bThermCondUseDeltaT = false;
  }
  // The instrument's own sensor has its letters, so the text names the reference record REF2 and
  // not the instrument.
  EXPECT_EQ(LibraryPhysics()->SetDeltaTBooleans(data),
            "Delta T info for sensor 'Capillary L471' in instrument 'REF2'is not available.");
  // Indexes 0 to 2 match the rows only because the calibration record held no reference records
  // before the loop above.
  for (std::int32_t j = 0; j < 3; ++j) {
    SCOPED_TRACE(records[j].sSerialNr);
    const auto& reference = *calibration.aoRefData(j);
    EXPECT_EQ(reference.bHeatCapUseDeltaT, records[j].bHeatCap);
    EXPECT_EQ(reference.bViscoUseDeltaT, records[j].bVisco);
    EXPECT_EQ(reference.bThermCondUseDeltaT, records[j].bThermCond);
  }
}

TEST_F(Loading, TheFluidsGasFlagComesFromTheFluidsPhaseOrElseTheInstrument) {
  // Phase 0 leaves the choice to the instrument, while 1 means gas and 2 means not gas whatever
  // the instrument is: phase 2 in a gas instrument gives false.
  const struct {
    std::int32_t lFluidPhase;
    bool bGasInstrument;
    bool bGas;
  } cases[] = {{0, true, true}, {0, false, false}, {1, false, true}, {2, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lFluidPhase) +
                 (c.bGasInstrument ? " gas instrument" : " liquid instrument"));
    data->aoFluidSets(GasController::kAirSlot)->lFluidPhase = c.lFluidPhase;
    Instrument().bGasInstrument = c.bGasInstrument;
    std::string sWarning;
    const auto calc = Loaded("DDDDDDDD", sWarning);
    EXPECT_EQ(calc->oFluidFrom()->bGasInstrument(), c.bGas);
  }
}

TEST_F(Loading, WithoutAComponentNothingIsLoaded) {
  std::string sBindWarning;
  ASSERT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sBindWarning, false), "");
  // The string starts with a text to show that the load replaces an earlier warning and does not
  // keep it.
  std::string sWarning = "earlier";
  EXPECT_EQ(LibraryPhysics()->SetOxalObjects(sWarning), "");
  EXPECT_EQ(sWarning, "Oxal objects are not set.");
}

TEST_F(Loading, CodesTheSensorModelCannotResolveGiveItsErrorText) {
  // The code is changed before the load, which asks the sensor model for the combination that
  // belongs to it.
  Instrument().lSensorCode = 9999;
  auto calc = LibraryPhysics();
  // The steps are written out because Loaded expects the load to succeed, and here it must fail.
  ASSERT_EQ(calc->CreateOxalObjects("DDDDDDDD"), "");
  std::string sBindWarning;
  ASSERT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sBindWarning, false), "");
  std::string sWarning;
  const std::string sText = calc->SetOxalObjects(sWarning);
  EXPECT_NE(sText.find("CompCode=9999"), std::string::npos) << sText;
  // The load ended at the sensor model, before any fluid component was made.
  EXPECT_EQ(calc->oKVNFluidFrom(), nullptr);
  oDebug->ClearError();
}

TEST_F(Loading, ASecondLoadMakesNewFluidComponentsAndKeepsTheModelObjects) {
  std::string sWarning;
  const auto calc = Loaded("DDDDDDDD", sWarning);
  const auto fluid = calc->oFluidFrom();
  const auto sensor = calc->oSensor();
  const auto restriction = calc->oRestriction();
  // Keeping the first component alive means that a different pointer after the second load is
  // surely a new object.
  const auto component = calc->oKVNFluidFrom();
  ASSERT_EQ(calc->SetOxalObjects(sWarning), "");
  EXPECT_EQ(calc->oFluidFrom(), fluid);
  EXPECT_EQ(calc->oSensor(), sensor);
  EXPECT_EQ(calc->oRestriction(), restriction);
  EXPECT_NE(calc->oKVNFluidFrom(), component);
}

TEST_F(Loading, UnderTheOlderComponentTheAdaptedR1GoesOnOnlyWithoutAnAdaptedS0) {
  // The adapted R1 of 0.42 is passed on only if the adapted S0 is exactly 0. The row with 1e-20
  // shows that there is no tolerance: even so small a value holds R1 back and leaves 0.
  const struct {
    double dS0adapted;
    double dR1conversion;
  } cases[] = {{0, 0.42}, {1e-20, 0}, {1.5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dS0adapted);
    auto& calTo = *data->aoCalData(GasController::kNitrogenSlot);
    calTo.dS0adapted = c.dS0adapted;
    calTo.dR1adapted = 0.42;
    std::string sWarning;
    const auto calc = Loaded("FFFFFFFF", sWarning);
    // The R1 value is a member of the older component's class only, hence the cast; on a reference
    // it throws if the letters had chosen another component.
    EXPECT_EQ(dynamic_cast<Oxal2::FlowConversion&>(*calc->oFlowConv()).dR1conversion(), c.dR1conversion);
  }
}

TEST_F(Loading, TheDeltaTFlagsFollowTheSensorsLetters) {
  auto calc = LibraryPhysics();
  KVNDataClassic::InstrData& instrument = Instrument();
  // The letters stand in the order heat capacity, viscosity, thermal conductivity: "TFT" gives
  // true, false, true.
  const struct {
    std::int32_t lSensorCode;
    bool bHeatCap;
    bool bVisco;
    bool bThermCond;
  } cases[] = {
      {GasController::kSensorCode, true, true, false},       // "TTN"
      {kSensorWithLettersTFT, true, false, true},            // "TFT"
      {kSensorWithLowerCaseFirstLetter, false, false, true}  // "tFT": only an upper-case T counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lSensorCode);
    instrument.lSensorCode = c.lSensorCode;
    instrument.lSensorRev = 0;
    // Each flag starts as the opposite of what is expected, so a flag the call did not write makes
    // the row fail.
    instrument.bHeatCapUseDeltaT = !c.bHeatCap;
    instrument.bViscoUseDeltaT = !c.bVisco;
    instrument.bThermCondUseDeltaT = !c.bThermCond;
    ASSERT_EQ(calc->SetDeltaTBooleans(data), "");
    EXPECT_EQ(instrument.bHeatCapUseDeltaT, c.bHeatCap);
    EXPECT_EQ(instrument.bViscoUseDeltaT, c.bVisco);
    EXPECT_EQ(instrument.bThermCondUseDeltaT, c.bThermCond);
  }
  // From here on the sensor has no letters, so the call must return a text that names the sensor
  // and the instrument's serial number.
  Instrument().lSensorCode = kSensorWithoutDeltaTLetters;
  Instrument().lSensorRev = 0;
  const std::string sText = calc->SetDeltaTBooleans(data);
  // Searching backwards from position 0 can only match at the start, so this checks how the text
  // begins.
  EXPECT_EQ(sText.rfind("Delta T info for sensor '", 0), 0u) << sText;
  EXPECT_NE(sText.find("' in instrument '" + instrument.sSerialNr + "'is not available."), std::string::npos);
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
