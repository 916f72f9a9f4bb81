// The sensor-and-bypass capacity of the sample gas controller's destination fluid and the signal
// ranges of both fluids, worked out by the library's physics layer after it loaded the objects.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datamodel/instr_data.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/sensor.h"
#include "tests/conversion/sample_instrument_test.h"

namespace KVNMultiFluidDLL::testing {
namespace {

class FluidCapacities : public SampleInstrumentTest {
 protected:
  FluidCapacities() : SampleInstrumentTest(PhysicsLayer::kLibrary) {
    calc = LibraryPhysics();
    EXPECT_EQ(calc->CreateOxalObjects("DDDDDDDD"), "");
    std::string sWarning;
    EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sWarning, false), "");
    EXPECT_EQ(calc->SetOxalObjects(sWarning), "");
    EXPECT_EQ(sWarning, "");
  }

  std::shared_ptr<Calculations> calc;
};

TEST_F(FluidCapacities, TheDestinationsRangeNeedsNoMoreSignalThanTheSourcesAndLiesInKgs) {
  double dMin = -1;
  double dMax = -1;
  double dMinFromV = -1;
  double dMaxFromV = -1;
  double dMinToV = -1;
  double dMaxToV = -1;
  ASSERT_EQ(calc->DetermineFluidCapacities(calc->oFluidFrom(), calc->oFluidTo(), dMin, dMax, dMinFromV,
                                           dMaxFromV, dMinToV, dMaxToV),
            "");
  EXPECT_GE(dMin, 0);
  EXPECT_GT(dMax, dMin);
  EXPECT_GT(dMaxFromV, dMinFromV);
  EXPECT_LE(dMaxToV, dMaxFromV * (1 + 1e-9));
  // The maximum flows through the sensor and the bypass of the instrument's range restriction:
  // far more than the sensor alone carries, and in kg/s well below a kilogram a second.
  EXPECT_LT(dMax, 1e-2);
}

TEST_F(FluidCapacities, TheFluidKeepsTheTemperatureRiseOfTheInstrumentsOwnSensor) {
  double dMin = 0;
  double dMax = 0;
  double dSignals[4] = {};
  const double dDeltaT = calc->oFluidTo()->dDeltaT();
  ASSERT_EQ(calc->DetermineFluidCapacities(calc->oFluidFrom(), calc->oFluidTo(), dMin, dMax, dSignals[0],
                                           dSignals[1], dSignals[2], dSignals[3]),
            "");
  EXPECT_EQ(calc->oFluidTo()->dDeltaT(), dDeltaT);
}

TEST_F(FluidCapacities, TheValvesRangeIsWhatItsModelReportsAtTheFluidsetsConditions) {
  double dMin = -1;
  double dMax = -1;
  std::string sWarning = "earlier";
  std::string sIgnorableWarning;
  EXPECT_EQ(calc->DetermineValveCapacity(data->aoFluidSets(GasController::kNitrogenSlot), calc->oFluidTo(),
                                         calc->oKVNFluidTo(), GasController::kOrificeMm, dMin, dMax, sWarning,
                                         sIgnorableWarning),
            "");
  EXPECT_EQ(sWarning, "");
  EXPECT_GE(dMin, 0);
  EXPECT_GT(dMax, dMin);
}

TEST_F(FluidCapacities, AValveLimitBecomesTheFirstWarningAndNoErrorText) {
  // An outlet pressure below zero is a limit the valve model reports to the user.
  data->aoFluidSets(GasController::kNitrogenSlot)->dPdown = -0.5;
  double dMin = -1;
  double dMax = -1;
  std::string sWarning;
  std::string sIgnorableWarning;
  EXPECT_EQ(calc->DetermineValveCapacity(data->aoFluidSets(GasController::kNitrogenSlot), calc->oFluidTo(),
                                         calc->oKVNFluidTo(), GasController::kOrificeMm, dMin, dMax, sWarning,
                                         sIgnorableWarning),
            "");
  EXPECT_EQ(sWarning.rfind("Valve outlet pressure cannot be equal or less than", 0), 0u) << sWarning;
}

TEST_F(FluidCapacities, AnUnknownValveEndsWithTheValveModelsTextAndNoRange) {
  data->oInstrData()->lValveCode = 9999;
  double dMin = -1;
  double dMax = -1;
  std::string sWarning;
  std::string sIgnorableWarning;
  EXPECT_NE(calc->DetermineValveCapacity(data->aoFluidSets(GasController::kNitrogenSlot), calc->oFluidTo(),
                                         calc->oKVNFluidTo(), GasController::kOrificeMm, dMin, dMax, sWarning,
                                         sIgnorableWarning),
            "");
  EXPECT_EQ(sWarning, "Invalid valve code or revision. Please check if a software update is available.");
  EXPECT_EQ(dMin, -1);
  EXPECT_EQ(dMax, -1);
  oDebug->ClearError();
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
