// The heat-transfer half of the probe model: factor B by the combination's revision, the
// convective heater power by the probe's correlation and the total heater power at a flow.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "db/lookup/library_state.h"
#include "sensor/sensor2/cls_kx.h"
#include "sensor/sensor2/cls_medium.h"
#include "tests/sensor/sensor2/calculation_fixture.h"

namespace KVNSensor2::testing {
namespace {

constexpr std::int32_t kDinner = 2538;
constexpr std::int32_t kDouter = 2539;
constexpr std::int32_t kLins = 2542;
constexpr double kPi = 3.14159265358979323846;
constexpr double kPressPa = 101325;
constexpr double kTempK = 308.15;

// Fixed properties of the gas double.
constexpr double kDensityNormal = 1.7837;
constexpr double kHeatCap = 520.3;
constexpr double kViscosity = 2.23e-5;
constexpr double kThermCond = 0.0177;

class KxHeaterPowerTest : public CalculationTest {
 protected:
  KxHeaterPowerTest() {
    gas->name = "Ar";
    gas->density = [](double, double) { return kDensityNormal; };
    gas->heatCapacity = [](double, double) { return kHeatCap; };
    gas->viscosity = [](double, double) { return kViscosity; };
    gas->thermalConductivity = [](double, double) { return kThermCond; };
  }

  std::unique_ptr<clsKX> Model(std::int32_t lCode, std::int32_t lRev = 0) {
    record = Pair(lCode, lRev);
    auto kx = std::make_unique<clsKX>();
    kx->ClassInitialize(oDebug, lClient, record);
    return kx;
  }

  // The medium of the gas at the test's conditions, as the model makes it.
  std::unique_ptr<clsMedium> Medium() {
    auto medium = std::make_unique<clsMedium>();
    medium->ClassInitialize(oDebug, lClient, record, gas);
    std::string sCalcInfo = "QQQQQQQQ";
    medium->CalcFluidProperties(kTempK, kPressPa, "g", sCalcInfo);
    return medium;
  }

  double Item(const char* sKey) const { return automation::CDbl(record->oData(sKey)->vntValue()); }

