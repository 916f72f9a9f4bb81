// The orifice: its ten solvers against worked numbers (each inverse giving back what the forward
// solver started from, the gas regime at both sides of the critical pressure ratio), the checks they
// record, and Calculate with the caller's units, the methods it refuses and the pressures it
// cannot find.
#include "fluidobject/orifice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "fluidobject/library_collections.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace Oxal3 {
namespace {

using Solver = std::function<bool(Orifice&, double&)>;

constexpr double kTempK = 293.15;
constexpr double kAtmosphereBar = 1.01325;
// Kv 0.01 m3/h at 3 bar (a): the gas flow with 2 bar (a) at the outlet, and the choked one.
constexpr double kSubcriticalGasKgs = 1.3410036e-4;
constexpr double kChokedGasKgs = 1.4223491e-4;
// Kv 0.05 m3/h from 5 to 2 bar (a).
constexpr double kLiquidKgs = 0.024034601;

constexpr const char* kUnder = "(-) Under critical";
constexpr const char* kOver = "(+) Over critical";

class OrificeTest : public testing::FlowElementTest {
 protected:
  ~OrificeTest() override {
    for (auto element : SharedCollections().Orifices->NewEnum()) factory->TerminateOrifice(element);
  }

  // A gas of normal density 1.293 kg/m3 and a liquid of density 998.2 kg/m3, both at 20 °C.
  std::shared_ptr<Fluid> Gas() const { return GivenFluid("N2", true, {0.24, 1.76e-5, 0.0259, 1.293}); }
  std::shared_ptr<Fluid> Liquid() const { return GivenFluid("H2O", false, {4.18, 1.0e-3, 0.6, 998.2}); }

  std::shared_ptr<Orifice> NewOrifice(std::shared_ptr<Fluid> oFluid) const {
    auto element = factory->CreateOrifice();
    element->oFluid(std::move(oFluid));
    return element;
  }

