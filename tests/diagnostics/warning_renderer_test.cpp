// The warning renderer over a unit catalogue and a fluid that behave as the real ones: tagged
// values shown in the display units of their families, the magnitude-dependent number format,
// volume flows through the fluid's densities, and the failures it raises after rendering.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "automation/regional_settings.h"
#include "diagnostics/application.h"
#include "diagnostics/error_type.h"
#include "diagnostics/warning.h"
#include "tests/diagnostics/fluid_double.h"
#include "tests/diagnostics/log_test_support.h"
#include "tests/diagnostics/unit_catalogue_double.h"

namespace KVNDebugDLL {
namespace {

using diagnostics_test::FluidDouble;
using diagnostics_test::UnitCatalogueDouble;

class WarningRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
    renderer.oUnit4App(catalogue);
  }
  void TearDown() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  std::string Rendered(std::string text) {
    renderer.ProcessWarning(text);
    return text;
  }

  // Renders a text that is to fail: the error raised, and the text as it was left.
  automation::RuntimeError Failure(std::string& text) {
    try {
      renderer.ProcessWarning(text);
    } catch (const automation::RuntimeError& raised) {
      return raised;
    }
    ADD_FAILURE() << "no error raised for " << text;
    return automation::RuntimeError(0, "", "");
  }

  std::shared_ptr<UnitCatalogueDouble> catalogue = std::make_shared<UnitCatalogueDouble>();
  std::shared_ptr<FluidDouble> fluid = std::make_shared<FluidDouble>();
  Warning renderer;
};

TEST(WarningRenderer, StartsWithTheBaseUnitsOfEachFamilyAndNoObjects) {
  const Warning renderer;
  EXPECT_EQ(renderer.sFlowUnit(), "kg/s");
  EXPECT_EQ(renderer.sPressUnit(), "Pa (a)");
  EXPECT_EQ(renderer.sTempUnit(), "K");
  EXPECT_EQ(renderer.sHeatCapUnit(), "J/kg.K");
  EXPECT_EQ(renderer.sViscosityUnit(), "Pa.s");
  EXPECT_EQ(renderer.sThermalCondUnit(), "W/m.K");
  EXPECT_EQ(renderer.sDensityUnit(), "kg/m3");
  EXPECT_EQ(renderer.sOrificeUnit(), "m");
  EXPECT_EQ(renderer.dPress(), 0);
  EXPECT_EQ(renderer.dTemp(), 0);
  EXPECT_EQ(renderer.sCalcInfo(), "");
  EXPECT_EQ(renderer.sPhase(), "");
  EXPECT_FALSE(renderer.oUnit4App());
  EXPECT_FALSE(renderer.oFluid());
}

struct NumberCase {
  double dNumber;
  const char* sText;
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.dNumber; }

class WarningNumberFormat : public ::testing::TestWithParam<NumberCase> {
 protected:
  void SetUp() override {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
  }
  void TearDown() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

TEST_P(WarningNumberFormat, FollowsTheMagnitude) {
  EXPECT_EQ(Warning::Var2Str4GUI(GetParam().dNumber), GetParam().sText) << GetParam().dNumber;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, WarningNumberFormat,
    ::testing::Values(NumberCase{250, "250"}, NumberCase{0.125, "0.125"}, NumberCase{0.1234, "1.234E-1"},
                      NumberCase{3.14159, "3.142"}, NumberCase{0.005, "5.0E-3"}, NumberCase{0, "0"},
                      NumberCase{-2, "-2"}, NumberCase{9999, "9999"}, NumberCase{10000, "1.0E+4"},
                      NumberCase{12345, "1.235E+4"}, NumberCase{99999, "1.0E+5"}, NumberCase{45.678, "45.68"},
                      NumberCase{456.78, "456.8"}, NumberCase{4567.8, "4568"}, NumberCase{0.5, "0.5"},
                      NumberCase{-0.25, "-0.25"}, NumberCase{0.01, "0.01"}, NumberCase{0.0099, "9.9E-3"},
                      NumberCase{1.0005, "1.001"}, NumberCase{2.5e-20, "2.5E-20"}));

TEST(WarningNumberFormatRegional, WritesTheUsersDecimalSeparator) {
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{",", "."});
  EXPECT_EQ(Warning::Var2Str4GUI(3.14159), "3,142");
  EXPECT_EQ(Warning::Var2Str4GUI(0.005), "5,0E-3");
  automation::RegionalSettings::OverrideUser(std::nullopt);
}

struct RenderCase {
  const char* what;
  std::function<void(Warning&)> setUp;
  const char* sText;
  const char* sRendered;
};

void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.what; }