  std::shared_ptr<Component> record;
  std::shared_ptr<FluidDouble> gas = std::make_shared<FluidDouble>();
};

TEST_F(KxHeaterPowerTest, FactorBIsTheRecordsAtRevision0AndTheOverTemperatureAtRevision1) {
  EXPECT_EQ(Model(531)->GetFactorB(12.5), 24.2964851009185);
  EXPECT_EQ(Model(532)->GetFactorB(-1), 24.1538014);
  EXPECT_EQ(Model(535)->GetFactorB(0), 22.713504215434);
  EXPECT_EQ(Model(533, 1)->GetFactorB(12.5), 12.5);
  EXPECT_EQ(Model(537, 1)->GetFactorB(-3), -3.0);
  // Factor B of factor B is factor B.
  const auto kx = Model(531);
  EXPECT_EQ(kx->GetFactorB(kx->GetFactorB(40)), kx->GetFactorB(40));
}

TEST_F(KxHeaterPowerTest, FactorBOfAnyOtherRevisionRaises715NamingSensorAndRestriction) {
  const auto failure = Failure([&] { Model(539, 2)->GetFactorB(12.5); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(715));
  EXPECT_EQ(failure->Description(),
            "Factor B cannot be determined for sensor Insertion probe and restriction Probe 8 mm CTA.");
  EXPECT_EQ(failure->Source(), "clsKX.GetFactorB:KVNSensor2");
}

TEST_F(KxHeaterPowerTest, TheTubeSensorTakesItsInnerDiameterAndTheGraetzNumberWithoutN) {
  // Zelvo 74E KX, argon up to Re 125: C 0.10679967081116, N = K 1.4.
  const auto kx = Model(535);
  const double u = 0.2;
  const double re = kDensityNormal * u * Item("dLchar") / kViscosity;
  ASSERT_LT(re, 125);
  const double pr = kHeatCap * kViscosity / kThermCond;
  const double d = Item("dDinner");
  const double nu = 0.10679967081116 * std::pow(d * kPi / 4 / Item("dLheater") * re * pr, 1.4);
  const double h = nu * kThermCond / Item("dLchar");
  const double bi = h * ((Item("dDouter") - Item("dDinner")) / 16 + Item("dLins") / 0.15);
  const double power = kPi * h * d * Item("dLheater") / (1 + bi) * 22.713504215434;
  EXPECT_NEAR(kx->CalcHeaterPower(*Medium(), u, 30), power, 1e-12 * power);
}

TEST_F(KxHeaterPowerTest, OtherSensorsTakeTheOuterDiameterAndAllThreeConstants) {
  // Probe 10 mm KX, argon up to Re 600: C 1.32053997592131, N 0.45, K 0.
  const auto kx = Model(532);
  const double u = 1;
  const double re = kDensityNormal * u * Item("dLchar") / kViscosity;
  ASSERT_LT(re, 600);
  const double nu = 1.32053997592131 * std::pow(re, 0.45);
  const double h = nu * kThermCond / Item("dLchar");
  const double bi = h * ((Item("dDouter") - Item("dDinner")) / 16 + Item("dLins") / 0.15);
  const double power = kPi * h * Item("dDouter") * Item("dLheater") / (1 + bi) * 24.1538014;
  EXPECT_NEAR(kx->CalcHeaterPower(*Medium(), u, 30), power, 1e-12 * power);
}

TEST_F(KxHeaterPowerTest, WithoutWallAndOuterLayerTheBiotFactorIsOne) {
  SetItem(532, kLins, "0");
  SetItem(532, kDouter, "0.0013");
  SetItem(532, kDinner, "0.0013");
  KVNLookupDB::State().cache.Clear();
  const auto kx = Model(532);
  const double u = 1;
  const double re = kDensityNormal * u * Item("dLchar") / kViscosity;
  const double h = 1.32053997592131 * std::pow(re, 0.45) * kThermCond / Item("dLchar");
  const double power = kPi * h * 0.0013 * Item("dLheater") * 24.1538014;
  EXPECT_NEAR(kx->CalcHeaterPower(*Medium(), u, 30), power, 1e-12 * power);
}

TEST_F(KxHeaterPowerTest, AtZeroFlowTheTotalIsTheConductivePowerOverTheConversionConstant) {
  // Probe 6 mm KX converts argon by 0.957402868785063; the cross-section is the channel's.
  const auto kx = Model(531);
  const double dFactorA = 0.004;
  const double dChannelM = 0.05;
  const double conduction = ((std::pow(Item("dDouter"), 2) - std::pow(Item("dDinner"), 2)) * kPi / 4 * 16 +
                             kThermCond * kPi / 4 * dChannelM * dChannelM) *
                            (24.2964851009185 / dFactorA);
  EXPECT_NEAR(kx->CalcPheaterCustomFlow(gas, kPressPa, kTempK, 30, 2.5, dFactorA, dChannelM, 0),
              conduction / 0.957402868785063, 1e-12 * conduction);
}

TEST_F(KxHeaterPowerTest, WhatTheTotalPowerCannotComeFrom) {
  const struct {
    const char* what;
    std::int32_t code, rev;
    const char* fluidName;
    double factorA;
    std::int32_t error;
  } cases[] = {
      {"factor A 0", 531, 0, "Ar", 0, automation::error::kDivisionByZero},
      {"a revision without factor B", 539, 2, "Ar", 0.004, UserError(715)},
      {"a CTA probe has no conversion constant for helium", 533, 1, "He", 0.004, UserError(723)},
  };
  for (const auto& c : cases) {
    gas->name = c.fluidName;
    const auto kx = Model(c.code, c.rev);
    const auto failure =
        Failure([&] { kx->CalcPheaterCustomFlow(gas, kPressPa, kTempK, 30, 2.5, c.factorA, 0.05, 0.001); });
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->Number(), c.error) << c.what;
    EXPECT_TRUE(failure->Source().starts_with("clsKX.CalcPheaterCustomFlow:")) << failure->Source();
  }
}

}  // namespace
}  // namespace KVNSensor2::testing
