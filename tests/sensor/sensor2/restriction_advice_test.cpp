// Restriction advice of the factory against the sample sensors: the sensor-only ranges, the
// number-of-disks formula types, the technical ranges of formula type 4 against the equivalent
// flows, the failures with their texts, and the candidates and media that end with the call.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "tests/sensor/sensor2/calculation_fixture.h"

namespace KVNSensor2::testing {
namespace {

// Sensor 493 holds the tube bundles 11 to 14 of formula type 4, with technical ranges (kg/s of
// air) 11 [1e-5, 6e-4], 12 and 13 [2e-5, 1.2e-3], 14 [4e-5, 2.4e-3], and 15 of formula type 8.
constexpr std::int32_t kBundles = 493;
// Sensor 494: bundle 12 of formula type 3 beside 66; sensor 495: disk stacks 38 and 41 of type 0.
constexpr std::int32_t kOneBundle = 494;
constexpr std::int32_t kDiskStacks = 495;

struct Outcome {
  std::int32_t lRestriction = -99;
  std::int32_t lRestrictionRev = -99;
  std::vector<std::int32_t> alRestriction;
  std::vector<std::int32_t> alRestrictionRev;
};

class RestrictionAdviceTest : public CalculationTest {
 protected:
  // The advice for sensor lSensor (revision 0 unless given) and the restrictions, each of revision 0.
  Outcome Advise(std::int32_t lSensor, const std::vector<std::int32_t>& alCodes, double dFlowKgs = 1e-4,
                 std::int32_t lSensorRev = 0, std::int32_t lFormulaType = 0,
                 double dSpecifiedMassFactor = 0) {
    Outcome outcome{-99, -99, alCodes, std::vector<std::int32_t>(alCodes.size(), 0)};
    factory->AdviseRestriction(lSensor, lSensorRev, outcome.alRestriction, outcome.alRestrictionRev, process,
                               293.15, 300000, sCalcInfo, dFlowKgs, standard, lFormulaType,
                               dSpecifiedMassFactor, outcome.lRestriction, outcome.lRestrictionRev);
    return outcome;
  }

  // How many objects of a key joined and left the object tree.
  std::pair<int, int> InitsAndTerms(const std::string& sKey) const {
    std::pair<int, int> counts{0, 0};
    for (const auto& line : Log("ObjTree")) {
      const std::string path = line.substr(line.find(' ') + 1);
      if (path.find("." + sKey) == std::string::npos) continue;
      if (path.starts_with("Init ")) ++counts.first;
      if (path.starts_with("Term ")) ++counts.second;
    }
    return counts;
  }

