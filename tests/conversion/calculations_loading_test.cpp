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
#include "fluid/facade/component.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/library_collections.h"
#include "fluidobject/oxal2/flow_conversion.h"
#include "fluidobject/restriction.h"
#include "fluidobject/sensor.h"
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
    EXPECT_EQ(calc->CreateOxalObjects(sInfo), "");
    std::string sBindWarning;
    EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sBindWarning, false), "");
    EXPECT_EQ(calc->SetOxalObjects(sWarning), "");
    return calc;
  }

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
  bool bRangeSensor = false;
  for (const auto& sensor : shared.Sensors->NewEnum()) {
    bRangeSensor = bRangeSensor || (sensor->lSensor() == GasController::kSensorCode &&
                                    sensor->lSensorRev() == GasController::kRangeSensorRev);
  }
  EXPECT_TRUE(bRangeSensor);
  bool bRangeRestriction = false;
  for (const auto& restriction : shared.Restrictions->NewEnum()) {
    bRangeRestriction = bRangeRestriction ||
                        (restriction->lRestriction() == GasController::kOldRangeRestrictionCode &&
                         restriction->lRestrictionRev() == 0 && restriction->lNxP() == GasController::kNxP);
  }
  EXPECT_TRUE(bRangeRestriction);
}

// The instrument's sensor as a component answers that cannot load its record (-1) or whose code
// cannot be read back at all.
class SensorThatDoesNotLoad final : public SensorDecorator {
 public:
  SensorThatDoesNotLoad(std::shared_ptr<FluidObject::Sensor> inner, bool bRaises)
      : SensorDecorator(std::move(inner)), bRaises_(bRaises) {}

  using SensorDecorator::lSensor;
  std::int32_t lSensor() const override {
    if (bRaises_) throw automation::RuntimeError(automation::error::kObjectNotSet, "Sensor");
    return -1;
  }

 private:
  bool bRaises_;
};

TEST_F(Loading, ASensorTheComponentDoesNotTakeStopsTheLoadAndLeavesTheRestAsItWas) {
  const std::string sInvalidSensor =
      "Invalid sensor code or revision. Please check if a software update is available.";
  const struct {
    const char* name;
    bool bRaises;
    std::string sText;
  } cases[] = {
      {"record not loaded", false, ""},
      {"code not readable", true,
       "clsCalculations.SetOxalObjects:\r\nObject variable or With block variable not set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Instrument().lNxP = GasController::kNxP;
    std::string sWarning;
    const auto calc = Loaded("DDDDDDDD", sWarning);
    const auto sourceComponent = calc->oKVNFluidFrom();
    const auto destinationComponent = calc->oKVNFluidTo();
    // What a completed load would change next.
    Instrument().lNxP = 2;
    data->aoFluidSets(GasController::kNitrogenSlot)->sFluid = "He";
    const auto sensor = calc->oSensor();
    calc->oSensor(std::make_shared<SensorThatDoesNotLoad>(sensor, c.bRaises));
    EXPECT_EQ(calc->SetOxalObjects(sWarning), c.sText);
    EXPECT_EQ(sWarning, sInvalidSensor);
    EXPECT_EQ(calc->oRestriction()->lNxP(), GasController::kNxP);
    EXPECT_EQ(calc->oFlowConv()->lNxP(), GasController::kNxP);
    EXPECT_EQ(calc->oKVNFluidFrom(), sourceComponent);
    EXPECT_EQ(calc->oKVNFluidTo(), destinationComponent);
    EXPECT_EQ(calc->oFluidTo()->sFluid(), "N2");
    calc->oSensor(sensor);
    data->aoFluidSets(GasController::kNitrogenSlot)->sFluid = "N2";
    oDebug->ClearError();
  }
}

TEST_F(Loading, ADestinationWarningComesAfterTheCopiesIntoTheFluidComponents) {
  // The destination states its own heat capacity, and a capacity unit type that holds no density.
  auto& nitrogen = *data->aoFluidSets(GasController::kNitrogenSlot);
  const double dHeatCap = 2000;
  nitrogen.sInfo = "FSFFFFFF";
  nitrogen.dHeatCap = dHeatCap;
  nitrogen.SetCapUnitType("Odd Flow", 1, 20, 1.01325);
  std::string sWarning;
  const auto calc = Loaded("DDDDDDDD", sWarning);
  EXPECT_EQ(sWarning,
            "Density cannot be set for capacity unit type Odd Flow. It must be a flow capacity unit type.");
  // The destination's fluid component got the heat capacity all the same.
  std::string sMethod = "S";
  std::string sPhase = "g";
  double dComponentHeatCap = 0;
  EXPECT_EQ(calc->oKVNFluidTo()->CalculateHeatCap(293.15, 101325, sMethod, sPhase, dComponentHeatCap), "");
  EXPECT_DOUBLE_EQ(dComponentHeatCap, dHeatCap);
}

TEST_F(Loading, TheFluidsGasFlagComesFromTheFluidsPhaseOrElseTheInstrument) {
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
  std::string sWarning = "earlier";
  EXPECT_EQ(LibraryPhysics()->SetOxalObjects(sWarning), "");
  EXPECT_EQ(sWarning, "Oxal objects are not set.");
}

TEST_F(Loading, CodesTheSensorModelCannotResolveGiveItsErrorText) {
  Instrument().lSensorCode = 9999;
  auto calc = LibraryPhysics();
  ASSERT_EQ(calc->CreateOxalObjects("DDDDDDDD"), "");
  std::string sBindWarning;
  ASSERT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sBindWarning, false), "");
  std::string sWarning;
  const std::string sText = calc->SetOxalObjects(sWarning);
  EXPECT_NE(sText.find("CompCode=9999"), std::string::npos) << sText;
  EXPECT_EQ(calc->oKVNFluidFrom(), nullptr);
  oDebug->ClearError();
}

