// The fluidset editor's load carried on into its calculation: the engine calls of each path in one
// order with the conversion's, the slot's own range handed to the engine, the family instrument's
// new fluidset that the instrument converts already during the load, the engine's family formula
// types reaching the scratch copy, and the control state the window takes after the load. Then the
// editor over the real engine on the program's demonstration data, with a screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/adv_msg_box_layout.h"
#include "app/frm_fluidset_editor.h"
#include "app/start.h"
#include "automation/class_registry.h"
#include "bus/messaging/failure_text.h"
#include "config/application.h"
#include "config/register_classes.h"
#include "datamodel/data.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/screenshot_folder.h"
#include "tests/config/engine_state_access.h"

namespace Mervane {

namespace {

const automation::LinkedLibrary kConfigClasses(&KVNFluidConfigDLL::RegisterClasses);

constexpr const char* kNotInInstrument = "DontDoInInstrumentConversion";
constexpr std::int32_t kConvertsItself = 0x8000;

// The fixture's instrument and fluidsets; the engine's two interfaces note their calls in one
// journal.
class EditorLoadTest : public FluidsetEditorTest {
 protected:
  EditorLoadTest() { engine->journal = &fluidConfig->calls; }
};

// The journal without the fluid-list questions, which the load asks between its steps.
std::vector<std::string> InstrumentCalls(const std::vector<std::string>& journal) {
  std::vector<std::string> calls;
  for (const std::string& call : journal)
    if (call.rfind("IsInFluidList", 0) != 0) calls.push_back(call);
  return calls;
}

struct PathCase {
  const char* name;
  std::int32_t lSlot;
  bool bFirstWithoutFluid;
  bool bSourceMustBeRead;
  std::vector<std::string> calls;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class LoadIntoCalculationTest : public EditorLoadTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(LoadIntoCalculationTest, CallsTheEngineInTheLoadsOrderThroughItsCalculation) {
  if (GetParam().bFirstWithoutFluid) data->aoFluidSets(0)->sFluid = "";
  engine->bSourceMustBeRead = GetParam().bSourceMustBeRead;
  Open(GetParam().lSlot);
  EXPECT_FALSE(bClosed);
  EXPECT_EQ(InstrumentCalls(fluidConfig->calls), GetParam().calls);
  // While loading the instrument never converts.
  EXPECT_EQ(fluidConfig->convertOptions, std::vector<std::string>{kNotInInstrument});
  EXPECT_TRUE(prompter->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LoadIntoCalculationTest,
    ::testing::Values(
        PathCase{"new fluidset from fluidset 1",
                 3,
                 false,
                 false,
                 {"InitializeConversion QQQQQQQQ", "DetermineSourceFluidset 3", "ReadDiagnostic 0",
                  "ReadFluidsetWithoutLUT 0", "CopyFluidSetData 0 9", "ApplyInstrumentConversionRule 3",
                  "ConvertFluidset 8 9 Air ln/min", "ReadDiagnostic 3", "GetSensorValveCapacities 9 ln/min"}},
        PathCase{"new fluidset from fluidset 1, the source fluidset read first",
                 3,
                 false,
                 true,
                 {"InitializeConversion QQQQQQQQ", "DetermineSourceFluidset 3", "ReadFluidset 8",
                  "ReadDiagnostic 0", "ReadFluidsetWithoutLUT 0", "CopyFluidSetData 0 9",
                  "ApplyInstrumentConversionRule 3", "ConvertFluidset 8 9 Air ln/min", "ReadDiagnostic 3",
                  "GetSensorValveCapacities 9 ln/min"}},
        PathCase{"new fluidset while fluidset 1 has no fluid",
                 3,
                 true,
                 false,
                 {"InitializeConversion QQQQQQQQ", "DetermineSourceFluidset 3", "CopyFluidSetData 8 9",
                  "ApplyInstrumentConversionRule 3", "ConvertFluidset 8 9 Air ln/min", "ReadDiagnostic 3",
                  "GetSensorValveCapacities 9 ln/min"}},
        PathCase{"existing fluidset",
                 5,
                 false,
                 false,
                 {"InitializeConversion QQQQQQQQ", "DetermineSourceFluidset 5", "ReadFluidsetWithoutLUT 5",
                  "CopyFluidSetData 5 9", "ConvertFluidset 8 9 Air ln/min", "ReadDiagnostic 5",
                  "GetSensorValveCapacities 9 ln/min", "AdjustCapMinMax 9 1.000000 50.000000 ln/min",
                  "GetSensorValveCapacities 9 ln/min"}}));

// The engine's binding bounds get the range the instrument holds for the slot, not the one the
// load's calculation has just put into the scratch copy.
TEST_F(EditorLoadTest, AnExistingFluidsetHandsItsOwnRangeToTheEngine) {
  data->aoFluidSets(5)->dCapMin = 2;
  data->aoFluidSets(5)->dCapMax = 40;
  data->aoFluidSets(5)->sCapUnit = "ln/h";
  fluidConfig->duringCall = [this](const std::string& sCall) {
    if (sCall.rfind("ConvertFluidset", 0) != 0) return;
    data->aoFluidSets(9)->dCapMin = 0.5;
    data->aoFluidSets(9)->dCapMax = 60;
  };
  Open(5);
  EXPECT_FALSE(bClosed);
  const std::vector<std::string> calls = InstrumentCalls(fluidConfig->calls);
  const auto convert = std::find(calls.begin(), calls.end(), "ConvertFluidset 8 9 Air ln/h");
  const auto adjust = std::find(calls.begin(), calls.end(), "AdjustCapMinMax 9 2.000000 40.000000 ln/h");
  ASSERT_NE(adjust, calls.end());
  EXPECT_LT(convert, adjust) << "after the calculation";
}

struct StatusCase {
  const char* name;
  std::int32_t lSlot;
  bool bDemo;
  bool bSourceMustBeRead;
  const char* sCall;    // the engine call during which
  const char* sStatus;  // the status bar shows this
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class LoadStatusTest : public EditorLoadTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(LoadStatusTest, TheStatusBarTellsWhatTheLoadReads) {
  const StatusCase& c = GetParam();
  if (c.bDemo) data->oInstrData()->sSerialNr = "_DEMO";
  engine->bSourceMustBeRead = c.bSourceMustBeRead;
  std::string sStatus = "(no such call)";
  engine->onCall = [&](const std::string& sCall) {
    if (sCall != c.sCall) return;
    // The editor shows only once a read got past the engine's check: it may not be on screen yet.
    frmEditFluidset* form = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* editor = dynamic_cast<frmEditFluidset*>(window)) form = editor;
    ASSERT_NE(form, nullptr);
    sStatus = frmEditFluidsetProbe(*form).sStatus();
  };
  Open(c.lSlot);
  EXPECT_FALSE(bClosed);
  EXPECT_EQ(sStatus, c.sStatus);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, LoadStatusTest,
    ::testing::Values(
        StatusCase{"start", 5, false, false, "InitializeConversion QQQQQQQQ", "Initializing"},
        StatusCase{"source fluidset", 3, false, true, "ReadFluidset 8", "Reading source fluidset data"},
        StatusCase{"fluidset 1's diagnostic", 3, false, false, "ReadDiagnostic 0", "Reading fluidset 1 data"},
        StatusCase{"fluidset 1", 3, false, false, "ReadFluidsetWithoutLUT 0", "Reading fluidset 1 data"},
        StatusCase{"demonstration data's fluidset 1", 3, true, true, "CopyFluidSetData 0 9",
                   "Reading fluidset 1 data"},
        StatusCase{"existing fluidset", 5, false, false, "ReadFluidsetWithoutLUT 5",
                   "Reading additional fluidset data"}));

constexpr const char* kFluidsetOneCaption =
    "Original selected customer flow: 10 ln/min Air\r\nPressure inlet: 3 bar (a), outlet: 1 bar (a), "
    "temperature: 20 °C";

struct CustomerCase {
  const char* name;
  std::int32_t lSlot;
  std::int32_t lFirstProp;  // fluidset 1's kind
  const char* sFirstFluid;
  const char* sCaption;
};

void PrintTo(const CustomerCase& c, std::ostream* out) { *out << c.name; }

class CustomerCaptionTest : public EditorLoadTest, public ::testing::WithParamInterface<CustomerCase> {};

// Fluidset 1 is named as the customer's original flow when it is a factory-set or calibrated one
// and the load did not start from the source fluidset.
TEST_P(CustomerCaptionTest, NamesFluidsetOneAsTheCustomersOriginalFlow) {
  const CustomerCase& c = GetParam();
  data->aoFluidSets(0)->lFluidSetProp = c.lFirstProp;
  data->aoFluidSets(0)->sFluid = c.sFirstFluid;
  Open(c.lSlot,
       [&](frmEditFluidset& form) { EXPECT_EQ(frmEditFluidsetProbe(form).sCustomer(), c.sCaption); });
  EXPECT_FALSE(bClosed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerCaptionTest,
    ::testing::Values(CustomerCase{"existing fluidset", 5, 3, "Air ", kFluidsetOneCaption},
                      CustomerCase{"fluidset 1 the customer's own", 5, 1, "Air", ""},
                      CustomerCase{"new fluidset from fluidset 1", 3, 3, "Air", kFluidsetOneCaption},
                      CustomerCase{"new fluidset from the source fluidset", 3, 3, "", ""}));

// The load's warning stands in the diagnostic box; no message box repeats it.
TEST_F(EditorLoadTest, AWarningTheDiagnosticBoxShowsIsNotShownAgain) {
  fluidConfig->dSensorMin = 60;
  fluidConfig->dSensorMax = 50;
  Open(5, [&](frmEditFluidset& form) {
    EXPECT_EQ(frmEditFluidsetProbe(form).sDiagnosticShown(), "Capacities incorrectly converted.");
  });
  EXPECT_FALSE(bClosed);
  EXPECT_TRUE(prompter->Shown().empty());
}

// A calculation that failed on the bus says in the diagnostic box what the failure means, above its
// technical line.
TEST_F(EditorLoadTest, AFailedTransferInTheDiagnosticBoxIsToldInWords) {
  const std::string sTechnical = "Err: 0  MsgStatus: 12\r\n(Node: 3 Proc: 33 Parm: 26)";
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    fluidConfig->sConvertError = sTechnical;
    probe.CalculateRange();
    const std::string sShown = probe.sDiagnosticShown();
    EXPECT_TRUE(sShown.starts_with("The instrument did not answer. Check that the instrument is switched on"))
        << sShown;
    EXPECT_TRUE(sShown.starts_with(
        KVNBusComTalnetDLL::MeaningOf(KVNBusComTalnetDLL::FailureCode::kStatus, 12) + "\r\n" + sTechnical))
        << sShown;
  });
}

// A load whose calculation failed leaves the editor open with its controls closed and no OK, also
// for a fluidset the instrument converts: the instrument holds nothing of it, so an OK would close
// without writing as if it had written. A click on OK neither writes nor closes.
TEST_F(EditorLoadTest, AfterAFailedLoadOKIsNotOffered) {
  data->aoFluidSets(5)->lFormulaType = 11 | kConvertsItself;
  fluidConfig->dSensorMin = 60;
  fluidConfig->dSensorMax = 50;
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    EXPECT_FALSE(probe.Button("cmdOK")->isEnabled());
    QTest::mouseClick(probe.Button("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
  });
  EXPECT_FALSE(bClosed);
  for (const std::string& call : fluidConfig->calls)
    EXPECT_EQ(call.rfind("Write", 0), std::string::npos) << call;
}

// "&Calculate range" does nothing while the editor is busy and keeps it busy for its own run: a
// click while its sealing check or its conversion waits for the bus starts no second calculation.
TEST_F(EditorLoadTest, CalculateRangeRunsOneCalculationAtATime) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    const auto sealingChecks = [&] {
      return std::count_if(engine->calls.begin(), engine->calls.end(),
                           [](const std::string& call) { return call.rfind("CheckSealing", 0) == 0; });
    };
    const std::size_t conversionsBefore = fluidConfig->convertOptions.size();
    int iClicksDuringSealing = 0;
    int iClicksDuringConversion = 0;
    engine->onCall = [&](const std::string& sCall) {
      if (sCall.rfind("CheckSealing", 0) == 0 && iClicksDuringSealing++ == 0) probe.CalculateRange();
    };
    fluidConfig->duringCall = [&](const std::string& sCall) {
      if (sCall.rfind("ConvertFluidset", 0) == 0 && iClicksDuringConversion++ == 0) probe.CalculateRange();
    };
    probe.CalculateRange();
    EXPECT_EQ(sealingChecks(), 1);
    EXPECT_EQ(fluidConfig->convertOptions.size(), conversionsBefore + 1);
    probe.SetBusy(true);
    probe.CalculateRange();
    probe.SetBusy(false);
    EXPECT_EQ(sealingChecks(), 1);
  });
}

