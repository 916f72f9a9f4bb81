// The warning renderer against the sample standards data and a real fluid: tagged values shown in
// the display units, failures that stop the rendering where they happen, and no tag left behind.
#include "app/core/cls_warning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/core/number_texts.h"
#include "automation/class_registry.h"
#include "automation/regional_settings.h"
#include "catalogues/units3/application.h"
#include "fluid/facade/application.h"
#include "fluid/facade/register_classes.h"
#include "tests/fluid/engine/fluid_test_environment.h"

namespace Mervane {
namespace {

const automation::LinkedLibrary kFluidClasses(&KVNFluid::RegisterClasses);

class WarningRendererTest : public KVNFluid2::testing::FluidTestEnvironment {
 protected:
  WarningRendererTest() {
    databases.AddDataSource("KVNStandardsODBC",
                            databases.CopyDatabase(MERVANE_SAMPLE_STANDARDS_DATABASE, "standards.sqlite"));
    databases.AddDataSource("KVNRelationsODBC",
                            databases.CopyDatabase(MERVANE_SAMPLE_RELATIONS_DATABASE, "relations.sqlite"));
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
  }
  ~WarningRendererTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  std::unique_ptr<clsWarning> NewRenderer() const {
    auto renderer = std::make_unique<clsWarning>();
    EXPECT_EQ(renderer->ClassInitialize(oDebug), "");
    return renderer;
  }
  std::shared_ptr<KVNFluid::Component> Nitrogen() {
    facade_ = automation::CreateObject<KVNFluid::Application>("KVNFluid.Application");
    EXPECT_EQ(facade_->ClassInitialize(oDebug), "");
    std::shared_ptr<KVNFluid::Component> fluid;
    EXPECT_EQ(facade_->Create("N2", fluid), "");
    return fluid;
  }
  // Nitrogen's density at 0 °C and 1.01325 bar (a), as the fluid gives it.
  static double NormalDensity(KVNFluid::Component& fluid) {
    std::string sLetters = "QQQQQQQQ";
    double dDensity = 0;
    EXPECT_EQ(fluid.GetUnitTypeConvValue(710, 0, 0, sLetters, dDensity), "");
    return dDensity;
  }

