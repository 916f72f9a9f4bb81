// The flow-mathematics component: its start over the older fluid-object component, the absolute
// pressure, the reference flow by instrument type, the mass flow and the statistics.

#include "math/application.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datamodel/property_access.h"
#include "datamodel/ref_data.h"
#include "math/members_of.h"
#include "platform/known_folders.h"
#include "settings/folder.h"
#include "settings/setting.h"
#include "tests/automation/error_number.h"
#include "tests/math/math_test_environment.h"
#include "tests/math/oxal2_double.h"
#include "tests/platform/temp_folder.h"

namespace KVNMath {
namespace {

using testing::FluidDouble;
using testing::UserError;

// The diagnostics object over a setting object of product "Mervane" (the component registers
// itself through it), every folder in a temporary one.
class MathApplication : public testing::MathTest {
 protected:
  MathApplication() {
    auto folder = std::make_shared<KVNSettings::Folder>();
    folder->ClassInitialize("Mervane", roots_.Path("app"));
    setting_->ClassInitialize(folder);
    debug_->ClassInitialize(setting_);
    debug_->bLogging(true);
    debug_->sLogDirectory(folder_.Path());
  }

  std::shared_ptr<Application> Started() {
    auto application = std::make_shared<Application>();
    application->ClassInitialize(debug_, -1);
    return application;
  }

  using KnownFolders = platform::KnownFolders;
  static std::string Root(int iFolder) { return "root" + std::to_string(iFolder); }
  mervane_test::TempFolder roots_;
  mervane_test::ScopedEnvironment user_{KnownFolders::OverrideVariable(KnownFolders::kUserAppData),
                                        roots_.Path(Root(KnownFolders::kUserAppData))};
  mervane_test::ScopedEnvironment local_{KnownFolders::OverrideVariable(KnownFolders::kLocalAppData),
                                         roots_.Path(Root(KnownFolders::kLocalAppData))};
  mervane_test::ScopedEnvironment common_{KnownFolders::OverrideVariable(KnownFolders::kCommonAppData),
                                          roots_.Path(Root(KnownFolders::kCommonAppData))};
  std::shared_ptr<KVNSettings::Setting> setting_ = std::make_shared<KVNSettings::Setting>();
  testing::RegisteredOxal2 oxal2_;
};

TEST_F(MathApplication, StartsTheComponentAndKeepsOneUnitObject) {
  auto application = Started();
  EXPECT_NE(application->oUnit(), nullptr);
  EXPECT_EQ(oxal2_.journal->calls,
            (std::vector<std::string>{"Application.ClassInitialize", "Application.CreateUnit"}));
  application.reset();
  EXPECT_EQ(oxal2_.journal->calls.back(), "Application.TerminateUnit");
}

TEST_F(MathApplication, ReleasesItsUnitAccessBeforeHandingTheUnitObjectBackAndLeavingTheTree) {
  auto application = Started();
  application.reset();
  EXPECT_EQ(oxal2_.journal->calls.back(), "Application.TerminateUnit");
  const auto tree = LogLines("ObjTree : ");
  const auto termOf = [&](const std::string& key) {
    for (std::size_t at = 0; at < tree.size(); ++at) {
      if (tree[at].find("Term " + key) != std::string::npos) return at;
    }
    ADD_FAILURE() << "no end of " << key;
    return tree.size();
  };
  EXPECT_LT(termOf("clsUnit"), termOf("App"));
}

TEST_F(MathApplication, WithoutTheComponentStartFailsAfterTheObjectTreeEntry) {
  const automation::ScopedRegistration absent(Oxal2Application::kName, {});
  auto application = std::make_shared<Application>();
  try {
    application->ClassInitialize(debug_, -1);
    ADD_FAILURE() << "no error";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Number(), automation::error::kCannotCreateObject);
    EXPECT_EQ(error.Source().rfind("Application.ClassInitialize:", 0), 0u) << error.Source();
  }
  EXPECT_EQ(application->oUnit(), nullptr);
  const auto tree = LogLines("ObjTree : ");
  ASSERT_FALSE(tree.empty());
  EXPECT_NE(tree.front().find("Init App"), std::string::npos) << tree.front();
  debug_->ClearError();
}

TEST_F(MathApplication, AbsolutePressureLeavesTheRecordsValueAlone) {
  auto application = Started();
  for (const bool bAbsolute : {false, true}) {
    SCOPED_TRACE(bAbsolute);
    MeasureData measure;
    measure.bAbsolutePress = bAbsolute;
    measure.dPressure = 0.5;
    measure.sPressureUnit = "bar (g)";
    measure.dAtmPress = 1.0;
    measure.sAtmPressUnit = "mbar (a)";
    measure.dAbsPress = 7;
    std::string sUnit;
    MembersOf members(measure);
    EXPECT_EQ(application->CalculateAbsPressure(members, sUnit), bAbsolute ? 0.5 : 1.5);
    EXPECT_EQ(sUnit, bAbsolute ? "bar (g)" : "mbar (a)");
    EXPECT_EQ(measure.sAbsPressUnit, sUnit);
    EXPECT_EQ(measure.dAbsPress, 7);
  }
}

// Every member of the record but those named holds what it held before.
void ExpectUnchangedBut(const MeasureData& after, const MeasureData& before,
                        const std::set<std::string>& written) {
  for (const auto& row : MeasureData::Properties().Properties()) {
    if (written.contains(std::string(row.name))) continue;
    EXPECT_EQ(automation::CStr(KVNDataClassic::GetProperty(after, row.name)),
              automation::CStr(KVNDataClassic::GetProperty(before, row.name)))
        << row.name;
  }
}

// A measurement of each kind of reference instrument, with what CalcRefFlow gives and writes.
class RefFlow : public MathApplication {
 protected:
  RefFlow() {
    measure_.dFrequency = 2;
    measure_.sFrequencyUnit = "Hz";
    measure_.dVolumeFlow = 60;
    measure_.sVolumeFlowUnit = "l/min";
    measure_.dAbsPress = 1013.25;
    measure_.sAbsPressUnit = "hPa (a)";
    measure_.dTemperature = 273.15;
    measure_.sTemperatureUnit = "K";
    measure_.dMassFlow = 12.5;
    measure_.sMassFlowUnit = "g/h";
    measure_.lMeasureType = 9;
    reference_.dMWA = 3;
    reference_.dPowA = 1;
    reference_.bGasInstrument = true;
    reference_.sFluid = "AiR";
  }