  std::shared_ptr<FluidDouble> process = std::make_shared<FluidDouble>();
  std::shared_ptr<FluidDouble> standard = std::make_shared<FluidDouble>();
};

TEST_F(RestrictionAdviceTest, NothingButOneSensorOnlyRangeAdvisesTheHighRangeWithoutAComponent) {
  for (const std::int32_t lOnly : {66, 68}) {
    const Outcome outcome = Advise(kBundles, {lOnly});
    EXPECT_EQ(outcome.lRestriction, 68);
    EXPECT_EQ(outcome.lRestrictionRev, 0);
    EXPECT_EQ(outcome.alRestriction, std::vector<std::int32_t>{lOnly});
  }
  EXPECT_EQ(InitsAndTerms("oSensRestr"), std::make_pair(0, 0));
  EXPECT_TRUE(process->calls.empty());
  EXPECT_TRUE(standard->calls.empty());
}

TEST_F(RestrictionAdviceTest, ANumberOfDisksTypeAdvisesItsOneCandidateAndLeavesTheListsAndCalcInfo) {
  sCalcInfo = "QQQQQQQ";  // too short for the advice by flow, of no concern here
  for (const auto& [lFormulaType, dFactor] : {std::pair{0, 0.0}, std::pair{4, 2.5}}) {
    const Outcome outcome = Advise(kOneBundle, {66, 12}, 1e-4, 0, lFormulaType, dFactor);
    EXPECT_EQ(outcome.lRestriction, 12);
    EXPECT_EQ(outcome.lRestrictionRev, 0);
    EXPECT_EQ(outcome.alRestriction, (std::vector<std::int32_t>{66, 12}));
    EXPECT_EQ(outcome.alRestrictionRev, (std::vector<std::int32_t>{0, 0}));
  }
  EXPECT_EQ(sCalcInfo, "QQQQQQQ");
  EXPECT_TRUE(process->calls.empty());
}

TEST_F(RestrictionAdviceTest, ListsWithoutACandidateFailAsASubscriptOutOfRange) {
  const struct {
    const char* what;
    std::vector<std::int32_t> alCodes;
    std::vector<std::int32_t> alRevs;
  } cases[] = {
      {"only sensor-only ranges", {66, 68}, {0, 0}},
      {"nothing", {}, {}},
      {"a code without a revision", {12, 13}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::int32_t> alCodes = c.alCodes;
    std::vector<std::int32_t> alRevs = c.alRevs;
    std::int32_t lRestriction = 5;
    std::int32_t lRestrictionRev = 5;
    const auto failure = Failure([&] {
      factory->AdviseRestriction(kBundles, 0, alCodes, alRevs, process, 293.15, 300000, sCalcInfo, 1e-4,
                                 standard, 0, 0, lRestriction, lRestrictionRev);
    });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), automation::error::kSubscriptOutOfRange);
    EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_Application.AdviseRestriction:"))
        << failure->Source();
    EXPECT_EQ(lRestriction, -1);
    EXPECT_EQ(alCodes, c.alCodes);
    EXPECT_EQ(alRevs, c.alRevs);
  }
}

TEST_F(RestrictionAdviceTest, FailuresNameTheRestrictionsAndTheSensor) {
  const struct {
    const char* what;
    std::int32_t lSensor, lSensorRev;
    std::vector<std::int32_t> alCodes;
    std::string sCalcInfo;
    std::string missing;  // what the process fluid cannot give
    std::int32_t error;
    std::string text;
    int components;  // built before the failure
  } cases[] = {
      {"two formula types",
       kBundles,
       0,
       {66, 12, 15},
       "QQQQQQQQ",
       "",
       771,
       "Formula Type 'Formula type 8' for restriction 'LFE 15 tubes' using configuration 'Standard' does not "
       "match "
       "with formula type 'Formula type 4' for restriction 'LFE 12 tubes' using configuration 'Standard' in "
       "combination with sensor 'Capillary K493' using configuration 'Standard'.",
       2},
      {"two of a number-of-disks type",
       kDiskStacks,
       0,
       {38, 41},
       "QQQQQQQQ",
       "",
       772,
       "Can't give advise for nr of disks if more than one restrictions are available for sensor 'Capillary "
       "K495' "
       "using configuration 'Standard'.",
       2},
      {"calculation letters too short",
       kBundles,
       0,
       {12},
       "QQQQQQQ",
       "",
       773,
       "Advise Restriction: CalcInfo parameter must have at least 8 characters.",
       1},
      {"no viscosity",
       kBundles,
       0,
       {12, 13},
       "QQQQQQQQ",
       "viscosity heat capacity",
       716,
       "Viscosity of N2 could not be calculated.",
       2},
      {"no heat capacity",
       kBundles,
       0,
       {12},
       "QQQQQQQQ",
       "heat capacity",
       716,
       "Heat capacity of N2 could not be calculated.",
       1},
      {"no advice for the type",
       481,
       1,
       {12},
       "QQQQQQQQ",
       "",
       775,
       "Can't give advise for Formula Type 'Formula type 6' which is related to sensor 'Capillary K481' "
       "using "
       "configuration 'Low flow'.",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = InitsAndTerms("oSensRestr");
    process = std::make_shared<FluidDouble>();
    process->name = "N2";
    if (c.missing.find("viscosity") != std::string::npos) process->viscosityLetter = "N";
    if (c.missing.find("heat capacity") != std::string::npos) process->heatCapacityLetter = "N";
    sCalcInfo = c.sCalcInfo;
    Outcome outcome;
    const auto failure = Failure([&] { outcome = Advise(c.lSensor, c.alCodes, 1e-4, c.lSensorRev); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(c.error));
    EXPECT_EQ(failure->Description(), c.text);
    EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_Application.AdviseRestriction:"))
        << failure->Source();
    const auto after = InitsAndTerms("oSensRestr");
    EXPECT_EQ(after.first - before.first, c.components);
    EXPECT_EQ(after.second - before.second, c.components);
  }
  const auto media = InitsAndTerms("clsMedium");
  EXPECT_EQ(media.first, 2);  // the process media of the two fluid failures
  EXPECT_EQ(media.second, 2);
}

TEST_F(RestrictionAdviceTest, FormulaType4AdvisesByTheTechnicalRangesOfTheHigherEquivalentFlow) {
  // The input order puts 13 before 12, whose maxima are equal.
  const std::vector<std::int32_t> alInput{14, 66, 13, 12, 11};
  const struct {
    const char* what;
    double cp, nu;  // of the process fluid; the standard fluid has 1006 J/(kg K) and 1.8e-5 Pa s
    double flow;
    std::int32_t advised;
    std::vector<std::int32_t> matching;
  } cases[] = {
      // The same fluid: both equivalent flows equal the flow, and the mixed-flow rules apply.
      {"inside every range", 1006, 1.8e-5, 5e-4, 14, {11, 13, 12, 14}},
      {"on a maximum", 1006, 1.8e-5, 6e-4, 14, {11, 13, 12, 14}},
      {"on a minimum", 1006, 1.8e-5, 1e-5, 11, {11}},
      {"above all but the largest", 1006, 1.8e-5, 1.5e-3, 14, {14}},
      // Heat-capacity flow 8e-4 above the mixed flow 5.66e-4: the last covering 8e-4.
      {"heat capacity higher", 2012, 1.8e-5, 4e-4, 14, {13, 12, 14}},
      // Mixed flow twice the heat-capacity flow.
      {"the last covering both", 1006, 4.5e-6, 3.5e-4, 14, {13, 12, 14}},
      {"only the first covers both", 1006, 4.5e-6, 1.5e-5, 11, {11, 13, 12}},
      // Mixed flow four times the heat-capacity flow, which no range covers.
      {"none covers both", 1006, 1.125e-6, 8e-6, 11, {11, 13, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    process->heatCapacity = [cp = c.cp](double, double) { return cp; };
    process->viscosity = [nu = c.nu](double, double) { return nu; };
    standard->heatCapacity = [](double, double) { return 1006.0; };
    for (const auto& [lFormulaType, dFactor] : {std::pair{0, 0.0}, std::pair{8, 3.0}}) {
      sCalcInfo = "QQQQQQQQ";
      const Outcome outcome = Advise(kBundles, alInput, c.flow, 0, lFormulaType, dFactor);
      EXPECT_EQ(outcome.lRestriction, c.advised);
      EXPECT_EQ(outcome.lRestrictionRev, 0);
      EXPECT_EQ(outcome.alRestriction, c.matching);
      EXPECT_EQ(outcome.alRestrictionRev, std::vector<std::int32_t>(c.matching.size(), 0));
    }
  }
  // The process medium's method letters reach the caller.
  EXPECT_EQ(sCalcInfo, "QFFFQQFQ");
  // Four candidates and two media a call, all gone again.
  const auto components = InitsAndTerms("oSensRestr");
  EXPECT_EQ(components.first, 4 * 16);
  EXPECT_EQ(components.second, components.first);
  const auto media = InitsAndTerms("clsMedium");
  EXPECT_EQ(media.first, 2 * 16);
  EXPECT_EQ(media.second, media.first);
}

TEST_F(RestrictionAdviceTest, FormulaType8IsAdvisedByItsTechnicalRangeToo) {
  // Bundle 15 of sensor 493 covers 3e-5 to 1.8e-3 kg/s of air.
  const Outcome outcome = Advise(kBundles, {66, 15}, 1.8e-3);
  EXPECT_EQ(outcome.lRestriction, 15);
  EXPECT_EQ(outcome.alRestriction, std::vector<std::int32_t>{15});
  EXPECT_EQ(outcome.alRestrictionRev, std::vector<std::int32_t>{0});
  const auto failure = Failure([&] { Advise(kBundles, {15}, 2e-5); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(774));
}

TEST_F(RestrictionAdviceTest, AFlowNoRangeCoversNamesItsAirEquivalentInNormalLitres) {
  for (const double dFlow : {3e-3, 5e-6}) {
    SCOPED_TRACE(dFlow);
    std::vector<std::int32_t> alCodes{11, 12, 14};
    std::vector<std::int32_t> alRevs{0, 0, 0};
    std::int32_t lRestriction = 7;
    std::int32_t lRestrictionRev = 7;
    const auto failure = Failure([&] {
      factory->AdviseRestriction(kBundles, 0, alCodes, alRevs, process, 293.15, 300000, sCalcInfo, dFlow,
                                 standard, 0, 0, lRestriction, lRestrictionRev);
    });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(774));
    const double dNormalDensity = standard->density(273.15, 101325);
    EXPECT_EQ(failure->Description(),
              "Can't find restriction which match with Air equivalent flow (<value>" +
                  automation::CStr(automation::Variant(dFlow * 60000 / dNormalDensity)) +
                  "</value> ln/min).");
    EXPECT_EQ(lRestriction, -1);
    EXPECT_EQ(lRestrictionRev, 7);
    EXPECT_EQ(alCodes, (std::vector<std::int32_t>{11, 12, 14}));
  }
  EXPECT_EQ(InitsAndTerms("oSensRestr").second, 6);
  EXPECT_EQ(InitsAndTerms("clsMedium").second, 4);
}

}  // namespace
}  // namespace KVNSensor2::testing
