// The sensor-and-bypass capacity of the sample gas controller's destination fluid and the signal
// ranges of both fluids, worked out by the library's physics layer after it loaded the objects.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/interfaces/unit.h"
#include "fluidobject/kvn_events.h"
#include "tests/automation/number_fuzz.h"
#include "tests/conversion/sample_instrument_test.h"
#include "tests/conversion/sensor_decorator.h"

namespace KVNMultiFluidDLL::testing {
namespace {

// The capacity of the destination and the signal ranges of both fluids; -1 where nothing was
// written.
struct CapacityResult {
  double dMin = -1;
  double dMax = -1;
  double dMinFromV = -1;
  double dMaxFromV = -1;
  double dMinToV = -1;
  double dMaxToV = -1;
};

std::string DetermineCapacities(Calculations& calc, CapacityResult& result) {
  return calc.DetermineFluidCapacities(calc.oFluidFrom(), calc.oFluidTo(), result.dMin, result.dMax,
                                       result.dMinFromV, result.dMaxFromV, result.dMinToV, result.dMaxToV);
}

class FluidCapacities : public SampleInstrumentTest {
 protected:
  FluidCapacities() : SampleInstrumentTest(PhysicsLayer::kLibrary) {
    calc = LibraryPhysics();
    EXPECT_EQ(calc->CreateOxalObjects("DDDDDDDD"), "");
    std::string sWarning;
    EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sWarning, false), "");
    EXPECT_EQ(calc->SetOxalObjects(sWarning), "");
    EXPECT_EQ(sWarning, "");
  }

  std::string Determine(CapacityResult& result) const { return DetermineCapacities(*calc, result); }

  KVNDataClassic::InstrData& Instrument() const { return *data->oInstrData(); }

  std::shared_ptr<Calculations> calc;
};

// The range sensor as a record that chooses a linearity criterion of its own for each fluid, and
// notes each range asked: the fluid, the criterion asked and the one used.
class RangeSensorChoosingByFluid final : public SensorDecorator {
 public:
  struct Asked {
    std::string sFluid;
    double dAsked;
    double dUsed;
  };

  RangeSensorChoosingByFluid(std::shared_ptr<FluidObject::Sensor> inner, std::string sSourceFluid)
      : SensorDecorator(std::move(inner)), sSourceFluid_(std::move(sSourceFluid)) {}

  void oFluid(std::shared_ptr<FluidObject::Fluid> oFluid) override {
    sFluid_ = oFluid->sFluid();
    SensorDecorator::oFluid(std::move(oFluid));
  }
  std::string GetRange(double& dMinRange, double& dMaxRange, std::string& sRangeUnit,
                       double& dLinCrit) override {
    const double dAsked = dLinCrit;
    if (dLinCrit == 0) dLinCrit = sFluid_ == sSourceFluid_ ? 0.05 : 0.03;
    asked.push_back({sFluid_, dAsked, dLinCrit});
    return SensorDecorator::GetRange(dMinRange, dMaxRange, sRangeUnit, dLinCrit);
  }

  std::vector<Asked> asked;

 private:
  std::string sSourceFluid_;
  std::string sFluid_;
};

TEST_F(FluidCapacities, BothFluidsTakeTheSmallerOfTheCriteriaTheSensorChose) {
  const std::string sAir = calc->oFluidFrom()->sFluid();
  const std::string sNitrogen = calc->oFluidTo()->sFluid();
  const auto sensor = std::make_shared<RangeSensorChoosingByFluid>(calc->oSensorRange(), sAir);
  calc->oSensorRange(sensor);
  CapacityResult result;
  ASSERT_EQ(Determine(result), "");
  ASSERT_GE(sensor->asked.size(), 3u);
  const struct {
    const std::string& sFluid;
    double dAsked;
    double dUsed;
  } expected[] = {{sAir, 0, 0.05}, {sNitrogen, 0, 0.03}, {sAir, 0.03, 0.03}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sensor->asked[i].sFluid, expected[i].sFluid);
    EXPECT_EQ(sensor->asked[i].dAsked, expected[i].dAsked);
    EXPECT_EQ(sensor->asked[i].dUsed, expected[i].dUsed);
  }
  // Only a signal limit asks the destination again, and then with a criterion of its own choice.
  for (std::size_t i = 3; i < sensor->asked.size(); ++i) EXPECT_EQ(sensor->asked[i].sFluid, sNitrogen);
  calc->oSensorRange(sensor->Inner());
}

