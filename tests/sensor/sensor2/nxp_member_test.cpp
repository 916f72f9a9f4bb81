// The sensor component's restriction sizes: by the number-of-disks model with the maxima the
// component chooses, and by the sensor curve alone, rounded half to even; the heavy-gas
// correction each leaves, and the failures they pass on.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/lookup/library_state.h"
#include "sensor/sensor2/cls_nxp_model.h"
#include "tests/sensor/sensor2/lookup_double.h"
#include "tests/sensor/sensor2/model_fixture.h"

namespace KVNSensor2::testing {
namespace {

const FixedFluid kAirOfNitrogensHeat{"Air", 1040, 1.81e-5, 0.0257, 1.293};
constexpr double kNxpTempK = 293.15;
constexpr double kP = 101325;

// Combination 571: sensor 465 on restriction 12, range method 2 and formula type 3.
constexpr std::int32_t kPair = 571;

class NxPMemberTest : public ModelTest {
 protected:
  double Qtv(Component& component, const FixedFluid& fluid, double dFlowKgs, std::int32_t lFormulaType = -1,
             double dSpecifiedMassFactor = 0) {
    return component.CalculateNxP_QTV(FluidOf(fluid), kNxpTempK, kP, sCalcInfo, dFlowKgs, FluidOf(kAir),
                                      lFormulaType, dSpecifiedMassFactor);
  }
  double NxP(Component& component, const FixedFluid& fluid, double dFlowKgs, std::int32_t lFormulaType,
             const FixedFluid& standard = kAir) {
    return component.CalculateNxP(FluidOf(fluid), kNxpTempK, kP, sCalcInfo, dFlowKgs, FluidOf(standard),
                                  lFormulaType, 0, lNrOfDisks);
  }
  // The sensor's maximum flow of a fluid at a linearity criterion, cp (S1 / lambda + S2) Q = criterion.
  double MaxFlow(const FixedFluid& fluid, double dLinCrit) const {
    return dLinCrit / (fluid.cp * (Value(kPair, 0, "dS1") / fluid.lambda + Value(kPair, 0, "dS2")));
  }
  double HeavyGasCorrection(const FixedFluid& fluid) const {
    return MaxFlow(kAir, 0.02) / (MaxFlow(fluid, 0.02) * fluid.cp / kAir.cp);
  }