struct FamilyCase {
  const char* name;
  bool bFamilyConversion;  // the engine's rule changes the new fluidset
  bool bTemplateListed;    // the engine lists the template's fluid
  const char* sFluid;      // converted for
  const char* sOption;     // the option word the conversion gets
};

void PrintTo(const FamilyCase& c, std::ostream* out) { *out << c.name; }

class FamilyLoadTest : public EditorLoadTest, public ::testing::WithParamInterface<FamilyCase> {};

// Only a family conversion of a new fluidset whose template fluid the engine does not list lets the
// instrument convert it already in the load's calculation, for "AiR".
TEST_P(FamilyLoadTest, TheInstrumentConvertsDuringTheLoadOnlyForAFamilyFluidsetWithAnUnlistedFluid) {
  const FamilyCase& c = GetParam();
  data->aoFluidSets(0)->sFluid = "Xe";
  if (!c.bTemplateListed) engine->unlisted = {"Xe"};
  if (c.bFamilyConversion) {
    engine->familyRule = [](KVNDataClassic::FluidSet& fs) {
      fs.lFormulaType = 11 | kConvertsItself;
      fs.lRangeMethod = 32768;
      return true;
    };
  }
  Open(3);
  EXPECT_FALSE(bClosed);
  const std::vector<std::string> calls = InstrumentCalls(fluidConfig->calls);
  EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("ConvertFluidset 8 9 ") + c.sFluid + " ln/min"),
            calls.end());
  EXPECT_EQ(fluidConfig->convertOptions, std::vector<std::string>{c.sOption});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyLoadTest,
    ::testing::Values(FamilyCase{"family, unlisted fluid", true, false, "AiR", ""},
                      FamilyCase{"family, listed fluid", true, true, "Xe", kNotInInstrument},
                      FamilyCase{"no family, unlisted fluid", false, false, "AiR", kNotInInstrument},
                      FamilyCase{"no family, listed fluid", false, true, "Xe", kNotInInstrument}));

