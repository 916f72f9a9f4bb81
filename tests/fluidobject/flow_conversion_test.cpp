// The flow conversion between two fluids with given properties over a sample sensor's record: which
// flow it converts, the factors it reports and their texts, the fluids' density conditions kept,
// the property check by formula type, and the conversions it refuses.
#include "fluidobject/flow_conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "automation/regional_settings.h"
#include "fluidobject/application.h"
#include "fluidobject/sensor_heating_reason.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace Oxal3 {
namespace {

class FlowConversionTest : public testing::FlowElementTest {
 protected:
  FlowConversionTest() {
    conversion->sSensorID(sensor->sID());
    conversion->lFormulaType(0);
    conversion->SetFluids(from, to);
  }

  void ExpectFactors(double dMass, double dMassCorrect, double dConv, double dFlow) const {
    EXPECT_DOUBLE_EQ(conversion->dMassFactor(), dMass);
    EXPECT_DOUBLE_EQ(conversion->dMassFactorCorrect(), dMassCorrect);
    EXPECT_DOUBLE_EQ(conversion->dConvFactor(), dConv);
    EXPECT_DOUBLE_EQ(conversion->dConvFactorCorrect(), dConv == 0 ? 0 : 1 / dConv);
    EXPECT_DOUBLE_EQ(conversion->dFlowFactor(), dFlow);
    EXPECT_DOUBLE_EQ(conversion->dFlowFactorCorrect(), dFlow == 0 ? 0 : 1 / dFlow);
  }

