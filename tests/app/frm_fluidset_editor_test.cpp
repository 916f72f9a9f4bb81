// The fluidset editor against a recording engine and a data object filled by the fixture: the
// opening, the deferred load and its engine calls on each path, the failures that close the
// editor, the refused closing while busy, and the keyboard order.
#include "app/frm_fluidset_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/bindings.h"
#include "automation/prompter.h"
#include "automation/scripted_prompter.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set_copy.h"
#include "tests/app/modal_dialog_driver.h"

namespace Mervane {

// The editor's state as the tests look at it.
class frmEditFluidsetProbe {
 public:
  explicit frmEditFluidsetProbe(frmEditFluidset& form) : form_(form) {}
  void SetBusy(bool bBusy) { form_.bBusy_ = bBusy; }
  bool bTimerActive() const { return form_.tmrEvents_->isActive(); }
  bool bReady() const { return form_.sPendingEvent_ == "Ready"; }
  bool bDemoShown() const { return !form_.lblDemo_->isHidden(); }
  std::string sModel() const { return form_.lblModel_->text().toStdString(); }
  std::string sCustomer() const { return form_.lblCustomer_->text().toStdString(); }
  std::string sStatus() const { return form_.staPanel1_->text().toStdString(); }
  void SetStatus(const std::string& sStatus) { form_.SetStatusInfo(sStatus); }
  std::vector<QWidget*> TabStops() const {
    return {form_.cboUnitType_,  form_.cboUnit_,   form_.txtCapacity_, form_.isldCapacity_,
            form_.cboFluid_,     form_.txtPup_,    form_.txtPdown_,    form_.txtTemperature_,
            form_.cmdCalculate_, form_.txtKspeed_, form_.isldKspeed_,  form_.cmdEditMix_,
            form_.cmdAdvanced_,  form_.cmdOK_,     form_.cmdCancel_};
  }

 private:
  frmEditFluidset& form_;
};

namespace {

// Records each call with its arguments and answers as scripted.
class RecordingEditorEngine final : public EditorEnginePort {
 public:
  explicit RecordingEditorEngine(std::shared_ptr<KVNDataClassic::Data> oData) : data_(std::move(oData)) {}

  std::shared_ptr<KVNFluid::Component> oKVNFluid() override { return nullptr; }
  std::string InitializeConversion(const std::string& sInfo) override {
    calls.push_back("InitializeConversion " + sInfo);
    return sInitializeError;
  }
  std::string DetermineSourceFluidset(std::int32_t lFluidNr, std::int32_t& lFluidNrSource, bool& bRead,
                                      std::string& sWarning) override {
    calls.push_back("DetermineSourceFluidset " + std::to_string(lFluidNr));
    lFluidNrSource = 8;
    bRead = bSourceMustBeRead;
    sWarning = sSourceWarning;
    return sSourceError;
  }
  std::string ReadFluidset(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr, std::string&) override {
    calls.push_back("ReadFluidset " + std::to_string(lFluidNr));
    return sReadError;
  }
  std::string ReadFluidsetWithoutLUT(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                                     std::string&) override {
    calls.push_back("ReadFluidsetWithoutLUT " + std::to_string(lFluidNr));
    return "";
  }
  std::string ReadDiagnostic(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr, std::string&,
                             std::string& sDiagnosticOut) override {
    calls.push_back("ReadDiagnostic " + std::to_string(lFluidNr));
    sDiagnosticOut = sDiagnostic;
    return "";
  }
  void CopyFluidSetData(std::int32_t lFrom, std::int32_t lTo, std::string&) override {
    calls.push_back("CopyFluidSetData " + std::to_string(lFrom) + " " + std::to_string(lTo));
    KVNDataClassic::CopyFluidSetSettings(*data_->aoFluidSets(lFrom), *data_->aoFluidSets(lTo), lTo);
  }
  void ApplyInstrumentConversionRule(KVNDataClassic::FluidSet& fs) override {
    calls.push_back("ApplyInstrumentConversionRule " + std::to_string(fs.lFluidNr));
  }
  bool IsInFluidList(const std::string& sFluid) override {
    calls.push_back("IsInFluidList " + sFluid);
    return true;
  }
  std::string AdjustCapMinMax(std::int32_t lFluidNr, double dCapMin, double dCapMax, const std::string& sUnit,
                              std::string&) override {
    calls.push_back("AdjustCapMinMax " + std::to_string(lFluidNr) + " " + std::to_string(dCapMin) + " " +
                    std::to_string(dCapMax) + " " + sUnit);
    return "";
  }
  std::string GetListUnitType(std::int32_t, std::vector<std::string>& asUnitTypes, std::string&) override {
    asUnitTypes = {"Mass Flow", "Normal Volume Flow"};
    return "";
  }
  std::string GetUnitType(const std::string&, std::string& sUnitType) override {
    sUnitType = "Normal Volume Flow";
    return "";
  }
  std::string GetListFBUnit(const std::string&, std::vector<std::string>& asFBUnits, std::string&) override {
    asFBUnits = {"ln/min", "ln/h"};
    return "";
  }
  std::string GetListFluid(std::int32_t, std::vector<std::string>& asFluids, std::string&) override {
    asFluids = {"AiR", "N2"};
    return "";
  }
  std::string CheckSealingMaterialCompatibility(const std::string&, double, double, std::string&,
                                                bool& bKnownFluid) override {
    bKnownFluid = true;
    return "";
  }