struct ControlCase {
  const char* name;
  // The data, bMultiFluid of the hand-over and the calculation's engine.
  std::function<void(KVNDataClassic::Data&, bool&, testing::RecordingFluidConfig&)> setUp;
  const char* enabled;  // as frmEditFluidsetProbe::Enabled gives it
  bool bCalcValid;
};

void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

class LoadControlStateTest : public EditorLoadTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(LoadControlStateTest, TheWindowTakesTheControlStateOfItsFluidsetAndInstrument) {
  GetParam().setUp(*data, bMultiFluid, *fluidConfig);
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    EXPECT_EQ(probe.Enabled(), GetParam().enabled);
    EXPECT_EQ(probe.bCalcValid(), GetParam().bCalcValid);
  });
  EXPECT_FALSE(bClosed);
}

using Set = KVNDataClassic::Data;
using Hand = bool;
using Fake = testing::RecordingFluidConfig;

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadControlStateTest,
    ::testing::Values(
        ControlCase{"customer's fluidset", [](Set&, Hand&, Fake&) {}, "1111111", true},
        ControlCase{"factory set", [](Set& d, Hand&, Fake&) { d.aoFluidSets(5)->lFluidSetProp = 3; },
                    "0000111", true},
        ControlCase{"actual fluid calibration",
                    [](Set& d, Hand&, Fake&) { d.aoFluidSets(5)->lFluidSetProp = 5; }, "0000111", true},
        ControlCase{"sensor type 0", [](Set& d, Hand&, Fake&) { d.oInstrData()->lSensorType = 0; }, "1000111",
                    true},
        ControlCase{"sensor type 4", [](Set& d, Hand&, Fake&) { d.oInstrData()->lSensorType = 4; }, "1000111",
                    true},
        ControlCase{"not multi-fluid", [](Set&, Hand& bMulti, Fake&) { bMulti = false; }, "0000111", true},
        ControlCase{"no family prefix", [](Set& d, Hand&, Fake&) { d.oInstrData()->sKVNModel = "Z-645KR"; },
                    "1100111", true},
        ControlCase{"no family prefix, converted by the instrument",
                    [](Set& d, Hand&, Fake&) {
                      d.oInstrData()->sKVNModel = "Z-645KR";
                      d.aoFluidSets(5)->lFormulaType = 11 | kConvertsItself;
                    },
                    "1101111", true},
        ControlCase{"calculation without a range",
                    [](Set&, Hand&, Fake& f) {
                      f.dSensorMin = 60;
                      f.dSensorMax = 50;
                    },
                    "1011001", false},
        ControlCase{"converted by the instrument, calculation without a range",
                    [](Set& d, Hand&, Fake& f) {
                      d.aoFluidSets(5)->lFormulaType = 11 | kConvertsItself;
                      f.dSensorMin = 60;
                      f.dSensorMax = 50;
                    },
                    "1011001", false}));