  std::shared_ptr<Sensor> sensor = NewSensor(490);
  std::shared_ptr<FlowConversion> conversion = factory->NewFlowConversion();
  std::shared_ptr<Fluid> from = GivenFluid("N2", true, {1.0, 1.76e-5, 0.0259, 1.25});
  std::shared_ptr<Fluid> to = GivenFluid("Ar", true, {2.0, 2.2e-5, 0.0177, 1.78});
};

TEST_F(FlowConversionTest, WithoutAFlowAndAUnitTheFromFluidsOwnFlowIsConverted) {
  from->dFlow(1e-5);
  EXPECT_DOUBLE_EQ(conversion->Convert(), 0.5e-5);
  EXPECT_DOUBLE_EQ(conversion->Convert(5, ""), 0.5e-5);
  EXPECT_DOUBLE_EQ(conversion->Convert(-1, "ln/min"), 0.5e-5);
  EXPECT_DOUBLE_EQ(conversion->Convert(4e-5, "kg/s"), 2e-5);
}

TEST_F(FlowConversionTest, AZeroFlowGivesTheHeatCapacityRatioAsBothMassFactors) {
  EXPECT_DOUBLE_EQ(conversion->Convert(0, "kg/s"), 2.0);
  ExpectFactors(2.0, 2.0, 0, 0);
}

TEST_F(FlowConversionTest, APositiveFlowSetsTheSixFactors) {
  EXPECT_DOUBLE_EQ(conversion->Convert(1e-5, "kg/s"), 0.5e-5);
  // In ln/min each gas takes its own normal density: (1e-5 / 1.25) / (0.5e-5 / 1.78).
  ExpectFactors(2, 0.5, 2 * 1.78 / 1.25, 2);
  // A liquid from fluid: the normal-volume factors are the mass factors.
  from->bGasInstrument(false);
  to->bGasInstrument(false);
  from->dHeatCapacity(1.0);
  to->dHeatCapacity(2.0);
  EXPECT_DOUBLE_EQ(conversion->Convert(1e-5, "kg/s"), 0.5e-5);
  EXPECT_DOUBLE_EQ(conversion->dConvFactor(), conversion->dMassFactor());
  EXPECT_DOUBLE_EQ(conversion->dConvFactorCorrect(), conversion->dMassFactorCorrect());
}

TEST_F(FlowConversionTest, TheFactorTextsHaveFourDigitsWithTheMachinesSeparatorOrNA) {
  to->dHeatCapacity(0.123456);
  EXPECT_GT(conversion->Convert(1e-5, "kg/s"), 0);
  EXPECT_DOUBLE_EQ(conversion->dMassFactor(), 0.123456);
  EXPECT_EQ(conversion->sPelorixMassFactor(), "0.1235");
  automation::RegionalSettings::OverrideSystem(automation::NumberSeparators{",", "."});
  EXPECT_EQ(conversion->sPelorixMassFactor(), "0,1235");
  automation::RegionalSettings::OverrideSystem(std::nullopt);
  to->dHeatCapacity(0);
  EXPECT_EQ(conversion->Convert(1e-5, "kg/s"), -1);
  ExpectFactors(0, 0, 0, 0);
  EXPECT_EQ(conversion->sPelorixMassFactor(), "#NA");
  EXPECT_EQ(conversion->sPelorixConvFactor(), "#NA");
  EXPECT_EQ(conversion->sPelorixFlowFactor(), "#NA");
}

TEST_F(FlowConversionTest, EachFluidKeepsItsDensityConditionsAlsoWhenAUnitConversionFails) {
  for (const auto& fluid : {from, to}) {
    fluid->dDensityTemp(15);
    fluid->sDensityTempUnit("°C");
    fluid->dDensityPress(2);
    fluid->sDensityPressUnit("bar (a)");
  }
  EXPECT_GT(conversion->Convert(1e-5, "kg/s"), 0);
  // Without its densities the to fluid's flow has neither ln/min nor l/min.
  to->SetCalcInfo("NSSSNNNN");
  to->sFlowUnit("l/min");
  EXPECT_GT(conversion->Convert(1e-5, "kg/s"), 0);
  EXPECT_EQ(conversion->dConvFactor(), 0);
  EXPECT_EQ(conversion->dFlowFactor(), 0);
  for (const auto& fluid : {from, to}) {
    EXPECT_EQ(fluid->dDensityTemp(), 15);
    EXPECT_EQ(fluid->sDensityTempUnit(), "°C");
    EXPECT_EQ(fluid->dDensityPress(), 2);
    EXPECT_EQ(fluid->sDensityPressUnit(), "bar (a)");
  }
}

TEST_F(FlowConversionTest, ConversionsThatCannotBeMadeGiveMinusOneAndNoFactors) {
  struct Case {
    const char* sWhat;
    std::function<void()> arrange;
    double dFlow;
  };
  const Case cases[] = {
      {"a sensor the collection does not hold", [&] { conversion->sSensorID("999"); }, 1e-5},
      {"a sensor without its record", [&] { conversion->sSensorID(NewSensor(9999)->sID()); }, 1e-5},
      {"an unknown flow unit", [&] { from->sFlowUnit("furlong/fortnight"); }, -1},
      // A table point of -1e-6 kg/s would otherwise come back as a flow near 1 kg/s.
      {"a negative flow", [] {}, -1e-6},
      // The formula leaves 0 for a positive flow: the product underflows.
      {"a formula that leaves no flow", [&] { from->dHeatCapacity(1e-300); }, 1e-300},
      {"the to fluid not set", [&] { conversion->SetFluids(from, nullptr); }, 1e-5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    EXPECT_GT(conversion->Convert(1e-5, "kg/s"), 0);
    c.arrange();
    EXPECT_EQ(conversion->Convert(c.dFlow, "kg/s"), -1);
    ExpectFactors(0, 0, 0, 0);
    conversion->sSensorID(sensor->sID());
    conversion->SetFluids(from, to);
    from->sFlowUnit("kg/s");
    from->dHeatCapacity(1.0);
  }
}

TEST_F(FlowConversionTest, OnlyFluidsAreTakenByLateBoundCallers) {
  conversion->SetFluids(automation::ObjectRef(to, "Fluid"), automation::ObjectRef(from, "Fluid"));
  EXPECT_DOUBLE_EQ(conversion->Convert(1e-5, "kg/s"), 2e-5);
  try {
    conversion->SetFluids(automation::ObjectRef(from, "Fluid"), automation::ObjectRef(sensor, "Sensor"));
    FAIL() << "a sensor was taken as a fluid";
  } catch (const automation::RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), automation::error::kTypeMismatch);
  }
}

