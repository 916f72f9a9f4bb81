// The secant search of the iterative conversion with test models, and formula 15 on the tube model of
// a sample sensor against the sensor library's own formula 15.
#include "fluidobject/iterative_conversion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "automation/bindings.h"
#include "automation/manual_clock.h"
#include "fluidobject/application.h"
#include "fluidobject/flow_conversion.h"
#include "sensor/sensor2/application.h"
#include "sensor/sensor2/cls_flow_conversion_model.h"
#include "sensor/sensor2/cls_medium.h"
#include "tests/fluidobject/flow_element_test_environment.h"
#include "tests/sensor/sensor2/fluid_double.h"

namespace Oxal3 {
namespace {

class IterativeConversionTest : public testing::FlowElementTest {
 protected:
  // A model whose value is a function of the flow.
  // A model that answers at any flow.
  static FlowModel Anywhere(std::function<double(double)> value) {
    return [value = std::move(value)](double dFlowKgs) {
      ModelAnswer answer;
      answer.dValue = value(dFlowKgs);
      return answer;
    };
  }
  static FlowModel Model(std::function<double(double)> value) {
    return [value = std::move(value)](double dFlowKgs) {
      ModelAnswer answer;
      if (!(dFlowKgs > 0)) {
        answer.iError = 2;
        return answer;
      }
      answer.dValue = value(dFlowKgs);
      return answer;
    };
  }
  std::vector<std::string> Lines(const char* sKey, const std::string& sStart) const {
    std::vector<std::string> lines;
    for (const auto& line : Log(sKey)) {
      if (line.find(sStart) != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  std::shared_ptr<automation::ManualClock> clock = std::make_shared<automation::ManualClock>();
  automation::ScopedBinding<automation::Clock> boundClock{clock};
};

TEST_F(IterativeConversionTest, AlikeModelsEndAtOnce) {
  double dNewFlow = 0;
  const auto same = Model([](double x) { return 3 * x; });
  EXPECT_EQ(SecantSearch(same, same, 2e-6, dNewFlow, oDebug.get()), 0);
  EXPECT_EQ(dNewFlow, 2e-6);
  EXPECT_EQ(Lines("Info", "OK, Finished succesfully - Procedurename: FormulaType15").size(), 1u);
  EXPECT_TRUE(Lines("Info", "Seeking: ").empty());
}

TEST_F(IterativeConversionTest, ALinearModelIsFoundAtTheSecondStepWithTheTestClocksDuration) {
  double dNewFlow = 0;
  int iCalls = 0;
  const auto to = Model([&](double x) {
    if (++iCalls == 2) clock->Advance(std::chrono::milliseconds(250));
    return 2 * x;
  });
  EXPECT_EQ(SecantSearch(Model([](double x) { return 3 * x; }), to, 1, dNewFlow, oDebug.get()), 0);
  EXPECT_NEAR(dNewFlow, 1.5, 1e-12);
  const auto seeking = Lines("Info", "Seeking: ");
  ASSERT_EQ(seeking.size(), 2u);
  EXPECT_NE(seeking[1].find("Iteration: 2, "), std::string::npos) << seeking[1];
  const auto found = Lines("Info", "Value found! Duration = ");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("Duration = 0.2500 sec Result = 1.5 - Procedurename: FormulaType15"),
            std::string::npos)
      << found[0];
}

TEST_F(IterativeConversionTest, ASearchThatCannotSucceedEndsWithItsNumber) {
  double dNewFlow = 0;
  // A model that does not depend on the flow: no change after the first step.
  EXPECT_EQ(SecantSearch(Model([](double) { return 1.0; }), Model([](double) { return 2.0; }), 1e-6, dNewFlow,
                         oDebug.get()),
            30);
  EXPECT_DOUBLE_EQ(dNewFlow, 1.02e-6);
  // A model that fails at the flow itself.
  EXPECT_EQ(SecantSearch(Model([](double x) { return x; }), Model([](double x) { return x; }), 0, dNewFlow,
                         oDebug.get()),
            2);
  EXPECT_EQ(dNewFlow, 0);
}

TEST_F(IterativeConversionTest, TheBudgetIsTwoHundredEvaluations) {
  double dNewFlow = 0;
  // Every estimate gives a value farther below the target than the last, never the same one.
  int iCalls = 0;
  const auto falling = Anywhere([&](double) { return -1.0 * ++iCalls; });
  EXPECT_EQ(SecantSearch(Anywhere([](double) { return 1e9; }), falling, 1e-6, dNewFlow, oDebug.get()), 31);
  EXPECT_EQ(Lines("Info", "Seeking: ").size(), 200u);
  iCalls = 0;
  // Values that swing round the target: the limit, 32, with its text on the error line.
  const auto swinging = Anywhere([&](double) {
    ++iCalls;
    return (iCalls % 2 == 0 ? 1.0 : -1.0) * iCalls;
  });
  EXPECT_EQ(SecantSearch(Anywhere([](double) { return 0.0; }), swinging, 1e-6, dNewFlow, oDebug.get()), 32);
  EXPECT_EQ(
      Lines("Error", "32: Iteration: maximum number of iterations reached - Procedurename: FormulaType15")
          .size(),
      1u);
}

// Formula 15 on sensor 487, whose constants S0, S1 and S3 are the tube of its combination 512,
// gives the flow the sensor library's formula 15 gives on that combination for the same properties.
TEST_F(IterativeConversionTest, FormulaFifteenOnASampleTubeGivesTheSensorLibrarysFlow) {
  const auto sensor = NewSensor(487);
  const auto conversion = factory->NewFlowConversion();
  conversion->sSensorID(sensor->sID());
  // Nitrogen to argon at about 3 ln/min, where the flow, not the conduction, sets the heat; the
  // heat capacities in J/(kg K) for the sensor library, in the gas getters' kcal/(kg K) here.
  constexpr double kJoulesPerKcal = 8.31441 / 1.9872 * 1000;
  const struct {
    const char* sName;
    double dHeatCapJkgK, dViscosityPas, dThermCondWmK;
  } nitrogen{"N2", 1040, 1.76e-5, 0.0259}, argon{"Ar", 520, 2.2e-5, 0.0177};
  constexpr double kFlowKgs = 6e-5;
  FlowConversion::FormulaArguments args{nitrogen.dHeatCapJkgK / kJoulesPerKcal,
                                        argon.dHeatCapJkgK / kJoulesPerKcal,
                                        nitrogen.dViscosityPas,
                                        argon.dViscosityPas,
                                        nitrogen.dThermCondWmK,
                                        argon.dThermCondWmK,
                                        0,
                                        kFlowKgs};
  double dNewFlow = 0;
  ASSERT_EQ(conversion->FormulaType15(args, dNewFlow), 0);
  EXPECT_GT(dNewFlow, kFlowKgs);
  EXPECT_EQ(Lines("Info", "Value found!").size(), 1u);
  EXPECT_FALSE(Lines("Info", "Seeking: ").empty());

  const std::int32_t lClient = oDebug->LogClassInit("Client");
  const auto sensors = automation::CreateObject<KVNSensor2::Application>("KVNSensor2.Application");
  sensors->ClassInitialize(oDebug, lClient);
  const std::shared_ptr<const KVNSensor2::SensorRecord> tube = sensors->Create2(512, 0);
  const auto medium = [&](const auto& fixed) {
    auto fluid = std::make_shared<KVNSensor2::testing::FluidDouble>();
    fluid->name = fixed.sName;
    fluid->heatCapacity = [cp = fixed.dHeatCapJkgK](double, double) { return cp; };
    fluid->viscosity = [nu = fixed.dViscosityPas](double, double) { return nu; };
    fluid->thermalConductivity = [lambda = fixed.dThermCondWmK](double, double) { return lambda; };
    auto oMedium = std::make_unique<KVNSensor2::clsMedium>();
    oMedium->ClassInitialize(oDebug, lClient, tube, fluid);
    std::string sCalcInfo = "QQQQQQQQ";
    oMedium->CalcFluidProperties(293.15, 101325, "g", sCalcInfo);
    return oMedium;
  };
  KVNSensor2::clsFlowConversionModel model;
  model.ClassInitialize(oDebug, lClient, tube);
  const double dLibraryFlow = model.Convert(*medium(nitrogen), kFlowKgs, *medium(argon), "g", 0, 15, 0);
  EXPECT_NEAR(dNewFlow, dLibraryFlow, 1e-9 * dLibraryFlow);
}

}  // namespace
}  // namespace Oxal3