  double CalcRefFlow(std::string& sUnit) {
    MembersOf measure(measure_);
    return application_->CalcRefFlow(measure, MembersOf(reference_), sUnit);
  }

  std::shared_ptr<Application> application_ = Started();
  MeasureData measure_;
  KVNDataClassic::RefData reference_;
};

TEST_F(RefFlow, EachInstrumentTypeTakesItsPath) {
  const std::set<std::string> kBothFlows{"dVolumeFlow", "sVolumeFlowUnit", "dNormalVolumeFlow",
                                         "sNormalVolumeFlowUnit", "lMeasureType"};
  const struct {
    std::int32_t lType;
    bool bVolumeFlow;
    double dResult;
    const char* sUnit;
    double dVolumeFlow;  // written back, else 60 as measured
    double dNormalVolumeFlow;
    std::int32_t lMeasureType;
    std::set<std::string> written;
  } cases[] = {
      {10, true, 0, "l/min", 0, 0, 0, kBothFlows},
      {11, true, 6, "l/min", 6, 6, 0, kBothFlows},
      {14, false, 6, "ln/min", 6, 6, 2, kBothFlows},
      {24, false, 6 * 1.2 / 1.25, "ln/min", 6, 0, 9, {"dVolumeFlow", "sVolumeFlowUnit"}},
      {6, false, 60 * 1.2 / 1.25, "ln/min", 60, 0, 9, {}},
      {30, false, 60 * 1.2 / 1.25, "ln/min", 60, 0, 9, {}},
      {31, false, 12.5, "g/h", 60, 0, 9, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lType);
    measure_.lInstrumentType = c.lType;
    measure_.dVolumeFlow = 60;
    measure_.sVolumeFlowUnit = "l/min";
    measure_.dNormalVolumeFlow = 0;
    measure_.lMeasureType = 9;
    measure_.sTimeUnit = "s";
    reference_.bVolumeFlow = c.bVolumeFlow;
    reference_.sFlowUnit = "bar (g)";
    const MeasureData before = measure_;
    std::string sUnit;
    EXPECT_NEAR(CalcRefFlow(sUnit), c.dResult, 1e-9 * std::abs(c.dResult));
    ExpectUnchangedBut(measure_, before, c.written);
    EXPECT_EQ(sUnit, c.sUnit);
    EXPECT_DOUBLE_EQ(measure_.dVolumeFlow, c.dVolumeFlow);
    EXPECT_DOUBLE_EQ(measure_.dNormalVolumeFlow, c.dNormalVolumeFlow);
    EXPECT_EQ(measure_.lMeasureType, c.lMeasureType);
    EXPECT_EQ(oxal2_.journal->liveFluids, 0);
  }
}

TEST_F(RefFlow, VolumeAndNormalFlowsAreBothWrittenAndTheReferenceDataChoosesTheResult) {
  for (const std::int32_t lType : {10, 11, 14}) {
    for (const bool bVolumeFlow : {true, false}) {
      SCOPED_TRACE(std::to_string(lType) + (bVolumeFlow ? " volume flow" : " normal volume flow"));
      measure_ = MeasureData{};
      measure_.lInstrumentType = lType;
      measure_.nSensorStart = 0;
      measure_.nSensorStop = 1;
      measure_.dTime = 30;
      measure_.sTimeUnit = "s";
      measure_.dFrequency = 2;
      measure_.sFrequencyUnit = "Hz";
      measure_.dAbsPress = 506.625;
      measure_.sAbsPressUnit = "hPa (a)";
      measure_.dTemperature = 273.15;
      measure_.sTemperatureUnit = "K";
      reference_.bVolumeFlow = bVolumeFlow;
      std::string sUnit;
      const double dFlow = CalcRefFlow(sUnit);
      const double dVolumeFlow = lType == 10 ? 3.0 / 30 * 60 : 6.0;
      EXPECT_DOUBLE_EQ(measure_.dVolumeFlow, dVolumeFlow);
      EXPECT_EQ(measure_.sVolumeFlowUnit, "l/min");
      EXPECT_DOUBLE_EQ(measure_.dNormalVolumeFlow, dVolumeFlow / 2);
      EXPECT_EQ(measure_.sNormalVolumeFlowUnit, "ln/min");
      EXPECT_EQ(measure_.lMeasureType, bVolumeFlow ? 0 : 2);
      EXPECT_DOUBLE_EQ(dFlow, bVolumeFlow ? dVolumeFlow : dVolumeFlow / 2);
      EXPECT_EQ(sUnit, bVolumeFlow ? "l/min" : "ln/min");
    }
  }
}

TEST_F(RefFlow, PressureTypesTakeTheGaugeOrAbsoluteSuffixOfTheReferenceUnit) {
  const struct {
    const char* sFlowUnit;
    const char* sUnit;
    double dResult;
    const char* sMeasuredUnit;
  } cases[] = {{"bar (g)", "Pa (g)", 1.5e5, "bar (g)"}, {"mbar (a)", "Pa (a)", 1.5e5, "bar (a)"}};
  for (const std::int32_t lType : {8, 9}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(lType) + " " + c.sFlowUnit);
      measure_.lInstrumentType = lType;
      measure_.dVolumeFlow = 1.5;
      measure_.sVolumeFlowUnit = c.sMeasuredUnit;
      reference_.sFlowUnit = c.sFlowUnit;
      const MeasureData before = measure_;
      std::string sUnit;
      EXPECT_NEAR(CalcRefFlow(sUnit), c.dResult, 1e-6);
      ExpectUnchangedBut(measure_, before, {});
      EXPECT_EQ(sUnit, c.sUnit);
    }
  }
}