TEST_F(FlowConversionTest, ThePropertyCheckNamesWhatEachFluidLacks) {
  std::string sError;
  EXPECT_TRUE(conversion->FluidProperties3FOK(sError));
  EXPECT_EQ(sError, "No error occured");
  from->dHeatCapacity(0);
  to->dHeatCapacity(0);
  EXPECT_FALSE(conversion->FluidProperties3FOK(sError));
  EXPECT_EQ(sError, "The heatcapacity is needed (N2).\r\nThe heatcapacity is needed (Ar).");
  // Types that need nothing pass whatever the fluids hold.
  for (const std::int32_t lType : {16, 19}) {
    conversion->lFormulaType(lType);
    EXPECT_TRUE(conversion->FluidProperties3FOK(sError)) << lType;
  }
  conversion->lFormulaType(12);
  EXPECT_FALSE(conversion->FluidProperties3FOK(sError));
  EXPECT_EQ(sError,
            "The specified factor should have a value greater then zero. (N2).\r\n"
            "The specified factor should have a value greater then zero. (Ar).");
  conversion->dSpecifiedFactor(1.5);
  EXPECT_TRUE(conversion->FluidProperties3FOK(sError));
}

TEST_F(FlowConversionTest, AGasInAVolumeUnitPassesOnItsGasDensity) {
  conversion->lFormulaType(16);
  from->sFlowUnit("ln/min");
  // The density at the four conditions is not available; the gas density is given.
  from->SetCalcInfo("SSSSNNNN");
  std::string sError;
  EXPECT_TRUE(conversion->FluidProperties3FOK(sError)) << sError;
  from->SetCalcInfo("NSSSNNNN");
  EXPECT_FALSE(conversion->FluidProperties3FOK(sError));
  EXPECT_EQ(sError, "The densities are needed (N2).");
}

// CO2's look-up records end below 20 bar (a), a margin below where it would condense at their lowest
// temperature: its heat capacity at 10 bar (a), its density and viscosity at 13.5 bar (a). A check that finds
// what the engine refused gives the engine's reasons, which name the limits of its data, each once and
// nothing besides: a line that the properties are needed would say the same refusal again without why.
TEST_F(FlowConversionTest, WhatTheEngineRefusesAtTheConditionsIsExplainedInItsOwnWords) {
  const std::string sCpRefused =
      "Pressure (<value>2000000</value> <unit>Pa (a)</unit>) must be less than <value>1000000</value> "
      "<unit>Pa (a)</unit> for fluid property calculation.";
  const std::string sDensityAndViscosityRefused =
      "Pressure (<value>2000000</value> <unit>Pa (a)</unit>) must be less than <value>1350000</value> "
      "<unit>Pa (a)</unit> for fluid property calculation.";
  auto co2 = factory->NewFluid();
  co2->bGasInstrument(true);
  co2->sFluid("CO2");
  co2->SetCalcInfo("DDDDDDDD");
  co2->dTemp(20);
  co2->sTempUnit("°C");
  co2->dPress(20);
  co2->sPressUnit("bar (a)");
  co2->dDensityTemp(0);
  co2->sDensityTempUnit("°C");
  co2->dDensityPress(1.01325);
  co2->sDensityPressUnit("bar (a)");
  conversion->lFormulaType(11);
  conversion->SetFluids(from, co2);
  struct Case {
    const char* sFlowUnit;
    std::string sConversion;  // the gas density at the density conditions stands in for the others
    std::string sFluid;
  };
  const Case cases[] = {
      {"kg/h", sCpRefused, sCpRefused + "\r\n" + sDensityAndViscosityRefused},
      {"ln/min", sCpRefused, sDensityAndViscosityRefused + "\r\n" + sCpRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sFlowUnit);
    co2->sFlowUnit(c.sFlowUnit);
    std::string sError;
    EXPECT_FALSE(conversion->FluidProperties3FOK(sError));
    EXPECT_EQ(sError, c.sConversion);
    std::string sMsg;
    EXPECT_FALSE(co2->FluidProperties3FOK(11, 0, sMsg));
    EXPECT_EQ(sMsg, c.sFluid);
  }
  // Where the engine gave no reason (a property left unavailable on purpose) nothing is added.
  co2->dPress(1.01325);
  co2->SetCalcInfo("D?DDDDDD");
  std::string sMsg;
  EXPECT_FALSE(co2->FluidProperties3FOK(11, 0, sMsg));
  EXPECT_EQ(sMsg, "The heatcapacity, viscosity and thermal conductivity are needed (CO2).");
}

