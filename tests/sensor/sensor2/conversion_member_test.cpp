// The sensor component's flow conversion between two fluids and its heavy-gas correction factor:
// the pair's formula type taken for -1 and handed back as applied, the model's factors, what a
// failure leaves, and the factor against the standard fluid by formula type.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/lookup/library_state.h"
#include "sensor/sensor2/cls_flow_conversion_model.h"
#include "tests/sensor/sensor2/component_test_access.h"
#include "tests/sensor/sensor2/lookup_double.h"
#include "tests/sensor/sensor2/model_fixture.h"

namespace KVNSensor2::testing {
namespace {

// Lighter than air in the curve's terms: a larger conductivity.
const FixedFluid kLight{"He", 5193, 1.96e-5, 0.1520, 0.1786};
constexpr double kFlowKgs = 1e-5;
constexpr double kMemberTempK = 293.15;
constexpr double kP = 101325;

// The conversion and the media the member makes.
const std::vector<std::string> kConversionLife{"Init clsMedium", "Init clsMedium", "Init FlowConvM",
                                               "Term FlowConvM", "Term clsMedium", "Term clsMedium"};

class ConversionMemberTest : public ModelTest {
 protected:
  // The member from nitrogen to argon on the combination.
  double Convert(Component& component, std::int32_t* lFormulaType, double* dConversionFactor,
                 double* dMassFactor, double dFlowKgs = kFlowKgs) {
    return component.ConvertFlow(kMemberTempK, kMemberTempK, kP, kP, sCalcInfoFrom, sCalcInfoTo,
                                 FluidOf(kNitrogen), FluidOf(kArgon), "g", dFlowKgs, 3, lFormulaType, 0,
                                 dConversionFactor, dMassFactor);
  }
  // The conversion model itself on the same media.
  std::unique_ptr<clsFlowConversionModel> Direct(std::int32_t lCode, std::int32_t lFormulaType,
                                                 double& dFlowKgs) {
    auto model = std::make_unique<clsFlowConversionModel>();
    model->ClassInitialize(oDebug, lClient, Pair(lCode));
    dFlowKgs = model->Convert(*MediumOf(kNitrogen), kFlowKgs, *MediumOf(kArgon), "g", 3, lFormulaType, 0);
    return model;
  }