struct RuleCase {
  const char* name;
  std::int32_t lInstrProp;
  const char* sKVNModel;
  std::int32_t lSensorCode;
  std::int32_t lSlot;
  std::int32_t lFormulaType;
  std::int32_t lRangeMethod;
};

constexpr std::int32_t kConvertingInstrument = 0x200;
constexpr std::int32_t kTemplateFormulaType = 11;
constexpr std::int32_t kTemplateRangeMethod = 2;

// A new fluidset takes the engine's family formula type and range method in the scratch copy: the
// editor asks the engine's own rule, over the editor's data object and the properties word that a
// connect left in the engine.
TEST_F(EditorLoadTest, ANewFluidsetTakesTheEnginesFamilyFormulaType) {
  const RuleCase cases[] = {
      {"zj model with sensor 463", kConvertingInstrument, "zj-645KE", 463, 3, 32787, 0},
      {"ZZ model with sensor 559", kConvertingInstrument, "ZZ-E6CV", 559, 3, 32779, 32768},
      {"sensor 559 in slot 8", kConvertingInstrument, "ZZ-E6CV", 559, 8, kTemplateFormulaType,
       kTemplateRangeMethod},
      {"zj model with sensor 463, instrument without bit 9", 0, "zj-645KE", 463, 3, kTemplateFormulaType,
       kTemplateRangeMethod},
      {"ZZ model with sensor 559, instrument without bit 9", 0, "ZZ-E6CV", 559, 3, kTemplateFormulaType,
       kTemplateRangeMethod},
  };
  for (std::int32_t slot : {0, 8}) {
    data->aoFluidSets(slot)->lFormulaType = kTemplateFormulaType;
    data->aoFluidSets(slot)->lRangeMethod = kTemplateRangeMethod;
  }
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto real =
        automation::CreateObject<KVNFluidConfigDLL::Application>(KVNFluidConfigDLL::Application::kName);
    real->oData(data);
    KVNFluidConfigDLL::EngineStateAccess::SetInstrProp(*real, c.lInstrProp);
    data->oInstrData()->sKVNModel = c.sKVNModel;
    data->oInstrData()->lSensorCode = c.lSensorCode;
    engine->familyRule = [real](KVNDataClassic::FluidSet& fs) {
      return real->ApplyInstrumentConversionRule(fs);
    };
    Open(c.lSlot);
    EXPECT_EQ(data->aoFluidSets(9)->lFormulaType, c.lFormulaType);
    EXPECT_EQ(data->aoFluidSets(9)->lRangeMethod, c.lRangeMethod);
  }
}