// The sensor heats the fluid before some of its properties are calculated: a temperature the engine
// refuses there is the sensor's, not the one the user gave, and the refusal says so and names the
// highest fluid temperature to give instead. Without heating it is the engine's own.
TEST_F(FlowConversionTest, ATemperatureRefusedWhereTheSensorHeatsTheFluidIsSaidAsTheSensors) {
  auto air = factory->NewFluid();
  air->bGasInstrument(true);
  air->sFluid("AiR");
  air->SetCalcInfo("DDDDDDDD");
  air->dTemp(62.3456);
  air->sTempUnit("°C");
  air->dPress(9.87654);
  air->sPressUnit("bar (a)");
  air->dDensityTemp(0);
  air->sDensityTempUnit("°C");
  air->dDensityPress(1.01325);
  air->sDensityPressUnit("bar (a)");
  air->sFlowUnit("ln/min");
  air->dDeltaT(20);
  std::string sMsg;
  EXPECT_FALSE(air->FluidProperties3FOK(11, 0, sMsg));
  EXPECT_EQ(sMsg,
            "Temperature at the sensor (<value>355.4956</value> <unit>K</unit>) must be less than "
            "<value>353.15</value> <unit>K</unit> for fluid property calculation. The sensor heats the fluid "
            "by 20 K: type a fluid temperature below <value>333.15</value> <unit>K</unit>.");
  air->dDeltaT(0);
  air->dTemp(82.3456);
  EXPECT_FALSE(air->FluidProperties3FOK(11, 0, sMsg));
  EXPECT_EQ(sMsg.rfind("Temperature (<value>355.4956", 0), 0U) << sMsg;
}

// The fluid temperatures known before calculating, from air's records (density and heat capacity
// from 253.15 K to 353.15 K, viscosity and thermal conductivity to 373.15 K) and the sensor's 20 K
// on the heat capacity and the viscosity, by the method letters: each record's end less the heating
// of its property, the tightest binding. The calculation refuses just beyond the end known, naming
// it, and takes the temperature just inside.
TEST_F(FlowConversionTest, TheTemperatureEndsKnownAheadAreWhereTheCalculationRefuses) {
  struct EndsCase {
    const char* sLetters;
    std::optional<FluidTemperatureEnd> lowest;
    std::optional<FluidTemperatureEnd> highest;
  };
  const SensorHeating heating{20, "TTN"};
  const auto expectEnd = [](const std::optional<FluidTemperatureEnd>& end,
                            const std::optional<FluidTemperatureEnd>& expected) {
    ASSERT_EQ(end.has_value(), expected.has_value());
    if (!end) return;
    EXPECT_NEAR(end->dLimitC, expected->dLimitC, 1e-9);
    EXPECT_EQ(end->dHeatingK, expected->dHeatingK);
    EXPECT_NEAR(end->dTypableC, expected->dTypableC, 1e-9);
  };
  for (const EndsCase& c : {
           EndsCase{"DDDDDDDD", FluidTemperatureEnd{-20, 0, -20}, FluidTemperatureEnd{80, 20, 60}},
           // Its heated properties given, the actual density binds, unheated.
           EndsCase{"DSSSDDDD", FluidTemperatureEnd{-20, 0, -20}, FluidTemperatureEnd{80, 0, 80}},
           // From the library or given: nothing is known ahead.
           EndsCase{"QQQQQQQQ", std::nullopt, std::nullopt},
       }) {
    SCOPED_TRACE(c.sLetters);
    const FluidTemperatureEnds ends = ActualTemperatureEnds(*NewFluid("AiR"), c.sLetters, heating, 9.87654);
    expectEnd(ends.lowest, c.lowest);
    expectEnd(ends.highest, c.highest);
  }
  auto air = factory->NewFluid();
  air->bGasInstrument(true);
  air->sFluid("AiR");
  air->SetCalcInfo("DDDDDDDD");
  air->sTempUnit("°C");
  air->dPress(9.87654);
  air->sPressUnit("bar (a)");
  air->dDensityTemp(0);
  air->sDensityTempUnit("°C");
  air->dDensityPress(1.01325);
  air->sDensityPressUnit("bar (a)");
  air->sFlowUnit("ln/min");
  air->dDeltaT(heating.dDeltaTK);
  air->sInfoDeltaT(heating.sInfoDeltaT);
  std::string sMsg;
  air->dTemp(60.01);
  EXPECT_FALSE(air->FluidProperties3FOK(11, 0, sMsg));
  EXPECT_NE(sMsg.find("type a fluid temperature below <value>333.15</value>"), std::string::npos) << sMsg;
  air->dTemp(59.99);
  EXPECT_TRUE(air->FluidProperties3FOK(11, 0, sMsg)) << sMsg;
}

