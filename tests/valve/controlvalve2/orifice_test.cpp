// The orifices a valve lists for a phase and the orifice it advises for a diameter.

#include "tests/valve/controlvalve2/valve_test_environment.h"

namespace KVNControlValve2::testing {
namespace {

class OrificeTest : public ValveTestEnvironment {
 protected:
  struct Listing {
    std::vector<std::string> asName;
    std::vector<double> adOrificeM;
  };
  Listing List(std::int32_t lValveCode, const std::string& sPhase) const {
    Listing listing;
    NewApplication()->GetListOrificeName(lValveCode, 0, sPhase, listing.asName, listing.adOrificeM);
    return listing;
  }
};

TEST_F(OrificeTest, OrificesWithAMaximumAreListedWithinTheLimitsInOrderOfDiameter) {
  // Orifices 3, 1 and 2 mm in the order of the valve's record, 1.5 mm without a maximum; the
  // limits 1 to 2.5 mm of valve 102 keep 2.5 mm and drop 3 mm.
  ChangeLookup(CopyOfValve(5, 0, 101, "T-101") + SetElement(101, "D1Min", 0, "0.0005") +
               SetElement(101, "D1Max", 0, "0.005") + WithOrifice(101, 101, "0.003", "100000") +
               WithOrifice(101, 102, "0.001", "300000") + WithOrifice(101, 103, "0.002", "200000") +
               WithOrifice(101, 104, "0.0015", std::nullopt) + CopyOfValve(5, 0, 102, "T-102") +
               SetElement(102, "D1Min", 0, "0.001") + SetElement(102, "D1Max", 0, "0.0025") +
               WithOrifice(102, 105, "0.001", "3") + WithOrifice(102, 106, "0.0025", "2") +
               WithOrifice(102, 107, "0.003", "1"));
  const Listing ordered = List(101, "g");
  EXPECT_EQ(ordered.asName, (std::vector<std::string>{"O102", "O103", "O101"}));
  EXPECT_EQ(ordered.adOrificeM, (std::vector<double>{0.001, 0.002, 0.003}));
  EXPECT_EQ(NewApplication()->GetListOrifice(102, 0, ""), (std::vector<double>{0.001, 0.0025}));
}

TEST_F(OrificeTest, EachOrificeKeepsItsOwnMaximumWhereverAnOrificeWithoutOneStands) {
  // In the order of the valve's record: C 1.5 mm, A 0.5 mm, D 2 mm above the valve's limit,
  // X 1.2 mm without a maximum, B 1 mm.
  ChangeLookup(CopyOfValve(5, 0, 120, "T-120") + SetElement(120, "D1Min", 0, "0.0004") +
               SetElement(120, "D1Max", 0, "0.0018") + WithOrifice(120, 121, "0.0015", "150000") +
               WithOrifice(120, 122, "0.0005", "50000") + WithOrifice(120, 123, "0.002", "200000") +
               WithOrifice(120, 124, "0.0012", std::nullopt) + WithOrifice(120, 125, "0.001", "100000"));
  const Listing listing = List(120, "g");
  EXPECT_EQ(listing.asName, (std::vector<std::string>{"O122", "O125", "O121"}));
  EXPECT_EQ(listing.adOrificeM, (std::vector<double>{0.0005, 0.001, 0.0015}));
  const auto valve = NewApplication()->Create(120, 0);
  const std::tuple<double, double, double> cases[] = {
      {0.0005, 0.0005, 50000}, {0.001, 0.001, 100000}, {0.0011, 0.0015, 150000}};
  for (const auto& [dOrificeM, dAdvisedM, dMaximumPa] : cases) {
    double dAdvisedOrificeM = -1;
    EXPECT_EQ(valve->GetMaxPressureDifference(dOrificeM, "g", dAdvisedOrificeM), dMaximumPa) << dOrificeM;
    EXPECT_EQ(dAdvisedOrificeM, dAdvisedM) << dOrificeM;
  }
}

TEST_F(OrificeTest, ThePhaseChoosesTheLimits) {
  // DM-5 allows 0.05 to 1 mm for gas, 0.05 to 0.5 mm for liquids; 1.3 mm lies above both, and
  // 0.4 mm has no maximum pressure difference.
  const std::vector<double> gas{0.00005, 0.0001, 0.0002, 0.0003, 0.0005, 0.0007, 0.001};
  const std::vector<double> liquid{0.00005, 0.0001, 0.0002, 0.0003, 0.0005};
  const std::pair<const char*, const std::vector<double>*> cases[] = {
      {"", &gas}, {"g", &gas}, {"Mixed", &gas}, {"sl", &liquid}, {"l", &liquid}};
  for (const auto& [sPhase, expected] : cases) {
    EXPECT_EQ(NewApplication()->GetListOrifice(5, 1, sPhase), *expected) << sPhase;
  }
  EXPECT_EQ(List(5, "g").asName.front(), "0.05 mm");
}

TEST_F(OrificeTest, WithoutANumericSmallestDiameterOnlyOrificesOfZeroOrLessAreListed) {
  ChangeLookup(CopyOfValve(5, 0, 103, "T-103") + RemoveElement(103, "D1Min", 1) +
               WithOrifice(103, 108, "0.0005", "100000") + WithOrifice(103, 109, "-1", "0") +
               CopyOfValve(5, 0, 104, "T-104") + RemoveElement(104, "D1Min", 1) +
               WithOrifice(104, 110, "0.0005", "100000"));
  EXPECT_EQ(NewApplication()->GetListOrifice(103, 0, "sl"), (std::vector<double>{-1}));
  EXPECT_EQ(NewApplication()->GetListOrifice(103, 0, "g"), (std::vector<double>{-1, 0.0005}));
  const auto failure = Failure([&] { NewApplication()->GetListOrifice(104, 0, "sl"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(821));
  EXPECT_EQ(failure->Description(), "No orifices available for T-104");
  EXPECT_EQ(failure->Source(), "CompCV.GetListOrifice:KVNControlValve2");
}

TEST_F(OrificeTest, AValveWhoseOrificesHaveNoMaximumHasNoOrificesAvailable) {
  // The valve holds a maximum pressure difference of its own, so it can be made with both
  // related types although none of its orifices has one.
  ChangeLookup(
      "UPDATE comp_tblRelationType SET RelationTypeCode = -10203 WHERE CompTypeCode1 = 400;"
      "INSERT INTO comp_tblRelationType VALUES (400, 1, 420, NULL, -102);" +
      CopyOfValve(5, 0, 106, "T-106") + WithOrifice(106, 111, "0.0005", std::nullopt) +
      WithOrifice(106, 112, "0.0007", std::nullopt) +
      "INSERT INTO base_tblRelation VALUES (400, 106, 0, 420, 1, 1, NULL, NULL, NULL);");
  auto application = NewApplication();
  ASSERT_TRUE(application->Create(106, 0)->oData(automation::Variant("aoOrifice")));
  const auto failure = Failure([&] { application->GetListOrifice(106, 0, "g"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(821));
  EXPECT_EQ(failure->Description(), "No orifices available for T-106");
}

TEST_F(OrificeTest, TwoOrificesOfOneDiameterEndTheListing) {
  ChangeLookup(CopyOfValve(5, 0, 105, "T-105") + WithOrifice(105, 113, "0.0005", "100000") +
               WithOrifice(105, 114, "0.0005", "200000"));
  const auto failure = Failure([&] { NewApplication()->GetListOrifice(105, 0, "g"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kDuplicateKey);
}

TEST_F(OrificeTest, TheAdviceIsTheSmallestListedOrificeAtLeastAsLargeElseTheLargest) {
  ChangeLookup(CopyOfValve(5, 0, 101, "T-101") + SetElement(101, "D1Min", 0, "0.0005") +
               SetElement(101, "D1Max", 0, "0.005") + WithOrifice(101, 101, "0.003", "100000") +
               WithOrifice(101, 102, "0.001", "300000") + WithOrifice(101, 103, "0.002", "200000"));
  const auto valve = NewApplication()->Create(101, 0);
  const std::pair<double, double> cases[] = {{0.002000005, 0.002}, {0.0021, 0.003}, {0.004, 0.003},
                                             {-2, 0.001},          {0.001, 0.001},  {0.0005, 0.001}};
  for (const auto& [dOrificeM, dAdvisedM] : cases) {
    EXPECT_EQ(valve->GetAdvisedOrifice(dOrificeM, "g"), dAdvisedM) << dOrificeM;
  }
  EXPECT_EQ(valve->dAdvisedOrificeM(), -1);
}

TEST_F(OrificeTest, TheAdviceForALiquidTakesTheLiquidLimits) {
  const auto valve = NewApplication()->Create(5, 0);
  EXPECT_EQ(valve->GetAdvisedOrifice(0.0009, "sl"), 0.0005);
  EXPECT_EQ(valve->GetAdvisedOrifice(0.0009, ""), 0.001);
  EXPECT_EQ(valve->GetAdvisedOrifice(0.0009, "g"), 0.001);
}

}  // namespace
}  // namespace KVNControlValve2::testing