  std::vector<std::string> calls;
  std::string sInitializeError;
  std::string sSourceError;
  std::string sSourceWarning;
  bool bSourceMustBeRead = false;
  std::string sReadError;
  std::string sDiagnostic;

 private:
  std::shared_ptr<KVNDataClassic::Data> data_;
};

class FluidsetEditorTest : public ::testing::Test {
 protected:
  FluidsetEditorTest() {
    for (std::int32_t slot = 0; slot <= 8; ++slot) {
      auto fs = data->aoFluidSets(slot);
      fs->sFluid = slot == 0 || slot == 5 || slot == 8 ? "Air" : "";
      fs->lFluidSetProp = slot == 0 ? 3 : slot == 5 ? 1 : slot == 8 ? 6 : 0;
      fs->sCapUnit = "ln/min";
      fs->dCapacity = 10;
      fs->dCapMin = 1;
      fs->dCapMax = 50;
      fs->dPup = 3;
      fs->dPdown = 1;
      fs->dFluidTemp = 20;
    }
    auto instrument = data->oInstrData();
    instrument->sSerialNr = "M21201234A";
    instrument->sKVNModel = "ZZ-E6CV ";
    instrument->sCustomerModel = "standard ";
    instrument->lSensorType = 3;
  }

  // Opens the editor on the slot; `whileOpen` runs once the load has ended, then the editor closes.
  void Open(std::int32_t lSlot, const std::function<void(frmEditFluidset&)>& whileOpen = {}) {
    EditorHandOver handOver;
    handOver.oData = data;
    handOver.lFluidsetIndex = lSlot;
    handOver.sCalcMode = "QQQQQQQQ";
    handOver.bMultiFluid = true;
    frmEditFluidset form(handOver, engine);
    frmEditFluidsetProbe probe(form);
    bool bClosedByItself = true;
    QTimer::singleShot(0, &form, [&] {
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return probe.bReady() || !form.isVisible(); }, testing::kDialogTimeoutMs));
      if (!form.isVisible()) return;
      bClosedByItself = false;
      if (whileOpen) whileOpen(form);
      form.done(QDialog::Rejected);
    });
    form.ShowModal(nullptr);
    bClosed = bClosedByItself;
  }

  std::shared_ptr<KVNDataClassic::Data> data = std::make_shared<KVNDataClassic::Data>();
  std::shared_ptr<RecordingEditorEngine> engine = std::make_shared<RecordingEditorEngine>(data);
  std::shared_ptr<automation::ScriptedPrompter> prompter = std::make_shared<automation::ScriptedPrompter>();
  automation::ScopedBinding<automation::Prompter> promptBinding{prompter};
  bool bClosed = false;
};

