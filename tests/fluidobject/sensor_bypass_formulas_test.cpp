// The bypass conversion formulas (types 1 to 6 and 8) over a restriction's own flow conversion, with
// the sample records of sensor 484 and restriction 3 and values written into them in memory.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "automation/conversions.h"
#include "automation/variant.h"
#include "catalogues/records/component.h"
#include "catalogues/records/component_data.h"
#include "fluidobject/application.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/restriction.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace Oxal3 {
namespace {

using Args = FlowConversion::FormulaArguments;
using Formula = FlowConversion::Formula;

class SensorBypassFormulasTest : public testing::FlowElementTest {
 protected:
  SensorBypassFormulasTest() {
    restriction->lSensorRev(0);
    restriction->lSensor(484);
    restriction->lRestrictionRev(0);
    restriction->lRestriction(3);
    // A laminar-flow element of realistic constants (the sample record's are those of another model).
    SetRestriction("dR1", 0.7);
    SetRestriction("dR2", 10);
    SetRestriction("dR3", -1e-9);
    SetRestriction("dR4", 1);
    SetRestriction("dMaxFlow", 20);
    conversion->lNxP(4);
    conversion->dNormFlow(2e-3);
  }
  ~SensorBypassFormulasTest() override { factory->TerminateRestriction(restriction); }

  void SetRestriction(const char* sKey, double dValue) const {
    restriction->oRestrictionData()->oData(automation::Variant(sKey))->vntValue(automation::Variant(dValue));
  }
  void SetSensor(const char* sKey, double dValue) const {
    restriction->oSensor()
        ->oSensorData()
        ->oData(automation::Variant(sKey))
        ->vntValue(automation::Variant(dValue));
  }

  // Both fluids alike: nitrogen-like gas values in the getters' units.
  static Args Alike(double q, double rv = 4) {
    return {0.248, 0.248, 1.76e-5, 1.76e-5, 0.0259, 0.0259, rv, q};
  }

  std::int16_t Run(Formula formula, const Args& args, double& dNewFlow) const {
    return (conversion.get()->*formula)(args, dNewFlow);
  }