  std::shared_ptr<KVNFluid::Application> facade_;
};

TEST_F(WarningRendererTest, StartsWithTheDefaultUnitsUnderItsOwnNodeOfTheObjectTree) {
  clsWarning renderer;
  EXPECT_EQ(renderer.sPressUnit(), "");
  EXPECT_EQ(renderer.dPress(), 0);
  EXPECT_EQ(renderer.ClassInitialize(oDebug), "");
  EXPECT_EQ(renderer.sOrificeUnit(), "m");
  EXPECT_EQ(renderer.sDensityUnit(), "kg/m3");
  EXPECT_EQ(renderer.sThermalCondUnit(), "W/m.K");
  EXPECT_EQ(renderer.sViscosityUnit(), "Pa.s");
  EXPECT_EQ(renderer.sHeatCapUnit(), "J/kg.K");
  EXPECT_EQ(renderer.sPressUnit(), "Pa (a)");
  EXPECT_EQ(renderer.sTempUnit(), "K");
  EXPECT_EQ(renderer.sFlowUnit(), "kg/s");
  EXPECT_EQ(renderer.dPress(), 0);
  EXPECT_EQ(renderer.dTemp(), 0);
  const auto tree = Log("ObjTree");
  const auto logged = [&](const std::string& sPath) {
    return std::any_of(tree.begin(), tree.end(),
                       [&](const std::string& line) { return line.ends_with(sPath); });
  };
  EXPECT_TRUE(logged(" Init cWarn0001")) << WholeLog();
  EXPECT_TRUE(logged(" Init cWarn0001.AppUnit3_0002")) << "the unit catalogue under the renderer";
}

TEST_F(WarningRendererTest, DefaultUnitsAreSetEvenWithoutADiagnosticsObject) {
  clsWarning renderer;
  EXPECT_NE(renderer.ClassInitialize(nullptr), "");
  EXPECT_EQ(renderer.sFlowUnit(), "kg/s");
  EXPECT_EQ(renderer.sDensityUnit(), "kg/m3");
}

TEST_F(WarningRendererTest, WorkedExamples) {
  const auto renderer = NewRenderer();
  std::string sText = "(inlet-outlet = <value>50000</value> <unit>Pa (d)</unit>)";
  renderer->sPressUnit("bar (a)");
  EXPECT_EQ(renderer->ProcessWarning(sText), "");
  EXPECT_EQ(sText, "(inlet-outlet = 0.5 bar (d))");

  renderer->sTempUnit("°C");
  sText = "greater than <value>0</value> <unit>K</unit>.";
  EXPECT_EQ(renderer->ProcessWarning(sText), "");
  EXPECT_EQ(sText, "greater than 0 °C.");

  sText = "flow (<value>12.3456</value> ln/min).";
  EXPECT_EQ(renderer->ProcessWarning(sText), "");
  EXPECT_EQ(sText, "flow (12.35 ln/min).");

  const auto fluid = Nitrogen();
  const double dNormalDensity = NormalDensity(*fluid);
  EXPECT_NEAR(dNormalDensity, 1.2505, 0.002);
  renderer->oKVNFluid(fluid);
  renderer->sFlowUnit("ln/min");
  renderer->sFluidInfo("QQQQQQQQ");
  sText =
      "Flow (<value>1E-4</value> <unit>kg/s</unit>) is higher than the maximum full scale sensor flow "
      "(<value>5E-5</value> <unit>kg/s</unit>)";
  EXPECT_EQ(renderer->ProcessWarning(sText), "");
  // One normal litre a minute is 1/60000 m3n/s.
  EXPECT_EQ(sText, "Flow (" + Var2Str4GUI(1e-4 / dNormalDensity * 60000) +
                       " ln/min) is higher than the maximum full scale sensor flow (" +
                       Var2Str4GUI(5e-5 / dNormalDensity * 60000) + " ln/min)");
  EXPECT_EQ(Var2Str4GUI(1e-4 / dNormalDensity * 60000).substr(0, 3), "4.7");
}

TEST_F(WarningRendererTest, EdgeCases) {
  struct Case {
    const char* sText;
    const char* sRendered;
  };
  const auto renderer = NewRenderer();
  renderer->sTempUnit("°C");
  for (const Case& c : {
           Case{"no tags at all", "no tags at all"},
           Case{"<value>12.3456</value> and <value>300</value> <unit>K</unit>", "12.35 and 26.85 °C"},
           Case{"<value>300</value> <unit>K</unit>, <value>1</value> <unit>bar (a)</unit>",
                "26.85 °C, 1.0E+5 Pa (a)"},
           Case{"<value>0</value> <unit>K</unit>", "0 °C"},
           Case{"<value>abc</value> <unit>K</unit>", "0 °C"},
           Case{"<value>0</value> <unit>s</unit>", "0 "},
           Case{"<VALUE>5.5</Value> <Unit>K</UNIT>", "-267.7 °C"},
           Case{"<value>5 <unit>K</unit>", "5 K"},
           Case{"<unit>K</unit> <value>300</value>", "K 300"},
           // Each replacement moves what follows it: the next items are still found where they are.
           Case{"<value>5</value><unit>K</unit><value>7</value><unit>K</unit>", "-268.2°C-266.2°C"},
           Case{"<value>0.000000000001</value><unit>m</unit><value>2</value><unit>mm</unit>",
                "1.0E-12m2.0E-3m"},
           Case{"<value>1</value> <unit>m</unit> = <value>1</value> <unit>mm</unit>", "1 m = 1.0E-3 m"},
       }) {
    std::string sText = c.sText;
    EXPECT_EQ(renderer->ProcessWarning(sText), "") << c.sText;
    EXPECT_EQ(sText, c.sRendered) << c.sText;
  }
}

TEST_F(WarningRendererTest, TheFluidRewritesTheMethodLettersItUsed) {
  const auto renderer = NewRenderer();
  const auto fluid = Nitrogen();
  renderer->oKVNFluid(fluid);
  renderer->sFlowUnit("ln/min");
  renderer->sFluidInfo("QQQQQQQQ");
  // No pressure given: the normal density needs none.
  renderer->dPress(0);
  std::string sText = "<value>1E-4</value> <unit>kg/s</unit>";
  EXPECT_EQ(renderer->ProcessWarning(sText), "");
  EXPECT_EQ(sText, Var2Str4GUI(1e-4 / NormalDensity(*fluid) * 60000) + " ln/min");
  EXPECT_EQ(renderer->sFluidInfo(), "QQQQQQFQ");
}

TEST_F(WarningRendererTest, AFailureStopsTheRenderingWhereItHappens) {
  struct Case {
    const char* sName;
    std::function<void(clsWarning&)> setUp;
    const char* sText;
    const char* sResultStart;  // the whole result when it ends in "$"
    const char* sRendered;
  };
  const auto fluid = Nitrogen();
  const Case cases[] = {
      {"unit of an item unknown", [](clsWarning&) {},
       "<value>300</value> <unit>K</unit>, <value>1</value> <unit>furlong</unit>, <value>2</value> "
       "<unit>K</unit>",
       "", "26.85 °C, 1 furlong, 2 K"},
      {"pressure unit record unknown", [](clsWarning& r) { r.sPressUnit("nothing (a)"); },
       "<value>300</value> <unit>K</unit> <value>5</value> <unit>Pa (d)</unit>", "", "26.85 °C 5 Pa (d)"},
      {"display unit unknown", [](clsWarning& r) { r.sFlowUnit("furlongs/fortnight"); },
       "<value>300</value> <unit>K</unit> <value>5</value> <unit>kg/s</unit>", "", "26.85 °C 5 kg/s"},
      {"no fluid for a density", [](clsWarning& r) { r.sFlowUnit("ln/min"); },
       "<value>300</value> <unit>K</unit> <value>1E-4</value> <unit>kg/s</unit>",
       "clsWarning.GetConvValue: Fluid object is needed to calculate the density$", "26.85 °C 1E-4 kg/s"},
      {"density not above 0",
       [&](clsWarning& r) {
         r.oKVNFluid(fluid);
         r.sFlowUnit("l/min");
         r.sFluidInfo("QQQQQ");
         r.dPress(1);
         r.sPressUnit("bar (a)");
         r.dTemp(20);
       },
       "<value>300</value> <unit>K</unit> <value>1E-4</value> <unit>kg/s</unit>",
       "clsWarning.GetConvValue: The density could not be calculated.$", "26.85 °C 1E-4 kg/s"},
      {"unit of the pressure condition unknown",
       [&](clsWarning& r) {
         r.oKVNFluid(fluid);
         r.sFlowUnit("l/min");
         r.sPressUnit("nothing (a)");
         r.dPress(1);
       },
       "<value>300</value> <unit>K</unit> <value>1E-4</value> <unit>kg/s</unit>", "", "26.85 °C 1E-4 kg/s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    const auto renderer = NewRenderer();
    renderer->sTempUnit("°C");
    c.setUp(*renderer);
    std::string sText = c.sText;
    const std::string sResult = renderer->ProcessWarning(sText);
    EXPECT_NE(sResult, "");
    std::string expected = c.sResultStart;
    if (expected.ends_with('$')) {
      expected.pop_back();
      EXPECT_EQ(sResult, expected);
      EXPECT_NE(WholeLog().find(expected), std::string::npos) << "logged under Error";
    } else {
      EXPECT_TRUE(sResult.starts_with(expected)) << sResult;
    }
    EXPECT_EQ(sText, c.sRendered);
  }
}

// The units the renderer and its callers name are in the sample standards data, each of its type.
TEST_F(WarningRendererTest, TheSampleDataHoldsEveryUnitTheFrontEndNames) {
  auto catalogue = automation::CreateObject<KVNUnit3::Application>("KVNUnit3.Application");
  ASSERT_EQ(catalogue->ClassInitialize(oDebug), "");
  struct Unit {
    const char* sName;
    std::int32_t lType;
  };
  for (const Unit& unit :
       {Unit{"kg/s", 700}, Unit{"g/h", 700}, Unit{"ln/min", 710}, Unit{"ln/h", 710}, Unit{"l/min", 730},
        Unit{"Pa (a)", 100}, Unit{"Pa (d)", 120}, Unit{"bar (a)", 100}, Unit{"bar (d)", 120}, Unit{"K", 200},
        Unit{"°C", 200}, Unit{"m", 500}, Unit{"mm", 500}, Unit{"J/kg.K", 900}, Unit{"Pa.s", 400},
        Unit{"W/m.K", 1100}, Unit{"kg/m3", 1000}}) {
    std::int32_t lType = 0;
    EXPECT_EQ(catalogue->GetUnitTypeCode(automation::Variant(unit.sName), lType), "") << unit.sName;
    EXPECT_EQ(lType, unit.lType) << unit.sName;
  }
}

}  // namespace
}  // namespace Mervane