// A template that already carries the family's formula type and range method changes nothing under
// the engine's rule, and the new fluidset is a family conversion all the same: with a template fluid
// the engine does not list, the instrument converts it already in the load's calculation.
TEST_F(EditorLoadTest, ATemplateWithTheFamilyValuesAlreadyIsAFamilyConversion) {
  auto& templateSet = *data->aoFluidSets(0);
  templateSet.sFluid = "Xe";
  templateSet.lFormulaType = 19 | kConvertsItself;
  templateSet.lRangeMethod = 0;
  engine->unlisted = {"Xe"};
  auto real = automation::CreateObject<KVNFluidConfigDLL::Application>(KVNFluidConfigDLL::Application::kName);
  real->oData(data);
  KVNFluidConfigDLL::EngineStateAccess::SetInstrProp(*real, kConvertingInstrument);
  data->oInstrData()->sKVNModel = "ZJ-645KE";
  data->oInstrData()->lSensorCode = 463;
  engine->familyRule = [real](KVNDataClassic::FluidSet& fs) {
    return real->ApplyInstrumentConversionRule(fs);
  };
  Open(3);
  EXPECT_FALSE(bClosed);
  EXPECT_EQ(data->aoFluidSets(9)->lFormulaType, 19 | kConvertsItself);
  EXPECT_EQ(fluidConfig->convertOptions, std::vector<std::string>{""});
}