TEST_F(RefFlow, VolumeFlowWritesNothingAndReportsUnderCalcVolumeFlow) {
  measure_.lInstrumentType = 11;
  const MeasureData before = measure_;
  std::string sUnit;
  EXPECT_EQ(application_->CalcVolumeFlow(MembersOf(measure_), MembersOf(reference_), sUnit), 6);
  EXPECT_EQ(sUnit, "l/min");
  ExpectUnchangedBut(measure_, before, {});
  measure_.lInstrumentType = 12;
  try {
    application_->CalcVolumeFlow(MembersOf(measure_), MembersOf(reference_), sUnit);
    ADD_FAILURE() << "no error";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Number(), UserError(1902));
    EXPECT_EQ(error.Source().rfind("Application.CalcVolumeFlow:CalcVolumeFlow.Calculate:", 0), 0u)
        << error.Source();
  }
  debug_->ClearError();
}

TEST_F(RefFlow, AMeasuredMassFlowDoesNotReachTheComponent) {
  measure_.lInstrumentType = 31;
  const MeasureData before = measure_;
  oxal2_.journal->calls.clear();
  std::string sUnit;
  EXPECT_EQ(CalcRefFlow(sUnit), 12.5);
  EXPECT_EQ(sUnit, "g/h");
  EXPECT_TRUE(oxal2_.journal->calls.empty());
  ExpectUnchangedBut(measure_, before, {});
}