  std::string sCalcInfoFrom = "QQQQQQQQ";
  std::string sCalcInfoTo = "QQQQQQQQ";
};

TEST_F(ConversionMemberTest, ThePairsFormulaTypeIsAppliedAndHandedBack) {
  // Combination 510 converts by formula type 11.
  const auto component = Pair(510);
  double dExpectedKgs = 0;
  const auto model = Direct(510, 11, dExpectedKgs);
  std::int32_t lFormulaType = -1;
  double dConversionFactor = -1;
  double dMassFactor = 0;
  const auto lBefore = LifeUnderComponents().size();
  EXPECT_EQ(Convert(*component, &lFormulaType, &dConversionFactor, &dMassFactor), dExpectedKgs);
  EXPECT_EQ(lFormulaType, 11);
  EXPECT_EQ(dConversionFactor, model->dConversionFactor());
  EXPECT_EQ(dMassFactor, model->dMassFactor());
  EXPECT_EQ(sCalcInfoFrom, "QFFFQQFQ");
  EXPECT_EQ(sCalcInfoTo, "QFFFQQFQ");
  EXPECT_EQ(component->dHeavyGasCorrection(), -1.0);
  EXPECT_EQ(LifeSince(lBefore), kConversionLife);

  // A type given is applied as it is; without the optional arguments the pair's own type serves.
  lFormulaType = 0;
  const auto byHeat = Direct(510, 0, dExpectedKgs);
  EXPECT_EQ(Convert(*component, &lFormulaType, &dConversionFactor, &dMassFactor), dExpectedKgs);
  EXPECT_EQ(lFormulaType, 0);
  EXPECT_EQ(dMassFactor, byHeat->dMassFactor());
  Direct(510, 11, dExpectedKgs);
  EXPECT_EQ(Convert(*component, nullptr, nullptr, nullptr), dExpectedKgs);
}

TEST_F(ConversionMemberTest, AFailedConversionLeavesTheTypeWrittenAndTheFactorsAsGiven) {
  const auto component = Pair(510);
  std::int32_t lFormulaType = -1;
  double dConversionFactor = 5;
  double dMassFactor = 6;
  const auto lBefore = LifeUnderComponents().size();
  const auto failure =
      Failure([&] { Convert(*component, &lFormulaType, &dConversionFactor, &dMassFactor, -1e-5); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(736));
  EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_CompSensor.ConvertFlow:FlowConversionModel.Convert:"))
      << failure->Source();
  EXPECT_EQ(lFormulaType, 11);
  EXPECT_EQ(dConversionFactor, 5);
  EXPECT_EQ(dMassFactor, 6);
  EXPECT_EQ(component->dHeavyGasCorrection(), -1.0);
  EXPECT_EQ(LifeSince(lBefore), kConversionLife);
}

TEST_F(ConversionMemberTest, WithoutAFormulaTypeRecordOnlyAGivenTypeConverts) {
  RegisteredLookupDouble lookup;
  lookup.answers.bNoFormulaType = true;
  const auto component = NewFactory()->Create2(510, 0);
  std::int32_t lFormulaType = -1;
  const auto failure = Failure([&] { Convert(*component, &lFormulaType, nullptr, nullptr); });
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_CompSensor.ConvertFlow:")) << failure->Source();
  EXPECT_EQ(lFormulaType, -1);
  lFormulaType = 0;
  EXPECT_GT(Convert(*component, &lFormulaType, nullptr, nullptr), 0);
}

class HeavyGasCorrectionTest : public ModelTest {
 protected:
  double Factor(std::int32_t lCode, const FixedFluid& fluid, bool bMinimumOne, std::int32_t lRev = 0) {
    return ComponentTestAccess::CalculateHeavyGasCorrectionFactor(*Pair(lCode, lRev), *MediumOf(fluid),
                                                                  *MediumOf(kAir), bMinimumOne);
  }
  // The standard fluid's maximum sensor flow over the fluid's converted by heat capacity.
  double Expected(std::int32_t lCode, const FixedFluid& fluid) const {
    const double S1 = Value(lCode, 0, "dS1");
    const double S2 = Value(lCode, 0, "dS2");
    return (S1 / fluid.lambda + S2) / (S1 / kAir.lambda + S2);
  }
};

TEST_F(HeavyGasCorrectionTest, TheFluidDependentFormulaTypesCompareWithTheStandardFluid) {
  // Combinations of formula types 2, 3, 9, 10 and 11.
  for (const std::int32_t lCode : {517, 518, 519, 520, 510}) {
    SCOPED_TRACE(lCode);
    const double dHeavy = Expected(lCode, kHeavy);
    const double dLight = Expected(lCode, kLight);
    ASSERT_GT(dHeavy, 1);
    ASSERT_LT(dLight, 1);
    EXPECT_NEAR(Factor(lCode, kHeavy, false), dHeavy, 1e-12 * dHeavy);
    EXPECT_NEAR(Factor(lCode, kHeavy, true), dHeavy, 1e-12 * dHeavy);
    EXPECT_NEAR(Factor(lCode, kLight, false), dLight, 1e-12 * dLight);
    EXPECT_EQ(Factor(lCode, kLight, true), 1.0);
    EXPECT_EQ(Factor(lCode, kAir, true), 1.0);
  }
}

TEST_F(HeavyGasCorrectionTest, EveryOtherFormulaTypeGivesOneWhateverTheFluid) {
  // Formula types 0, 4, 6, 12 and 13.
  FixedFluid unknown = kHeavy;
  unknown.missing = "heat capacity conductivity";
  for (const auto& [lCode, lRev] :
       {std::pair{521, 0}, std::pair{504, 1}, std::pair{505, 1}, std::pair{509, 1}, std::pair{511, 0}}) {
    for (const auto& fluid : {kHeavy, kLight, unknown}) {
      EXPECT_EQ(Factor(lCode, fluid, false, lRev), 1.0) << lCode << " " << fluid.missing;
    }
  }
}

}  // namespace
}  // namespace KVNSensor2::testing