// The range sensor as a record whose range is a pressure in the unit given; it notes whether a
// signal was asked of it.
class RangeSensorOfPressure final : public SensorDecorator {
 public:
  RangeSensorOfPressure(std::shared_ptr<FluidObject::Sensor> inner, std::string sUnit, double dMax)
      : SensorDecorator(std::move(inner)), sUnit_(std::move(sUnit)), dMax_(dMax) {}

  std::string GetRange(double& dMinRange, double& dMaxRange, std::string& sRangeUnit,
                       double& /*dLinCrit*/) override {
    dMinRange = 0;
    dMaxRange = dMax_;
    sRangeUnit = sUnit_;
    return "";
  }
  std::string GetSignal(double dSensorFlow, double& dSensorSignal) override {
    bSignalAsked = true;
    return SensorDecorator::GetSignal(dSensorFlow, dSensorSignal);
  }

  bool bSignalAsked = false;

 private:
  std::string sUnit_;
  double dMax_;
};

TEST_F(FluidCapacities, APressureInstrumentWithoutBypassElementsHasTheSensorsRangeAndNoSignals) {
  // A pressure meter (identity 9, sensor type 0) whose range restriction holds no elements.
  Instrument().lIdentNr = 9;
  Instrument().lSensorType = 0;
  Instrument().lNxP = 0;
  std::string sWarning;
  ASSERT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sWarning, false), "");
  ASSERT_EQ(calc->SetOxalObjects(sWarning), "");
  ASSERT_EQ(calc->oRestrictionRange()->lNxP(), 0);
  const struct {
    const char* sUnit;
    double dMax;
  } cases[] = {{"Pa (a)", 5e5}, {"bar (a)", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sUnit);
    const auto sensor = std::make_shared<RangeSensorOfPressure>(calc->oSensorRange(), c.sUnit, c.dMax);
    calc->oSensorRange(sensor);
    CapacityResult result;
    ASSERT_EQ(Determine(result), "");
    double dMaxBase = c.dMax;
    ASSERT_EQ(calc->oUnit()->ConvertUnit(c.sUnit, dMaxBase, true, Oxal3::untPressure), "");
    double dZeroBase = 0;
    ASSERT_EQ(calc->oUnit()->ConvertUnit(c.sUnit, dZeroBase, true, Oxal3::untPressure), "");
    EXPECT_DOUBLE_EQ(result.dMax, dMaxBase);
    EXPECT_DOUBLE_EQ(result.dMin, dZeroBase);
    EXPECT_FALSE(sensor->bSignalAsked);
    EXPECT_EQ(result.dMaxFromV, -1);
    EXPECT_EQ(result.dMaxToV, -1);
    calc->oSensorRange(sensor->Inner());
  }
}

TEST_F(FluidCapacities, TheDestinationsRangeNeedsNoMoreSignalThanTheSourcesAndLiesInKgs) {
  CapacityResult result;
  ASSERT_EQ(Determine(result), "");
  EXPECT_GE(result.dMin, 0);
  EXPECT_GT(result.dMax, result.dMin);
  EXPECT_GT(result.dMaxFromV, result.dMinFromV);
  EXPECT_LE(result.dMaxToV, result.dMaxFromV * (1 + 1e-9));
  // The maximum flows through the sensor and the bypass of the instrument's range restriction:
  // far more than the sensor alone carries, and in kg/s well below a kilogram a second.
  EXPECT_LT(result.dMax, 1e-2);
}

TEST_F(FluidCapacities, TheFluidKeepsTheTemperatureRiseOfTheInstrumentsOwnSensor) {
  const double dDeltaT = calc->oFluidTo()->dDeltaT();
  CapacityResult result;
  ASSERT_EQ(Determine(result), "");
  EXPECT_EQ(calc->oFluidTo()->dDeltaT(), dDeltaT);
}

TEST_F(FluidCapacities, TheValvesRangeIsWhatItsModelReportsAtTheFluidsetsConditions) {
  double dMin = -1;
  double dMax = -1;
  std::string sWarning = "earlier";
  std::string sIgnorableWarning;
  EXPECT_EQ(calc->DetermineValveCapacity(data->aoFluidSets(GasController::kNitrogenSlot), calc->oFluidTo(),
                                         calc->oKVNFluidTo(), GasController::kOrificeMm, dMin, dMax, sWarning,
                                         sIgnorableWarning),
            "");
  EXPECT_EQ(sWarning, "");
  EXPECT_GE(dMin, 0);
  EXPECT_GT(dMax, dMin);
}

