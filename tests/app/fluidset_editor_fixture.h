#pragma once
// The fluidset editor against a recording engine and a data object that the fixture fills: a probe
// of the editor's state, the recording engine of the editor's own calls, and a fixture that opens
// the editor on a slot and runs a test's steps once its load has ended.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/frm_fluidset_editor.h"
#include "automation/bindings.h"
#include "automation/prompter.h"
#include "automation/scripted_prompter.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set_copy.h"
#include "tests/app/main_window_fixture.h"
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
  // Words of a capacity the program moved into the range, which the status line and a box say.
  static bool bMoveWords(const std::string& sSaid) {
    return sSaid.starts_with("Full scale capacity ") &&
           sSaid.find(" lies outside the range of ") != std::string::npos;
  }
  // The boxes' texts less those that say only of a capacity the program moved into the range: what
  // else a step said.
  static std::vector<std::string> BesidesMoves(const std::vector<std::string>& asBoxes) {
    std::vector<std::string> asOthers;
    for (const std::string& sBox : asBoxes)
      if (!bMoveWords(sBox)) asOthers.push_back(sBox);
    return asOthers;
  }
  // The status line's words of a capacity the program moved into the range; "" when it says other.
  std::string sMoveSaid() const { return bMoveWords(sStatus()) ? sStatus() : ""; }
  bool bCalcValid() const { return form_.bCalcValid_; }
  // The diagnostic box, the information panel.
  const QLabel* DiagnosticLabel() const { return form_.lblDiagnostic_; }
  // The diagnostic box's text while it shows, else "".
  std::string sDiagnosticShown() const {
    return form_.lblDiagnostic_->isVisible() ? form_.lblDiagnostic_->text().toStdString() : "";
  }
  // Enabled, one digit each: fluid, unit type, advanced, mixture, the capacity, unit and speed
  // controls, OK, Cancel.
  std::string Enabled() const {
    const bool bValues = form_.txtCapacity_->isEnabled();
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             form_.isldCapacity_, form_.cboUnit_, form_.isldKspeed_, form_.txtKspeed_}) {
      EXPECT_EQ(control->isEnabled(), bValues) << control->objectName().toStdString();
    }
    std::string sDigits;
    for (const bool bEnabled : {form_.cboFluid_->isEnabled(), form_.cboUnitType_->isEnabled(),
                                form_.cmdAdvanced_->isEnabled(), form_.cmdEditMix_->isEnabled(), bValues,
                                form_.cmdOK_->isEnabled(), form_.cmdCancel_->isEnabled()}) {
      sDigits += bEnabled ? '1' : '0';
    }
    return sDigits;
  }
  void SetStatus(const std::string& sStatus) { form_.SetStatusInfo(sStatus); }
  // OK, which only a good calculation opens.
  void PressOk() {
    ASSERT_TRUE(form_.cmdOK_->isEnabled()) << sStatus();
    form_.cmdOK_->click();
  }
  // "&Calculate range" with the conditions the editor shows, as after a load that opened it.
  void CalculateRange() {
    form_.cmdCalculate_->setEnabled(true);
    form_.cmdCalculate_->click();
  }
  void ApplyConditions(std::string& sMsg) { form_.ApplyConditions(sMsg); }
  void SetCapacityRange(double dMin, double dMax) {
    form_.values_.dCapMin = dMin;
    form_.values_.dCapMax = dMax;
    form_.isldCapacity_->SetRange(dMin, dMax);
  }
  // The capacity range the editor calculated, in its unit.
  std::pair<double, double> CapacityRange() const { return {form_.values_.dCapMin, form_.values_.dCapMax}; }
  bool bMarksShown(const char* sName) const { return Child<QWidget>(sName)->isVisible(); }
  // Whether the gauge draws a range, as the user sees it: any pixel in the range's colour.
  bool bGaugeShowsRange(const char* sName) const {
    const QImage image = Child<QWidget>(sName)->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == LinearGauge::kRange) return true;
    return false;
  }
  std::string Kind() const { return form_.lblKVNtext_->text().toStdString(); }
  QLineEdit* Box(const char* sName) const { return Child<QLineEdit>(sName); }
  DoubleSlider* Slider(const char* sName) const { return Child<DoubleSlider>(sName); }
  QComboBox* Combo(const char* sName) const { return Child<QComboBox>(sName); }
  QPushButton* Button(const char* sName) const { return Child<QPushButton>(sName); }
  QLabel* Label(const char* sName) const { return Child<QLabel>(sName); }
  std::vector<std::string> Entries(const char* sName) const {
    std::vector<std::string> entries;
    for (int i = 0; i < Combo(sName)->count(); ++i)
      entries.push_back(Combo(sName)->itemText(i).toStdString());
    return entries;
  }
  std::string Selected(const char* sName) const { return Combo(sName)->currentText().toStdString(); }
  std::vector<QWidget*> TabStops() const {
    return {form_.cboUnitType_,  form_.cboUnit_,   form_.txtCapacity_, form_.isldCapacity_,
            form_.cboFluid_,     form_.txtPup_,    form_.txtPdown_,    form_.txtTemperature_,
            form_.cmdCalculate_, form_.txtKspeed_, form_.isldKspeed_,  form_.cmdEditMix_,
            form_.cmdAdvanced_,  form_.cmdOK_,     form_.cmdCancel_};
  }

 private:
  template <typename Widget>
  Widget* Child(const char* sName) const {
    auto* child = form_.findChild<Widget*>(sName);
    EXPECT_NE(child, nullptr) << sName;
    return child;
  }

  frmEditFluidset& form_;
};

