// The physics layer's measured restriction on the gas controller: switching the models to the
// instrument's measured value, and the fit's refusals of a table it cannot use.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/interfaces/unit.h"
#include "sensor/catalogue/component.h"
#include "tests/conversion/sample_instrument_test.h"

namespace KVNMultiFluidDLL::testing {
namespace {

class MeasuredRestriction : public SampleInstrumentTest {
 protected:
  MeasuredRestriction() : SampleInstrumentTest(PhysicsLayer::kLibrary) {
    EXPECT_EQ(sStartText, "");
    EXPECT_EQ(orchestrator->SetCalculationType("DDDDDDDD"), "");
    std::string sWarning;
    EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sWarning, false), "");
    // The controller's sensor and restriction as the loading gives them.
    auto& sensor = *physics->oSensor();
    sensor.lSensorRev(0);
    sensor.lSensor(GasController::kSensorCode);
    auto& restriction = *physics->oRestriction();
    restriction.lSensorRev(0);
    restriction.lSensor(GasController::kSensorCode);
    restriction.lRestrictionRev(0);
    restriction.lRestriction(GasController::kRestrictionCode);
    restriction.lNxP(GasController::kNxP);
    GasAtRoomConditions(*physics->oFluidFrom(), "AiR");
  }

  double SensorS0() const { return automation::CDbl(physics->oSensor()->Item("dS0")); }
  KVNDataClassic::FluidSet& Air() const { return *data->aoFluidSets(GasController::kAirSlot); }
  std::string Fit(std::string& sWarning, std::int32_t lAllowedDeviation = 20) {
    return physics->SetMeasuredRestriction(data->oInstrData(), data->aoFluidSets(GasController::kAirSlot),
                                           physics->oFluidFrom(), sWarning, lAllowedDeviation);
  }
  std::vector<std::string> FitLines() const {
    std::vector<std::string> lines;
    for (const auto& line : Log("Info")) {
      if (line.starts_with("SetMeasuredRestriction: ")) lines.push_back(line);
    }
    return lines;
  }

  std::shared_ptr<Calculations> physics = LibraryPhysics();
};

TEST_F(MeasuredRestriction, SetRestrSwitchesBothModels) {
  const struct {
    const char* what;
    double dMeasured;
    double dHeld;
    bool bForceNxP;
    bool bUse;
    double dHeldAfter;
  } rows[] = {
      {"no measured value", 0, 0, false, false, 0},
      {"a measured value", 5, 0, false, true, 5},
      {"a value the models hold is kept", 5, 7, false, true, 7},
      {"the element count forced", 5, 0, true, false, 0},
      {"a negative measured value is none", -3, 0, false, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    data->oInstrData()->dMeasuredRestriction = row.dMeasured;
    physics->oRestriction()->dRestrMeas(row.dHeld);
    physics->oFlowConv()->dRestrMeas(row.dHeld);
    physics->oRestriction()->bUseRestrMeas(!row.bUse);
    physics->oFlowConv()->bUseRestrMeas(!row.bUse);
    EXPECT_EQ(physics->SetRestr(row.bForceNxP), "");
    EXPECT_EQ(physics->oRestriction()->bUseRestrMeas(), row.bUse);
    EXPECT_EQ(physics->oFlowConv()->bUseRestrMeas(), row.bUse);
    EXPECT_EQ(physics->oRestriction()->dRestrMeas(), row.dHeldAfter);
    EXPECT_EQ(physics->oFlowConv()->dRestrMeas(), row.dHeldAfter);
  }
}

TEST_F(MeasuredRestriction, ThreeTablePointsAreTooFew) {
  Air().ClearLUTElements();
  for (const double x : {0.0, 0.5, 1.0}) {
    std::string sWarning;
    Air().AddLUTElement(x, x, sWarning);
  }
  const double dS0 = SensorS0();
  std::string sWarning = "earlier";
  EXPECT_EQ(Fit(sWarning), "");
  const std::string sTooFew =
      "Insufficient LUT elements (minimum 4) to determine the measured restriction (3<4).";
  EXPECT_EQ(sWarning, sTooFew);
  EXPECT_EQ(FitLines(), (std::vector<std::string>{"SetMeasuredRestriction: error: ",
                                                  "SetMeasuredRestriction: warning: " + sTooFew}));
  EXPECT_EQ(SensorS0(), dS0);
  EXPECT_EQ(data->oInstrData()->dMeasuredRestriction, 0);
}

// A table that does not convert is not fitted: the first failing point's text is the error.
TEST_F(MeasuredRestriction, ATableThatDoesNotConvertIsNotFitted) {
  Air().sLUTUnit = "ln/fortnight";
  double dFlow = 1;
  const std::string sUnknown =
      physics->oUnit()->ConvertFlowUnit("ln/fortnight", dFlow, true, physics->oFluidFrom());
  ASSERT_NE(sUnknown, "");
  const double dS0 = SensorS0();
  std::string sWarning;
  EXPECT_EQ(Fit(sWarning), sUnknown);
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(SensorS0(), dS0);
  EXPECT_EQ(data->oInstrData()->dMeasuredRestriction, 0);
  EXPECT_EQ(FitLines(),
            (std::vector<std::string>{
                "SetMeasuredRestriction: Optimized sensor constant S0: -1  Current measured "
                "restriction: 4 in iteration 0",
                "SetMeasuredRestriction: error: " + sUnknown, "SetMeasuredRestriction: warning: "}));
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
