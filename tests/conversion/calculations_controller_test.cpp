// The physics layer's valve and controller on the gas controller: the valve model set up for a
// fluidset, the sensor types the pre-pressure serves, and the temperature-compensation
// potentiometer against the classic sensor model itself.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "datamodel/sensor_data.h"
#include "fluid/facade/application.h"
#include "fluid/facade/component.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/unit.h"
#include "sensor/classic/application.h"
#include "sensor/classic/component.h"
#include "sensor/classic/facade_fluid.h"
#include "tests/conversion/sample_instrument_test.h"
#include "valve/controlvalve2/component.h"

namespace KVNMultiFluidDLL::testing {
namespace {

// Exercises the valve, pre-pressure, temperature-compensation and controller-gain calculations of
// the physics layer on a sample gas controller. The base fixture binds air as the source and
// nitrogen as the destination and creates an air component of its own; the derived fixture then
// loads the calculation objects, which needs that binding. Tests change the shared instrument
// record, the fluidsets or the orchestrator's flows and call the physics layer, which works from
// the same data. Results are compared with fixed numbers, with the component models called
// directly, or with the log. Errors come back as returned text, while messages for the user come
// back through a separate warning argument.
constexpr const char* kInvalidValve =
    "Invalid valve code or revision. Please check if a software update is available.";
// Also marks the row of the compensation test whose returned text must be the sensor factory's
// own.
constexpr const char* kInvalidSensor =
    "Invalid sensor code or revision. Please check if a software update is available.";

class ValveAndController : public SampleInstrumentTest {
 protected:
  // The calculation type is set before the fluidsets are bound. The member initialisers have
  // already run here, so the physics layer and the fluid factory exist when the body uses them.
  ValveAndController() : SampleInstrumentTest(PhysicsLayer::kLibrary) {
    EXPECT_EQ(sStartText, "");
    EXPECT_EQ(orchestrator->SetCalculationType("DDDDDDDD"), "");
    std::string sWarning;
    EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sWarning, false), "");
    GasAtRoomConditions(*physics->oFluidFrom(), "AiR");
    air = NewFluidComponent("AiR");
  }
  // A failed creation is only recorded as a test failure and does not stop the constructor, so the
  // component can still be null here. The factory is a member and outlives this body, which lets
  // it end what it created.
  ~ValveAndController() override {
    if (air) fluids->Terminate(air);
  }

  std::shared_ptr<KVNFluid::Component> NewFluidComponent(const char* sFluid) const {
    std::shared_ptr<KVNFluid::Component> component;
    EXPECT_EQ(fluids->Create(automation::Variant(sFluid), component), "");
    return component;
  }
  KVNDataClassic::FluidSet& Air() const { return *data->aoFluidSets(GasController::kAirSlot); }

  struct Valve {
    std::string sText;
    std::string sWarning;
    std::shared_ptr<KVNControlValve2::Component> oValve;
    double dTempK = 0;
    double dPupPa = 0;
    double dPdownPa = 0;
    std::string sInfo;
  };
  // Passes the fixture's own air component, so the valve can be set up without the loaded objects
  // that LoadedController adds. Text and warning are returned unchecked because some tests expect
  // them to be filled.
  Valve InitializeForAir() const {
    Valve valve;
    valve.sText = physics->InitializeControlValve(data->aoFluidSets(GasController::kAirSlot),
                                                  physics->oFluidFrom(), air, valve.oValve, valve.dTempK,
                                                  valve.dPupPa, valve.dPdownPa, valve.sInfo, valve.sWarning);
    return valve;
  }
  // How many objects of a tree key started and ended, from the log ("... Init a.b.oSens0322").
  std::pair<int, int> LivesOf(const std::string& sKey) const {
    std::pair<int, int> counts;
    for (const auto& line : Log("ObjTree")) {
      // For "... Init a.b.oSens0322" the part after the last dot is "oSens0322", and cutting the
      // trailing digits leaves "oSens". Without a dot, npos + 1 is 0 and the whole line is taken.
      std::string sLast = line.substr(line.find_last_of('.') + 1);
      sLast.erase(sLast.find_last_not_of("0123456789") + 1);
      // The whole name must match, so a longer key that merely begins with the same letters is not
      // counted.
      if (sLast != sKey) continue;
      if (line.find(" Init ") != std::string::npos) ++counts.first;
      if (line.find(" Term ") != std::string::npos) ++counts.second;
    }
    return counts;
  }