TEST_F(RefFlow, AnUnknownTypeIsUserError1902UnderCalcRefFlow) {
  measure_.lInstrumentType = 28;
  std::string sUnit = "unchanged";
  try {
    CalcRefFlow(sUnit);
    ADD_FAILURE() << "no error";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Number(), UserError(1902));
    EXPECT_EQ(error.Description(), "Unknown instrumenttype [28]");
    EXPECT_EQ(error.Source().rfind("Application.CalcRefFlow:", 0), 0u) << error.Source();
  }
  EXPECT_EQ(sUnit, "unchanged");
  debug_->ClearError();
}

TEST_F(RefFlow, AFailingConversionStillHandsItsCalibrationFluidBack) {
  for (const std::int32_t lType : {24, 7}) {
    SCOPED_TRACE(lType);
    measure_.lInstrumentType = lType;
    measure_.sVolumeFlowUnit = "l/min";
    oxal2_.journal->failingUnits["ln/min"] = "No normal density.";
    std::string sUnit;
    EXPECT_EQ(automation::ErrorNumberOf([&] { CalcRefFlow(sUnit); }), UserError(1903));
    EXPECT_EQ(oxal2_.journal->liveFluids, 0);
    EXPECT_EQ(oxal2_.journal->calls.back(), "Application.TerminateFluid");
    debug_->ClearError();
  }
}

TEST_F(RefFlow, MassFlowOfAMeasurementIsReportedAsConvert2MassFlow) {
  auto fluid = std::make_shared<FluidDouble>(oxal2_.journal);
  measure_.lInstrumentType = 10;
  std::string sUnit;
  EXPECT_NEAR(application_->Conv2MassFlow(MembersOf(measure_), fluid, sUnit), 60 * 1.2 / 1.25, 1e-12);
  EXPECT_EQ(sUnit, "ln/min");
  measure_.lInstrumentType = 21;
  try {
    application_->Conv2MassFlow(MembersOf(measure_), fluid, sUnit);
    ADD_FAILURE() << "no error";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Source().rfind("Application.Convert2MassFlow:clsConv2MassFlow.Calculate:", 0), 0u)
        << error.Source();
  }
  debug_->ClearError();
}

// An array of Doubles from index 0.
automation::VariantArray ArrayOf(const std::vector<double>& values) {
  automation::VariantArray array;
  array.elementType = automation::VbVarType::Double;
  for (const double value : values) array.elements.emplace_back(value);
  return array;
}
automation::Variant Values(const std::vector<double>& values) { return automation::Variant(ArrayOf(values)); }

TEST_F(MathApplication, StatisticsNeverRaise) {
  auto application = Started();
  automation::VariantArray text;
  text.elements = {automation::Variant(1.0), automation::Variant("x")};
  const struct {
    const char* name;
    automation::Variant values;
    double dAverage;
    double dStdDev;
  } cases[] = {
      {"1, 2, 6", Values({1, 2, 6}), 3, std::sqrt(7.0)},
      {"one value", Values({4}), 0, 0},
      {"Empty", automation::Variant(), 0, 0},
      {"2, 4, 4, 4, 5, 5, 7, 9", Values({2, 4, 4, 4, 5, 5, 7, 9}), 5, std::sqrt(32.0 / 7)},
      {"1 and 3", Values({1, 3}), 2, std::sqrt(2.0)},
      {"not a number", automation::Variant(text), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(application->CalcAverage(c.values), c.dAverage);
    EXPECT_DOUBLE_EQ(application->CalcStdDev(c.values), c.dStdDev);
  }
  automation::VariantArray fromOne = ArrayOf({1, 2, 6});
  fromOne.lowerBound = 1;
  EXPECT_EQ(application->CalcAverage(automation::Variant(fromOne)), 0);
  // The index runs in a 16-bit counter: an upper bound above 32767 overflows it.
  const automation::Variant many = Values(std::vector<double>(32769, 1.0));
  EXPECT_EQ(application->CalcAverage(many), 0);
  EXPECT_EQ(application->CalcStdDev(many), 0);
  EXPECT_EQ(application->CalcAverage(Values(std::vector<double>(32768, 1.0))), 1);
}

}  // namespace
}  // namespace KVNMath