TEST_F(Loading, ASecondLoadMakesNewFluidComponentsAndKeepsTheModelObjects) {
  std::string sWarning;
  const auto calc = Loaded("DDDDDDDD", sWarning);
  const auto fluid = calc->oFluidFrom();
  const auto sensor = calc->oSensor();
  const auto restriction = calc->oRestriction();
  const auto component = calc->oKVNFluidFrom();
  ASSERT_EQ(calc->SetOxalObjects(sWarning), "");
  EXPECT_EQ(calc->oFluidFrom(), fluid);
  EXPECT_EQ(calc->oSensor(), sensor);
  EXPECT_EQ(calc->oRestriction(), restriction);
  EXPECT_NE(calc->oKVNFluidFrom(), component);
}

TEST_F(Loading, UnderTheOlderComponentTheAdaptedR1GoesOnOnlyWithoutAnAdaptedS0) {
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
    EXPECT_EQ(dynamic_cast<Oxal2::FlowConversion&>(*calc->oFlowConv()).dR1conversion(), c.dR1conversion);
  }
}

TEST_F(Loading, TheDeltaTFlagsFollowTheSensorsLetters) {
  auto calc = LibraryPhysics();
  KVNDataClassic::InstrData& instrument = Instrument();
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
    instrument.bHeatCapUseDeltaT = !c.bHeatCap;
    instrument.bViscoUseDeltaT = !c.bVisco;
    instrument.bThermCondUseDeltaT = !c.bThermCond;
    ASSERT_EQ(calc->SetDeltaTBooleans(data), "");
    EXPECT_EQ(instrument.bHeatCapUseDeltaT, c.bHeatCap);
    EXPECT_EQ(instrument.bViscoUseDeltaT, c.bVisco);
    EXPECT_EQ(instrument.bThermCondUseDeltaT, c.bThermCond);
  }
  Instrument().lSensorCode = kSensorWithoutDeltaTLetters;
  Instrument().lSensorRev = 0;
  const std::string sText = calc->SetDeltaTBooleans(data);
  EXPECT_EQ(sText.rfind("Delta T info for sensor '", 0), 0u) << sText;
  EXPECT_NE(sText.find("' in instrument '" + instrument.sSerialNr + "'is not available."), std::string::npos);
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