  std::shared_ptr<Calculations> physics = LibraryPhysics();
  // Runs as a member initialiser, after the base class has supplied the debug object that the
  // factory is initialised with. It stands before the air component, which is created from it.
  std::shared_ptr<KVNFluid::Application> fluids = [this] {
    auto application = automation::CreateObject<KVNFluid::Application>("KVNFluid.Application");
    EXPECT_EQ(application->ClassInitialize(oDebug), "");
    return application;
  }();
  std::shared_ptr<KVNFluid::Component> air;
};

TEST_F(ValveAndController, TheValveModelTakesTheFluidsetsConditionsInSIUnits) {
  const auto valve = InitializeForAir();
  EXPECT_EQ(valve.sText, "");
  EXPECT_EQ(valve.sWarning, "");
  EXPECT_NE(valve.oValve, nullptr);
  // 293.15 K is 20 °C, and the 101325 Pa expected below is one standard atmosphere.
  EXPECT_NEAR(valve.dTempK, 293.15, 1e-9);
  EXPECT_NEAR(valve.dPupPa, 300000, 1e-6);
  EXPECT_NEAR(valve.dPdownPa, 101325, 1e-6);
  // The fluid component gives air's normal density itself: nothing is specified.
  EXPECT_EQ(valve.sInfo, "FFFFFFFF");
}

TEST_F(ValveAndController, AnUnknownValveGivesTheFactorysTextAndTheWarning) {
  // The valve code is read from the instrument record when the valve is set up, so changing it
  // after the binding is enough.
  data->oInstrData()->lValveCode = 77;
  const auto valve = InitializeForAir();
  EXPECT_NE(
      valve.sText.find("Can not load data for component (CompTypeCode=400, CompCode=77 and CompRevCode=0)"),
      std::string::npos)
      << valve.sText;
  EXPECT_EQ(valve.sWarning, kInvalidValve);
  EXPECT_EQ(valve.oValve, nullptr);
}

TEST_F(ValveAndController, ANormalDensityTheComponentLacksIsSpecifiedFromTheFluid) {
  // Only the seventh character differs from the string the first valve test gets back. It comes
  // back as S in the returned string, while the fluidset's own string must keep its N.
  Air().sInfo = "FFFFFFNF";
  const auto valve = InitializeForAir();
  EXPECT_EQ(valve.sText, "");
  EXPECT_EQ(valve.sInfo, "FFFFFFSF");
  EXPECT_EQ(Air().sInfo, "FFFFFFNF");
  double dFluidDensity = 0;
  physics->oFluidFrom()->GetDensityNormal(dFluidDensity);
  std::string sMethod = "S";
  std::string sPhase = "g";
  double dSpecified = 0;
  EXPECT_EQ(air->CalculateDensity(273.15, 101325, sMethod, sPhase, dSpecified), "");
  // Exact equality is intended: with method "S" the component has to hand back the very number
  // taken from the fluid, not a density it calculates.
  EXPECT_EQ(dSpecified, dFluidDensity);
}

// Valve 36's gas flow formula is the liquid one: the viscosity and the actual density at the
// fluidset's conditions are what it needs, the normal density is left alone.
TEST_F(ValveAndController, AGasOnAValveWithTheLiquidFormulaTakesTheLiquidBranch) {
  data->oInstrData()->lValveCode = 36;
  // The third and fifth characters turn from N to S. The seventh stays N, unlike in the previous
  // test, and that shows which branch was taken.
  Air().sInfo = "FFNFNFNF";
  const auto valve = InitializeForAir();
  EXPECT_EQ(valve.sText, "");
  EXPECT_EQ(valve.sInfo, "FFSFSFNF");
}