TEST_F(FluidCapacities, AValveLimitBecomesTheFirstWarningAndNoErrorText) {
  // An outlet pressure below zero is a limit the valve model reports to the user.
  data->aoFluidSets(GasController::kNitrogenSlot)->dPdown = -0.5;
  double dMin = -1;
  double dMax = -1;
  std::string sWarning;
  std::string sIgnorableWarning;
  EXPECT_EQ(calc->DetermineValveCapacity(data->aoFluidSets(GasController::kNitrogenSlot), calc->oFluidTo(),
                                         calc->oKVNFluidTo(), GasController::kOrificeMm, dMin, dMax, sWarning,
                                         sIgnorableWarning),
            "");
  EXPECT_EQ(sWarning.rfind("Valve outlet pressure cannot be equal or less than", 0), 0u) << sWarning;
}

TEST_F(FluidCapacities, TheTwoStageValvePassesNothingBelowItsPilotPressure) {
  // Valve 9's second stage starts 6 bar (less a hundredth of the valve's pressure drop) below the
  // inlet: at 3 bar (a) it has no pressure left to pass anything.
  data->oInstrData()->lValveCode = 9;
  const struct {
    double dPupBara;
    bool bPasses;
  } cases[] = {{3, false}, {12, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dPupBara);
    data->aoFluidSets(GasController::kNitrogenSlot)->dPup = c.dPupBara;
    double dMin = -1;
    double dMax = -1;
    std::string sWarning;
    std::string sIgnorableWarning;
    EXPECT_EQ(calc->DetermineValveCapacity(data->aoFluidSets(GasController::kNitrogenSlot), calc->oFluidTo(),
                                           calc->oKVNFluidTo(), GasController::kOrificeMm, dMin, dMax,
                                           sWarning, sIgnorableWarning),
              "");
    EXPECT_EQ(sWarning, "");
    if (c.bPasses) {
      EXPECT_GE(dMin, 0);
      EXPECT_GT(dMax, dMin);
    } else {
      EXPECT_EQ(dMin, 0);
      EXPECT_EQ(dMax, 0);
    }
  }
}

TEST_F(FluidCapacities, AnUnknownValveEndsWithTheValveModelsTextAndNoRange) {
  data->oInstrData()->lValveCode = 9999;
  double dMin = -1;
  double dMax = -1;
  std::string sWarning;
  std::string sIgnorableWarning;
  EXPECT_NE(calc->DetermineValveCapacity(data->aoFluidSets(GasController::kNitrogenSlot), calc->oFluidTo(),
                                         calc->oKVNFluidTo(), GasController::kOrificeMm, dMin, dMax, sWarning,
                                         sIgnorableWarning),
            "");
  EXPECT_EQ(sWarning, "Invalid valve code or revision. Please check if a software update is available.");
  EXPECT_EQ(dMin, -1);
  EXPECT_EQ(dMax, -1);
  oDebug->ClearError();
}

// The liquid meter converted from water to water: its sensor's stored range is in g/h.
class LiquidCapacities : public SampleInstrumentTest {
 protected:
  static constexpr std::int32_t kDestinationSlot = 1;

  LiquidCapacities() : SampleInstrumentTest(PhysicsLayer::kLibrary) {
    data = LiquidInstrument::Make();
    data->aoFluidSets(kDestinationSlot, LiquidInstrument::Make()->aoFluidSets(LiquidInstrument::kWaterSlot));
    data->aoFluidSets(kDestinationSlot)->lFluidNr = kDestinationSlot;
    calc = LibraryPhysics();
    EXPECT_EQ(calc->CreateOxalObjects("DDDDDDDD"), "");
    std::string sWarning;
    EXPECT_EQ(Bind(LiquidInstrument::kWaterSlot, kDestinationSlot, sWarning, false), "");
    EXPECT_EQ(calc->SetOxalObjects(sWarning), "");
    EXPECT_EQ(sWarning, "");
  }

  std::shared_ptr<Calculations> calc;
};

TEST_F(LiquidCapacities, TheRangeIsTheSensorsGramsPerHourInKgsAndTheBypassShareOfTheLiquid) {
  const auto water = calc->oFluidTo();
  ASSERT_FALSE(water->bGasInstrument());
  // The bypass share below only tells the phases apart when their viscosities differ.
  ASSERT_GT(water->dLiquidViscosity(), 10 * water->dGasViscosity());
  CapacityResult result;
  ASSERT_EQ(DetermineCapacities(*calc, result), "");
  double dTotalKgs = result.dMax;
  double dSensorMinGh = 0;
  double dSensorMaxGh = 0;
  std::string sUnit;
  double dLinCrit = 0;
  ASSERT_EQ(calc->oSensorRange()->GetRange(dSensorMinGh, dSensorMaxGh, sUnit, dLinCrit), "");
  ASSERT_EQ(sUnit, "g/h");
  const double dSensorMaxKgs = dSensorMaxGh / 3.6e6;
  // The total splits back into the sensor's own maximum and a share through the elements, at
  // the liquid's viscosity.
  double dSensorKgs = -1;
  double dElementKgs = -1;
  ASSERT_EQ(calc->CalculateSensorCapacity(calc->oRestrictionRange(), water, dTotalKgs,
                                          calc->oRestrictionRange()->lNxP(), dSensorKgs, dElementKgs),
            "");
  EXPECT_NEAR(dSensorKgs, dSensorMaxKgs, 1e-9 * dSensorMaxKgs);
  EXPECT_GT(dElementKgs, 1e-3 * dSensorMaxKgs);
}

