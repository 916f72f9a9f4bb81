// The parallel-restriction conversion formulas (types 9, 10, 11 and 14) over a restriction's own flow
// conversion with sample sensors and laminar-flow elements: the restriction constants some sensor
// and element pairs take, written into the shared record or used for the call only, the vanishing
// restriction of type 10 and the scaling back of types 9 and 14.
#include <gtest/gtest.h>

#include <string>

#include "automation/conversions.h"
#include "fluidobject/application.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/restriction.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace Oxal3 {
namespace {

using Args = FlowConversion::FormulaArguments;

class ParallelRestrictionFormulasTest : public testing::FlowElementTest {
 protected:
  ~ParallelRestrictionFormulasTest() override { factory->TerminateRestriction(restriction); }

  void Load(std::int32_t lSensor, std::int32_t lSensorRev, std::int32_t lRestriction,
            std::int32_t lRestrictionRev = 0) {
    restriction->lSensorRev(lSensorRev);
    restriction->lSensor(lSensor);
    restriction->lRestrictionRev(lRestrictionRev);
    restriction->lRestriction(lRestriction);
    ASSERT_NE(restriction->oRestrictionData(), nullptr);
    ASSERT_NE(restriction->oSensor()->oSensorData(), nullptr);
  }
  double Constant(const char* sKey) const { return automation::CDbl(restriction->Item(sKey)); }

  // Both fluids alike: nitrogen-like gas values in the getters' units.
  static Args Alike(double q, double rv = 4) {
    return {0.248, 0.248, 1.76e-5, 1.76e-5, 0.0259, 0.0259, rv, q};
  }
  static Args Different(double q, double rv = 4) {
    return {0.248, 0.124, 1.76e-5, 2.2e-5, 0.0259, 0.0177, rv, q};
  }

  std::shared_ptr<Restriction> restriction = factory->NewRestriction();
  std::shared_ptr<FlowConversion> conversion = restriction->oFlowConversion();
};

TEST_F(ParallelRestrictionFormulasTest, AZeroFlowIsZeroAndAlikeFluidsGiveTheFlowBack) {
  Load(462, 0, 101);
  double dNewFlow = 7;
  EXPECT_EQ(conversion->FormulaType11(Alike(0), dNewFlow), 0);
  EXPECT_EQ(dNewFlow, 0);
  EXPECT_EQ(conversion->FormulaType11(Alike(1e-6), dNewFlow), 0);
  EXPECT_NEAR(dNewFlow, 1e-6, 1e-12);
}

TEST_F(ParallelRestrictionFormulasTest, SomePairsWriteTheirConstantsIntoTheRecord) {
  struct Case {
    std::int32_t lSensor;
    std::int32_t lSensorRev;
    std::int32_t lRestriction;
    std::int32_t lRestrictionRev;
    double dR1;  // the record's constants after the call; NaN: the catalogue's
    double dR2;
    double dR3;
  };
  const double kOwn = std::nan("");
  const Case cases[] = {
      {462, 0, 41, 0, 0.73, 12, -1e-9},  {462, 0, 40, 0, 0.78, 10.22, -1.77e-8},
      {462, 0, 151, 6, 0.69, 12, kOwn},  {462, 0, 155, 0, 0.71, kOwn, kOwn},
      {461, 7, 41, 0, 0.73, kOwn, kOwn}, {461, 5, 149, 0, 0.74, kOwn, kOwn},
      {461, 2, 41, 0, kOwn, kOwn, kOwn}, {462, 0, 1, 0, kOwn, kOwn, kOwn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lSensor) + "/" + std::to_string(c.lSensorRev) + " with " +
                 std::to_string(c.lRestriction) + "/" + std::to_string(c.lRestrictionRev));
    Load(c.lSensor, c.lSensorRev, c.lRestriction, c.lRestrictionRev);
    const double adOwn[] = {Constant("dR1"), Constant("dR2"), Constant("dR3")};
    double dNewFlow = 0;
    (void)conversion->FormulaType11(Different(1e-6), dNewFlow);
    const double adExpected[] = {c.dR1, c.dR2, c.dR3};
    const char* asKey[] = {"dR1", "dR2", "dR3"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Constant(asKey[i]), std::isnan(adExpected[i]) ? adOwn[i] : adExpected[i]) << asKey[i];
    }
  }
}

