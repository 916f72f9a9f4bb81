// The fluid values the sensor component takes: the temperature of each property, the density and
// viscosity at the density pressure with their letters, and the phases the sensor accepts.

#include <gtest/gtest.h>

#include "tests/sensor/sensor2/calculation_fixture.h"

namespace KVNSensor2::testing {
namespace {

class PropertiesTest : public CalculationTest {
 protected:
  // The pressures of the density calls, in order.
  std::vector<std::string> Calls() const { return fluid.calls; }

  std::shared_ptr<Component> kFactor = Pair(504, 1);  // accepts gas and liquid
};

TEST_F(PropertiesTest, EachPropertyIsTakenAtTheTemperatureItsLetterSays) {
  const struct {
    const char* info;
    double heatCap, viscosity, conductivity;
  } cases[] = {{"TFT", 350, 300, 350}, {"tT", 300, 350, 300}, {" ", 300, 300, 300}, {"", 300, 300, 300}};
  for (const auto& c : cases) {
    SetItem(504, kSensorInfoDeltaT, c.info);
    SetItem(504, kSensorDeltaT, "50");
    KVNLookupDB::State().cache.Clear();
    const auto component = Pair(504, 1);
    EXPECT_EQ(component->GetHeatCapacityTemperature(300), c.heatCap) << c.info;
    EXPECT_EQ(component->GetViscosityTemperature(300), c.viscosity) << c.info;
    EXPECT_EQ(component->GetThermalConductivityTemperature(300), c.conductivity) << c.info;
    EXPECT_EQ(component->dHeavyGasCorrection(), 0.0);
  }
}

TEST_F(PropertiesTest, AGasIsTakenAtItsNormalDensityAndALiquidWithItsViscosity) {
  sCalcInfo = "QQQQQQQQ";
  kFactor->CalculateFlowKgs(293.15, 300000, 200000, sPhase, sCalcInfo, fluid);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"density 293.15 300000 Q", "density 273.15 101325 Q"}));
  EXPECT_EQ(sCalcInfo, "QQQQQQFQ");

  fluid.calls.clear();
  fluid.phase = "gl";
  sPhase = "";
  kFactor->CalculatePress2Pa(293.15, 300000, 1e-5, sPhase, sCalcInfo, fluid);
  EXPECT_EQ(sPhase, "g");

  fluid.calls.clear();
  fluid.phase = "l";
  fluid.density = [](double, double) { return 998.0; };
  fluid.viscosityLetter = "D";
  sCalcInfo = "QQQQQQQQ";
  kFactor->CalculatePress1Pa(293.15, 200000, 0, sPhase, sCalcInfo, fluid);
  ASSERT_GE(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0], "density 293.15 220000 Q");
  EXPECT_EQ(Calls()[1], "viscosity 293.15 220000 Q");
  EXPECT_EQ(sCalcInfo, "QQDQFQQQ");
  EXPECT_EQ(sPhase, "l");
}

TEST_F(PropertiesTest, PropertiesTheFluidCannotGiveAndPhasesTheSensorRefuses) {
  SetItem(538, kPhase, "g");
  const auto gasOnly = Pair(538);
  SetItem(504, kPhase, "l");
  KVNLookupDB::State().cache.Clear();
  const auto liquidOnly = Pair(504, 1);
  const auto both = Pair(505, 1);
  const struct {
    const char* what;
    std::shared_ptr<Component> component;
    const char* phase;
    const char* densityLetter;
    const char* viscosityLetter;
    std::int32_t error;
    const char* text;
  } cases[] = {
      {"gas without normal density", both, "g", "N", "F", 715,
       "Normal density of Air could not be calculated."},
      {"liquid without density", both, "l", "N", "F", 715, "Density of Air could not be calculated."},
      {"liquid without viscosity", both, "sl", "F", "N", 716, "Viscosity of Air could not be calculated."},
      {"gas on a liquid sensor", liquidOnly, "sg", "F", "F", 776,
       "Phase of Air (g) at normal conditions does not match with phase of sensor Capillary K481 with LFE 11 "
       "tubes "
       "(l)."},
      {"liquid on a gas sensor", gasOnly, "l", "F", "F", 776,
       "Phase of Air (l) at actual conditions does not match with phase of sensor Power-law sensor P450 with "
       "LFE 16 "
       "tubes (g)."},
      {"mixed", both, "Mixed", "F", "F", 776,
       "Phase of Air (Mixed) at actual conditions does not match with phase of sensor Capillary K481 with "
       "LFE 12 "
       "tubes (gl)."},
      {"not available", both, "#N/A", "F", "F", 776,
       "Phase of Air (#N/A) at actual conditions does not match with phase of sensor Capillary K481 with LFE "
       "12 "
       "tubes (gl)."},
  };
  for (const auto& c : cases) {
    fluid.phase = c.phase;
    fluid.densityLetter = c.densityLetter;
    fluid.viscosityLetter = c.viscosityLetter;
    const auto failure =
        Failure([&] { c.component->CalculateFlowKgs(293.15, 300000, 200000, sPhase, sCalcInfo, fluid); });
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->Number(), UserError(c.error)) << c.what;
    EXPECT_EQ(failure->Description(), c.text) << c.what;
    EXPECT_NE(failure->Source().find("KVNSensor2_CompSensor.CalcFluidProps:"), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace KVNSensor2::testing