  static void ExpectNoError(const Orifice& element) {
    EXPECT_FALSE(element.bError());
    EXPECT_EQ(element.lError(), 0);
    EXPECT_EQ(element.sError(), "");
  }
};

TEST_F(OrificeTest, TheSolversGiveTheWorkedNumbersAndTheirInversesGiveThemBack) {
  const struct {
    const char* sWhat;
    bool bGas;
    Solver solve;
    double dExpected;
    const char* sValveState;
  } cases[] = {
      {"gas flow, choked", true, [](Orifice& o, double& r) { return o.bGasFlowUseKv(kTempK, 3, 1, 0.01, r); },
       kChokedGasKgs, kOver},
      {"gas flow, subcritical", true,
       [](Orifice& o, double& r) { return o.bGasFlowUseKv(kTempK, 3, 2, 0.01, r); }, kSubcriticalGasKgs,
       kUnder},
      // At exactly half the inlet pressure both relations give the same flow.
      {"gas flow at the critical ratio", true,
       [](Orifice& o, double& r) { return o.bGasFlowUseKv(kTempK, 3, 1.5, 0.01, r); }, kChokedGasKgs, kUnder},
      {"gas Kv, subcritical", true,
       [](Orifice& o, double& r) { return o.bGasKvUsePinPoutFlow(kTempK, 3, 2, kSubcriticalGasKgs, r); },
       0.01, kUnder},
      {"gas Kv, choked", true,
       [](Orifice& o, double& r) { return o.bGasKvUsePinPoutFlow(kTempK, 3, 1, kChokedGasKgs, r); }, 0.01,
       kOver},
      {"gas inlet pressure, subcritical", true,
       [](Orifice& o, double& r) { return o.bGasPinUseKv(kTempK, 2, kSubcriticalGasKgs, 0.01, r); }, 3,
       kUnder},
      // The subcritical candidate, 3.25 bar (a), lies above twice the outlet pressure.
      {"gas inlet pressure, choked", true,
       [](Orifice& o, double& r) { return o.bGasPinUseKv(kTempK, 1, kChokedGasKgs, 0.01, r); }, 3, kOver},
      {"gas outlet pressure", true,
       [](Orifice& o, double& r) { return o.bGasPoutUseKv(kTempK, 3, kSubcriticalGasKgs, 0.01, r); }, 2,
       kUnder},
      // A flow above the choked flow of the inlet pressure tells no outlet pressure.
      {"gas outlet pressure beyond the choked flow", true,
       [](Orifice& o, double& r) { return o.bGasPoutUseKv(kTempK, 3, 2 * kChokedGasKgs, 0.01, r); }, -1,
       kOver},
      {"liquid flow", false, [](Orifice& o, double& r) { return o.bLiqFlowUseKv(5, 2, 0.05, r); }, kLiquidKgs,
       ""},
      {"liquid inlet pressure", false,
       [](Orifice& o, double& r) { return o.bLiqPinUseKv(2, kLiquidKgs, 0.05, r); }, 5, ""},
      {"liquid outlet pressure", false,
       [](Orifice& o, double& r) { return o.bLiqPoutUseKv(5, kLiquidKgs, 0.05, r); }, 2, ""},
      {"liquid Kv", false, [](Orifice& o, double& r) { return o.bLiqKvUsePinPoutFlow(5, 2, kLiquidKgs, r); },
       0.05, ""},
      {"orifice of Kv 1", false, [](Orifice& o, double& r) { return o.bOrificeUseKv(1, r); }, 0.0076, ""},
      {"orifice of Kv 0.25", false, [](Orifice& o, double& r) { return o.bOrificeUseKv(0.25, r); }, 0.0038,
       ""},
      {"Kv of an orifice", false, [](Orifice& o, double& r) { return o.bKvUseOrifice(0.0038, r); }, 0.25, ""},
      {"Kv of no orifice", false, [](Orifice& o, double& r) { return o.bKvUseOrifice(0, r); }, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sWhat);
    const auto element = NewOrifice(c.bGas ? Gas() : Liquid());
    double dResult = 0;
    EXPECT_TRUE(c.solve(*element, dResult));
    EXPECT_NEAR(dResult, c.dExpected, 1e-7 * std::abs(c.dExpected));
    EXPECT_EQ(element->sValveState(), c.sValveState);
    ExpectNoError(*element);
  }
}

TEST_F(OrificeTest, ASolverRecordsItsFirstFailingCheckAndAFailedRelationNone) {
  const struct {
    const char* sWhat;
    std::function<void(Fluid& gas, Fluid& liquid)> arrange;
    bool bGas;
    Solver solve;
    std::int32_t lError;      // 0: a failure inside the relation
    const char* sValveState;  // as the solver leaves it
  } cases[] = {
      {"equal pressures", [](Fluid&, Fluid&) {}, true,
       [](Orifice& o, double& r) { return o.bGasFlowUseKv(kTempK, 2, 2, 0.01, r); }, Orifice::kSamePressures,
       ""},
      {"equal pressures without a normal density", [](Fluid& gas, Fluid&) { gas.dDensityNormal(0); }, true,
       [](Orifice& o, double& r) { return o.bGasFlowUseKv(kTempK, 2, 2, 0.01, r); }, Orifice::kDensityNormal,
       ""},
      {"no Kv and no outlet pressure", [](Fluid&, Fluid&) {}, true,
       [](Orifice& o, double& r) { return o.bGasPinUseKv(kTempK, 0, kChokedGasKgs, 0, r); }, Orifice::kKv,
       ""},
      {"no temperature and no inlet pressure", [](Fluid&, Fluid&) {}, true,
       [](Orifice& o, double& r) { return o.bGasKvUsePinPoutFlow(0, 0, 2, kChokedGasKgs, r); },
       Orifice::kTemperature, ""},
      {"a liquid without density", [](Fluid&, Fluid& liquid) { liquid.dDensity(0); }, false,
       [](Orifice& o, double& r) { return o.bLiqPinUseKv(2, kLiquidKgs, 0.05, r); }, Orifice::kDensity, ""},
      {"no Kv for a diameter", [](Fluid&, Fluid&) {}, false,
       [](Orifice& o, double& r) { return o.bOrificeUseKv(0, r); }, Orifice::kKv, ""},
      // The square root of a negative number: the outlet pressure above the inlet pressure.
      {"a liquid flowing backwards", [](Fluid&, Fluid&) {}, false,
       [](Orifice& o, double& r) { return o.bLiqFlowUseKv(2, 5, 0.05, r); }, 0, ""},
      {"a liquid Kv flowing backwards", [](Fluid&, Fluid&) {}, false,
       [](Orifice& o, double& r) { return o.bLiqKvUsePinPoutFlow(2, 5, kLiquidKgs, r); }, 0, ""},
      {"a gas flowing backwards", [](Fluid&, Fluid&) {}, true,
       [](Orifice& o, double& r) { return o.bGasFlowUseKv(kTempK, 2, 3, 0.01, r); }, 0, kUnder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sWhat);
    const auto gas = Gas();
    const auto liquid = Liquid();
    c.arrange(*gas, *liquid);
    const auto element = NewOrifice(c.bGas ? gas : liquid);
    double dResult = 0;
    EXPECT_FALSE(c.solve(*element, dResult));
    EXPECT_EQ(dResult, -1);
    EXPECT_EQ(element->lError(), c.lError);
    EXPECT_EQ(element->bError(), c.lError != 0);
    EXPECT_EQ(element->sError(), Orifice::GetError(c.lError));
    EXPECT_EQ(element->sValveState(), c.sValveState);
  }
}

TEST_F(OrificeTest, EveryErrorNumberHasItsTextAndOthersNone) {
  EXPECT_EQ(Orifice::GetError(0), "");
  EXPECT_EQ(Orifice::GetError(4), "Pressure 1 and 2 cannot be the same...");
  EXPECT_EQ(Orifice::GetError(6), "Density(n) not valid...");
  EXPECT_EQ(Orifice::GetError(7), "Density(s) not valid...");
  EXPECT_EQ(Orifice::GetError(9), "Unknow error occured...");
  EXPECT_EQ(Orifice::GetError(10), "");
  EXPECT_EQ(Orifice::GetError(-1), "");
}

class OrificeCalculateTest : public OrificeTest {
 protected:
  // A gas at 3 bar (a) before and 2 bar (a) after Kv 0.01, its flow in ln/min.
  std::shared_ptr<Orifice> GasOrifice() const {
    return Arranged(Gas(), kSubcriticalGasKgs / 1.293 * 60000, "ln/min", 3, 0.01);
  }
  // A liquid at 5 bar (a) before and 2 bar (a) after Kv 0.05, its flow in kg/h.
  std::shared_ptr<Orifice> LiquidOrifice() const {
    return Arranged(Liquid(), kLiquidKgs * 3600, "kg/h", 5, 0.05);
  }