// The program on its demonstration data over the real engine, with the program's dialogs.
class DemonstrationDataTest : public testing::MainWindowTest {
 protected:
  DemonstrationDataTest() {
    databases.AddDataSource("KVNModelODBC",
                            databases.CopyDatabase(MERVANE_SAMPLE_MODEL_DATABASE, "model.sqlite"));
  }

  std::unique_ptr<frmMain> StartOnDemonstrationData() {
    return StartProgram(ProgramLibrary(), [this](std::shared_ptr<framework::clsGeneral> general) {
      MainWindowServices services;
      services.general = std::move(general);
      services.createFluidConfig = [] { return CreateFluidConfig(); };
      services.createBusCom = [this] { return bus; };
      services.instanceGuard = guard;
      services.dialogs = ProgramDialogs();
      services.printers = printers;
      services.bDemoOption = true;
      return services;
    });
  }

  // Presses the main window's button and runs `whileOpen` on the editor once its load has ended;
  // false when no editor finished its load.
  bool OpenEditorWith(frmMain& window, const char* sButton,
                      const std::function<void(frmEditFluidset&)>& whileOpen) {
    advPrompter->Queue({kResultYes, false});
    bool bLoaded = false;
    WhenTheEditorHasLoaded([&](frmEditFluidset& form) {
      bLoaded = true;
      whileOpen(form);
      testing::PressButton(form, "Cancel");
    });
    QTest::mouseClick(window.findChild<QPushButton*>(sButton), Qt::LeftButton);
    return bLoaded;
  }
};

// Fluidset 1 opens in the editor, whose load calculates it from the sample look-up data without a
// message, so that its range shows and OK may write; "DEMO" shows.
TEST_F(DemonstrationDataTest, FluidsetOneIsCalculatedInTheEditor) {
  const auto window = StartOnDemonstrationData();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(frmMainProbe::bDemo(*window));
  auto& grid = *window->findChild<QTableWidget*>("grdFluidsets");
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0, 1)).center());
  EXPECT_TRUE(OpenEditorWith(*window, "cmdEdit", [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    EXPECT_TRUE(prompter->Shown().empty()) << prompter->Shown().front().text;
    EXPECT_TRUE(probe.bCalcValid());
    EXPECT_EQ(probe.Enabled(), "0000111") << "fluidset 1 is factory set";
    EXPECT_TRUE(form.findChild<QLabel*>("lblDemo")->isVisible());
    const std::string sRange = form.findChild<QLabel*>("lblCapRange")->text().toStdString();
    EXPECT_EQ(sRange.rfind("Full scale capacity range: ", 0), 0u) << sRange;
    EXPECT_NE(sRange.find(" ln/h N2"), std::string::npos) << sRange;
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(QString::fromStdString(
        (testing::ScreenshotFolder() / "fluidset_editor_demonstration_data.png").string())));
  }));
}