// Runs `whileLoaded` on the fluidset editor that opens next as a modal dialog, once its load has
// ended; the step fails when the editor closes itself instead or its load outlasts the time-out.
// `context` adds what the test knows besides to the failure's message.
inline void WhenTheEditorHasLoaded(
    std::function<void(frmEditFluidset&)> whileLoaded, int iTimeoutMs = testing::kDialogTimeoutMs,
    std::function<std::string()> context = [] { return std::string(); }) {
  testing::WhenModalDialogOpens(
      [whileLoaded = std::move(whileLoaded), iTimeoutMs, context = std::move(context)](QDialog& dialog) {
        auto* form = dynamic_cast<frmEditFluidset*>(&dialog);
        ASSERT_NE(form, nullptr);
        frmEditFluidsetProbe probe(*form);
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe.bReady() || !form->isVisible(); }, iTimeoutMs))
            << probe.sStatus() << '\n'
            << context();
        ASSERT_TRUE(form->isVisible()) << context();
        whileLoaded(*form);
      });
}

// Records each call with its arguments (also into a second journal when one is given, so that the
// calls of both of the editor's engine interfaces can be read in one order) and answers as
// scripted; the family rule and the fluid list follow the test.
class RecordingEditorEngine final : public EditorEnginePort {
 public:
  explicit RecordingEditorEngine(std::shared_ptr<KVNDataClassic::Data> oData) : data_(std::move(oData)) {}

