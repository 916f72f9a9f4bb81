// The dispatch of a flow conversion to its formula, the error texts, the numeric helpers, the
// sensor tube's heat model over a sample sensor, and the formulas that need no restriction.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "fluidobject/application.h"
#include "fluidobject/flow_conversion.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace Oxal3 {
namespace {

using Args = FlowConversion::FormulaArguments;

class ConversionFormulasTest : public testing::FlowElementTest {
 protected:
  // A flow conversion over the sample sensor of the code.
  std::shared_ptr<FlowConversion> Over(std::int32_t lSensor) {
    sensors.push_back(NewSensor(lSensor));
    auto conversion = factory->NewFlowConversion();
    conversion->sSensorID(sensors.back()->sID());
    return conversion;
  }

  static Args Properties(double q) { return {1.0, 1.0, 1.8e-5, 1.8e-5, 0.026, 0.026, 0, q}; }

  std::vector<std::shared_ptr<Sensor>> sensors;
};

TEST(ConversionErrorTextTest, EachNumberHasItsTextAndTheRestAreReserved) {
  EXPECT_EQ(FlowConversion::GetErrorText(0), "0: succesfull");
  EXPECT_EQ(FlowConversion::GetErrorText(1),
            "1: fluiddata not ok, please use method FluidProperties3FOK first!");
  EXPECT_EQ(FlowConversion::GetErrorText(24), "24: oSensData.dMaxFlow");
  EXPECT_EQ(FlowConversion::GetErrorText(32), "32: Iteration: maximum number of iterations reached");
  for (const std::int16_t n : {9, 33, -1})
    EXPECT_EQ(FlowConversion::GetErrorText(n), std::to_string(n) + ": reserved");
}

TEST(ConversionNumbersTest, PiAndTheHyperbolicTangent) {
  double d = 0;
  FlowConversion::GetPi(d);
  EXPECT_EQ(d, 3.141592653589793);
  FlowConversion::TanH(0, d);
  EXPECT_EQ(d, 0);
  FlowConversion::TanH(40, d);
  EXPECT_EQ(d, 1);
  FlowConversion::TanH(0.5, d);
  EXPECT_DOUBLE_EQ(d, std::tanh(0.5));
}

TEST_F(ConversionFormulasTest, AZeroFlowWithoutItsHeatCapacitiesIsNoConversionForAnyType) {
  const auto conversion = Over(490);
  for (std::int32_t lType = -1; lType <= 19; ++lType) {
    Args args = Properties(0);
    args.dHeatCapFrom = 0;
    double dNewFlow = 0;
    EXPECT_EQ(conversion->ConvertFlow(lType, args, dNewFlow), 1) << lType;
    EXPECT_EQ(dNewFlow, -1) << lType;
  }
}

TEST_F(ConversionFormulasTest, TheDispatchChecksWhatTheTypeNeeds) {
  const auto conversion = Over(490);
  const Args none{0, 0, 0, 0, 0, 0, 0, 2e-5};
  double dNewFlow = 0;
  conversion->dSpecifiedFactor(4);
  EXPECT_EQ(conversion->ConvertFlow(12, none, dNewFlow), 0);
  EXPECT_DOUBLE_EQ(dNewFlow, 8e-5);
  EXPECT_EQ(conversion->ConvertFlow(16, none, dNewFlow), 0);
  EXPECT_EQ(dNewFlow, 2e-5);
  dNewFlow = 0;
  EXPECT_EQ(conversion->ConvertFlow(17, none, dNewFlow), 1);
  EXPECT_EQ(dNewFlow, 2e-5);
  dNewFlow = 0;
  EXPECT_EQ(conversion->ConvertFlow(7, none, dNewFlow), 9);
  EXPECT_EQ(dNewFlow, 0);
  EXPECT_EQ(conversion->ConvertFlow(0, none, dNewFlow), 1);
  EXPECT_EQ(dNewFlow, -1);
  EXPECT_EQ(conversion->ConvertFlow(0, Args{1, 2, 0, 0, 0, 0, 0, -1e-6}, dNewFlow), 2);
  EXPECT_EQ(dNewFlow, -1);
}

TEST_F(ConversionFormulasTest, RatioFactorAndIdentityFormulas) {
  const auto conversion = Over(490);
  double dNewFlow = 0;
  EXPECT_EQ(conversion->FormulaType0(Properties(3e-5), dNewFlow), 0);
  EXPECT_EQ(dNewFlow, 3e-5);
  EXPECT_EQ(conversion->FormulaType0(Args{1, 4, 0, 0, 0, 0, 0, 2e-5}, dNewFlow), 0);
  EXPECT_DOUBLE_EQ(dNewFlow, 0.5e-5);
  EXPECT_EQ(conversion->FormulaType16(Args{0, 0, 0, 0, 0, 0, 0, 2e-5}, dNewFlow), 0);
  EXPECT_EQ(dNewFlow, 2e-5);
  conversion->dSpecifiedFactor(2);
  // The from fluid's flag, as the last conversion took it, turns the factor round.
  const auto flagged = GivenFluid("N2", true, {0.24, 1.8e-5, 0.026});
  flagged->Info("SSSSSSSSS");
  ASSERT_TRUE(flagged->bSpeficifiedFactorUsed());
  conversion->SetFluids(flagged, flagged);
  conversion->lFormulaType(12);
  EXPECT_DOUBLE_EQ(conversion->Convert(1, "kg/s"), 0.5);
  flagged->Info("SSSSSSSSN");
  EXPECT_DOUBLE_EQ(conversion->Convert(1, "kg/s"), 2);
  EXPECT_EQ(conversion->FormulaType7(Properties(1), dNewFlow), 9);
}

TEST_F(ConversionFormulasTest, ThePowerLawTakesItsExponentsByTheSensorCode) {
  // 250 is a chip sensor of the 200 to 299 group; 490 is of the other group.
  const auto group200 = Over(250);
  const auto other = Over(490);
  double dNewFlow = 0;
  EXPECT_EQ(group200->FormulaType13(Properties(3e-5), dNewFlow), 0);
  EXPECT_DOUBLE_EQ(dNewFlow, 3e-5);
  EXPECT_EQ(other->FormulaType13(Properties(3e-5), dNewFlow), 0);
  EXPECT_DOUBLE_EQ(dNewFlow, 3e-5);
  Args args = Properties(3e-5);
  args.dViscoTo = 2 * args.dViscoFrom;
  EXPECT_EQ(group200->FormulaType13(args, dNewFlow), 0);
  EXPECT_NEAR(dNewFlow, 3e-5 * std::pow(2.0, 7.0 / 12.0), 1e-15);
  EXPECT_EQ(other->FormulaType13(args, dNewFlow), 0);
  EXPECT_NEAR(dNewFlow, 3e-5 * std::pow(2.0, 0.33), 1e-15);
  // A sensor that cannot be read takes the first branch and reports the fault.
  const auto lost = Over(9999);
  EXPECT_EQ(lost->FormulaType13(Properties(3e-5), dNewFlow), 1);
  EXPECT_DOUBLE_EQ(dNewFlow, 3e-5);
}

TEST_F(ConversionFormulasTest, TheHeatModelChecksTheTubeConstantsInOrder) {
  // Sensor 100 has neither inner diameter nor heated length; sensor 487 has its whole tube.
  ChangeLookup(
      "UPDATE comp_tblData SET DataValue = '0' WHERE CompTypeCode = 250 AND "
      "((CompCode = 553 AND DataNameCode = 2534) OR (CompCode = 547 AND DataNameCode = 2534));");
  std::int16_t iError = -1;
  double dHeat = -1;
  EXPECT_EQ(Over(100)->CalcSensorModelFlow(0.24, 1.8e-5, 0.026, -1e-6, true, iError, dHeat), "");
  EXPECT_EQ(iError, 2);
  EXPECT_EQ(dHeat, 0);
  EXPECT_EQ(Over(487)->CalcSensorModelFlow(0.24, 1.8e-5, 0.026, 1e-6, true, iError, dHeat), "");
  EXPECT_EQ(iError, 21);
  // No record: nothing to model, and no error.
  EXPECT_EQ(Over(9999)->CalcSensorModelFlow(0.24, 1.8e-5, 0.026, 1e-6, true, iError, dHeat), "");
  EXPECT_EQ(iError, 0);
  EXPECT_EQ(dHeat, 0);
  // No sensor under the key: no constant can be read.
  const auto unknown = factory->NewFlowConversion();
  unknown->sSensorID("999");
  const std::string sText = unknown->CalcSensorModelFlow(0.24, 1.8e-5, 0.026, 1e-6, true, iError, dHeat);
  EXPECT_EQ(iError, 23);
  EXPECT_NE(sText.find("999"), std::string::npos) << sText;
}

// The tube model worked step by step: sensor 487's tube (0.4 mm inside, 0.6 mm outside, 10 mm
// heated, 20 K above the fluid) with nitrogen-like properties at 5e-7 kg/s.
TEST_F(ConversionFormulasTest, TheHeatModelOfATubeWorkedOutStepByStep) {
  const double cp = 1040;  // J/(kg K)
  const double eta = 1.76e-5;
  const double lambda = 0.0259;
  const double m = 5e-7;
  const double D = 0.0004, Do = 0.0006, L = 0.01, dT = 20;
  const double pi = std::numbers::pi;
  const double Aw = pi * D * L, Af = pi / 4 * D * D, At = pi / 4 * (Do * Do - D * D), P = pi * D;
  const double Re = m / Af * D / eta, Pr = eta * cp / lambda, Gz = Re * Pr * D / L;
  const double g = 1 + std::pow(Gz / 29.6, 2);
  const double Nu =
      4.364 * std::pow(g, 0.167) *
      std::pow(
          1 + std::pow((Gz / 19.04) / (std::pow(g, 0.333) * std::pow(1 + std::pow(Pr / 0.0207, 0.667), 0.5)),
                       1.5),
          0.333);
  const double h = lambda * Nu / D;
  const double E = 1 / (h * (5e-6 / 0.15 + (Do - D) / 16) + 1);
  const double Qc = (16 * At + lambda * Af) * dT / 0.001;
  const double Qv = m * cp * dT * E * (1 - std::exp(-h * Aw / (m * cp)));
  const double fin = std::sqrt(h * P / 16 / At);
  const double Qf = std::tanh(1000 * fin) * fin * 16 * dT * At;
  const double expected = Qv + Qf < Qc ? Qc : Qc + Qv + Qf;
  std::int16_t iError = -1;
  double dHeat = 0;
  const auto conversion = Over(487);
  EXPECT_EQ(conversion->CalcSensorModelFlow(cp / 1000, eta, lambda, m, false, iError, dHeat), "");
  EXPECT_EQ(iError, 0);
  EXPECT_NEAR(dHeat, expected, 1e-12 * expected);
  // A gas's heat capacity from the gas getters is taken in J/(kg K), as the fluid gives it in SI.
  const auto gas = GivenFluid("N2", true, {0.24, eta, lambda});
  double dGasHeat = 0;
  EXPECT_EQ(conversion->CalcSensorModelFlow(gas->dGasHeatCapacity(), eta, lambda, m, true, iError, dGasHeat),
            "");
  EXPECT_EQ(
      conversion->CalcSensorModelFlow(gas->dHeatCapacitySI() / 1000, eta, lambda, m, false, iError, dHeat),
      "");
  EXPECT_NEAR(dGasHeat, dHeat, 1e-12 * dHeat);
}

}  // namespace
}  // namespace Oxal3