// On a fresh install there is neither a workgroup file nor an add-on: nothing is said about them,
// and the first editor of the run is as open, quiet and wide as every later one, with fluidset 1's
// own range.
TEST_F(DemonstrationDataTest, OnAFreshFolderTheFirstEditorIsLikeEveryLaterOne) {
  const std::filesystem::path odbc = temp_.Path(Root(KnownFolders::kCommonAppData)) + "/Kravenor/ODBC";
  std::filesystem::remove(odbc / "KVNCommonDB.mdw");
  ASSERT_FALSE(std::filesystem::exists(odbc / "AddOns"));
  const auto window = StartOnDemonstrationData();
  ASSERT_NE(window, nullptr);
  auto& grid = *window->findChild<QTableWidget*>("grdFluidsets");
  struct Seen {
    std::string sEnabled;
    std::string sDiagnostic;
    std::string sStatus;
    std::string sRange;
  };
  std::vector<Seen> opens;
  for (int iOpen = 0; iOpen < 2; ++iOpen) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0, 1)).center());
    EXPECT_TRUE(OpenEditorWith(*window, "cmdEdit", [&](frmEditFluidset& form) {
      frmEditFluidsetProbe probe(form);
      opens.push_back({probe.Enabled(), probe.sDiagnosticShown(), probe.sStatus(),
                       probe.Label("lblCapRange")->text().toStdString()});
    }));
  }
  EXPECT_EQ(::testing::PrintToString(BoxTexts()), "{}");
  ASSERT_EQ(opens.size(), 2U);
  for (const Seen& seen : opens) {
    EXPECT_EQ(seen.sEnabled, "0000111") << "fluidset 1 is factory set";
    EXPECT_EQ(seen.sDiagnostic, "");
    EXPECT_EQ(seen.sStatus, "Ready");
    EXPECT_EQ(seen.sRange, "Full scale capacity range: 20.3294 - 83.9413 ln/h N2");
  }
}

// What the start of the look-up database has to say (an add-on of another version left) is told
// once by the start itself; the first editor of the run is as open and quiet as every later one.
TEST_F(DemonstrationDataTest, AnAddOnLeftAtTheStartIsToldThenAndLocksNoEditor) {
  const std::filesystem::path addOns =
      temp_.Path(Root(KnownFolders::kCommonAppData)) + "/Kravenor/ODBC/AddOns";
  std::filesystem::create_directories(addOns);
  std::filesystem::copy_file(
      databases.CreateDatabase("old-add-on.sqlite",
                               "CREATE TABLE base_tblInfo (InfoName TEXT, InfoValue TEXT);"
                               "INSERT INTO base_tblInfo VALUES ('DBVersion', 'A1.03'), "
                               "('DBCompatibleVersion', 'V2.01');"),
      addOns / "old.mdb");
  const auto window = StartOnDemonstrationData();
  ASSERT_NE(window, nullptr);
  const auto asStart = BoxTexts();
  ASSERT_EQ(asStart.size(), 1U) << ::testing::PrintToString(asStart);
  EXPECT_EQ(asStart.front().rfind("Add-on database old.mdb A1.03 is not compatible with KVNLookup.mdb ", 0),
            0U)
      << asStart.front();
  auto& grid = *window->findChild<QTableWidget*>("grdFluidsets");
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0, 1)).center());
  EXPECT_TRUE(OpenEditorWith(*window, "cmdEdit", [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    EXPECT_EQ(probe.Enabled(), "0000111") << "fluidset 1 is factory set";
    EXPECT_EQ(probe.sDiagnosticShown(), "");
    EXPECT_EQ(probe.sStatus(), "Ready");
  }));
  EXPECT_EQ(BoxTexts(), asStart);
}

// A fluid whose look-up formulas do not reach the fluidset's temperature cannot be calculated: the
// editor says so with the engine's words as a warning about the choice, not as an unexpected
// error, and shows no range of the fluid chosen before under the new one's name.
TEST_F(DemonstrationDataTest, AFluidThatCannotBeCalculatedIsAWarningAndLeavesNoRange) {
  // Air's formula records end below the fluidset's 20 °C.
  ChangeLookup(
      "UPDATE comp_tblData SET DataValue = '280' WHERE CompTypeCode = 110 AND DataNameCode = 1021 AND "
      "CompCode IN (SELECT CompCode2 FROM base_tblRelation WHERE CompTypeCode1 = 100 AND CompTypeCode2 = 110 "
      "AND CompCode1 = (SELECT CompCode FROM base_tblComp WHERE CompTypeCode = 100 AND CompName = 'AiR'))");
  const auto window = StartOnDemonstrationData();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(OpenEditorWith(*window, "cmdAdd", [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    ASSERT_EQ(probe.Selected("cboFluid"), "N2");
    ASSERT_TRUE(probe.bCalcValid());
    QComboBox* fluids = probe.Combo("cboFluid");
    fluids->setCurrentIndex(fluids->findText("AiR"));
    const std::string sShown = probe.sDiagnosticShown();
    // One message: why, at the sensor, the record's limit in the user's units, that no temperature
    // the box takes can be calculated, and no second line that properties are needed.
    EXPECT_EQ(
        sShown,
        "Temperature at the sensor (40 °C) must be less than 6.85 °C for fluid property calculation. The "
        "sensor heats the fluid by 20 K: no temperature the box takes (0 - 70 °C) can be calculated.");
    EXPECT_EQ(sShown.find(" needed"), std::string::npos) << sShown;
    EXPECT_EQ(probe.sStatus(), sShown.substr(0, sShown.find('\r')));
    for (const auto& prompt : prompter->Shown()) {
      EXPECT_EQ(prompt.text.find("An error occured"), std::string::npos) << prompt.text;
      EXPECT_EQ(prompt.style & automation::msgbox::kCritical, 0) << prompt.text;
    }
    EXPECT_FALSE(probe.bCalcValid());
    EXPECT_TRUE(fluids->isEnabled()) << "another fluid may be chosen";
    EXPECT_EQ(probe.Label("lblCapRange")->text().toStdString(), "");
    EXPECT_EQ(form.findChild<QWidget*>("iGaugeSensor")->toolTip().toStdString(), "");
    EXPECT_FALSE(probe.bMarksShown("lineMinMax"));
    fluids->setCurrentIndex(fluids->findText("N2"));
    EXPECT_TRUE(probe.bCalcValid()) << probe.sStatus();
    EXPECT_NE(probe.Label("lblCapRange")->text().toStdString().find(" ln/h N2"), std::string::npos);
  }));
}