  std::shared_ptr<KVNFluid::Component> oKVNFluid() override { return nullptr; }
  std::string InitializeConversion(const std::string& sInfo) override {
    Record("InitializeConversion " + sInfo);
    return sInitializeError;
  }
  std::string DetermineSourceFluidset(std::int32_t lFluidNr, std::int32_t& lFluidNrSource, bool& bRead,
                                      std::string& sWarning) override {
    Record("DetermineSourceFluidset " + std::to_string(lFluidNr));
    lFluidNrSource = 8;
    bRead = bSourceMustBeRead;
    sWarning = sSourceWarning;
    return sSourceError;
  }
  std::string ReadFluidset(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr, std::string&) override {
    Record("ReadFluidset " + std::to_string(lFluidNr));
    Begin();
    return sReadError;
  }
  std::string ReadFluidsetWithoutLUT(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                                     std::string& sWarning) override {
    Record("ReadFluidsetWithoutLUT " + std::to_string(lFluidNr));
    Begin();
    sWarning = sFluidsetReadWarning;
    return sFluidsetReadError;
  }
  std::string ReadDiagnostic(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr, std::string&,
                             std::string& sDiagnosticOut) override {
    Record("ReadDiagnostic " + std::to_string(lFluidNr));
    Begin();
    sDiagnosticOut = sDiagnostic;
    return "";
  }
  void CopyFluidSetData(std::int32_t lFrom, std::int32_t lTo, std::string&) override {
    Record("CopyFluidSetData " + std::to_string(lFrom) + " " + std::to_string(lTo));
    KVNDataClassic::CopyFluidSetSettings(*data_->aoFluidSets(lFrom), *data_->aoFluidSets(lTo), lTo);
    std::string sCurveWarning;
    KVNDataClassic::CopyCalibrationCurve(*data_->aoFluidSets(lFrom), *data_->aoFluidSets(lTo), sCurveWarning);
  }
  bool ApplyInstrumentConversionRule(KVNDataClassic::FluidSet& fs) override {
    Record("ApplyInstrumentConversionRule " + std::to_string(fs.lFluidNr));
    return familyRule && familyRule(fs);
  }
  bool IsInFluidList(const std::string& sFluid) override {
    Record("IsInFluidList " + sFluid);
    return !unlisted.contains(sFluid);
  }
  std::string AdjustCapMinMax(std::int32_t lFluidNr, double dCapMin, double dCapMax, const std::string& sUnit,
                              std::string&) override {
    Record("AdjustCapMinMax " + std::to_string(lFluidNr) + " " + std::to_string(dCapMin) + " " +
           std::to_string(dCapMax) + " " + sUnit);
    return "";
  }
  std::string GetListUnitType(std::int32_t, std::vector<std::string>& asUnitTypes, std::string&) override {
    asUnitTypes = {"Mass Flow", "Normal Volume Flow"};
    return "";
  }
  std::string GetUnitType(const std::string&, std::string& sUnitType) override {
    sUnitType = sUnitTypeOfUnit;
    return "";
  }
  std::string GetListFBUnit(const std::string& sUnitType, std::vector<std::string>& asFBUnits,
                            std::string&) override {
    asFBUnits = sUnitType == "Mass Flow" ? std::vector<std::string>{"g/h", "kg/h"}
                                         : std::vector<std::string>{"ln/min", "ln/h"};
    return "";
  }
  std::string GetListFluid(std::int32_t, std::vector<std::string>& asFluids, std::string&,
                           std::vector<std::string>&) override {
    asFluids = {"AiR", "N2"};
    return "";
  }
  std::string CheckSealingMaterialCompatibility(const std::string& sFluid, double, double, std::string&,
                                                bool& bKnownFluidOut,
                                                KVNFluidConfigDLL::SealedFluid) override {
    Record("CheckSealingMaterialCompatibility " + sFluid);
    bKnownFluidOut = bKnownFluid;
    return "";
  }

  std::vector<std::string> calls;
  std::string sInitializeError;
  std::string sSourceError;
  std::string sSourceWarning;
  bool bSourceMustBeRead = false;
  std::string sReadError;
  // What reading the edited fluidset (or fluidset 1 for a new one) gives.
  std::string sFluidsetReadError;
  std::string sFluidsetReadWarning;
  std::string sDiagnostic;
  std::string sUnitTypeOfUnit = "Normal Volume Flow";
  bool bKnownFluid = true;
  // Where the calls are noted besides `calls`, when set.
  std::vector<std::string>* journal = nullptr;
  // Fluids that the engine's list lacks.
  std::set<std::string> unlisted;
  // What the engine's family rule does to a new fluidset and whether it holds; nothing unless given.
  std::function<bool(KVNDataClassic::FluidSet&)> familyRule;
  // Runs at each call, once it is noted.
  std::function<void(const std::string&)> onCall;