class WarningRenderCaseTest : public WarningRendererTest, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(WarningRenderCaseTest, ShowsTheValueInTheDisplayUnitOfItsFamily) {
  if (GetParam().setUp) GetParam().setUp(renderer);
  EXPECT_EQ(Rendered(GetParam().sText), GetParam().sRendered) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Families, WarningRenderCaseTest,
    ::testing::Values(
        RenderCase{"already in its display unit", nullptr, "T = <value>1.50</value> <unit>K</unit>.",
                   "T = 1.5 K."},
        RenderCase{"absolute pressure", nullptr, "p = <value>2</value> <unit>bar (a)</unit>",
                   "p = 2.0E+5 Pa (a)"},
        RenderCase{"gauge pressure", [](Warning& w) { w.sPressUnit("bar (a)"); },
                   "<value>1</value> <unit>bar (g)</unit>", "2.013 bar (a)"},
        RenderCase{"pressure difference", [](Warning& w) { w.sPressUnit("bar (a)"); },
                   "dp <value>500</value> <unit>mbar (d)</unit>", "dp 0.5 bar (d)"},
        RenderCase{"temperature", nullptr, "<value>20</value> <unit>°C</unit>", "293.2 K"},
        RenderCase{"viscosity", nullptr, "<value>1.8</value> <unit>cP</unit>", "1.8E-3 Pa.s"},
        RenderCase{"orifice", nullptr, "<value>0.5</value> <unit>mm</unit>", "5.0E-4 m"},
        RenderCase{"heat capacity", nullptr, "<value>1.04</value> <unit>kJ/kg.K</unit>", "1040 J/kg.K"},
        RenderCase{"density", nullptr, "<value>0.998</value> <unit>g/cm3</unit>", "998 kg/m3"},
        RenderCase{"mass flow", nullptr, "<value>36</value> <unit>kg/h</unit>", "0.01 kg/s"},
        RenderCase{"display units chosen by the user", [](Warning& w) { w.sFlowUnit("kg/h"); },
                   "<value>0.01</value> <unit>kg/s</unit>", "36 kg/h"},
        RenderCase{"family without a display unit", nullptr, "<value>12.50</value> <unit>ppm</unit>",
                   "12.5 ppm"},
        RenderCase{"a value that is no number", nullptr, "<value>high</value> <unit>bar (a)</unit>",
                   "high bar (a)"},
        RenderCase{"a unit without a value", nullptr, "in <unit>bar (a)</unit>", "in Pa (a)"},
        RenderCase{"a value without a unit", nullptr, "<value>3.14159</value> times", "3.142 times"},
        RenderCase{"two values before one unit", [](Warning& w) { w.sPressUnit("bar (a)"); },
                   "<value>1.23456</value> and <value>2</value> <unit>bar (a)</unit>", "1.235 and 2 bar (a)"},
        RenderCase{
            "each value with the next unit not yet used", nullptr,
            "<value>1</value> <value>2</value> <unit>mbar (a)</unit>, <value>3</value> <unit>bar (a)</unit>",
            "1 200 Pa (a), 3.0E+5 Pa (a)"},
        RenderCase{"a value growing by seven characters before its unit", nullptr,
                   "<value>1</value> <unit>kg/h</unit>, <value>3</value> <unit>bar (a)</unit>",
                   "2.778E-4 kg/s, 3.0E+5 Pa (a)"},
        RenderCase{"tags in upper case are converted but stay", nullptr,
                   "<VALUE>2</VALUE> <Unit>bar (a)</Unit>", "<VALUE>2.0E+5</VALUE> <Unit>Pa (a)</Unit>"}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

TEST_F(WarningRendererTest, MassFlowIsShownAsVolumeFlowAtNormalConditionsThroughTheFluidsDensity) {
  renderer.sFlowUnit("ln/min");
  renderer.oFluid(fluid);
  renderer.sCalcInfo("FFFFFFQQ");
  // 0.001 kg/s over nitrogen's 1.2498 kg/m3 at 0 °C and 1.01325 bar: 48.006 l/min.
  EXPECT_EQ(Rendered("Max <value>0.001</value> <unit>kg/s</unit>"), "Max 48.01 ln/min");
  EXPECT_EQ(renderer.sCalcInfo(), "FFFFFFFQ") << "the letter the fluid used is kept";
}

TEST_F(WarningRendererTest, VolumeFlowAtActualConditionsTakesThemInKelvinAndPascal) {
  renderer.sFlowUnit("kg/s");
  renderer.oFluid(fluid);
  renderer.sCalcInfo("FFFFFFFF");
  renderer.sPressUnit("bar (a)");
  renderer.dPress(2);
  renderer.sTempUnit("°C");
  renderer.dTemp(20);
  // 6 l/min at 2.2986 kg/m3 (nitrogen at 20 °C and 2 bar): 2.2986E-4 kg/s.
  EXPECT_EQ(Rendered("<value>6</value> <unit>l/min</unit>"), "2.299E-4 kg/s");
  ASSERT_EQ(fluid->calls.size(), 1u) << "the mass flow needs no density";
  EXPECT_EQ(fluid->calls[0].lUnitTypeCode, 730);
  EXPECT_NEAR(fluid->calls[0].dTempK, 293.15, 1e-9);
  EXPECT_NEAR(fluid->calls[0].dPressPa, 200000, 1e-6);
}

TEST_F(WarningRendererTest, MissingPressureConditionIsRaisedAfterTheWholeText) {
  renderer.oFluid(fluid);
  renderer.sPressUnit("bar (a)");
  renderer.dPress(-1);
  renderer.dTemp(300);
  std::string text = "Flow <value>1</value> <unit>l/min</unit> at <value>2</value> <unit>mbar (a)</unit>";
  const automation::RuntimeError raised = Failure(text);
  EXPECT_EQ(raised.Number(), 1501);
  EXPECT_EQ(raised.Source(), "KVNDebugDLL.Warning: ");
  EXPECT_EQ(raised.Description(),
            "ProcessWarning(Error 1501): \r\nReplaceItems(Error 1501): \r\n"
            "ConvertUnit: Unit From requires a pressure condition.");
  EXPECT_EQ(text, "Flow 1 l/min at 2.0E-3 bar (a)") << "the flow stays as written, the rest is rendered";
  EXPECT_TRUE(fluid->calls.empty());
}

struct FailureCase {
  const char* what;
  std::function<void(Warning&, const std::shared_ptr<FluidDouble>&)> setUp;
  const char* sText;
  std::int32_t lNumber;
  std::string sDescription;
  const char* sLeft;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

class WarningFailureTest : public WarningRendererTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WarningFailureTest, LeavesTheItemAsWrittenAndRaisesWithEveryProceduresLine) {
  GetParam().setUp(renderer, fluid);
  std::string text = GetParam().sText;
  const automation::RuntimeError raised = Failure(text);
  EXPECT_EQ(raised.Number(), GetParam().lNumber);
  EXPECT_EQ(raised.Source(), "KVNDebugDLL.Warning: ");
  EXPECT_EQ(raised.Description(), GetParam().sDescription);
  EXPECT_EQ(text, GetParam().sLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WarningFailureTest,
    ::testing::Values(
        FailureCase{"no temperature condition",
                    [](Warning& w, const auto& f) {
                      w.oFluid(f);
                      w.dPress(1e5);
                      w.dTemp(-1);
                      w.sFlowUnit("l/min");
                    },
                    "<value>1</value> <unit>kg/s</unit>", 1502,
                    "ProcessWarning(Error 1502): \r\nReplaceItems(Error 1502): \r\n"
                    "ConvertUnit: Unit To requires a temperature condition.",
                    "1 kg/s"},
        FailureCase{"vacuum",
                    [](Warning& w, const auto& f) {
                      w.oFluid(f);
                      w.dPress(0);
                      w.dTemp(300);
                    },
                    "<value>1</value> <unit>l/min</unit>", 1503,
                    "ProcessWarning(Error 1503): \r\nReplaceItems(Error 1503): \r\n"
                    "ConvertUnit: Unit From condition can't be vacuum.",
                    "1 l/min"},
        FailureCase{"absolute zero",
                    [](Warning& w, const auto& f) {
                      w.oFluid(f);
                      w.dPress(1e5);
                      w.sTempUnit("°C");
                      w.dTemp(-273.15);
                    },
                    "<value>1</value> <unit>l/min</unit>", 1504,
                    "ProcessWarning(Error 1504): \r\nReplaceItems(Error 1504): \r\n"
                    "ConvertUnit: Unit From condition can't be absolute zero point.",
                    "1 l/min"},
        FailureCase{"no fluid", [](Warning& w, const auto&) { w.sFlowUnit("ln/min"); },
                    "<value>1</value> <unit>kg/s</unit>", 1505,
                    "ProcessWarning(Error 1505): \r\nReplaceItems(Error 1505): \r\n"
                    "Fluid object is needed to calculate the density.",
                    "1 kg/s"},
        FailureCase{"no density",
                    [](Warning& w, const auto& f) {
                      w.oFluid(f);
                      w.sCalcInfo("FFFFFFNF");
                    },
                    "<value>1</value> <unit>ln/min</unit>", 1506,
                    "ProcessWarning(Error 1506): \r\nReplaceItems(Error 1506): \r\n"
                    "The density of Nitrogen could not be calculated.",
                    "1 ln/min"},
        FailureCase{"pressure unit without (a) or (g)", [](Warning& w, const auto&) { w.sPressUnit("bar"); },
                    "<value>5</value> <unit>mbar (d)</unit>", 1507,
                    "ProcessWarning(Error 1507): \r\nInvalid pressure unit: bar", "5 mbar (d)"},
        FailureCase{"unit the catalogue does not hold", [](Warning&, const auto&) {},
                    "<value>3</value> <unit>furlong</unit> and <value>2</value> <unit>bar (a)</unit>",
                    UserErrorNumber(UnitCatalogueDouble::kUnknownUnit),
                    "ProcessWarning(Error " +
                        std::to_string(UserErrorNumber(UnitCatalogueDouble::kUnknownUnit)) +
                        "): \r\nReplaceItems(Error " +
                        std::to_string(UserErrorNumber(UnitCatalogueDouble::kUnknownUnit)) +
                        "): \r\nCould not find Unit 'furlong'.",
                    "3 furlong and 2.0E+5 Pa (a)"},
        FailureCase{"display unit of another family", [](Warning& w, const auto&) { w.sPressUnit("kg/s"); },
                    "<value>3</value> <unit>bar (a)</unit>", UserErrorNumber(1005),
                    "ProcessWarning(Error " + std::to_string(UserErrorNumber(1005)) +
                        "): \r\nReplaceItems(Error " + std::to_string(UserErrorNumber(1005)) +
                        "): \r\nConvertUnit: [kg/s] is not a pressure unit",
                    "3 bar (a)"}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// The diagnostics object owns one renderer and runs its warning texts through it only while the
// renderer has its unit catalogue.
TEST_F(WarningRendererTest, DiagnosticsObjectRendersItsWarningTextsOnlyWithTheCatalogueSet) {
  Application debug;
  EXPECT_FALSE(debug.oWarning()) << "none before initialisation";
  EXPECT_FALSE(debug.ClassInitialize(nullptr).empty());
  ASSERT_TRUE(debug.oWarning()) << "made also when the initialisation failed";
  const std::string stored = "p = <value>2</value> <unit>bar (a)</unit>";
  debug.AddWarning(0, 600, stored);
  debug.AddWarning(1, 601, "T = <value>20</value> <unit>°C</unit>");
  std::string text;
  EXPECT_TRUE(debug.GetProcessedWarning(0, 600, text));
  EXPECT_EQ(text, stored);

  debug.oWarning()->oUnit4App(catalogue);
  EXPECT_TRUE(debug.GetProcessedWarning(0, 600, text));
  EXPECT_EQ(text, "p = 2.0E+5 Pa (a)");
  EXPECT_TRUE(debug.GetWarning(0, 600, text));
  EXPECT_EQ(text, stored) << "the plain query gives the text as stored";
  std::vector<std::int32_t> numbers;
  std::vector<std::string> texts;
  EXPECT_TRUE(debug.GetProcessedWarnings(1, numbers, texts));
  EXPECT_EQ(texts, std::vector<std::string>{"T = 293.2 K"});

  // The error-information report renders the warning, the message and the error text.
  debug.SetError(
      Error(UserErrorNumber(700), "KVNSensor2_Sensor", "Limit <value>3</value> <unit>bar (a)</unit>"));
  std::string warning;
  std::string message;
  EXPECT_EQ(debug.LogError("Convert", warning, message), "Limit 3.0E+5 Pa (a)");
  EXPECT_EQ(warning, "p = 2.0E+5 Pa (a)");
  EXPECT_EQ(message, "T = 293.2 K");
}

TEST_F(WarningRendererTest, DiagnosticsObjectHandsOutWhatItCouldRenderAndLogsTheFailure) {
  diagnostics_test::TempFolder folder;
  Application debug;
  debug.ClassInitialize(nullptr);
  debug.bLogging(true);
  debug.sLogDirectory(folder.Path());
  debug.SetLogClock(diagnostics_test::FixedTime);
  debug.oWarning()->oUnit4App(catalogue);
  debug.oWarning()->sPressUnit("bar");
  debug.AddWarning(0, 600, "dp <value>5</value> <unit>mbar (d)</unit> at <value>20</value> <unit>°C</unit>");
  std::string text;
  EXPECT_TRUE(debug.GetProcessedWarning(0, 600, text));
  EXPECT_EQ(text, "dp 5 mbar (d) at 293.2 K");
  const auto log = diagnostics_test::ReadLines(folder.File("KVNDebug.txt"));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1], std::string(diagnostics_test::kFixedStamp) +
                        "Error   : KVNDebugDLL.Warning: ProcessWarning(Error 1507): ");
  EXPECT_EQ(log[2], "Invalid pressure unit: bar");
}

}  // namespace
}  // namespace KVNDebugDLL