// A new fluidset starts from fluidset 1 and is calculated for its fluid as the user's own.
TEST_F(DemonstrationDataTest, ANewFluidsetIsCalculatedFromFluidsetOne) {
  const auto window = StartOnDemonstrationData();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(OpenEditorWith(*window, "cmdAdd", [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    EXPECT_TRUE(prompter->Shown().empty()) << prompter->Shown().front().text;
    EXPECT_TRUE(probe.bCalcValid());
    EXPECT_EQ(probe.Enabled(), "1100111") << "the model has no family prefix";
    EXPECT_EQ(form.windowTitle().toStdString(), "Edit fluidset 2");
    EXPECT_EQ(form.findChild<QComboBox*>("cboFluid")->currentText().toStdString(), "N2");
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(QString::fromStdString(
        (testing::ScreenshotFolder() / "fluidset_editor_demonstration_new.png").string())));
  }));
}

// A database that is no database (overwritten, say): the box tells the cause and the file, which
// otherwise only the log, off by default, would hold.
TEST_F(DemonstrationDataTest, ADatabaseThatIsNoDatabaseIsNamedWithItsCause) {
  const auto overwrite = [](const std::string& sPath) {
    std::ofstream file(sPath, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 4096; ++i) file.put(static_cast<char>((i * 151 + 7) % 251));
  };
  {
    overwrite(sLookup);
    const auto window = StartOnDemonstrationData();
    EXPECT_EQ(window, nullptr);
    ASSERT_EQ(prompter->Shown().size(), 1U);
    const std::string sShown = prompter->Shown().front().text;
    EXPECT_NE(sShown.find("file is not a database"), std::string::npos) << sShown;
    EXPECT_NE(sShown.find(sLookup), std::string::npos) << sShown;
  }
  {
    databases.CopyDatabase(MERVANE_SAMPLE_LOOKUP_DATABASE, "KVNLookup.sqlite");
    const std::string sModel = databases.CopyDatabase(MERVANE_SAMPLE_MODEL_DATABASE, "model.sqlite");
    overwrite(sModel);
    const std::size_t uBefore = prompter->Shown().size();
    const auto window = StartOnDemonstrationData();
    ASSERT_NE(window, nullptr);
    std::string sDiagnostic;
    OpenEditorWith(*window, "cmdEdit", [&](frmEditFluidset& form) {
      sDiagnostic = frmEditFluidsetProbe(form).sDiagnosticShown();
    });
    std::string sShown = sDiagnostic;
    for (std::size_t u = uBefore; u < prompter->Shown().size(); ++u)
      sShown += "\n" + prompter->Shown()[u].text;
    EXPECT_NE(sShown.find("file is not a database"), std::string::npos) << sShown;
    EXPECT_NE(sShown.find(sModel), std::string::npos) << sShown;
  }
}

}  // namespace
}  // namespace Mervane