// Numbers from outside given to the capacity and reference-conversion members of the physics layer.
TEST_F(FluidCapacities, EveryCapacityAndReferenceMemberRefusesWhatIsNoNumber) {
  using automation::testing::FromText;
  using automation::testing::NumberOutcome;
  constexpr double kUntouched = 42;
  KVNDataClassic::FluidSet& nitrogen = *data->aoFluidSets(GasController::kNitrogenSlot);
  const auto sensorCapacity = [&](double dFlowKgs, double dElements) {
    double dSensorKgs = kUntouched;
    double dElementKgs = kUntouched;
    std::string sText = calc->CalculateSensorCapacity(calc->oRestriction(), calc->oFluidTo(), dFlowKgs,
                                                      dElements, dSensorKgs, dElementKgs);
    return FromText(sText, dSensorKgs == kUntouched && dElementKgs == kUntouched, dSensorKgs);
  };
  const auto valveCapacity = [&](double dOrificeMm) {
    double dMin = kUntouched;
    double dMax = kUntouched;
    std::string sWarning;
    std::string sIgnorableWarning;
    std::string sText = calc->DetermineValveCapacity(data->aoFluidSets(GasController::kNitrogenSlot),
                                                     calc->oFluidTo(), calc->oKVNFluidTo(), dOrificeMm, dMin,
                                                     dMax, sWarning, sIgnorableWarning);
    oDebug->ClearError();
    return FromText(sText, dMin == kUntouched && dMax == kUntouched, dMax);
  };
  automation::testing::ExpectNoNumberReportedAsSuccess({
      {"DetermineLUTCapacity of a relative table", true,
       [&](double d) {
         nitrogen.sLUTUnit = "*";
         nitrogen.dCapacity = d;
         double dMin = kUntouched;
         double dMax = kUntouched;
         std::string sWarning;
         std::string sText = calc->DetermineLUTCapacity(data->aoFluidSets(GasController::kNitrogenSlot),
                                                        calc->oFluidTo(), dMin, dMax, sWarning);
         return FromText(sText, dMin == 0 && dMax == 0, dMax);
       }},
      {"CalculateSensorCapacity of a total flow", true, [&](double d) { return sensorCapacity(d, 4); }},
      {"CalculateSensorCapacity of an element count", true,
       [&](double d) { return sensorCapacity(1e-6, d); }},
      {"DetermineValveCapacity of an orifice", true, valveCapacity},
      {"ConvertRef2CustFlow", true,
       [&](double d) {
         double dCustFlowKgs = kUntouched;
         double dCustFlow = kUntouched;
         double dMassFactor = kUntouched;
         std::string sText = calc->ConvertRef2CustFlow(d, "ln/min", dCustFlowKgs, dCustFlow, dMassFactor);
         return FromText(sText, dCustFlowKgs == -1 && dCustFlow == -1 && dMassFactor == 0, dCustFlowKgs);
       }},
      {"ConvertCust2RefFlow", true,
       [&](double d) {
         double dRefFlowKgs = kUntouched;
         std::string sText = calc->ConvertCust2RefFlow(d, "ln/min", dRefFlowKgs);
         return FromText(sText, dRefFlowKgs == -1, dRefFlowKgs);
       }},
      // The pressure and temperature conversions keep what the unit object left: only the text counts.
      {"ConvertRef2CustPress", true,
       [&](double d) {
         double dPressBara = kUntouched;
         double dPress = kUntouched;
         std::string sText = calc->ConvertRef2CustPress(d, "bar (g)", dPressBara, dPress);
         return FromText(sText, true, dPressBara);
       }},
      {"ConvertTemp2Temp", true,
       [&](double d) {
         double dTemp = kUntouched;
         std::string sText = calc->ConvertTemp2Temp(d, "°C", dTemp, "K");
         return FromText(sText, true, dTemp);
       }},
  });
  oDebug->ClearError();
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
