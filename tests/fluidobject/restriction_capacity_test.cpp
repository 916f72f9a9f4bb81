// The laminar-flow element's flow for a sensor flow: the cases without a flow, the worked example,
// the corrected constants some sensor and element pairs write into the record, and the messages.
#include <gtest/gtest.h>

#include <string>

#include "automation/conversions.h"
#include "fluidobject/application.h"
#include "fluidobject/restriction.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace Oxal3 {
namespace {

class RestrictionCapacityTest : public testing::FlowElementTest {
 protected:
  ~RestrictionCapacityTest() override { factory->TerminateRestriction(restriction); }

  void Load(std::int32_t lSensor, std::int32_t lSensorRev, std::int32_t lRestriction,
            std::int32_t lRestrictionRev = 0) const {
    restriction->lSensorRev(lSensorRev);
    restriction->lSensor(lSensor);
    restriction->lRestrictionRev(lRestrictionRev);
    restriction->lRestriction(lRestriction);
    restriction->lNxP(4);
    restriction->oFluid(gas);
  }
  double Constant(const char* sKey) const { return automation::CDbl(restriction->Item(sKey)); }

  std::shared_ptr<Restriction> restriction = factory->NewRestriction();
  std::shared_ptr<Fluid> gas = GivenFluid("N2", true, {0.248, 1.8e-5, 0.0259});
};

TEST_F(RestrictionCapacityTest, WithoutARecordOrElementsThereIsNoFlowToAdd) {
  double dFlow = 42;
  EXPECT_EQ(restriction->GetLFECapacity(1e-6, dFlow), "");
  EXPECT_EQ(dFlow, 42);
  restriction->lRestrictionRev(0);
  restriction->lRestriction(155);
  EXPECT_EQ(restriction->GetLFECapacity(1e-6, dFlow), "");  // no elements, no fluid
  EXPECT_EQ(dFlow, 0);
  restriction->lNxP(4);
  restriction->bUseRestrMeas(true);
  dFlow = 42;
  EXPECT_EQ(restriction->GetLFECapacity(1e-6, dFlow), "");
  EXPECT_EQ(dFlow, 0);
}

TEST_F(RestrictionCapacityTest, TheWorkedExample) {
  Load(484, 0, 155);
  restriction->WriteItem("dR1", 0.71);
  restriction->WriteItem("dR2", 12);
  restriction->WriteItem("dR3", -1e-9);
  double dFlow = 0;
  EXPECT_EQ(restriction->GetLFECapacity(1e-6, dFlow), "");
  EXPECT_NEAR(dFlow, 3.542386179e-6, 1e-9 * 3.542386179e-6);
  EXPECT_EQ(restriction->GetLFECapacity(0, dFlow), "");
  EXPECT_EQ(dFlow, 0);
}

TEST_F(RestrictionCapacityTest, SomePairsTakeCorrectedConstantsIntoTheRecord) {
  struct Case {
    std::int32_t lSensor;
    std::int32_t lSensorRev;
    std::int32_t lRestriction;
    double dR1;  // NaN: the catalogue's
    double dR2;
    double dR3;
  };
  const double kOwn = std::nan("");
  const Case cases[] = {
      {462, 0, 40, 0.78, 10.22, -1.77e-8}, {461, 6, 41, 0.73, 12, -1e-9},  {461, 5, 41, 0.73, kOwn, kOwn},
      {461, 7, 38, 0.78, kOwn, kOwn},      {461, 2, 41, kOwn, kOwn, kOwn}, {462, 0, 155, 0.71, kOwn, kOwn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lSensor) + "/" + std::to_string(c.lSensorRev) + " with " +
                 std::to_string(c.lRestriction));
    Load(c.lSensor, c.lSensorRev, c.lRestriction);
    const double adOwn[] = {Constant("dR1"), Constant("dR2"), Constant("dR3")};
    double dFirst = 0;
    (void)restriction->GetLFECapacity(1e-6, dFirst);
    const double adExpected[] = {c.dR1, c.dR2, c.dR3};
    const char* asKey[] = {"dR1", "dR2", "dR3"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Constant(asKey[i]), std::isnan(adExpected[i]) ? adOwn[i] : adExpected[i]) << asKey[i];
    }
    double dSecond = 0;
    (void)restriction->GetLFECapacity(1e-6, dSecond);
    EXPECT_EQ(dSecond, dFirst);
  }
}

TEST_F(RestrictionCapacityTest, TheMessagesInTheirOrder) {
  const std::string sConstants =
      "Incorrect database values, please check restriction constants for selected restriction!";
  double dFlow = 0;
  // Element 151's withdrawn fit has no quadratic constant, unless the pair corrects it.
  Load(484, 0, 151, 0);
  EXPECT_EQ(restriction->GetLFECapacity(1e-6, dFlow), sConstants);
  Load(462, 0, 151, 0);
  EXPECT_EQ(restriction->GetLFECapacity(1e-6, dFlow), "");
  // A negative quadratic constant has no flow above some sensor flow.
  Load(462, 0, 38);
  EXPECT_EQ(restriction->GetLFECapacity(1e-6, dFlow), "");
  EXPECT_EQ(restriction->GetLFECapacity(1e-3, dFlow), "Given sensor is not valid (negative)");
  // No viscosity: its message, and the correction is in the record all the same.
  Load(462, 0, 40);
  restriction->oFluid(GivenFluid("N2", true, {0.248, 0, 0.0259}));
  EXPECT_EQ(restriction->GetLFECapacity(1e-6, dFlow), "Gas viscosity is needed");
  EXPECT_EQ(Constant("dR2"), 10.22);
  restriction->oFluid(nullptr);
  EXPECT_EQ(restriction->GetLFECapacity(1e-6, dFlow), "Restriction: Fluid object is not set!");
}

}  // namespace
}  // namespace Oxal3