  std::shared_ptr<Restriction> restriction = factory->NewRestriction();
  std::shared_ptr<FlowConversion> conversion = restriction->oFlowConversion();
};

struct FormulaCase {
  const char* sName;
  Formula formula;
};

const FormulaCase kFormulas[] = {
    {"1", &FlowConversion::FormulaType1}, {"2", &FlowConversion::FormulaType2},
    {"3", &FlowConversion::FormulaType3}, {"4", &FlowConversion::FormulaType4},
    {"5", &FlowConversion::FormulaType5}, {"6", &FlowConversion::FormulaType6},
    {"8", &FlowConversion::FormulaType8},
};

TEST_F(SensorBypassFormulasTest, AZeroFlowConvertsToZeroInEveryFormula) {
  for (const auto& c : kFormulas) {
    double dNewFlow = 7;
    EXPECT_EQ(Run(c.formula, Alike(0), dNewFlow), 0) << c.sName;
    EXPECT_EQ(dNewFlow, 0) << c.sName;
  }
}

TEST_F(SensorBypassFormulasTest, AlikeFluidsGiveTheFlowBack) {
  // Formula 4 only when its forward and backward constants are the same.
  SetRestriction("dR3", automation::CDbl(restriction->Item("dR2")));
  for (const auto& c : kFormulas) {
    double dNewFlow = 0;
    EXPECT_EQ(Run(c.formula, Alike(1e-6), dNewFlow), 0) << c.sName;
    // The roots of the formulas lose some digits to cancellation.
    EXPECT_NEAR(dNewFlow, 1e-6, 1e-12) << c.sName;
  }
  SetRestriction("dR3", 3 * automation::CDbl(restriction->Item("dR2")));
  double dNewFlow = 0;
  EXPECT_EQ(Run(&FlowConversion::FormulaType4, Alike(1e-6), dNewFlow), 0);
  EXPECT_GT(std::abs(dNewFlow - 1e-6), 1e-12);
}

TEST_F(SensorBypassFormulasTest, TheLastFailingCheckNamesTheError) {
  double dNewFlow = 0;
  SetRestriction("dMaxFlow", 0);
  EXPECT_EQ(Run(&FlowConversion::FormulaType4, Alike(-1e-6), dNewFlow), 15);
  EXPECT_EQ(dNewFlow, -1);
  EXPECT_EQ(Run(&FlowConversion::FormulaType1, Alike(1e-6, 0), dNewFlow), 6);
  EXPECT_EQ(dNewFlow, -1);
  EXPECT_EQ(Run(&FlowConversion::FormulaType3, Alike(1e-6, 0), dNewFlow), 6);
  EXPECT_EQ(dNewFlow, -1);
  SetSensor("dS2", -1);
  EXPECT_EQ(Run(&FlowConversion::FormulaType5, Alike(1e-6), dNewFlow), 22);
  conversion->dNormFlow(0);
  EXPECT_EQ(Run(&FlowConversion::FormulaType2, Alike(1e-6), dNewFlow), 8);
}

TEST_F(SensorBypassFormulasTest, FormulaEightGoesOnAfterAFailedCheck) {
  double dNewFlow = 0;
  // A negative flow: its number, with the value computed all the same.
  EXPECT_EQ(Run(&FlowConversion::FormulaType8, Alike(-1e-6), dNewFlow), 2);
  EXPECT_NEAR(dNewFlow, -1e-6, 1e-15);
  // A to fluid of lower conductivity at the from fluid's largest sensor term: no root.
  const double dSf = 2.5 + 0.27 / 0.0259;
  Args beyond = Alike(1 / (2 * dSf * 0.248 * 8.31441 / 1.9872 * 1000));
  beyond.dThermCondTo = 0.0177;
  EXPECT_EQ(Run(&FlowConversion::FormulaType8, beyond, dNewFlow), 5);
  EXPECT_EQ(dNewFlow, -1);
}

TEST_F(SensorBypassFormulasTest, FormulaSixKeepsTheCallersValueWithoutASensorRecord) {
  conversion->sSensorID(NewSensor(9999)->sID());
  double dNewFlow = 42;
  EXPECT_EQ(Run(&FlowConversion::FormulaType6, Alike(1e-6), dNewFlow), 0);
  EXPECT_EQ(dNewFlow, 42);
}

TEST_F(SensorBypassFormulasTest, FormulaFiveAtTheTransitionFlowTakesTheLinearBranch) {
  // Qf = 19 dR4 π ηf / dR1; at q = Qf the from fluid's sensor flow is R q / (R + 1), as below it.
  // A transition flow within the sensor's range.
  SetRestriction("dR4", 7e-4);
  const double dR1 = automation::CDbl(restriction->Item("dR1"));
  const double dR4 = automation::CDbl(restriction->Item("dR4"));
  const double Qf = 19 * dR4 * 3.141592653589793 * 1.76e-5 / dR1;
  Args atQf = Alike(Qf);
  atQf.dViscoTo = 1.76e-5 * 1.3;  // a to fluid whose transition lies higher: no recomputation
  Args below = atQf;
  below.dViscoFrom = 1.76e-5 * (1 + 1e-9);  // the transition flow just above the flow
  Args above = atQf;
  above.dViscoFrom = 1.76e-5 * (1 - 1e-9);
  double dAtQf = 0;
  double dBelow = 0;
  double dAbove = 0;
  EXPECT_EQ(Run(&FlowConversion::FormulaType5, atQf, dAtQf), 0);
  EXPECT_EQ(Run(&FlowConversion::FormulaType5, below, dBelow), 0);
  EXPECT_EQ(Run(&FlowConversion::FormulaType5, above, dAbove), 0);
  EXPECT_NEAR(dAtQf, dBelow, 1e-6 * dBelow);
  EXPECT_GT(std::abs(dAbove - dAtQf), 1e-3 * dAtQf);
}

TEST_F(SensorBypassFormulasTest, AConversionThroughTheDispatchConvertsGasToGas) {
  // Argon against nitrogen by formula 3: a heavier-heat-capacity fluid reads higher, so less flow.
  conversion->lFormulaType(3);
  conversion->SetFluids(GivenFluid("N2", true, {0.248, 1.76e-5, 0.0259}),
                        GivenFluid("Ar", true, {0.124, 2.2e-5, 0.0177}));
  const double dArgon = conversion->Convert(1e-6, "kg/s");
  EXPECT_GT(dArgon, 1e-6);
  EXPECT_DOUBLE_EQ(conversion->dMassFactorCorrect(), dArgon / 1e-6);
}

}  // namespace
}  // namespace Oxal3
