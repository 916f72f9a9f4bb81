// The physics layer's measure-point results on the gas controller: the capacity as the norm
// fluid's flow, and a point's deviation in percent of full scale with its zero span.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datamodel/cal_data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/measure_point.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "tests/conversion/sample_instrument_test.h"

namespace KVNMultiFluidDLL::testing {
namespace {

constexpr const char* kNoNormFlow = "The normalized massflow cannot be calculated.";

// Gives each test the library's physics layer with air and nitrogen bound, and a separate air
// fluid at 7 ln/min. The restriction is made but not handed to the layer, so each test decides
// whether the layer has none, an empty one or a loaded one.
class MeasurePointResults : public SampleInstrumentTest {
 protected:
  MeasurePointResults() : SampleInstrumentTest(PhysicsLayer::kLibrary) {
    EXPECT_EQ(sStartText, "");
    std::string sWarning;
    EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sWarning, false), "");
    GasAtRoomConditions(*fluid, "AiR");
    fluid->sFlowUnit("ln/min");
    // 7 is only a recognisable flow: the tests look for it afterwards to see that the calculation
    // gave the fluid its own flow back.
    fluid->dFlow(7);
  }
  ~MeasurePointResults() override {
    // The layer lets go of the restriction first, so it no longer holds an object that the factory
    // is about to end.
    physics->oRestriction(nullptr);
    factory->TerminateRestriction(restriction);
    factory->TerminateFluid(fluid);
  }

  // The controller's restriction, loaded as the physics layer loads it.
  void LoadRestriction() {
    // Keep this order: each revision before its code, the sensor before the restriction, and the
    // element count last.
    restriction->lSensorRev(0);
    restriction->lSensor(GasController::kSensorCode);
    restriction->lRestrictionRev(0);
    restriction->lRestriction(GasController::kRestrictionCode);
    restriction->lNxP(GasController::kNxP);
    physics->oRestriction(restriction);
  }

  KVNDataClassic::FluidSet& Air() const { return *data->aoFluidSets(GasController::kAirSlot); }

  // These members are initialised after the base class and before the constructor body, so the
  // factory is ready for them and the body can already use the fluid.
  std::shared_ptr<Calculations> physics = LibraryPhysics();
  std::shared_ptr<FluidObject::Fluid> fluid = factory->CreateFluid();
  std::shared_ptr<FluidObject::Restriction> restriction = factory->CreateRestriction();
};