 private:
  // The inlet pressure is given in bar (g), the outlet pressure in bar (a); the orifice of Kv 1.
  std::shared_ptr<Orifice> Arranged(std::shared_ptr<Fluid> oFluid, double dFlow, const char* sFlowUnit,
                                    double dPress1Bara, double dKv) const {
    oFluid->dFlow(dFlow);
    oFluid->sFlowUnit(sFlowUnit);
    auto element = NewOrifice(std::move(oFluid));
    element->dPress1(dPress1Bara - kAtmosphereBar);
    element->sPress1Unit("bar (g)");
    element->dPress2(2);
    element->sPress2Unit("bar (a)");
    element->dKv(dKv);
    element->dOrifice(0.0076);
    return element;
  }
};

TEST_F(OrificeCalculateTest, EachMethodGivesTheQuantityTheOthersImplyInTheCallersUnit) {
  const struct {
    CalculationMethod cmMethod;
    bool bGas;
    double dExpected;
  } cases[] = {
      {cmGasPinUseKv, true, 3 - kAtmosphereBar},
      {cmGasPoutUseKv, true, 2},
      {cmGasFlowUseKv, true, kSubcriticalGasKgs / 1.293 * 60000},
      {cmGasKvUsePinPoutFlow, true, 0.01},
      {cmLiqPinUseKv, false, 5 - kAtmosphereBar},
      {cmLiqPoutUseKv, false, 2},
      {cmLiqFlowUseKv, false, kLiquidKgs * 3600},
      {cmLiqKvUsePinPoutFlow, false, 0.05},
      {cmOrificeUseKv, false, 0.0076 * std::sqrt(0.05)},
      {cmKvUseOrifice, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cmMethod);
    const auto element = c.bGas ? GasOrifice() : LiquidOrifice();
    double dValue = 0;
    EXPECT_TRUE(element->Calculate(c.cmMethod, dValue));
    EXPECT_NEAR(dValue, c.dExpected, 1e-7 * c.dExpected);
    ExpectNoError(*element);
  }
  const auto element = GasOrifice();
  double dValue = 0;
  EXPECT_TRUE(element->Calculate(cmKvUseOrifice, dValue));
  EXPECT_NEAR(dValue, 1, 1e-12);
}

TEST_F(OrificeCalculateTest, AMethodItDoesNotKnowOrAZeroResultIsRefusedWithoutAnError) {
  const struct {
    std::int32_t lMethod;
    double dOrifice;
  } cases[] = {{10, 0.0076}, {-1, 0.0076}, {cmKvUseOrifice, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lMethod);
    const auto element = GasOrifice();
    element->dOrifice(c.dOrifice);
    double dValue = 5;
    EXPECT_FALSE(element->Calculate(static_cast<CalculationMethod>(c.lMethod), dValue));
    EXPECT_EQ(dValue, 0);
    ExpectNoError(*element);
  }
}

TEST_F(OrificeCalculateTest, InputsThatCannotBeConvertedFailWithoutAnErrorNumber) {
  const std::function<void(Orifice&)> arrangements[] = {
      [](Orifice& o) { o.sPress1Unit("furlong"); },
      [](Orifice& o) { o.sPress2Unit("furlong"); },
      [](Orifice& o) { o.oFluid()->sFlowUnit("furlong/fortnight"); },
      [](Orifice& o) { o.oFluid()->sTempUnit("furlong"); },
      [](Orifice& o) { o.oFluid(nullptr); },
  };
  for (const auto& arrange : arrangements) {
    const auto element = GasOrifice();
    arrange(*element);
    double dValue = 0;
    EXPECT_FALSE(element->Calculate(cmGasFlowUseKv, dValue));
    EXPECT_EQ(dValue, -1);
    ExpectNoError(*element);
  }
}

TEST_F(OrificeCalculateTest, TheFirstFailingCheckIsKeptUntilTheNextCalculation) {
  const auto element = GasOrifice();
  element->oFluid()->dTemp(-300);  // below 0 K
  element->dPress1(-2);            // below 0 bar (a)
  double dValue = 0;
  EXPECT_FALSE(element->Calculate(cmGasKvUsePinPoutFlow, dValue));
  EXPECT_EQ(dValue, -1);
  EXPECT_TRUE(element->bError());
  EXPECT_EQ(element->lError(), Orifice::kTemperature);
  EXPECT_EQ(element->sError(), "Temperature not valid...");
  element->oFluid()->dTemp(20);
  element->dPress1(3 - kAtmosphereBar);
  EXPECT_TRUE(element->Calculate(cmGasKvUsePinPoutFlow, dValue));
  ExpectNoError(*element);
}

TEST_F(OrificeCalculateTest, APressureThatWasNotFoundIsNotReportedAsOne) {
  const struct {
    const char* sWhat;
    bool bGas;
    CalculationMethod cmMethod;
    double dFlow;  // in the fluid's flow unit
    const char* sValveState;
  } cases[] = {
      // A backward flow twice the choked one fits neither regime.
      {"an undecided gas regime", true, cmGasPinUseKv, -2 * kChokedGasKgs / 1.293 * 60000,
       "(-)(+) can not decide"},
      {"a choked gas outlet", true, cmGasPoutUseKv, 2 * kChokedGasKgs / 1.293 * 60000, kOver},
      {"a liquid pressure drop above the inlet pressure", false, cmLiqPoutUseKv, 10 * kLiquidKgs * 3600, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sWhat);
    const auto element = c.bGas ? GasOrifice() : LiquidOrifice();
    element->oFluid()->dFlow(c.dFlow);
    double dValue = 0;
    EXPECT_FALSE(element->Calculate(c.cmMethod, dValue));
    EXPECT_EQ(dValue, -1);
    EXPECT_EQ(element->sValveState(), c.sValveState);
    ExpectNoError(*element);
  }
}

TEST_F(OrificeTest, TheDensityAtOtherConditionsLeavesTheFluidsOwnConditions) {
  const auto gas = Gas();
  gas->SetCalcInfo("QQQQQQQQ");  // from the fluid-property library, at the conditions asked
  gas->dDensityTemp(15);
  gas->sDensityTempUnit("°C");
  gas->dDensityPress(2);
  gas->sDensityPressUnit("bar (a)");
  const auto element = NewOrifice(gas);
  const auto expectConditionsKept = [&] {
    EXPECT_EQ(gas->dDensityTemp(), 15);
    EXPECT_EQ(gas->sDensityTempUnit(), "°C");
    EXPECT_EQ(gas->dDensityPress(), 2);
    EXPECT_EQ(gas->sDensityPressUnit(), "bar (a)");
  };
  double dAtOneBar = 0;
  element->GetRho(0, "°C", 1, "bar (a)", dAtOneBar);
  double dAtTwoBar = 0;
  element->GetRho(0, "°C", 2, "bar (a)", dAtTwoBar);
  EXPECT_GT(dAtOneBar, 1);
  EXPECT_NEAR(dAtTwoBar / dAtOneBar, 2, 0.01);
  expectConditionsKept();
  double dDensity = 0;
  element->GetRho(0, "furlong", 1, "bar (a)", dDensity);
  EXPECT_EQ(dDensity, -1);
  expectConditionsKept();
}

}  // namespace
}  // namespace Oxal3