// The calls up to the first routine of the calculation, which the recording stops short of.
std::vector<std::string> FirstCalls(const std::vector<std::string>& calls, std::size_t n) {
  return {calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(std::min(n, calls.size()))};
}

TEST_F(FluidsetEditorTest, CaptionNamesTheUsersFluidsetNumberAndTheLoadRunsAfterShowing) {
  Open(2, [&](frmEditFluidset& form) {
    EXPECT_EQ(form.windowTitle().toStdString(), "Edit fluidset 3");
    EXPECT_EQ(frmEditFluidsetProbe(form).sModel(), "ZZ-E6CV");
  });
  ASSERT_FALSE(engine->calls.empty());
  EXPECT_EQ(engine->calls.front(), "InitializeConversion QQQQQQQQ");
}

TEST_F(FluidsetEditorTest, ATickWhileBusyLeavesTheLoadForALaterTickThatRunsItOnce) {
  EditorHandOver handOver;
  handOver.oData = data;
  handOver.lFluidsetIndex = 5;
  handOver.sCalcMode = "QQQQQQQQ";
  frmEditFluidset form(handOver, engine);
  frmEditFluidsetProbe probe(form);
  probe.SetBusy(true);
  QTimer::singleShot(0, &form, [&] {
    EXPECT_TRUE(form.isVisible());
    QTest::qWait(20);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_TRUE(probe.bTimerActive());
    // Closing is refused while busy.
    form.reject();
    form.close();
    EXPECT_TRUE(form.isVisible());
    probe.SetBusy(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.bReady(); }, testing::kDialogTimeoutMs));
    QTest::qWait(20);
    form.done(QDialog::Rejected);
  });
  form.ShowModal(nullptr);
  EXPECT_EQ(std::count(engine->calls.begin(), engine->calls.end(), "InitializeConversion QQQQQQQQ"), 1);
  EXPECT_FALSE(probe.bTimerActive());
}

struct LoadPathCase {
  const char* name;
  std::int32_t lSlot;
  bool bFirstWithoutFluid;
  bool bSourceMustBeRead;
  std::vector<std::string> calls;
};

void PrintTo(const LoadPathCase& c, std::ostream* out) { *out << c.name; }

class LoadPathTest : public FluidsetEditorTest, public ::testing::WithParamInterface<LoadPathCase> {};