TEST_F(ValveAndController, ThePrePressureServesSensorType3Only) {
  const struct {
    std::int32_t lSensorType;
    const char* sWarning;
  } rows[] = {
      {0, ""},
      {128, ""},
      {1, "The sensortype of this instrument is not (yet) supported for calculating pressure 1."},
      {2, "The sensortype of this instrument is not (yet) supported for calculating pressure 1."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lSensorType);
    data->oInstrData()->lSensorType = row.lSensorType;
    // This is a copy of the fluidset, not a reference, so the checks below compare with the values
    // from before the call.
    const auto nitrogen = *data->aoFluidSets(GasController::kNitrogenSlot);
    // The old text has to disappear even in the rows that expect no warning, so the method must
    // reset the argument itself.
    std::string sWarning = "earlier";
    std::string sIgnorable;
    EXPECT_EQ(physics->CalculatePrePressureForControllerOptimization(0, 1, sWarning, sIgnorable), "");
    EXPECT_EQ(sWarning, row.sWarning);
    EXPECT_EQ(data->aoFluidSets(GasController::kNitrogenSlot)->dPup, nitrogen.dPup);
    EXPECT_EQ(data->aoFluidSets(GasController::kNitrogenSlot)->dCapacity, nitrogen.dCapacity);
  }
}