TEST_F(ParallelRestrictionFormulasTest, Sensor461FromRevision6TakesWorkingValuesForTheCallOnly) {
  // Revision 7 with element 41 computes as 462 with 41 does, but leaves only dR1 in the record.
  Load(462, 0, 41);
  double dWith462 = 0;
  EXPECT_EQ(conversion->FormulaType11(Different(1e-6), dWith462), 0);
  Load(461, 7, 41);
  const double dOwnR2 = Constant("dR2");
  double dWith461 = 0;
  EXPECT_EQ(conversion->FormulaType11(Different(1e-6), dWith461), 0);
  EXPECT_EQ(Constant("dR2"), dOwnR2);
  EXPECT_NE(dOwnR2, 12);
  // The sensors' own constants differ a little, so the flows do too; the element's are the same.
  EXPECT_NEAR(dWith461, dWith462, 0.05 * dWith462);
}

TEST_F(ParallelRestrictionFormulasTest, TypeTenIsTypeElevenWithAVanishingRestrictionAndPutsTheConstantsBack) {
  Load(462, 0, 155);
  const double adOwn[] = {Constant("dR1"), Constant("dR2"), Constant("dR3"), Constant("dR4")};
  double dTen = 0;
  const std::int16_t iTen = conversion->FormulaType10(Different(1e-6), dTen);
  EXPECT_EQ(Constant("dR1"), adOwn[0]);
  EXPECT_EQ(Constant("dR2"), adOwn[1]);
  EXPECT_EQ(Constant("dR3"), adOwn[2]);
  EXPECT_EQ(Constant("dR4"), adOwn[3]);
  for (const char* sKey : {"dR1", "dR2", "dR3", "dR4"}) restriction->WriteItem(sKey, 1e-10);
  double dEleven = 0;
  EXPECT_EQ(conversion->FormulaType11(Different(1e-6, 0), dEleven), iTen);
  EXPECT_EQ(dEleven, dTen);
  // Also a failing call puts them back.
  Load(462, 0, 155);
  double dFailed = 0;
  EXPECT_NE(conversion->FormulaType10(Different(-1e-6), dFailed), 0);
  EXPECT_EQ(Constant("dR2"), adOwn[1]);
}

TEST_F(ParallelRestrictionFormulasTest, TypesNineAndFourteenConvertTheSensorsShareAndScaleItBack) {
  Load(462, 0, 155);
  double dNewFlow = 42;
  conversion->dNormFlow(0);
  EXPECT_EQ(conversion->FormulaType9(Alike(1e-6), dNewFlow), 8);
  EXPECT_EQ(dNewFlow, 42);
  conversion->dNormFlow(20);
  EXPECT_EQ(conversion->FormulaType9(Alike(1e-6), dNewFlow), 0);
  EXPECT_NEAR(dNewFlow, 1e-6, 1e-12);
  EXPECT_EQ(conversion->FormulaType14(Alike(1e-6), dNewFlow), 0);
  EXPECT_NEAR(dNewFlow, 1e-6, 1e-12);
  // A failed share comes back scaled: -(R + 1) / R.
  const double R = automation::CDbl(restriction->oSensor()->Item("dMaxFlow")) / Constant("dMaxFlow");
  EXPECT_EQ(conversion->FormulaType14(Alike(-1e-6), dNewFlow), 2);
  EXPECT_DOUBLE_EQ(dNewFlow, -1 / R * (R + 1));
  restriction->WriteItem("dMaxFlow", 0);
  EXPECT_EQ(conversion->FormulaType14(Alike(1e-6), dNewFlow), 15);
}

}  // namespace
}  // namespace Oxal3
