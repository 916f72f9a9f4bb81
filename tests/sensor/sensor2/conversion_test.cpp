// The flow-conversion model: every formula type on one pair of media, the property check with its
// messages, the factors, and how failures inside and outside the formulas leave it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "sensor/sensor2/cls_flow_conversion_model.h"
#include "tests/sensor/sensor2/model_fixture.h"

namespace KVNSensor2::testing {
namespace {

constexpr double kFlow = 1e-5;

class ConversionTest : public ModelTest {
 protected:
  std::unique_ptr<clsFlowConversionModel> Model(std::int32_t lCode = 510, std::int32_t lRev = 0) {
    auto model = std::make_unique<clsFlowConversionModel>();
    model->ClassInitialize(oDebug, lClient, Pair(lCode, lRev));
    return model;
  }
  double R(const char* sKey, std::int32_t lCode = 510) const { return Value(lCode, 0, sKey); }

  // The sensor's quadratic law inverted for the to-medium.
  double SensorInverse(double p, std::int32_t lCode = 510) const {
    const double kF = R("dS1", lCode) / kNitrogen.lambda + R("dS2", lCode);
    const double kT = R("dS1", lCode) / kArgon.lambda + R("dS2", lCode);
    const double D = 1 - 4 * kT * kNitrogen.cp * p * (1 - kF * kNitrogen.cp * p);
    return (1 - std::sqrt(D)) / (2 * kT * kArgon.cp);
  }
  double Formula11(double N, double r2c, double r3c, std::int32_t lCode = 510) const {
    const double r1 = N > 0 ? R("dR1", lCode) : 0;
    const double a = r3c * N * N + r2c;
    double s = kFlow;
    if (N > 0) {
      const double x = (std::sqrt((r1 + N) * (r1 + N) + 4 * kFlow * r1 * a / kNitrogen.nu) - (r1 + N)) /
                       (2 * a * r1 / kNitrogen.nu);
      s = kFlow - x * N;
    }
    const double kF = R("dS1", lCode) / kNitrogen.lambda + R("dS2", lCode);
    const double kT = R("dS1", lCode) / kArgon.lambda + R("dS2", lCode);
    const double cpT = kArgon.cp;
    const double U = s * kNitrogen.cp - kF * s * s * kNitrogen.cp * kNitrogen.cp;
    const double sTo = (cpT - std::sqrt(cpT * cpT - 4 * cpT * cpT * kT * U)) / (2 * cpT * cpT * kT);
    if (N <= 0) return sTo;
    const double xTo = (std::sqrt(r1 * r1 + 4 * sTo * r1 * a / kArgon.nu) - r1) / (2 * a * r1 / kArgon.nu);
    return xTo * N + sTo;
  }
  double Formula13(bool bAlternative) const {
    const auto& F = kNitrogen;
    const auto& T = kArgon;
    if (bAlternative) {
      const double a = (1.0 / 3.0) / 0.8;
      return kFlow * std::pow(F.cp, a) * std::pow(F.nu, a - 1) * std::pow(F.lambda, 1 - a) /
             (std::pow(T.cp, a) * std::pow(T.nu, a - 1) * std::pow(T.lambda, 1 - a));
    }
    return kFlow * std::pow(F.cp, 0.66) * std::pow(F.lambda, 1.33) * std::pow(T.nu, 0.33) /
           (std::pow(T.cp, 0.66) * std::pow(T.lambda, 1.33) * std::pow(F.nu, 0.33));
  }

