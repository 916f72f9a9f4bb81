// The family instrument's own conversion judged by physical truths: the calibration's air gives the
// calibrated ranges back, the sensor's range in normal volume tells gases apart as a thermal
// sensor's conversion factors do, the valve's critical flow follows the inlet pressure, and what
// the host specified or the instrument does not know is taken as written.
#include "tools/instrument-sim/family_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>

#include "config/fluid_lists.h"
#include "tools/instrument-sim/family_controller.h"

namespace instrument_sim {
namespace {

constexpr int kSlot = 1;
constexpr std::int32_t kSensorMinNr = 355;
constexpr std::int32_t kSensorMaxNr = 356;
constexpr std::int32_t kValveMinNr = 357;
constexpr std::int32_t kValveMaxParameter = 358;
constexpr std::int32_t kHeatCapNr = 250;
constexpr std::int32_t kDensityNr = 170;
constexpr std::int32_t kCalcWordNr = 345;
constexpr std::int32_t kCapUnitNameNr = 129;
// The host's word for a property left to the instrument (32769 as a signed 16-bit number).
constexpr std::int64_t kCalculated = 32769 - 65536;
constexpr int kNormalRow = 2;

struct Conditions {
  std::string sFluid = "Air";
  double dPup = 5;
  double dPdown = 1;
  double dTemperature = 20;
  bool bCalculated = true;  // density and heat capacity left to the instrument
};

using Cells = std::map<std::pair<std::int32_t, int>, double>;

Cells Converted(const Conditions& c,
                const std::map<std::pair<std::int32_t, int>, ParameterValue>& written = {}) {
  Instrument node(3, false);
  FamilyController::Play(node);
  node.SetValue("FluidName", c.sFluid, {kSlot, -1});
  node.SetValue("Pupstream", c.dPup, {kSlot, -1});
  node.SetValue("Pdownstream", c.dPdown, {kSlot, -1});
  node.SetValue("FluidTemperature", c.dTemperature, {kSlot, -1});
  for (int iIndex : {0, 1}) node.SetValue(kCalcWordNr, c.bCalculated ? kCalculated : 0, {kSlot, iIndex});
  for (const auto& [cell, value] : written) node.SetValue(cell.first, value, {kSlot, cell.second});
  Cells cells;
  for (const auto& [lNr, iRow, value] : FamilyConversion(node, kSlot)) {
    if (const auto* dValue = std::get_if<double>(&value)) cells[{lNr, iRow}] = *dValue;
  }
  return cells;
}

double SensorMax(const Conditions& c) { return Converted(c).at({kSensorMaxNr, -1}); }
double ValveMax(const Conditions& c) { return Converted(c).at({kValveMaxParameter, -1}); }

TEST(FamilyConversion, TheCalibrationsAirGivesTheCalibratedRangesBack) {
  const Cells cells = Converted({});
  EXPECT_NEAR(cells.at({355, -1}), kCalibratedAirLnMin.dSensorMin, 1e-12);
  EXPECT_NEAR(cells.at({kSensorMaxNr, -1}), kCalibratedAirLnMin.dSensorMax, 1e-12);
  EXPECT_NEAR(cells.at({kValveMinNr, -1}), kCalibratedAirLnMin.dValveMin, 1e-12);
  EXPECT_NEAR(cells.at({kValveMaxParameter, -1}), kCalibratedAirLnMin.dValveMax, 1e-12);
}

// The capacity limits the host leaves to the instrument where the fluidset's range word has its flag:
// the range the controller both measures and controls, where the sensor's and the valve's ranges
// overlap; with the flag clear, the host writes them itself and the conversion leaves them alone.
TEST(FamilyConversion, TheCapacityLimitsAreTheOverlapOfTheRangesWhereTheRangeWordLeavesThemToIt) {
  constexpr std::int32_t kRangeWordNr = 343;
  constexpr std::int32_t kCapacityMinimumNr = 247;
  constexpr std::int32_t kCapacityMaximumNr = 248;
  const struct {
    const char* sWhat;
    Conditions conditions;
    std::int64_t lRangeWord;
    bool bLimits;
  } cases[] = {
      {"the calibration's air, the flag set", {}, std::int64_t{-32768}, true},
      {"argon at 2 bar, the flag set", {.sFluid = "Ar", .dPup = 2}, std::int64_t{-32768}, true},
      {"helium at 8 bar, the flag and a method", {.sFluid = "He", .dPup = 8}, std::int64_t{-32768 + 1}, true},
      {"the flag clear", {}, std::int64_t{0}, false},
      {"a range method without the flag", {.sFluid = "Ar"}, std::int64_t{1}, false},
  };
  for (const auto& c : cases) {
    const Cells cells = Converted(c.conditions, {{{kRangeWordNr, -1}, c.lRangeWord}});
    EXPECT_EQ(cells.contains({kCapacityMinimumNr, -1}), c.bLimits) << c.sWhat;
    EXPECT_EQ(cells.contains({kCapacityMaximumNr, -1}), c.bLimits) << c.sWhat;
    if (!c.bLimits) continue;
    EXPECT_EQ(cells.at({kCapacityMinimumNr, -1}),
              std::max(cells.at({kSensorMinNr, -1}), cells.at({kValveMinNr, -1})))
        << c.sWhat;
    EXPECT_EQ(cells.at({kCapacityMaximumNr, -1}),
              std::min(cells.at({kSensorMaxNr, -1}), cells.at({kValveMaxParameter, -1})))
        << c.sWhat;
    EXPECT_LT(cells.at({kCapacityMinimumNr, -1}), cells.at({kCapacityMaximumNr, -1})) << c.sWhat;
  }
}

// Published conversion factors of thermal mass-flow sensors against nitrogen: air 1.00, argon and
// helium about 1.40, carbon dioxide about 0.74 (0.78 from heat capacity and density alone).
TEST(FamilyConversion, TheSensorsRangeTellsGasesApartAsThermalConversionFactorsDo) {
  const double dNitrogen = SensorMax({.sFluid = "N2"});
  const struct {
    const char* sFluid;
    double dFactor;
    double dTolerance;
  } cases[] = {{"Air", 1.00, 0.02}, {"Ar", 1.40, 0.03}, {"He", 1.40, 0.04}, {"CO2", 0.76, 0.04}};
  for (const auto& c : cases) {
    EXPECT_NEAR(SensorMax({.sFluid = c.sFluid}) / dNitrogen, c.dFactor, c.dFactor * c.dTolerance) << c.sFluid;
  }
}

TEST(FamilyConversion, TheValvesCriticalFlowFollowsTheInletPressureAndTheSensorDoesNot) {
  const Conditions at4{.sFluid = "N2", .dPup = 4};
  const Conditions at8{.sFluid = "N2", .dPup = 8};
  EXPECT_NEAR(ValveMax(at8) / ValveMax(at4), 2.0, 1e-12);
  EXPECT_NEAR(SensorMax(at8), SensorMax(at4), 1e-12);
  // Continuous where the flow turns critical; none without a pressure difference.
  EXPECT_NEAR(ValveMax({.dPup = 2, .dPdown = 0.999999}) / ValveMax({.dPup = 2, .dPdown = 1.000001}), 1.0,
              1e-5);
  EXPECT_EQ(ValveMax({.dPup = 1, .dPdown = 1}), 0.0);
}

// What the host specified is taken as written: twice the heat capacity halves the sensor's mass
// flow, four times the normal density halves the valve's normal volume flow; a fluid the instrument
// does not know is calculated from what the host specified of it.
TEST(FamilyConversion, WrittenPropertiesAreTakenWhereSpecified) {
  for (const Conditions& c : {Conditions{.sFluid = "MYGAS", .bCalculated = false},
                              Conditions{.sFluid = "N2", .bCalculated = false}}) {
    SCOPED_TRACE(c.sFluid);
    const auto with = [&](double dHeatCap, double dNormalDensity) {
      return Converted(c, {{{kHeatCapNr, -1}, dHeatCap}, {{kDensityNr, kNormalRow}, dNormalDensity}});
    };
    const Cells base = with(1000, 1.2);
    EXPECT_NEAR(with(2000, 1.2).at({kSensorMaxNr, -1}) / base.at({kSensorMaxNr, -1}), 0.5, 1e-12);
    EXPECT_NEAR(with(1000, 4.8).at({kValveMaxParameter, -1}) / base.at({kValveMaxParameter, -1}), 0.5, 1e-12);
    EXPECT_EQ(base.count({kHeatCapNr, -1}), 0U) << "nothing of its own to keep";
  }
}

// A mixture of known gases lies between its components; the properties the instrument calculated
// it keeps: nitrogen's heat capacity and its normal density (1.2506 kg/m³ published).
TEST(FamilyConversion, MixturesAndKeptProperties) {
  const std::map<std::pair<std::int32_t, int>, ParameterValue> mixture{{{346, -1}, std::int64_t{2}},
                                                                       {{350, 0}, 0.8},
                                                                       {{351, 0}, std::string("Ar")},
                                                                       {{350, 1}, 0.2},
                                                                       {{351, 1}, std::string("CO2")}};
  const double dMixture = Converted({.sFluid = "Mix"}, mixture).at({kSensorMaxNr, -1});
  EXPECT_LT(dMixture, SensorMax({.sFluid = "Ar"}));
  EXPECT_GT(dMixture, SensorMax({.sFluid = "CO2"}));
  const Cells nitrogen = Converted({.sFluid = "N2"});
  EXPECT_EQ(nitrogen.at({kHeatCapNr, -1}), 1040.5);
  EXPECT_NEAR(nitrogen.at({kDensityNr, kNormalRow}), 1.2506, 1.2506 * 0.002);
}

// What the node holds for the fluidset once the host wrote one fluid and then another, each with its
// density and heat capacity left to the instrument, and the instrument converted each.
struct Held {
  double dSensorMin = 0;
  double dValveMax = 0;
  double dHeatCap = 0;
  double dNormalDensity = 0;
  std::string sErrorWord;