// Every fluid of the engine's list that is gas at the fluidset editor's default conditions, 20 °C
// and 5 bar (a), with the margin its records keep below where it condenses, has from its look-up
// records all a gas controller's flow conversion needs there, in normal litres per minute and per
// hour (the normal and standard densities at 0 °C and 20 °C and normal pressure too): 59 fluids,
// among them the twelve that condense below 5 bar (a) at 0 °C. And n-butane, whose records start
// at 20 °C, in normal litres below where it condenses.
TEST_F(FlowConversionTest, EveryFluidGasAtTheEditorsConditionsHasWhatAVolumeFlowNeedsThere) {
  constexpr std::int32_t kGasControllerSensor = 461;
  constexpr std::int32_t kGasControllerSensorRev = 3;
  const auto check = [&](const std::string& sFluid, double dPressBar, const char* sFlowUnit) {
    auto fluid = factory->NewFluid();
    fluid->bGasInstrument(true);
    fluid->sFluid(sFluid);
    fluid->SetCalcInfo("DDDDDDDD");
    fluid->dTemp(20);
    fluid->sTempUnit("°C");
    fluid->dPress(dPressBar);
    fluid->sPressUnit("bar (a)");
    fluid->dDensityTemp(0);
    fluid->sDensityTempUnit("°C");
    fluid->dDensityPress(1.01325);
    fluid->sDensityPressUnit("bar (a)");
    fluid->sFlowUnit(sFlowUnit);
    // The gas controller's sensor, whose heater the fluid's heat capacity and conductivity are taken at.
    NewSensor(kGasControllerSensor, kGasControllerSensorRev, fluid);
    std::string sMsg;
    const bool bOK = fluid->FluidProperties3FOK(11, 0, sMsg);
    factory->TerminateFluid(fluid);
    return bOK ? std::string() : sMsg + " ";
  };
  std::set<std::string> gas;
  std::vector<std::string> failures;
  for (const std::string& sFluid : NewApplication()->GetListFluid()) {
    if (!NewFluid(sFluid)->NotGasReason(293.15, 500000).empty()) continue;
    gas.insert(sFluid);
    for (const char* sFlowUnit : {"ln/min", "ln/h"}) {
      const std::string sMsg = check(sFluid, 5, sFlowUnit);
      if (!sMsg.empty()) failures.push_back(sFluid + " in " + sFlowUnit + ": " + sMsg);
    }
  }
  EXPECT_EQ(failures, std::vector<std::string>{});
  EXPECT_EQ(gas.size(), 59U);
  for (const char* sFluid : {"C2ClF5", "C3F8", "C3H4 #1", "C3H6 #1", "C3H8", "CCl2F2", "CHClF2", "Cl2",
                             "H2Se", "HI", "NH3", "SF4"})
    EXPECT_TRUE(gas.contains(sFluid)) << sFluid;
  for (const char* sFlowUnit : {"ln/min", "ln/h"})
    EXPECT_EQ(check("C4H10 #1", 1.5, sFlowUnit), "") << sFlowUnit;
}

TEST_F(FlowConversionTest, WithoutBothFluidsNothingIsCheckedOrConverted) {
  const auto alone = factory->NewFlowConversion();
  alone->sSensorID(sensor->sID());
  std::string sError;
  EXPECT_FALSE(alone->FluidProperties3FOK(sError));
  EXPECT_TRUE(sError.starts_with("FlowConversion.FluidProperties3FOK:\r\n")) << sError;
  EXPECT_EQ(alone->Convert(1e-5, "kg/s"), -1);
  EXPECT_EQ(alone->dMassFactor(), 0);
}

}  // namespace
}  // namespace Oxal3