TEST_P(LoadPathTest, CallsTheEngineInTheLoadsOrder) {
  if (GetParam().bFirstWithoutFluid) data->aoFluidSets(0)->sFluid = "";
  engine->bSourceMustBeRead = GetParam().bSourceMustBeRead;
  Open(GetParam().lSlot);
  EXPECT_EQ(FirstCalls(engine->calls, GetParam().calls.size()), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LoadPathTest,
    ::testing::Values(LoadPathCase{"new fluidset from fluidset 1",
                                   3,
                                   false,
                                   true,
                                   {"InitializeConversion QQQQQQQQ", "DetermineSourceFluidset 3",
                                    "ReadFluidset 8", "ReadDiagnostic 0", "ReadFluidsetWithoutLUT 0",
                                    "CopyFluidSetData 0 9", "ApplyInstrumentConversionRule 3"}},
                      LoadPathCase{"new fluidset while fluidset 1 has no fluid",
                                   3,
                                   true,
                                   false,
                                   {"InitializeConversion QQQQQQQQ", "DetermineSourceFluidset 3",
                                    "CopyFluidSetData 8 9", "ApplyInstrumentConversionRule 3"}},
                      LoadPathCase{"existing fluidset",
                                   5,
                                   false,
                                   false,
                                   {"InitializeConversion QQQQQQQQ", "DetermineSourceFluidset 5",
                                    "ReadFluidsetWithoutLUT 5", "CopyFluidSetData 5 9"}}));

TEST_F(FluidsetEditorTest, TheDemonstrationDataAreNeverReadFromTheInstrument) {
  data->oInstrData()->sSerialNr = "_DEMO";
  engine->bSourceMustBeRead = true;
  bool bDemoShown = false;
  Open(3, [&](frmEditFluidset& form) { bDemoShown = frmEditFluidsetProbe(form).bDemoShown(); });
  EXPECT_TRUE(bDemoShown);
  for (const std::string& call : engine->calls) {
    EXPECT_EQ(call.rfind("Read", 0), std::string::npos) << call;
  }
  EXPECT_NE(std::find(engine->calls.begin(), engine->calls.end(), "CopyFluidSetData 0 9"),
            engine->calls.end());
}

struct FailureCase {
  const char* name;
  std::string RecordingEditorEngine::*script;
  const char* scripted;
  bool bSourceMustBeRead;
  const char* shown;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class LoadFailureTest : public FluidsetEditorTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailureTest, ReportsWithTheCriticalIconAndCloses) {
  (*engine).*GetParam().script = GetParam().scripted;
  engine->bSourceMustBeRead = GetParam().bSourceMustBeRead;
  Open(3);
  EXPECT_TRUE(bClosed);
  ASSERT_FALSE(prompter->Shown().empty());
  // Until the control state can ask whether the instrument converts, its failure follows as the
  // technical error.
  EXPECT_EQ(prompter->Shown().back().text.substr(0, std::string(GetParam().shown).size()), GetParam().shown);
  EXPECT_EQ(prompter->Shown().back().style, automation::msgbox::kCritical);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, LoadFailureTest,
    ::testing::Values(
        FailureCase{
            "initialisation error", &RecordingEditorEngine::sInitializeError, "no conversion", false,
            "No valid source fluidset available.\r\n\r\nEditing this fluidset is not possible.\r\n\r\n"
            "Technical error message:\r\nno conversion"},
        FailureCase{"source warning", &RecordingEditorEngine::sSourceWarning,
                    "No valid source fluidset found.", false,
                    "No valid source fluidset found.\r\n\r\nEditing this fluidset is not possible."},
        FailureCase{"source read error", &RecordingEditorEngine::sReadError, "Err: 22", true,
                    "Error reading source fluidset.\r\n\r\nEditing this fluidset is not possible.\r\n\r\n"
                    "Technical error message:\r\nErr: 22"},
        FailureCase{
            "fluidset 1 diagnostic", &RecordingEditorEngine::sDiagnostic, "Sensor signal out of range", false,
            "A new fluidset cannot be added as fluidset 1 is not correctly configured. Please correct "
            "fluidset 1 first.\r\n\r\nSensor signal out of range\r\n\r\nEditing this fluidset is not "
            "possible."}));

TEST_F(FluidsetEditorTest, AnErrorStatusStaysAgainstReady) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    probe.SetStatus("Error");
    probe.SetStatus("Ready");
    EXPECT_EQ(probe.sStatus(), "Error");
    probe.SetStatus("Initializing\r\nsecond line");
    EXPECT_EQ(probe.sStatus(), "Initializing");
  });
}

TEST_F(FluidsetEditorTest, TabWalksTheFormInReadingOrderBothWays) {
  Open(5, [&](frmEditFluidset& form) {
    // The capacity slider shows only with a range; the rest are opened as after a good load.
    std::vector<QWidget*> stops;
    for (QWidget* stop : frmEditFluidsetProbe(form).TabStops()) {
      stop->setEnabled(true);
      if (stop->isVisibleTo(&form)) stops.push_back(stop);
    }
    form.activateWindow();
    stops.front()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stops.front()->hasFocus(); }));
    for (std::size_t i = 1; i < stops.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), stops[i])
          << "stop " << i << " " << stops[i]->objectName().toStdString();
    }
    for (std::size_t i = stops.size() - 1; i > 0; --i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      EXPECT_EQ(QApplication::focusWidget(), stops[i - 1])
          << "back to " << stops[i - 1]->objectName().toStdString();
    }
  });
}

}  // namespace
}  // namespace Mervane