  void SetStepObserver(KVNFluidConfigDLL::StepObserver* observer) override { stepObserver_ = observer; }

 private:
  // A read of the instrument gets past the engine's check of the connection at once here.
  void Begin() {
    if (stepObserver_) stepObserver_->ActionBegun();
  }
  void Record(const std::string& sCall) {
    if (journal) journal->push_back(sCall);
    calls.push_back(sCall);
    if (onCall) onCall(sCall);
  }

  std::shared_ptr<KVNDataClassic::Data> data_;
  KVNFluidConfigDLL::StepObserver* stepObserver_ = nullptr;
};

// An air fluidset of 10 ln/min in a range of 1 to 50 at 3 bar (a) inlet, 1 bar (a) outlet and
// 20 °C, with the fluidset kind bits given.
inline void FillAirFluidset(KVNDataClassic::FluidSet& fs, std::int32_t lFluidSetProp) {
  fs.sFluid = "Air";
  fs.lFluidSetProp = lFluidSetProp;
  fs.sCapUnit = "ln/min";
  fs.dCapacity = 10;
  fs.dCapMin = 1;
  fs.dCapMax = 50;
  fs.dPup = 3;
  fs.dPdown = 1;
  fs.dFluidTemp = 20;
  fs.dKspeed = 1;
  fs.SetCapUnitType("Normal Volume Flow", 1.293, 0, 1.01325);
}

class FluidsetEditorTest : public ::testing::Test {
 protected:
  FluidsetEditorTest() {
    for (std::int32_t slot = 0; slot <= 8; ++slot) {
      const bool bAir = slot == 0 || slot == 5 || slot == 8;
      FillAirFluidset(*data->aoFluidSets(slot), slot == 0 ? 3 : slot == 5 ? 1 : slot == 8 ? 6 : 0);
      if (!bAir) data->aoFluidSets(slot)->sFluid.clear();
    }
    // The engine's writes copy within the editor's data object.
    fluidConfig->data = data;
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
    handOver.oFluidConfig = fluidConfig;
    handOver.lFluidsetIndex = lSlot;
    handOver.sCalcMode = "QQQQQQQQ";
    handOver.bMultiFluid = bMultiFluid;
    handOver.bShowQuibro = bShowQuibro;
    frmEditFluidset form(handOver, engine);
    frmEditFluidsetProbe probe(form);
    bool bClosedByItself = true;
    bool bFinished = false;
    QObject::connect(&form, &QDialog::finished, [&] { bFinished = true; });
    // The editor shows only as its load goes on: it has closed itself where it finished.
    QTimer::singleShot(0, &form, [&] {
      ASSERT_TRUE(QTest::qWaitFor([&] { return probe.bReady() || bFinished; }, testing::kDialogTimeoutMs));
      if (bFinished) return;
      bClosedByItself = false;
      if (whileOpen) whileOpen(form);
      form.done(QDialog::Rejected);
    });
    form.ShowModal(nullptr);
    bClosed = bClosedByItself;
  }

  std::shared_ptr<KVNDataClassic::Data> data = std::make_shared<KVNDataClassic::Data>();
  std::shared_ptr<RecordingEditorEngine> engine = std::make_shared<RecordingEditorEngine>(data);
  // The same engine's conversion and writes: a sensor range of 1 to 50 ln/min and no valve.
  std::shared_ptr<testing::RecordingFluidConfig> fluidConfig = [] {
    auto config = std::make_shared<testing::RecordingFluidConfig>();
    config->dSensorMin = 1;
    config->dSensorMax = 50;
    return config;
  }();
  std::shared_ptr<automation::ScriptedPrompter> prompter = std::make_shared<automation::ScriptedPrompter>();
  automation::ScopedBinding<automation::Prompter> promptBinding{prompter};
  // The main window's choice handed to the editor.
  bool bShowQuibro = false;
  bool bClosed = false;
  // What the main window hands over as bMultiFluid.
  bool bMultiFluid = true;
};

}  // namespace Mervane
