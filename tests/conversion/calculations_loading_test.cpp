// The physics layer's loading for one conversion of the sample gas controller: the codes of the
// sensor, the restriction and the flow conversion, the fluids, and the delta-T flags of the
// instrument's records.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "catalogues/records/component_data.h"
#include "datamodel/cal_data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/library_collections.h"
#include "fluidobject/oxal2/flow_conversion.h"
#include "fluidobject/restriction.h"
#include "fluidobject/sensor.h"
#include "sensor/classic/application.h"
#include "sensor/classic/component.h"
#include "tests/conversion/sample_instrument_test.h"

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
  ASSERT_EQ(calc->SetDeltaTBooleans(data), "");
  KVNDataClassic::InstrData& instrument = Instrument();
  const auto sensors = automation::CreateObject<KVNSensor::Application>("KVNSensor.Application");
  ASSERT_EQ(sensors->ClassInitialize(oDebug), "");
  std::shared_ptr<KVNSensor::Component> record;
  ASSERT_EQ(sensors->Create(automation::Variant(std::to_string(instrument.lSensorCode) + ";" +
                                                std::to_string(instrument.lSensorRev)),
                            record),
            "");
  const std::string sLetters =
      automation::CStr(record->oData(automation::Variant(std::string("sInfoDeltaT")))->vntValue());
  ASSERT_EQ(sLetters.size(), 3u);
  EXPECT_EQ(instrument.bHeatCapUseDeltaT, sLetters[0] == 'T');
  EXPECT_EQ(instrument.bViscoUseDeltaT, sLetters[1] == 'T');
  EXPECT_EQ(instrument.bThermCondUseDeltaT, sLetters[2] == 'T');
  sensors->Terminate(record);
  Instrument().lSensorCode = kSensorWithoutDeltaTLetters;
  Instrument().lSensorRev = 0;
  const std::string sText = calc->SetDeltaTBooleans(data);
  EXPECT_EQ(sText.rfind("Delta T info for sensor '", 0), 0u) << sText;
  EXPECT_NE(sText.find("' in instrument '" + instrument.sSerialNr + "'is not available."), std::string::npos);
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