  bool operator==(const Held&) const = default;
};

Held ConvertedAfter(const std::string& sPrevious, const std::string& sFluid) {
  Instrument node(3, false);
  FamilyController::Play(node);
  node.SetValue("Pupstream", 5.0, {kSlot, -1});
  node.SetValue("Pdownstream", 1.0, {kSlot, -1});
  node.SetValue("FluidTemperature", 20.0, {kSlot, -1});
  for (int iIndex : {0, 1}) node.SetValue(kCalcWordNr, kCalculated, {kSlot, iIndex});
  for (const std::string& sName : {sPrevious, sFluid}) {
    node.SetValue("FluidName", sName, {kSlot, -1});
    for (const auto& [lNr, iRow, value] : FamilyConversion(node, kSlot))
      node.SetValue(lNr, value, {kSlot, iRow});
  }
  const auto number = [&](std::int32_t lNr, int iRow) {
    return std::get<double>(node.GetValue(lNr, {kSlot, iRow}));
  };
  return {number(355, -1), number(kValveMaxParameter, -1), number(kHeatCapNr, -1),
          number(kDensityNr, kNormalRow), std::get<std::string>(node.GetValue("AlarmReg2"))};
}

// The error word's bit for a fluid whose properties the instrument cannot calculate (bit 22: the
// third byte's 0x40).
bool CannotCalculate(const std::string& sErrorWord) {
  return sErrorWord.size() > 2 && (static_cast<unsigned char>(sErrorWord[2]) & 0x40U) != 0;
}

// Every fluid the program offers the family instrument is either calculated with its own
// properties, whatever the fluidset held before (helium's or xenon's), or refused with the error
// word's reason and no range; never calculated with the previous fluid's properties. Each
// calculated range follows from the normal density and heat capacity the instrument keeps, as a
// thermal sensor's conversion factor against air does, and those are not the previous fluid's.
TEST(FamilyConversion, EveryOfferedFluidIsCalculatedWithItsOwnPropertiesOrRefused) {
  const Held air = ConvertedAfter("He", "AiR");
  const double dAirProduct = air.dNormalDensity * air.dHeatCap;
  const Held helium = ConvertedAfter("Xe", "He");
  const Held xenon = ConvertedAfter("He", "Xe");
  const KVNFluidConfigDLL::FluidList offered =
      KVNFluidConfigDLL::FluidListFor(KVNFluidConfigDLL::kTakesLargeFluidList, "");
  ASSERT_EQ(offered.size(), 99U);
  std::size_t uCalculated = 0;
  for (const std::string_view sOffered : offered) {
    const std::string sFluid(sOffered);
    SCOPED_TRACE(sFluid);
    const Held afterHelium = ConvertedAfter("He", sFluid);
    const Held afterXenon = ConvertedAfter("Xe", sFluid);
    EXPECT_EQ(afterHelium.sErrorWord, afterXenon.sErrorWord);
    EXPECT_EQ(afterHelium.dSensorMin, afterXenon.dSensorMin) << "what the fluidset held before counts";
    EXPECT_EQ(afterHelium.dValveMax, afterXenon.dValveMax) << "what the fluidset held before counts";
    if (CannotCalculate(afterHelium.sErrorWord)) {
      EXPECT_EQ(afterHelium.dSensorMin, 0.0);
      EXPECT_EQ(afterHelium.dValveMax, 0.0);
      continue;
    }
    ++uCalculated;
    EXPECT_EQ(afterHelium, afterXenon);
    EXPECT_EQ(afterHelium.sErrorWord, std::string(8, '\0'));
    // The node keeps numbers in single precision.
    const double dFactor = dAirProduct / (afterHelium.dNormalDensity * afterHelium.dHeatCap);
    EXPECT_NEAR(afterHelium.dSensorMin / air.dSensorMin, dFactor, dFactor * 1e-6);
    if (sFluid != "He") {
      EXPECT_NE(afterHelium.dHeatCap, helium.dHeatCap);
    }
    if (sFluid != "Xe") {
      EXPECT_NE(afterHelium.dNormalDensity, xenon.dNormalDensity);
    }
  }
  // The instrument knows at least every fluid of the list an instrument that converts fluidsets
  // itself is offered.
  const KVNFluidConfigDLL::FluidList medium =
      KVNFluidConfigDLL::FluidListFor(KVNFluidConfigDLL::kConvertsInInstrument, "");
  EXPECT_GE(uCalculated, medium.size());
  for (const std::string_view sFluid : medium)
    EXPECT_FALSE(CannotCalculate(ConvertedAfter("He", std::string(sFluid)).sErrorWord)) << sFluid;
}

// n-butane at 1.5 bar (a) inlet, 1 bar (a) outlet and 40 °C after air: its normal density
// (2.59 kg/m3 for 58.12 g/mol) and heat capacity (1.69 kJ/(kg K)) put the sensor's lower end at
// about 0.10 ln/min where air's is 0.339; dichlorosilane, which the instrument's table does not
// hold, is refused after the same air.
TEST(FamilyConversion, NButaneGetsItsOwnRangeAfterAirAndAnUnknownFluidNone) {
  const Cells butane = Converted({.sFluid = "C4H10 #1", .dPup = 1.5, .dTemperature = 40});
  EXPECT_NEAR(butane.at({355, -1}), 0.100, 0.005);
  const Held dichlorosilane = ConvertedAfter("AiR", "SiH2Cl2");
  EXPECT_TRUE(CannotCalculate(dichlorosilane.sErrorWord));
  EXPECT_EQ(dichlorosilane.dSensorMin, 0.0);
}

// Whatever the instrument cannot calculate it refuses, never keeping the previous fluid's ranges: a
// property specified as no positive number, for a fluid it knows or one it does not, a temperature
// below absolute zero, a capacity unit it cannot express a flow in. Each after air was calculated.
TEST(FamilyConversion, WhatCannotBeCalculatedIsRefusedWithNoRange) {
  const struct {
    const char* sCase;
    Conditions conditions;
    std::map<std::pair<std::int32_t, int>, ParameterValue> written;
  } cases[] = {
      {"nitrogen with a normal density of 0",
       {.sFluid = "N2", .bCalculated = false},
       {{{kHeatCapNr, -1}, 1040.0}, {{kDensityNr, kNormalRow}, 0.0}}},
      {"MYGAS with a normal density of 0",
       {.sFluid = "MYGAS", .bCalculated = false},
       {{{kHeatCapNr, -1}, 1040.0}, {{kDensityNr, kNormalRow}, 0.0}}},
      {"MYGAS with a negative heat capacity",
       {.sFluid = "MYGAS", .bCalculated = false},
       {{{kHeatCapNr, -1}, -1.0}, {{kDensityNr, kNormalRow}, 1.25}}},
      {"air below absolute zero", {.dTemperature = -300}, {}},
      {"air in a capacity unit of pressure", {}, {{{kCapUnitNameNr, -1}, std::string("bar")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    Instrument node(3, false);
    FamilyController::Play(node);
    const auto convert = [&](const Conditions& conditions,
                             const std::map<std::pair<std::int32_t, int>, ParameterValue>& written) {
      node.SetValue("FluidName", conditions.sFluid, {kSlot, -1});
      node.SetValue("Pupstream", conditions.dPup, {kSlot, -1});
      node.SetValue("Pdownstream", conditions.dPdown, {kSlot, -1});
      node.SetValue("FluidTemperature", conditions.dTemperature, {kSlot, -1});
      for (int iIndex : {0, 1})
        node.SetValue(kCalcWordNr, conditions.bCalculated ? kCalculated : 0, {kSlot, iIndex});
      for (const auto& [cell, value] : written) node.SetValue(cell.first, value, {kSlot, cell.second});
      for (const auto& [lNr, iRow, value] : FamilyConversion(node, kSlot))
        node.SetValue(lNr, value, {kSlot, iRow});
    };
    convert({}, {});
    ASSERT_GT(std::get<double>(node.GetValue(kSensorMaxNr, {kSlot, -1})), 0.0) << "air calculated first";
    convert(c.conditions, c.written);
    for (const std::int32_t lNr : {kSensorMinNr, kSensorMaxNr, kValveMinNr, kValveMaxParameter})
      EXPECT_EQ(std::get<double>(node.GetValue(lNr, {kSlot, -1})), 0.0) << lNr;
    EXPECT_TRUE(CannotCalculate(std::get<std::string>(node.GetValue("AlarmReg2"))));
  }
}

}  // namespace
}  // namespace instrument_sim
