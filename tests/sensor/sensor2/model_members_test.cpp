// The sensor component's members that hand their arguments to a private model made for the one
// call: what they give back is the model's, a failure comes with the member's name in front of the
// model's trail, no model outlives the call and the heavy-gas correction reads -1 afterwards.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sensor/sensor2/cls_kx.h"
#include "sensor/sensor2/temp_compensation_model.h"
#include "tests/sensor/sensor2/calculation_fixture.h"

namespace KVNSensor2::testing {
namespace {

constexpr double kMembersPressPa = 101325;
constexpr double kMembersTempK = 293.15;
constexpr double kChannelM = 0.05;

// What a call left: its failure, or the result and every by-reference argument.
struct Outcome {
  std::optional<automation::RuntimeError> failure;
  std::vector<double> values;
};

class ModelMembersTest : public CalculationTest {
 protected:
  ModelMembersTest() {
    // Air-like properties that change between the compensation's two temperatures.
    fluid.heatCapacity = [](double dTempK, double) { return dTempK < 320 ? 1006 : 1007.5; };
    fluid.viscosity = [](double dTempK, double) { return dTempK < 320 ? 1.86e-5 : 2.00508e-5; };
    fluid.thermalConductivity = [](double dTempK, double) { return dTempK < 320 ? 0.0265 : 0.028726; };
    gas->density = [](double, double) { return 1.2929; };
    gas->viscosity = [](double, double) { return 1.81e-5; };
  }

  // The tables and outputs each call starts from.
  void Reset(bool bUsable) {
    adTemp =
        bUsable ? std::vector<double>{278.15, 288.15, 298.15, 308.15, 318.15} : std::vector<double>{293.15};
    adRheater =
        bUsable ? std::vector<double>{101.95, 105.85, 109.75, 113.65, 117.55} : std::vector<double>{121};
    adRsensor = adRheater;
    dDeltaTh = bUsable ? 30 : 0;
    dSpanF = 1.5;
    dFactorA = bUsable ? 0.002 : 0;
    dFlowKgs = 0.005;
    dSignal = -7;
  }

  // Runs a call from fresh arguments and keeps what it left.
  Outcome Run(bool bUsable, const std::function<std::vector<double>()>& call) {
    Reset(bUsable);
    Outcome outcome;
    outcome.failure = Failure([&] { outcome.values = call(); });
    const auto tables = {adTemp, adRheater, adRsensor};
    for (const auto& table : tables) outcome.values.insert(outcome.values.end(), table.begin(), table.end());
    outcome.values.insert(outcome.values.end(), {dSpanF, dFactorA, dFlowKgs, dSignal});
    return outcome;
  }

  template <typename Model>
  std::unique_ptr<Model> Direct(std::int32_t lCode, std::int32_t lRev) {
    auto model = std::make_unique<Model>();
    model->ClassInitialize(oDebug, lClient, Pair(lCode, lRev));
    return model;
  }

  std::vector<double> adTemp;
  std::vector<double> adRheater;
  std::vector<double> adRsensor;
  double dDeltaTh = 0;
  double dSpanF = 0;
  double dFactorA = 0;
  double dFlowKgs = 0;
  double dSignal = 0;
  std::shared_ptr<FluidDouble> gas = std::make_shared<FluidDouble>();
};

TEST_F(ModelMembersTest, EachGivesWhatItsModelGivesAndLeavesNoModelBehind) {
  const struct {
    const char* member;
    const char* model;
    std::int32_t code, rev;
    std::function<std::vector<double>(Component&)> viaComponent;
    std::function<std::vector<double>()> direct;
  } members[] = {
      {"CalculateTemperatureCompensation", "TempCompModel", 501, 1,
       [this](Component& c) {
         return std::vector<double>{
             c.CalculateTemperatureCompensation(fluid, adTemp, kMembersPressPa, adRheater, adRsensor)};
       },
       [this] {
         return std::vector<double>{Direct<clsTempCompensationModel>(501, 1)->CalculatePotmeterValue(
             fluid, adTemp, kMembersPressPa, adRheater, adRsensor)};
       }},
      {"CalculateDeltaTh", "TempCompModel", 501, 1,
       [this](Component& c) {
         return std::vector<double>{c.CalculateDeltaTh(adTemp, adRsensor, adRheater, 160, 300)};
       },
       [this] {
         return std::vector<double>{Direct<clsTempCompensationModel>(501, 1)->CalcDeltaThFromRawSensorData(
             adTemp, adRsensor, adRheater, 160, 300)};
       }},
      {"CalculateSpanAndFactor", "clsKX", 531, 0,
       [this](Component& c) {
         c.CalculateSpanAndFactor({0.8, 5.0}, {0, 0.01}, dDeltaTh, gas, kMembersPressPa, kMembersTempK,
                                  kChannelM, dSpanF, dFactorA);
         return std::vector<double>{};
       },
       [this] {
         Direct<clsKX>(531, 0)->CalculateSpanAndFactor({0.8, 5.0}, {0, 0.01}, dDeltaTh, gas, kMembersPressPa,
                                                       kMembersTempK, kChannelM, dSpanF, dFactorA);
         return std::vector<double>{};
       }},
      {"CalculateSignal", "clsKX", 531, 0,
       [this](Component& c) {
         c.CalculateSignal(gas, kMembersPressPa, kMembersTempK, 30, dSpanF, dFactorA, kChannelM, dFlowKgs,
                           dSignal);
         return std::vector<double>{};
       },
       [this] {
         Direct<clsKX>(531, 0)->CalculateSignal(gas, kMembersPressPa, kMembersTempK, 30, dSpanF, dFactorA,
                                                kChannelM, dFlowKgs, dSignal);
         return std::vector<double>{};
       }},
  };
  for (const auto& m : members) {
    for (const bool bUsable : {true, false}) {
      SCOPED_TRACE(std::string(m.member) + (bUsable ? " usable" : " failing"));
      const auto component = Pair(m.code, m.rev);
      const Outcome expected = Run(bUsable, [&] { return m.direct(); });
      const auto before = LifeUnderComponents().size();
      const Outcome outcome = Run(bUsable, [&] { return m.viaComponent(*component); });

      ASSERT_EQ(outcome.failure.has_value(), !bUsable);
      ASSERT_EQ(expected.failure.has_value(), !bUsable);
      EXPECT_EQ(outcome.values, expected.values);
      if (!bUsable) {
        EXPECT_EQ(outcome.failure->Number(), expected.failure->Number());
        EXPECT_EQ(outcome.failure->Description(), expected.failure->Description());
        EXPECT_EQ(outcome.failure->Source(),
                  "KVNSensor2_CompSensor." + std::string(m.member) + ":" + expected.failure->Source());
      }
      EXPECT_EQ(component->dHeavyGasCorrection(), -1.0);
      EXPECT_EQ(LifeSince(before),
                (std::vector<std::string>{std::string("Init ") + m.model, std::string("Term ") + m.model}));
    }
  }
}

}  // namespace
}  // namespace KVNSensor2::testing