  std::unique_ptr<clsMedium> from = MediumOf(kNitrogen);
  std::unique_ptr<clsMedium> to = MediumOf(kArgon);
};

std::string ConversionText(int n, const std::string& sTail) {
  return "Flow conversion error " + std::to_string(n) + sTail;
}

TEST_F(ConversionTest, EveryFormulaTypeOnOnePairOfMedia) {
  const double n = 3;
  const double f = 2;
  const double nu = kNitrogen.nu;
  const double cpF = kNitrogen.cp;
  const double cpT = kArgon.cp;
  const double formula1 = [&] {
    const double A = 8.57 / n;
    const double C = cpF / cpT * (A / nu * kFlow + 1) * kFlow;
    return (std::sqrt(A / kArgon.nu * 4 * C + 1) - 1) / (2 * A / kArgon.nu);
  }();
  const double formula3 = [&] {
    const double r2 = R("dR2") / n;
    const double r1 = R("dR1") / n;
    const double q = kFlow / (r1 + 1);
    const double pTo = SensorInverse((r2 / nu * q + 1) * (q * r1));
    return (r1 + 1) * (std::sqrt(4 * pTo / r1 * (r2 / kArgon.nu) + 1) - 1) / (2 * r2 / kArgon.nu);
  }();
  const double formula4 = [&] {
    const double m = R("dSensorMax") / R("dRestrictionMax");
    const double q = kFlow / (m + 1);
    const double pTo = SensorInverse(q * m * (1 + R("dR3") / nu * q));
    return (m + 1) * (std::sqrt(1 + 4 * pTo / m * (R("dR2") / kArgon.nu)) - 1) / (2 * R("dR2") / kArgon.nu);
  }();
  const double formula6 = [&] {
    const double kT = R("dS1") * cpT / kArgon.lambda + R("dS2") * cpT;
    const double kF = R("dS1") * cpF / kNitrogen.lambda + R("dS2") * cpF;
    const double D = cpT * 4 * kT * cpF * kFlow * (kF * kFlow + 1) + cpT * cpT;
    return (std::sqrt(D) - cpT) / (2 * cpT * kT);
  }();
  const std::string sNotImplemented9 =
      ": unexpected (runtime) error: FormulaType %: Formulatype not implemented yet: 9";
  const auto runtime9 = [&](const char* sType) {
    std::string sText = sNotImplemented9;
    sText.replace(sText.find('%'), 1, sType);
    return ConversionText(10, sText);
  };
  const struct {
    std::int32_t type;
    std::optional<double> flow;
    std::int32_t error;
    std::string text;
  } cases[] = {
      {-2, {}, 735, ConversionText(1, ": fluid data not OK")},
      {-1, {}, 735, ConversionText(1, ": fluid data not OK")},
      {0, kFlow * cpF / cpT, 0, ""},
      {1, formula1, 0, ""},
      {2, {}, 744, runtime9("2")},
      {3, formula3, 0, ""},
      {4, formula4, 0, ""},
      {5, {}, 734, "Formulatype not implemented yet: 5"},
      {6, formula6, 0, ""},
      {7, {}, 743, ConversionText(9, ": reserved")},
      {8, SensorInverse(kFlow), 0, ""},
      {9, {}, 744, runtime9("9")},
      {10, Formula11(0, 0, 0), 0, ""},
      {11, Formula11(n, R("dR2conversion"), R("dR3conversion")), 0, ""},
      {12, kFlow * f, 0, ""},
      {13, Formula13(false), 0, ""},
      {14, {}, 734, "Formulatype not implemented yet: 14"},
      {16, kFlow, 0, ""},
      {17, {}, 735, ConversionText(1, ": fluid data not OK")},
      {18, kFlow * cpF / cpT, 0, ""},
      {20, {}, 735, ConversionText(1, ": fluid data not OK")},
  };
  const auto model = Model();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    std::optional<double> converted;
    const auto failure = Failure([&] { converted = model->Convert(*from, kFlow, *to, "g", n, c.type, f); });
    if (c.flow) {
      ASSERT_FALSE(failure) << failure->Description();
      EXPECT_NEAR(*converted, *c.flow, std::abs(*c.flow) * 1e-12);
      EXPECT_NEAR(model->dMassFactor(), *c.flow / kFlow, 1e-9);
      EXPECT_NEAR(model->dConversionFactor(), (*c.flow / kArgon.rho) / (kFlow / kNitrogen.rho), 1e-9);
      EXPECT_EQ(model->lUsedFormulaType(), c.type);
      continue;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(c.error));
    EXPECT_EQ(failure->Description(), c.text);
    EXPECT_NE(failure->Source().find("FlowConversionModel.Convert:"), std::string::npos);
    EXPECT_EQ(model->dMassFactor(), -1.0);
    EXPECT_EQ(model->dConversionFactor(), -1.0);
  }
  // The chip sensor's model: the flow found converts back.
  const double dArgon = model->Convert(*from, kFlow, *to, "g", n, 19, f);
  EXPECT_EQ(model->lUsedFormulaType(), 19.0);
  EXPECT_NEAR(model->Convert(*to, dArgon, *from, "g", n, 19, f), kFlow, kFlow * 1e-6);
}

TEST_F(ConversionTest, ZeroAndNegativeFlows) {
  const auto model = Model();
  EXPECT_EQ(model->Convert(*from, 0, *to, "g", 0, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(model->dMassFactor(), kArgon.cp / kNitrogen.cp);
  EXPECT_EQ(model->dConversionFactor(), -1.0);
  EXPECT_EQ(model->lUsedFormulaType(), 0.0);

  // A negative flow is refused before the properties are looked at.
  const auto lacking = MediumOf({"N2", 1040, 1.76e-5, 0.0259, 1.2505, "heat capacity"});
  const auto failure = Failure([&] { model->Convert(*lacking, -0.001, *to, "g", 0, 0, 0); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(736));
  EXPECT_EQ(failure->Description(), "Flow conversion error 2: dFlowKgs <= 0");
  EXPECT_EQ(model->lUsedFormulaType(), -1.0);
}

TEST_F(ConversionTest, ThePropertiesAFormulaTypeNeeds) {
  const FixedFluid kAllMissing{"N2", 1040, 1.76e-5, 0.0259, 1.2505, "heat capacity viscosity conductivity"};
  const struct {
    const char* what;
    std::int32_t type;
    std::string phase;
    std::string calcInfo;  // of the from-medium before its calculation
    FixedFluid fluid;
    double f;
    std::string text;  // empty: passes the check
  } cases[] = {
      {"one missing",
       0,
       "g",
       "QQQQQQQQ",
       {"N2", 1040, 1.76e-5, 0.0259, 1.2505, "heat capacity"},
       0,
       "The heat capacity is needed (N2)."},
      {"three missing", 4, "sg", "QQQQQQQQ", kAllMissing, 0,
       "The heat capacity, viscosity and the thermal conductivity are needed (N2)."},
      {"a gas's densities", 0, "g", "QQQQNQQQ", kNitrogen, 0,
       "The actual density, custom density, normal density and the standard density are needed (N2)."},
      {"a liquid's densities", 0, "sl", "QQQQNQQQ", kNitrogen, 0,
       "The actual density and the custom density are needed (N2)."},
      {"an l anywhere is a liquid", 0, "not available", "QQQQQQQQ", kNitrogen, 0, ""},
      {"mixed", 0, "mixed", "QQQQQQQQ", kNitrogen, 0, "Invalid phase: mixed are needed (N2)."},
      {"no phase", 0, "", "QQQQQQQQ", kNitrogen, 0, "Invalid phase:  are needed (N2)."},
      {"type 16 needs nothing", 16, "", "QQQQNQQQ", kAllMissing, 0, ""},
      {"specified factor 0", 12, "g", "QQQQQQQQ", kAllMissing, 0,
       "The specified factor should have a value greater then zero are needed (N2)."},
      {"type 12 needs only its factor", 12, "g", "QQQQQQQQ", kAllMissing, 2, ""},
      {"conductivity for type 2",
       2,
       "g",
       "QQQQQQQQ",
       {"N2", 1040, 1.76e-5, 0.0259, 1.2505, "conductivity"},
       0,
       "The thermal conductivity is needed (N2)."},
      {"viscosity not for type 2",
       6,
       "g",
       "QQQQQQQQ",
       {"N2", 1040, 1.76e-5, 0.0259, 1.2505, "viscosity"},
       0,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The medium is calculated as a gas; its letters decide.
    const auto medium = MediumOf(c.fluid, c.calcInfo);
    const auto model = Model();
    const auto failure = Failure([&] { model->Convert(*medium, kFlow, *to, c.phase, 3, c.type, c.f); });
    if (c.text.empty()) {
      EXPECT_TRUE(!failure || failure->Number() != UserError(733)) << failure->Description();
      continue;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(733));
    EXPECT_EQ(failure->Description(), c.text);
    EXPECT_NE(failure->Source().find("FlowConversionModel.FluidProperties3FOK:"), std::string::npos);
  }
  // A formula type without a formula only needs the densities.
  const auto lacking = MediumOf({"N2", 1040, 1.76e-5, 0.0259, 1.2505, "heat capacity"});
  const auto failure = Failure([&] { Model()->Convert(*lacking, kFlow, *to, "g", 0, 25, 0); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(735));
}

TEST_F(ConversionTest, TheConversionFactorOfLiquidsAndOfGasesWithoutNormalDensity) {
  const auto model = Model();
  const auto liquidFrom = MediumOf(kNitrogen, "QQQQQQQQ", "l");
  const auto liquidTo = MediumOf(kArgon, "QQQQQQQQ", "l");
  model->Convert(*liquidFrom, kFlow, *liquidTo, "l", 0, 0, 0);
  EXPECT_EQ(model->dConversionFactor(), model->dMassFactor());

  const auto noDensity = MediumOf({"Ar", 520, 2.23e-5, 0.0177, 0});
  EXPECT_DOUBLE_EQ(model->Convert(*from, kFlow, *noDensity, "g", 0, 0, 0), kFlow * 2);
  EXPECT_DOUBLE_EQ(model->dMassFactor(), 2.0);
  EXPECT_EQ(model->dConversionFactor(), -1.0);
}

TEST_F(ConversionTest, FailuresInsideAndOutsideTheFormulas) {
  // Inside a labelled formula: a division by zero.
  const auto still = MediumOf({"Ar", 520, 0, 0.0177, 1.784});
  const auto divided = Failure([&] { Model()->Convert(*from, kFlow, *still, "g", 3, 1, 0); });
  ASSERT_TRUE(divided);
  EXPECT_EQ(divided->Number(), UserError(744));
  EXPECT_TRUE(divided->Description().starts_with(
      "Flow conversion error 10: unexpected (runtime) error: FormulaType 1: "))
      << divided->Description();

  // Outside: formula 0 divides by the to-medium's heat capacity.
  const auto cold = MediumOf({"Ar", 0, 2.23e-5, 0.0177, 1.784});
  const auto escaped = Failure([&] { Model()->Convert(*from, kFlow, *cold, "g", 0, 0, 0); });
  ASSERT_TRUE(escaped);
  EXPECT_EQ(escaped->Number(), automation::error::kDivisionByZero);
  EXPECT_NE(escaped->Source().find("FlowConversionModel.Convert:"), std::string::npos);

  // A record item that formulas 6 and 8 read is missing.
  ChangeLookup(
      "DELETE FROM comp_tblData WHERE CompTypeCode = 250 AND CompCode = 510 AND DataNameCode = 2534");
  KVNLookupDB::State().cache.Clear();
  for (const auto& [type, label] : {std::pair{6, "FormulaType 6: "}, std::pair{8, "FormulaType 8: "}}) {
    const auto failure = Failure([&, type = type] { Model()->Convert(*from, kFlow, *to, "g", 0, type, 0); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(744));
    EXPECT_NE(failure->Description().find(label), std::string::npos) << failure->Description();
  }

  // The formula type goes to the formulas as an Integer.
  const auto overflow = Failure([&] { Model()->Convert(*from, kFlow, *to, "g", 0, 40000, 0); });
  ASSERT_TRUE(overflow);
  EXPECT_EQ(overflow->Number(), automation::error::kOverflow);
}

TEST_F(ConversionTest, APositiveFlowConvertsToAPositiveFlowOrFails) {
  // Far beyond the sensor's range the quadratic signal of these formulas has turned back: there is
  // no flow of the to-medium for that signal, and none may be handed out.
  const auto heavy = MediumOf(kHeavy);
  const auto model = Model();
  for (const std::int32_t type : {1, 3, 4, 6, 8, 10, 11, 13, 15}) {
    for (const auto& [oFrom, oTo] : {std::pair{from.get(), to.get()}, std::pair{to.get(), from.get()},
                                     std::pair{from.get(), heavy.get()}}) {
      for (double dFlow = 1e-7; dFlow < 1; dFlow *= std::sqrt(10.0)) {
        SCOPED_TRACE(std::to_string(type) + " " + oFrom->sName() + " to " + oTo->sName() + " at " +
                     std::to_string(dFlow));
        std::optional<double> converted;
        const auto failure = Failure([&, oFrom = oFrom, oTo = oTo] {
          converted = model->Convert(*oFrom, dFlow, *oTo, "g", 3, type, 0);
        });
        if (failure) {
          EXPECT_GE(failure->Number(), UserError(735)) << failure->Description();
          EXPECT_LE(failure->Number(), UserError(766)) << failure->Description();
          continue;
        }
        EXPECT_TRUE(std::isfinite(*converted) && *converted > 0) << *converted;
      }
    }
  }
  // Formula 8 at ten times the sensor's maximum.
  const auto failure = Failure([&] { model->Convert(*from, 10 * R("dSensorMax"), *to, "g", 0, 8, 0); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(737));
  EXPECT_EQ(failure->Description(), ConversionText(3, ": dNewFlowKgS <= 0"));
  EXPECT_EQ(model->dMassFactor(), -1.0);
}

TEST_F(ConversionTest, TheElementsOfFormulasTenAndEleven) {
  const auto model = Model();
  const double dTen = model->Convert(*from, kFlow, *to, "g", 0, 10, 0);
  EXPECT_EQ(model->Convert(*from, kFlow, *to, "g", 5, 10, 0), dTen);
  EXPECT_EQ(model->Convert(*from, kFlow, *to, "g", 0, 11, 0), dTen);
  // Pair 538 has no conversion items: dR2 and dR3 stand in.
  const auto without = Model(538);
  EXPECT_NEAR(without->Convert(*from, kFlow, *to, "g", 3, 11, 0),
              Formula11(3, R("dR2", 538), R("dR3", 538), 538), 1e-18);
  EXPECT_NE(R("dR2conversion"), R("dR2"));
}

TEST_F(ConversionTest, FormulaThirteenBySensorCode) {
  for (const auto& [code, alternative] :
       {std::pair{199, false}, std::pair{200, true}, std::pair{299, true}}) {
    SCOPED_TRACE(code);
    // Pair 510's sensor takes another code.
    const std::string sCode = std::to_string(code);
    std::string sSql;
    for (const char* table : {"base_tblComp", "comp_tblCompRev", "comp_tblData"}) {
      sSql += std::string("UPDATE ") + table + " SET CompCode = " + sCode +
              " WHERE CompTypeCode = 300 AND CompCode IN (482, 199, 200);";
    }
    ChangeLookup(sSql + "UPDATE base_tblRelation SET CompCode1 = " + sCode +
                 " WHERE CompTypeCode1 = 300 AND CompCode1 IN (482, 199, 200);");
    KVNLookupDB::State().cache.Clear();
    const auto model = Model();
    EXPECT_NEAR(model->Convert(*from, kFlow, *to, "g", 0, 13, 0), Formula13(alternative), 1e-18);
  }
}

TEST_F(ConversionTest, AModelRegistersUnderItsCallerAndLeavesAlsoAfterAFailure) {
  {
    const auto model = Model();
    EXPECT_TRUE(Failure([&] { model->Convert(*from, kFlow, *to, "g", 0, 5, 0); }));
  }
  EXPECT_EQ(LifeUnderClient("FlowConvM"), (std::vector<std::string>{"Init", "Term"}));
}

}  // namespace
}  // namespace KVNSensor2::testing
