// The valve component's record and result fields.

#include "tests/valve/controlvalve2/valve_test_environment.h"

namespace KVNControlValve2::testing {
namespace {

using ComponentTest = ValveTestEnvironment;

TEST_F(ComponentTest, ANewValveHasNoResultsYet) {
  const auto valve = NewApplication()->Create(5, 0);
  EXPECT_EQ(valve->dKv(), -1);
  EXPECT_EQ(valve->dAdvisedOrificeM(), -1);
  EXPECT_EQ(valve->dMinFlowKgs(), -1);
  EXPECT_EQ(valve->dMaxFlowKgs(), -1);
}

TEST_F(ComponentTest, ItemsAreFoundWithoutRegardToCaseAndAMissingOneIsNothing) {
  const auto valve = NewApplication()->Create(5, 0);
  const auto kvMax = valve->oData(automation::Variant("ADKVMAX"));
  ASSERT_TRUE(kvMax);
  EXPECT_EQ(kvMax->sDataKey(), "adKvMax");
  EXPECT_DOUBLE_EQ(automation::CDbl(kvMax->vntValue(0)), 0.0174);
  EXPECT_EQ(valve->oData(automation::Variant("adNoSuchItem")), nullptr);
  EXPECT_EQ(oDebug->GetErrorNumber(), 0);
  // The header items, the per-phase items and the orifice list.
  EXPECT_EQ(valve->lCount(), 6 + 16 + 1);
}

TEST_F(ComponentTest, TheMaximumCurrentIsTheLiquidsOnlyForALowerCaseL) {
  const auto valve = NewApplication()->Create(5, 0);
  const std::pair<const char*, double> cases[] = {
      {"sl", 0.08}, {"l", 0.08}, {"Liquid", 0.065}, {"g", 0.065}, {"", 0.065}};
  for (const auto& [sPhase, dCurrentA] : cases) {
    EXPECT_DOUBLE_EQ(valve->GetMaximumCurrentA(sPhase), dCurrentA) << sPhase;
  }
}

TEST_F(ComponentTest, TheKeyIsAMemberTheRecordDoesNotHave) {
  const auto valve = NewApplication()->Create(5, 0);
  const auto failure = Failure([&] { valve->sKey(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kMemberNotFound);
}

}  // namespace
}  // namespace KVNControlValve2::testing
