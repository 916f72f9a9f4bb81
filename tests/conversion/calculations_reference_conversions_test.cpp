// The physics layer's fluid information and reference conversions: the phase text, the list of
// properties the engine could not supply, flows, pressures and temperatures between the source
// and the destination fluid.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/sensor.h"
#include "tests/conversion/calculations_test_environment.h"

namespace KVNMultiFluidDLL::testing {
namespace {

using ReferenceConversions = BoundCalculationsTest;

// A phase number other than 0 in the fluidset decides alone: 1 gives gas, 2 and 7 give liquid.
// With 0 the instrument's gas flag decides. The first three rows set that flag to the opposite
// phase, so a wrong precedence would show.
TEST_F(ReferenceConversions, ThePhaseComesFromTheFluidsetOrElseTheInstrument) {
  const struct {
    std::int32_t lFluidPhase;
    bool bGasInstrument;
    const char* sPhase;
  } cases[] = {{1, false, "g"}, {2, true, "l"}, {7, true, "l"}, {0, true, "g"}, {0, false, "l"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lFluidPhase) + (c.bGasInstrument ? " gas" : " liquid"));
    Source().lFluidPhase = c.lFluidPhase;
    Instrument().bGasInstrument = c.bGasInstrument;
    EXPECT_EQ(calculations->GetPhaseString(data->aoFluidSets(kSource)), c.sPhase);
  }
}

TEST_F(ReferenceConversions, TheMissingPropertiesAreListedByTheInstrumentsDensitySet) {
  const std::string sHeader = "The following physical fluid properties could not be calculated:";
  // The sensor type chooses which densities count. With N in all density places, type 3 lists all
  // four, but for fluidset 7 of a Coriolis instrument just the actual density. Type 0 with
  // FFFFNNNF reports the normal density and passes over the actual and custom ones.
  const struct {
    const char* name;
    std::int32_t lSensorType;
    std::int32_t lIdentNr;
    std::int32_t lFluidNr;
    // Eight letters are expected. The seven-letter row gets the general error text in the warning,
    // while the returned text stays empty.
    const char* sInfo;
    // Formula 16 drops the heat capacity from the list: the same letters give a warning under 5
    // and none under 16.
    std::int32_t lFormulaType;
    std::string sWarning;
  } cases[] = {
      {"seven letters", 0, 7, 5, "FFFFFFF", 5,
       "An error occurred in calculating the physical fluid properties."},
      {"heat capacity on type 0", 0, 7, 5, "FNFFFFFF", 5, sHeader + "- Heat capacity"},
      {"heat capacity under formula 16", 0, 7, 5, "FNFFFFFF", 16, ""},
      {"only the normal density on type 0", 0, 7, 5, "FFFFNNNF", 5, sHeader + "- Normal density"},
      {"Coriolis fluidset 7 of type 3", 3, 27, 7, "FFFFNNNN", 5, sHeader + "- Actual density"},
      {"type 130 as type 2", 130, 7, 5, "FFFFNNNN", 5, sHeader + "- Actual density"},
      {"type 4 lists no density", 4, 7, 5, "FFFFNNNN", 5, ""},
      {"everything on type 3", 3, 7, 5, "NNNNNNNN", 5,
       sHeader + "- Heat capacity\r\n- Viscosity\r\n- Thermal conductvity\r\n- Actual density\r\n- Custom "
                 "denstity\r\n"
                 "- Normal density\r\n- Standard density"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Instrument().lSensorType = c.lSensorType;
    Instrument().lIdentNr = c.lIdentNr;
    Destination().lFluidNr = c.lFluidNr;
    Destination().sInfo = c.sInfo;
    Destination().lFormulaType = c.lFormulaType;
    // Filled beforehand to show that the check replaces the caller's warning; the rows that expect
    // an empty text depend on it.
    std::string sWarning = "earlier";
    EXPECT_EQ(calculations->CheckFluidInfo(data->aoFluidSets(kDestination), sWarning), "");
    EXPECT_EQ(sWarning, c.sWarning);
  }
}

TEST_F(ReferenceConversions, APressureStaysInBarOutsideACalibrationRunAndTakesTheCapacityUnitInOne) {
  ASSERT_EQ(calculations->CreateOxalObjects("DDDDDDDD"), "");
  Destination().sCapUnit = "mbar (a)";
  // 2500 mbar is 2.5 bar. The first output is in bar (a) in both rows; the second follows the
  // destination's mbar (a) just in a calibration run and otherwise repeats the 2.5.
  const struct {
    bool bCalibration;
    double dCustPress;
  } cases[] = {{false, 2.5}, {true, 2500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bCalibration ? "calibration run" : "no calibration run");
    data->bCalibration = c.bCalibration;
    double dCustPressBara = 0;
    double dCustPress = 0;
    EXPECT_EQ(calculations->ConvertRef2CustPress(2500, "mbar (a)", dCustPressBara, dCustPress), "");
    EXPECT_NEAR(dCustPressBara, 2.5, 1e-12);
    EXPECT_NEAR(dCustPress, c.dCustPress, 1e-9);
  }
}

TEST_F(ReferenceConversions, ATemperatureGoesThroughKelvin) {
  ASSERT_EQ(calculations->CreateOxalObjects("DDDDDDDD"), "");
  // 20 °C becomes 293.15 K on the way. The row back to °C adds and subtracts 273.15, hence a
  // tolerance instead of an exact comparison.
  const struct {
    const char* sTo;
    double dTemp;
  } cases[] = {{"°C", 20}, {"K", 293.15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sTo);
    double dTemp = 0;
    EXPECT_EQ(calculations->ConvertTemp2Temp(20, "°C", dTemp, c.sTo), "");
    EXPECT_NEAR(dTemp, c.dTemp, 1e-9);
  }
  double dTemp = 0;
  // An unknown temperature unit gives an error text, unlike an unknown flow unit, which a caller
  // can recognise by the -1 in the outputs.
  EXPECT_NE(calculations->ConvertTemp2Temp(20, "furlong", dTemp, "K"), "");
}

class FlowConversions : public AirToNitrogenTest {};

TEST_F(FlowConversions, AReferenceFlowBecomesTheDestinationsFlowByTheHeatCapacities) {
  double dCustFlowKgs = 0;
  double dCustFlow = 0;
  double dMassFactor = 0;
  ASSERT_EQ(calculations->ConvertRef2CustFlow(1, "ln/min", dCustFlowKgs, dCustFlow, dMassFactor), "");
  FluidObject::Fluid& air = *calculations->oFluidFrom();
  FluidObject::Fluid& nitrogen = *calculations->oFluidTo();
  // One normal litre per minute is 0.001 m³ in 60 s, so the density in kg/m³ is divided by 60000.
  // For air that is roughly 2.2e-5 kg/s, which is why the flow tolerances below are relative.
  const double dAirKgs = NormalDensity(air) / 60000;
  const double dExpectedKgs = dAirKgs * air.dGasHeatCapacity() / nitrogen.dGasHeatCapacity();
  EXPECT_NEAR(dCustFlowKgs, dExpectedKgs, 1e-9 * dExpectedKgs);
  EXPECT_NEAR(dMassFactor, dExpectedKgs / dAirKgs, 1e-9);
  EXPECT_NEAR(dCustFlow, dExpectedKgs / NormalDensity(nitrogen) * 60000, 1e-9 * dCustFlow);
}

TEST_F(FlowConversions, AFlowThatCannotBeConvertedComesBackAsMinusOneWithoutAText) {
  calculations->oFluidTo()->sFlowUnit("kg/s");
  double dCustFlowKgs = 0;
  double dCustFlow = 0;
  // Starts at 1 so that the 0 expected below is seen to be written by the conversion.
  double dMassFactor = 1;
  EXPECT_EQ(calculations->ConvertRef2CustFlow(1, "furlong/s", dCustFlowKgs, dCustFlow, dMassFactor), "");
  EXPECT_EQ(dCustFlowKgs, -1);
  EXPECT_EQ(dCustFlow, -1);
  EXPECT_EQ(dMassFactor, 0);
  oDebug->ClearError();
}

TEST_F(FlowConversions, AfterTheReverseConversionTheDirectionIsSourceToDestinationAgain) {
  double dExpected = 0;
  double dCustFlow = 0;
  double dMassFactor = 0;
  ASSERT_EQ(calculations->ConvertRef2CustFlow(1, "ln/min", dExpected, dCustFlow, dMassFactor), "");
  // One unit converts and the other fails, because the direction has to be restored on both paths.
  // The forward conversion must then give exactly the earlier result.
  for (const char* sUnit : {"ln/min", "furlong/s"}) {
    SCOPED_TRACE(sUnit);
    double dRefFlowKgs = 0;
    EXPECT_EQ(calculations->ConvertCust2RefFlow(1, sUnit, dRefFlowKgs), "");
    double dCustFlowKgs = 0;
    ASSERT_EQ(calculations->ConvertRef2CustFlow(1, "ln/min", dCustFlowKgs, dCustFlow, dMassFactor), "");
    EXPECT_EQ(dCustFlowKgs, dExpected);
  }
  oDebug->ClearError();
}

TEST_F(FlowConversions, AReferenceFlowOfZeroHandsOnTheZeroFlowRatio) {
  double dCustFlowKgs = -1;
  double dCustFlow = -1;
  double dMassFactor = -1;
  ASSERT_EQ(calculations->ConvertRef2CustFlow(0, "ln/min", dCustFlowKgs, dCustFlow, dMassFactor), "");
  FluidObject::Fluid& air = *calculations->oFluidFrom();
  FluidObject::Fluid& nitrogen = *calculations->oFluidTo();
  // At zero flow the outputs hold a ratio of heat capacities, nitrogen over air. That is the
  // inverse of the factor that applies to a flow of 1.
  const double dRatio = nitrogen.dGasHeatCapacity() / air.dGasHeatCapacity();
  EXPECT_NEAR(dCustFlowKgs, dRatio, 1e-12);
  EXPECT_NEAR(dMassFactor, dRatio, 1e-12);
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