// The potentiometer is the classic sensor model's for air at the source fluid's pressure, with
// the instrument's tables.
TEST_F(ValveAndController, TheTemperatureCompensationIsTheClassicModelsForAir) {
  // Has to agree with the 300000 Pa given to the sensor model below, since both calculations must
  // see the same pressure.
  physics->oFluidFrom()->dPress(3);
  auto sensors = automation::CreateObject<KVNSensor::Application>("KVNSensor.Application");
  ASSERT_EQ(sensors->ClassInitialize(oDebug), "");
  std::shared_ptr<KVNSensor::Component> sensor;
  // The key is the sensor's code and revision joined by a semicolon. It has to name the sensor of
  // the instrument record, or two different models would be compared.
  ASSERT_EQ(sensors->Create(automation::Variant("470;0"), sensor), "");
  const auto& tables = *data->oSensorData();
  // The model works on copies of the tables, so the instrument's record is still unchanged when
  // the physics layer reads it afterwards.
  auto adTemperature = *tables.adTemperature();
  auto adRheater = *tables.adRheater();
  auto adRsensor = *tables.adRsensor();
  KVNSensor::FacadeFluid facade(air);
  // Differs from the -1 that the physics result starts with, so the final comparison cannot pass
  // when neither calculation writes its result.
  double dExpected = -7;
  ASSERT_EQ(sensor->CalculateTemperatureCompensation(&facade, adTemperature, 300000, adRheater, adRsensor,
                                                     dExpected),
            "");
  sensors->Terminate(sensor);

  double dPotentiometer = -1;
  std::string sWarning = "earlier";
  EXPECT_EQ(physics->CalculateTemperatureCompensation(dPotentiometer, sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(dPotentiometer, dExpected);
}

TEST_F(ValveAndController, TheTemperatureCompensationEndsItsComponentsOnEveryPath) {
  // The rows run in order and share one instrument: the second has to restore the sensor code that
  // the first replaced before it empties the tables.
  const struct {
    const char* what;
    std::function<void()> setUp;
    const char* sWarning;
  } rows[] = {
      {"an unknown sensor", [&] { data->oInstrData()->lSensorCode = 9999; }, kInvalidSensor},
      {"tables never read",
       [&] {
         data->oInstrData()->lSensorCode = GasController::kSensorCode;
         *data->oSensorData() = KVNDataClassic::SensorData();
       },
       ""},
  };
  // The fixture has already started components of its own, such as its air, so only the
  // differences from these counts say something about the calls below.
  const auto sensorsBefore = LivesOf("oSens");
  const auto fluidsBefore = LivesOf("oCompFluid");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    row.setUp();
    double dPotentiometer = -1;
    std::string sWarning;
    const std::string sText = physics->CalculateTemperatureCompensation(dPotentiometer, sWarning);
    // The row with the unknown sensor is recognised by its warning. Its expected text is obtained
    // by asking a fresh factory for the same key, so the wording is not repeated here.
    if (std::string(row.sWarning) == kInvalidSensor) {
      // The sensor factory's own text.
      auto sensors = automation::CreateObject<KVNSensor::Application>("KVNSensor.Application");
      ASSERT_EQ(sensors->ClassInitialize(oDebug), "");
      std::shared_ptr<KVNSensor::Component> sensor;
      EXPECT_EQ(sText, sensors->Create(automation::Variant("9999;0"), sensor));
    } else {
      EXPECT_NE(sText.find(automation::StandardDescription(automation::error::kTypeMismatch)),
                std::string::npos)
          << sText;
    }
    EXPECT_EQ(sWarning, row.sWarning);
    // The output is written only on success; both failing rows must leave it at -1.
    EXPECT_EQ(dPotentiometer, -1);
  }
  // As many started as ended: the sensor components of both calls and the air of the second.
  const auto sensorsAfter = LivesOf("oSens");
  const auto fluidsAfter = LivesOf("oCompFluid");
  // A component that was started but not ended would show here as a difference of 1 in the starts
  // against 0 in the ends.
  EXPECT_EQ(sensorsAfter.first - sensorsBefore.first, 1);
  EXPECT_EQ(sensorsAfter.second - sensorsBefore.second, 1);
  EXPECT_EQ(fluidsAfter.first - fluidsBefore.first, 1);
  EXPECT_EQ(fluidsAfter.second - fluidsBefore.second, 1);
}

// With the objects loaded for the controller, air to nitrogen.
class LoadedController : public ValveAndController {
 protected:
  // The base constructor has already bound both fluidsets, which the loading depends on. Loading
  // also supplies the fluid components that the gain and pre-pressure tests take from the physics
  // layer.
  LoadedController() {
    std::string sWarning;
    EXPECT_EQ(physics->SetOxalObjects(sWarning), "");
    EXPECT_EQ(sWarning, "");
  }
  KVNDataClassic::FluidSet& Nitrogen() const { return *data->aoFluidSets(GasController::kNitrogenSlot); }
  // The gain itself is not returned: it is stored in the nitrogen fluidset, and the caller gets
  // only the error text.
  std::string Kp(double dPIDTi, double dOrificeMm) {
    std::string sIgnorable;
    return physics->CalculateKp(data->aoFluidSets(GasController::kNitrogenSlot), physics->oFluidTo(),
                                physics->oKVNFluidTo(), dPIDTi, dOrificeMm, sIgnorable);
  }
};

TEST_F(LoadedController, TheControllerGainIntoTheFluidset) {
  // The table below keeps a pointer into this string, so it has to outlive the rows.
  const std::string sDivisionByZero = "Division by zero";
  const struct {
    const char* what;
    double dOrificeMm;
    double dFluidKgs;
    double dValveKgs;
    double dPIDTi;
    const char* sText;
    double dKp;  // the fluidset's afterwards; it held 9 before
  } rows[] = {
      {"equal flows", 1, 2e-4, 2e-4, 0.03, "", 3.7204326923},
      {"a tenth of the valve's flow", 0.5, 2e-5, 2e-4, 0.03, "", 0.8353610443},
      {"an integral time of 0 is 0.03", 1, 2e-4, 2e-4, 0, "", 3.7204326923},
      {"-1 is stored as it is", 1, 2e-4, 2e-4, -1, "", -1},
      {"no fluid flow", 1, 0, 2e-4, 0.03, "Kp calculation failed.", 9},
      {"no valve flow", 1, 2e-4, 0, 0.03, sDivisionByZero.c_str(), 9},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Set again for each row, so a row that fails shows 9 as proof that the gain was left alone.
    Nitrogen().dKp = 9;
    // The gain takes both flows from the orchestrator rather than as arguments, so they have to be
    // set before the call. In the second row their ratio is 2e-5 / 2e-4 = 0.1.
    orchestrator->dMaxFlowFluidKgs(row.dFluidKgs);
    orchestrator->dMaxFlowValveKgs(row.dValveKgs);
    const std::string sText = Kp(row.dPIDTi, row.dOrificeMm);
    if (row.sText == sDivisionByZero) {
      EXPECT_TRUE(sText.starts_with("clsCalculations.CalculateKp:\r\n")) << sText;
      EXPECT_NE(sText.find(sDivisionByZero), std::string::npos) << sText;
    } else {
      EXPECT_EQ(sText, row.sText);
    }
    EXPECT_NEAR(Nitrogen().dKp, row.dKp, 5e-11 * std::abs(row.dKp));
  }
  std::vector<std::string> lines;
  for (const auto& line : Log("Info")) {
    if (line.starts_with("Kp: ")) lines.push_back(line);
  }
  // Four of the six rows succeed, including the one that stores -1, and each of them logs one
  // line. The two failing rows log none.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "Kp: 3.72043269230769");
}

// At the new inlet pressure the valve, opened to the Kv the source's full-scale flow needed,
// passes the nitrogen flow of the same sensor signal.
TEST_F(LoadedController, ThePrePressureLetsTheValvePassTheCustomerFlow) {
  std::shared_ptr<KVNControlValve2::Component> valve;
  double dTempK = 0;
  double dPress1Pa = 0;
  double dPress2Pa = 0;
  std::string sInfo;
  std::string sWarning;
  ASSERT_EQ(physics->InitializeControlValve(data->aoFluidSets(GasController::kAirSlot), physics->oFluidFrom(),
                                            physics->oKVNFluidFrom(), valve, dTempK, dPress1Pa, dPress2Pa,
                                            sInfo, sWarning),
            "");
  // Works on a copy, because the conversion from ln/min to kg/s overwrites its argument and the
  // fluidset must keep its capacity.
  double dAirKgs = Air().dCapacity;
  ASSERT_EQ(physics->oUnit()->ConvertFlowUnit("ln/min", dAirKgs, true, physics->oFluidFrom()), "");
  std::string sPhase = "g";
  // This is the reference for the whole test: the Kv at which the valve passes the full-scale air
  // flow under the source's conditions.
  const double dKv = valve->CalculateKvUsingFlow(dTempK, dPress1Pa, dPress2Pa, dAirKgs, sPhase, sInfo,
                                                 *physics->oKVNFluidFrom()->oKVNFluid2());

  std::string sIgnorable;
  EXPECT_EQ(physics->CalculatePrePressureForControllerOptimization(0, 1, sWarning, sIgnorable), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_NE(Nitrogen().dPup, 3);
  // Read only after the pre-pressure calculation, which may write a new capacity as well as a new
  // inlet pressure.
  double dNitrogenKgs = Nitrogen().dCapacity;
  ASSERT_EQ(physics->oUnit()->ConvertFlowUnit("ln/min", dNitrogenKgs, true, physics->oFluidTo()), "");
  // Sets the valve, temperature and pressures anew from the nitrogen fluidset. With the values
  // left over from air, the comparison would not test the new inlet pressure.
  ASSERT_EQ(physics->InitializeControlValve(data->aoFluidSets(GasController::kNitrogenSlot),
                                            physics->oFluidTo(), physics->oKVNFluidTo(), valve, dTempK,
                                            dPress1Pa, dPress2Pa, sInfo, sWarning),
            "");
  EXPECT_NEAR(valve->CalculateKvUsingFlow(dTempK, dPress1Pa, dPress2Pa, dNitrogenKgs, sPhase, sInfo,
                                          *physics->oKVNFluidTo()->oKVNFluid2()),
              dKv, 1e-6 * dKv);
}

// A pressure difference below the valve's smallest gives its warning, which ends the operation.
TEST_F(LoadedController, AValveWarningLeavesTheCustomersValuesAlone) {
  // An inlet of 1.1 bar against an outlet of 1.01325 bar leaves a difference of only about 0.087
  // bar.
  Air().dPup = 1.1;
  std::string sWarning;
  std::string sIgnorable;
  // The limit is reported through the warning alone, so the returned text stays empty although
  // nothing was calculated for the customer.
  EXPECT_EQ(physics->CalculatePrePressureForControllerOptimization(0, 1, sWarning, sIgnorable), "");
  EXPECT_TRUE(sWarning.starts_with("Valve pressure difference (inlet-outlet = ")) << sWarning;
  EXPECT_EQ(Nitrogen().dPup, 3);
  EXPECT_EQ(Nitrogen().dCapacity, GasController::kCapacityLnMin);
}

// A capacity that does not convert into the customer's unit leaves both values as they were.
TEST_F(LoadedController, APrePressureWhoseCapacityDoesNotConvertChangesNothing) {
  Nitrogen().sCapUnit = "ln/fortnight";
  std::string sWarning;
  std::string sIgnorable;
  EXPECT_NE(physics->CalculatePrePressureForControllerOptimization(0, 1, sWarning, sIgnorable), "");
  // Pressure and capacity belong together: storing the pressure before the capacity has converted
  // would leave the fluidset half updated.
  EXPECT_EQ(Nitrogen().dPup, 3);
  EXPECT_EQ(Nitrogen().dCapacity, GasController::kCapacityLnMin);
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
