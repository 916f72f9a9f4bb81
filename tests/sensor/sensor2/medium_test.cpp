// The sensor medium: the temperature of each property by the sensor's rule letters, the phase of
// every value against the sensor's, the method letters written back, and what a failure leaves.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sensor/sensor2/cls_medium.h"
#include "tests/sensor/sensor2/calculation_fixture.h"

namespace KVNSensor2::testing {
namespace {

class MediumTest : public CalculationTest {
 protected:
  // A medium of the fluid double for a combination, registered under the client.
  std::unique_ptr<clsMedium> Medium(std::int32_t lCode, std::int32_t lRev) {
    auto medium = std::make_unique<clsMedium>();
    medium->ClassInitialize(oDebug, lClient, Pair(lCode, lRev), oFluid);
    return medium;
  }
  // The rule letters and over-temperature of a combination.
  void Rules(std::int32_t lCode, const std::string& sRules, const std::string& sDeltaT = "50") const {
    SetItem(lCode, kSensorInfoDeltaT, sRules);
    SetItem(lCode, kSensorDeltaT, sDeltaT);
    KVNLookupDB::State().cache.Clear();
  }

  std::shared_ptr<FluidDouble> oFluid = std::make_shared<FluidDouble>();
};

TEST_F(MediumTest, EachPropertyAtTheTemperatureOfItsRuleLetter) {
  const struct {
    std::int32_t code, rev;
    const char *rules, *fluid;
    double tempK;
    std::vector<std::string> calls;
  } cases[] = {
      {504,
       1,
       "TxH",
       "N2",
       300,
       {"density 273.15 101325 Q", "heat capacity 350 200000 Q", "viscosity 300 200000 Q",
        "conductivity 294.075 200000 Q"}},
      {504,
       1,
       "tT",
       "N2",
       300,
       {"density 273.15 101325 Q", "heat capacity 300 200000 Q", "viscosity 350 200000 Q",
        "conductivity 300 200000 Q"}},
      {504,
       1,
       "HHH",
       "He",
       293.15,
       {"density 273.15 101325 Q", "heat capacity 298.15 200000 Q", "viscosity 298.15 200000 Q",
        "conductivity 298.15 200000 Q"}},
      {504,
       1,
       "HHH",
       "H2",
       293.15,
       {"density 273.15 101325 Q", "heat capacity 298.15 200000 Q", "viscosity 298.15 200000 Q",
        "conductivity 298.15 200000 Q"}},
      {504,
       1,
       "HHH",
       "HE",
       293.15,
       {"density 273.15 101325 Q", "heat capacity 290.65 200000 Q", "viscosity 290.65 200000 Q",
        "conductivity 290.65 200000 Q"}},
      {504,
       1,
       "",
       "h2",
       293.15,
       {"density 273.15 101325 Q", "heat capacity 293.15 200000 Q", "viscosity 293.15 200000 Q",
        "conductivity 293.15 200000 Q"}},
      // Sensor 490 takes the mean temperature for all three, whatever its letters.
      {550,
       0,
       "TTT",
       "He",
       293.15,
       {"density 273.15 101325 Q", "heat capacity 298.15 200000 Q", "viscosity 298.15 200000 Q",
        "conductivity 298.15 200000 Q"}},
  };
  for (const auto& c : cases) {
    Rules(c.code, c.rules);
    oFluid->name = c.fluid;
    oFluid->calls.clear();
    std::string sCalcInfo = "QQQQQQQQ";
    Medium(c.code, c.rev)->CalcFluidProperties(c.tempK, 200000, "g", sCalcInfo);
    EXPECT_EQ(oFluid->calls, c.calls) << c.rules << " " << c.fluid;
  }
}

TEST_F(MediumTest, ValuesPhasesAndTheMethodLettersUsed) {
  oFluid->densityLetter = "D";
  oFluid->heatCapacityLetter = "S";
  oFluid->viscosityLetter = "A";
  oFluid->thermalConductivityLetter = "N";
  oFluid->phases = {{"heat capacity", "sg"}};
  const auto medium = Medium(504, 1);
  std::string sCalcInfo = "QQQQQQQQ";
  medium->CalcFluidProperties(300, 200000, "g", sCalcInfo);
  EXPECT_EQ(sCalcInfo, "QSANQQDQ");
  EXPECT_EQ(medium->sCalcInfo(), "QSANQQDQ");
  EXPECT_EQ(medium->sName(), "Air");
  EXPECT_DOUBLE_EQ(medium->dDensityNormalKgm3(), oFluid->density(273.15, 101325));
  EXPECT_EQ(medium->dHeatCapJkgK(), 1006.0);
  EXPECT_EQ(medium->dViscosityPas(), 1.8e-5);
  // A value the fluid could not give is kept as it came.
  EXPECT_EQ(medium->dThermCondWmK(), -1.0);
  EXPECT_EQ(medium->sPhaseDensity(), "g");
  EXPECT_EQ(medium->sPhaseHeatCap(), "sg");
  EXPECT_EQ(medium->sPhaseViscosity(), "g");
  EXPECT_EQ(medium->sPhaseThermCond(), "g");
}

TEST_F(MediumTest, WithoutAPhaseTheFluidsPhaseAtTheConditionsIsUsed) {
  oFluid->conditionsPhase = "l";
  oFluid->phase = "l";
  std::string sCalcInfo = "QDQQQQQQ";
  Medium(504, 1)->CalcFluidProperties(300, 200000, "", sCalcInfo);
  ASSERT_FALSE(oFluid->calls.empty());
  // The heat capacity's letter chooses the phase's method.
  EXPECT_EQ(oFluid->calls.front(), "phase 300 200000 D");
  EXPECT_EQ(oFluid->calls.size(), 5u);
}

TEST_F(MediumTest, APhaseTheSensorRefusesStopsAtItsProperty) {
  SetItem(505, kPhase, "g");
  KVNLookupDB::State().cache.Clear();
  const struct {
    const char* what;
    std::int32_t code, rev;
    const char* phase;  // given to the medium
    std::map<std::string, std::string> phases;
    const char* conditionsPhase;
    const char* text;  // empty: accepted
    const char* calcInfo;
  } cases[] = {
      {"the normal density",
       505,
       1,
       "",
       {{"density", "#N/A"}},
       "#N/A",
       "Phase of Air (#N/A) at normal conditions does not match with phase of sensor Capillary K481 with LFE "
       "12 "
       "tubes (g).",
       "QQQQQQQQ"},
      {"mixed",
       505,
       1,
       "",
       {{"density", "Mixed"}},
       "Mixed",
       "Phase of Air (Mixed) at normal conditions does not match with phase of sensor Capillary K481 with "
       "LFE "
       "12 tubes (g).",
       "QQQQQQQQ"},
      {"the heat capacity",
       505,
       1,
       "g",
       {{"heat capacity", "sl"}},
       "g",
       "Phase of Air (l) at actual heat capacity conditions does not match with phase of sensor Capillary "
       "K481 "
       "with LFE 12 tubes (g).",
       "QQQQQQFQ"},
      {"the viscosity",
       505,
       1,
       "g",
       {{"viscosity", "l"}},
       "g",
       "Phase of Air (l) at actual viscosity conditions does not match with phase of sensor Capillary K481 "
       "with LFE 12 tubes (g).",
       "QFQQQQFQ"},
      {"the conductivity",
       505,
       1,
       "g",
       {{"conductivity", "l"}},
       "g",
       "Phase of Air (l) at actual thermal conductivity conditions does not match with phase of sensor "
       "Capillary K481 with LFE 12 tubes (g).",
       "QFFQQQFQ"},
      {"both phases accepted", 504, 1, "g", {{"viscosity", "l"}}, "g", "", "QFFFQQFQ"},
      {"an empty phase", 505, 1, "g", {{"viscosity", ""}}, "g", "", "QFFFQQFQ"},
  };
  for (const auto& c : cases) {
    oFluid->phases = c.phases;
    oFluid->conditionsPhase = c.conditionsPhase;
    const auto medium = Medium(c.code, c.rev);
    std::string sCalcInfo = "QQQQQQQQ";
    const auto failure = Failure([&] { medium->CalcFluidProperties(300, 200000, c.phase, sCalcInfo); });
    EXPECT_EQ(sCalcInfo, c.calcInfo) << c.what;
    if (std::string(c.text).empty()) {
      EXPECT_FALSE(failure) << c.what;
      continue;
    }
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->Number(), UserError(776)) << c.what;
    EXPECT_EQ(failure->Description(), c.text) << c.what;
    EXPECT_NE(failure->Source().find("clsMedium.CalcFluidProperties:"), std::string::npos) << c.what;
    // The failing property's own value and phase stay, and so does the previous text.
    EXPECT_EQ(medium->sCalcInfo(), "") << c.what;
  }
}

TEST_F(MediumTest, AShortMethodStringFailsWritingTheNormalDensitysLetter) {
  for (const std::string sShort : {"", "QQQQQQ"}) {
    oFluid->calls.clear();
    const auto medium = Medium(504, 1);
    std::string sCalcInfo = sShort;
    const auto failure = Failure([&] { medium->CalcFluidProperties(300, 200000, "g", sCalcInfo); });
    ASSERT_TRUE(failure) << sShort;
    EXPECT_EQ(failure->Number(), automation::error::kInvalidProcedureCall) << sShort;
    EXPECT_EQ(oFluid->calls, (std::vector<std::string>{"density 273.15 101325 "})) << sShort;
    EXPECT_EQ(medium->dDensityNormalKgm3(), -1.0) << sShort;
    EXPECT_EQ(medium->dHeatCapJkgK(), 0.0) << sShort;
  }
}

TEST_F(MediumTest, AMediumRegistersUnderItsCallerAndLeavesAlsoAfterAFailure) {
  {
    const auto medium = Medium(505, 1);
    std::string sCalcInfo;
    EXPECT_TRUE(Failure([&] { medium->CalcFluidProperties(300, 200000, "g", sCalcInfo); }));
  }
  EXPECT_EQ(LifeUnderClient("clsMedium"), (std::vector<std::string>{"Init", "Term"}));
}

}  // namespace
}  // namespace KVNSensor2::testing