  std::int32_t lNrOfDisks = -7;
};

TEST_F(NxPMemberTest, TheCurvesSizeRoundsHalvesToTheEvenNeighbour) {
  // No sensor share (criterion 0) and 2^-10 kg/s an element.
  SetItemAfresh(kPair, kMaxLinCrit, "0");
  SetItemAfresh(kPair, kRestrictionMax, "0.00390625");
  SetItemAfresh(kPair, kR4, "4");
  const auto component = Pair(kPair);
  for (const auto& [dQuotient, dNxP] : {std::pair{2.5, 2.0}, std::pair{3.5, 4.0}, std::pair{3.4, 3.0}}) {
    EXPECT_EQ(Qtv(*component, kAir, dQuotient / 1024), dNxP) << dQuotient;
  }
  // A size beyond the Long range is no size.
  const auto failure = Failure([&] { Qtv(*component, kAir, 3e9 / 1024); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kOverflow);
  EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_CompSensor.CalculateNxP_QTV:")) << failure->Source();
}

TEST_F(NxPMemberTest, TheCurvesSizeIsNegativeBelowTheSensorsShareWhateverTypeAndFactorAreGiven) {
  // 1e-6 kg/s an element; air as fluid and standard fluid, so the sensor's share is the maximum flow.
  SetItemAfresh(kPair, kRestrictionMax, "1e-6");
  SetItemAfresh(kPair, kR4, "1");
  const auto component = Pair(kPair);
  const double dExpected = std::nearbyint((2e-6 - MaxFlow(kAir, 0.05)) / 1e-6);
  ASSERT_LE(dExpected, -1);
  for (const std::int32_t lFormulaType : {-1, 0, 2, 3, 4, 9, 12}) {
    for (const double dFactor : {0.0, 7.5}) {
      EXPECT_EQ(Qtv(*component, kAir, 2e-6, lFormulaType, dFactor), dExpected)
          << lFormulaType << " " << dFactor;
      EXPECT_EQ(component->dHeavyGasCorrection(), 1.0);
    }
  }
}

TEST_F(NxPMemberTest, TheCorrectionFactorStaysWhenTheRestFailsUntilTheNextCalculation) {
  const auto component = Pair(kPair);
  const double dFactor = HeavyGasCorrection(kHeavy);
  ASSERT_GT(dFactor, 1);
  Qtv(*component, kHeavy, 1e-3);
  EXPECT_NEAR(component->dHeavyGasCorrection(), dFactor, 1e-12 * dFactor);

  SetItemAfresh(kPair, kR4, "0");
  const auto failing = Pair(kPair);
  const auto lBefore = LifeUnderComponents().size();
  const auto failure = Failure([&] { Qtv(*failing, kHeavy, 1e-3); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kDivisionByZero);
  EXPECT_NEAR(failing->dHeavyGasCorrection(), dFactor, 1e-12 * dFactor);
  EXPECT_EQ(LifeSince(lBefore),
            (std::vector<std::string>{"Init clsMedium", "Init clsMedium", "Init FlowConvM", "Term FlowConvM",
                                      "Term clsMedium", "Term clsMedium"}));

  std::string sFrom = "QQQQQQQQ";
  std::string sTo = "QQQQQQQQ";
  std::int32_t lByHeatCapacity = 0;
  failing->ConvertFlow(kNxpTempK, kNxpTempK, kP, kP, sFrom, sTo, FluidOf(kHeavy), FluidOf(kAir), "g", 1e-5, 0,
                       &lByHeatCapacity);
  EXPECT_EQ(failing->dHeavyGasCorrection(), -1.0);
}

TEST_F(NxPMemberTest, TheModelTakesTheSensorMaximumOrTheFluidsOwnByFormulaType) {
  // Small elements, so that the maxima show in the size.
  SetItemAfresh(kPair, kRestrictionMax, "4e-8");
  const double dFlowKgs = 2e-5;
  const struct {
    std::int32_t method, formulaType;
    double sensorMax, fluidMax;
  } cases[] = {
      // Method 2 takes the sensor's maximum from the standard fluid's curve, the others from the record.
      {2, 4, MaxFlow(kAir, 0.02), MaxFlow(kAir, 0.02)},
      {2, 3, MaxFlow(kAir, 0.02), MaxFlow(kHeavy, 0.02)},
      {1, 4, 4e-6, 4e-6},
      {1, 3, 4e-6, MaxFlow(kHeavy, 0.02)},
  };
  std::vector<double> sizes;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.method) + " " + std::to_string(c.formulaType));
    SetItemAfresh(kPair, kFormulaSensorMinMax, std::to_string(c.method));
    clsNxP_Model model;
    model.ClassInitialize(oDebug, lClient, Pair(kPair));
    const double dExpected = model.Calculate(*MediumOf(kHeavy), dFlowKgs, c.fluidMax, *MediumOf(kAir),
                                             c.sensorMax, HeavyGasCorrection(kHeavy), c.formulaType, 0);
    const auto component = Pair(kPair);
    const auto lBefore = LifeUnderComponents().size();
    EXPECT_EQ(NxP(*component, kHeavy, dFlowKgs, c.formulaType), dExpected);
    EXPECT_EQ(lNrOfDisks, model.lNrOfDisks());
    EXPECT_EQ(sCalcInfo, "QFFFQQFQ");
    EXPECT_EQ(LifeSince(lBefore), (std::vector<std::string>{"Init clsMedium", "Init clsMedium",
                                                            "Init FlowConvM", "Term FlowConvM", "Init NxP",
                                                            "Term NxP", "Term clsMedium", "Term clsMedium"}));
    sizes.push_back(dExpected);
  }
  EXPECT_NE(sizes[0], sizes[1]);
  EXPECT_NE(sizes[2], sizes[3]);
}

TEST_F(NxPMemberTest, TheModelsFailuresComeThroughWithTheFactorKept) {
  const auto component = Pair(kPair);
  // Formula types 2 and 9 convert nothing yet.
  for (const std::int32_t lFormulaType : {2, 9}) {
    lNrOfDisks = -7;
    const auto failure = Failure([&] { NxP(*component, kHeavy, 2e-5, lFormulaType); });
    ASSERT_TRUE(failure) << lFormulaType;
    EXPECT_EQ(failure->Number(), UserError(744));
    EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_CompSensor.CalculateNxP:NxP_Model.Calculate:"))
        << failure->Source();
    EXPECT_NEAR(component->dHeavyGasCorrection(), HeavyGasCorrection(kHeavy), 1e-12);
    EXPECT_EQ(lNrOfDisks, -7);
  }
  // The spindle of combination 511 with its two errors.
  const struct {
    const char* r4;
    double flow;
    std::int32_t error;
    const char* text;
  } cases[] = {
      {"-1", 1.2e-4, 724, "Flow too high for selected disktype."},
      {"8", 3e-5, 725, "Cannot determine number of disks required. Please select proper restriction."}};
  for (const auto& c : cases) {
    SetItemAfresh(511, kR4, c.r4);
    const auto spindle = Pair(511);
    const auto lBefore = LifeUnderComponents().size();
    const auto failure = Failure([&] { NxP(*spindle, kNitrogen, c.flow, 0, kAirOfNitrogensHeat); });
    ASSERT_TRUE(failure) << c.error;
    EXPECT_EQ(failure->Number(), UserError(c.error));
    EXPECT_EQ(failure->Description(), c.text);
    EXPECT_EQ(spindle->dHeavyGasCorrection(), 1.0);
    EXPECT_EQ(LifeSince(lBefore), (std::vector<std::string>{"Init clsMedium", "Init clsMedium", "Init NxP",
                                                            "Term NxP", "Term clsMedium", "Term clsMedium"}));
  }
}

TEST_F(NxPMemberTest, WithoutAFormulaTypeRecordNeitherSizeIsFound) {
  RegisteredLookupDouble lookup;
  lookup.answers.bNoFormulaType = true;
  const auto component = NewFactory()->Create2(kPair, 0);
  for (const auto& [sMember, call] : {std::pair<std::string, std::function<void()>>{
                                          "CalculateNxP", [&] { NxP(*component, kAir, 1e-4, 4); }},
                                      std::pair<std::string, std::function<void()>>{
                                          "CalculateNxP_QTV", [&] { Qtv(*component, kAir, 1e-4); }}}) {
    const auto failure = Failure(call);
    ASSERT_TRUE(failure) << sMember;
    EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_CompSensor." + sMember +
                                              ":KVNSensor2_CompSensor.CalculateHeavyGasCorrectionFactor:"))
        << failure->Source();
    EXPECT_EQ(component->dHeavyGasCorrection(), -1.0);
  }
}

}  // namespace
}  // namespace KVNSensor2::testing