TEST_F(MeasurePointResults, AKnownNormFlowIsLeftAloneWithoutAskingTheRestriction) {
  // Any norm flow other than 0 counts as known, and the call returns without calculating.
  Air().dNormMassFlow = 3.5;
  // No restriction is held, so asking it would fail.
  std::string sWarning;
  EXPECT_EQ(physics->SetNormalisedMassFlow(data->aoFluidSets(GasController::kAirSlot), fluid, sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Air().dNormMassFlow, 3.5);
  // A warning already held leaves it alone as well.
  Air().dNormMassFlow = 0;
  // With the norm flow back at 0 only the earlier warning can stop the calculation, and it must
  // come back unchanged.
  sWarning = "earlier";
  EXPECT_EQ(physics->SetNormalisedMassFlow(data->aoFluidSets(GasController::kAirSlot), fluid, sWarning), "");
  EXPECT_EQ(sWarning, "earlier");
  EXPECT_EQ(Air().dNormMassFlow, 0);
}

TEST_F(MeasurePointResults, TheNormFlowAtTheCapacityIsStoredAndTheFluidKeepsItsFlow) {
  LoadRestriction();
  std::string sWarning;
  EXPECT_EQ(physics->SetNormalisedMassFlow(data->aoFluidSets(GasController::kAirSlot), fluid, sWarning), "");
  EXPECT_EQ(sWarning, "");
  // Air is the norm fluid of a gas instrument: its capacity in ln/min is its own norm flow.
  EXPECT_NEAR(Air().dNormMassFlow, GasController::kCapacityLnMin, 0.01 * GasController::kCapacityLnMin);
  EXPECT_EQ(fluid->dFlow(), 7);
}

TEST_F(MeasurePointResults, ARestrictionWithoutARecordGivesTheWarningAndTheFluidKeepsItsFlow) {
  // The layer now holds a restriction, but one that was never given any codes. The failure shows
  // only in the warning; the returned text stays empty.
  physics->oRestriction(restriction);
  std::string sWarning;
  EXPECT_EQ(physics->SetNormalisedMassFlow(data->aoFluidSets(GasController::kAirSlot), fluid, sWarning), "");
  EXPECT_EQ(sWarning, kNoNormFlow);
  EXPECT_EQ(Air().dNormMassFlow, 0);
  EXPECT_EQ(fluid->dFlow(), 7);
}

TEST_F(MeasurePointResults, TheAdaptiveConstantsLeaveEverythingAsItWas) {
  EXPECT_EQ(physics->SetAdaptiveS0R1Constants(), "");
  EXPECT_EQ(Air().dNormMassFlow, 0);
}

TEST_F(MeasurePointResults, TheDeviationInPercentOfFullScale) {
  // The deviation is the expected flow minus the measured flow, as a percentage of the span. With
  // full scale 10 and an output of 0.5 the expected flow is 5, so 4.9 gives 0.1 / 10 = 1 percent.
  // In a validation 4.8766 gives 1.234, rounded to 1.23. Method 1 takes dCapMax: 20 expects 10,
  // and 9.9 gives 0.5.
  const struct {
    const char* what;
    std::int32_t lMethod;
    double dCapMax;
    double dFullScale;  // the one stored for the other methods
    double dCapacity0;
    bool bCalibration;
    bool bValidation;
    double dCustFlow;
    const char* sText;
    double dDeviationFS;  // what the point holds afterwards
  } rows[] = {
      {"full scale 10, expected 5, flow 4.9", 0, 0, 10, 0, false, false, 4.9, "", 1},
      {"the same read back at two decimals", 0, 0, 10, 0, false, true, 4.9, "", 1},
      {"two decimals only", 0, 0, 10, 0, false, true, 4.8766, "", 1.23},
      {"method 1 takes the maximum capacity", 1, 20, 99, 0, false, false, 9.9, "", 0.5},
      {"a zero span in a calibration run", 1, 0.5, 99, 0.5, true, false, 4.9,
       "Cannot calculate deviation, as the maximum capacity is 0 for fluidset 3.", -7},
      {"a zero span outside it", 1, 0.5, 99, 0.5, false, false, 4.9, "", 0},
      {"a zero span of another method", 0, 20, 0.5, 0.5, true, false, 4.9,
       "Cannot calculate deviation, as the capacity is 0 for fluidset 3.", -7},
  };
  auto calData = std::make_shared<KVNDataClassic::CalData>();
  auto fluidset = std::make_shared<KVNDataClassic::FluidSet>();
  // Fluid numbers count from 0 while the messages count from 1, so 2 appears as "fluidset 3".
  fluidset->lFluidNr = 2;
  auto point = std::make_shared<KVNDataClassic::MeasurePoint>();
  // The output is a fraction despite its name: 0.5 is half of full scale.
  point->dOutputPercent = 0.5;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calData->lCalibrationMethod = row.lMethod;
    fluidset->dCapMax = row.dCapMax;
    fluidset->dCapacity0 = row.dCapacity0;
    // This value sets the span for every method but 1; the rows of method 1 give it 99 so that
    // using it by mistake would show.
    physics->SetFullScaleCapacity(row.dFullScale);
    data->bCalibration = row.bCalibration;
    data->bRvAvalidation = row.bValidation;
    point->dCustFlow = row.dCustFlow;
    // -7 marks a deviation that was not written. A zero span in a calibration run returns the
    // error and leaves the mark; outside such a run the deviation becomes 0 without an error.
    point->dDeviationFS = -7;
    EXPECT_EQ(physics->CalculateFullscaleDeviation(data->oInstrData(), fluidset, calData, point), row.sText);
    EXPECT_NEAR(point->dDeviationFS, row.dDeviationFS, 1e-12);
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
