#pragma once
// The main window in a real display server over the program's own bootstrap chain, the sample
// standards data for its warning renderer, and recording fakes of the configuration engine, the bus
// facade, the instance guard and the dialogs. Program settings go into the program's INI file
// beside the front end's library (a temporary copy of the build's folder).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/adv_prompter.h"
#include "app/frm_main.h"
#include "app/start.h"
#include "app/switch_led.h"
#include "automation/bindings.h"
#include "automation/scripted_prompter.h"
#include "datamodel/fluid_set_copy.h"
#include "tests/app/recording_fluid_list.h"
#include "tests/bus/messaging/unwatched_conversation.h"
#include "tests/fluid/engine/fluid_test_environment.h"
#include "tests/library_ini_file.h"

namespace Mervane {

// The connection's state, which the connection sets once it is built.
class frmMainProbe {
 public:
  static void Connect(frmMain& window, bool bMRMF) {
    window.bConnected_ = true;
    window.bMRMF_ = bMRMF;
    window.ShowInstrumentInfo();
    window.FillFluidsetGrid();
  }
  static const std::string& sCalcMode(const frmMain& window) { return window.sCalcMode_; }
  // The menu entries the connection enables while an instrument is connected.
  static void EnableConnectedMenus(frmMain& window) {
    window.mnuChangeFieldbus_->setEnabled(true);
    window.mnuPrintLabel_->setEnabled(true);
  }
  static bool bConnected(const frmMain& window) { return window.bConnected_; }
  static KVNBusComTalnetDLL::IConversation* Conversation(const frmMain& window) {
    return window.oConversation_.get();
  }
  static void bBusy(frmMain& window, bool bValue) { window.bBusy_ = bValue; }
  // Runs `call`, a test's own call of the engine, as the window's actions run theirs: with its busy
  // guard held, so that the poll, whose tick the call's waits on the bus handle, does not check the
  // connection in the middle of the call (and close the protected group a write opened).
  static void AsTheWindowsAction(frmMain& window, const std::function<void()>& call) {
    struct Held {
      frmMain& window;
      ~Held() { window.bBusy_ = false; }
    } const held{window};
    window.bBusy_ = true;
    call();
  }
  static void SetStatusInfo(frmMain& window, const std::string& sStatus) { window.SetStatusInfo(sStatus); }
  static bool bMRMF(const frmMain& window) { return window.bMRMF_; }
  static bool bDemo(const frmMain& window) { return window.bDemo_; }
  static bool bSafeState(const frmMain& window) { return window.bSafeState(); }
  static bool bPollInstrument(const frmMain& window) { return window.bPollInstrument_; }
  static const automation::Timer* Timer(const frmMain& window) { return window.tmrVerifyConnection_.get(); }
  static void TimerTick(frmMain& window) { window.tmrVerifyConnection_Timer(); }
  // The program's own dialogs in place of the fixture's recording ones.
  static void UseDialogs(frmMain& window, std::shared_ptr<DialogFactory> dialogs) {
    window.services_.dialogs = std::move(dialogs);
  }
};

namespace testing {

// The window's control of that name and type; a test that names one the window lacks fails.
template <typename Widget>
Widget* Control(frmMain& window, const char* sName) {
  auto* widget = window.findChild<Widget*>(sName);
  EXPECT_NE(widget, nullptr) << sName;
  return widget;
}

class RecordingFluidConfig final : public FluidConfigPort {
 public:
  void lApp(std::int32_t lValue) override { lAppSet = lValue; }
  void sCalCertString(const std::string& sValue) override { sCalCert = sValue; }
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application>) override { return sInitializeError; }
  std::shared_ptr<KVNDataClassic::Data> oData() override { return data; }
  std::shared_ptr<KVNFluid::Component> oKVNFluid() override { return nullptr; }
  std::string DetermineInstrumentProperties(KVNBusComTalnetDLL::IConversation*,
                                            std::string& sWarning) override {
    calls.emplace_back("DetermineInstrumentProperties");
    bHeld = false;
    sWarning = sDetermineWarning;
    return sDetermineError;
  }
  std::string ValidateInstrumentForApplication(KVNBusComTalnetDLL::IConversation*, bool& bSupportedInstrument,
                                               std::string& sWarning) override {
    calls.emplace_back("ValidateInstrumentForApplication");
    bSupportedInstrument = bSupported;
    sWarning = sValidation;
    return "";
  }
  std::string ValidateFluidsetsForApplication(KVNBusComTalnetDLL::IConversation*, bool& bMRMF,
                                              std::string& sWarning) override {
    calls.emplace_back("ValidateFluidsetsForApplication");
    bMRMF = bMultiFluid;
    sWarning = "The instrument family text the window does not show.";
    return "";
  }
  std::string ReadFluidsetsBasic(KVNBusComTalnetDLL::IConversation*, std::string& sWarning) override {
    calls.emplace_back("ReadFluidsetsBasic");
    data->aoFluidSets(0)->sFluid = "N2";
    data->aoFluidSets(0)->lFluidSetProp = 3;
    for (std::int32_t lSlot = 1; lSlot <= 9 && progressObserver; ++lSlot) {
      progressObserver->SlotRead(lSlot, 9);
      if (afterSlot) afterSlot();
    }
    sWarning = sReadFluidsetsWarning;
    return sReadFluidsetsError;
  }
  std::string VerifyConnectionBySerialNr(KVNBusComTalnetDLL::IConversation*, bool&, bool& bCancelled,
                                         std::string& sWarning) override {
    calls.emplace_back("VerifyConnectionBySerialNr");
    if (duringVerify) duringVerify();
    bCancelled = bVerifyCancels;
    sWarning = sVerifyWarning;
    return "";
  }
  std::string EnterInstrumentSafeState(KVNBusComTalnetDLL::IConversation*, std::string& sWarning) override {
    calls.emplace_back("EnterInstrumentSafeState");
    sWarning = sEnterWarning;
    bHeld = sWarning.empty();
    return "";
  }
  std::string LeaveInstrumentSafeState(KVNBusComTalnetDLL::IConversation*, std::string& sWarning) override {
    calls.push_back("LeaveInstrumentSafeState " + std::to_string(data->oInstrData()->lControlMode));
    bHeld = false;
    sWarning = sLeaveWarning;
    if (lLeaveReadBack) data->oInstrData()->lControlMode = *lLeaveReadBack;
    return "";
  }
  // The record the engine reads at connect: a controller with valve unless a test says otherwise.
  void FillRecord(KVNDataClassic::InstrData& record) const {
    record.sSerialNr = "M1234567A";
    record.lIdentNr = lIdentNr;
    record.lSensorType = lSensorType;
    record.lValveDefault = lValveDefault;
    record.lControlMode = lControlMode;
    record.lIOStatus = lIOStatus;
  }

  std::string ActivateFluidset(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                               std::string& sWarning) override {
    calls.push_back("ActivateFluidset " + std::to_string(lFluidNr));
    sWarning = sActivateWarning;
    if (sActivateError.empty() && sWarning.empty()) data->oInstrData()->lActiveFluidNr = lFluidNr;
    return sActivateError;
  }
  std::string ClearFluidset(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                            std::string& sWarning) override {
    calls.push_back("ClearFluidset " + std::to_string(lFluidNr));
    sWarning = sClearWarning;
    if (sClearError.empty()) data->aoFluidSets(lFluidNr)->lFluidSetProp = 0;
    return sClearError;
  }
  std::string ReadDiagnostic(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr, std::string&,
                             std::string& sDiagnosticOut) override {
    calls.push_back("ReadDiagnostic " + std::to_string(lFluidNr));
    sDiagnosticOut = sDiagnostic;
    return "";
  }
  std::string ReadFluidset(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr, std::string&) override {
    calls.push_back("ReadFluidset " + std::to_string(lFluidNr));
    return "";
  }
  bool bInstrumentGone() override { return bGone; }
  std::string ReadInstrumentData(KVNBusComTalnetDLL::IConversation*, std::string& sWarning) override {
    calls.push_back("ReadInstrumentData");
    if (bFillsRecord) FillRecord(*data->oInstrData());
    if (duringRead) duringRead();
    sWarning = sReadWarning;
    return sReadError;
  }
  std::string ChangeFieldbusAddress(KVNBusComTalnetDLL::IConversation*, std::int32_t lAddress,
                                    std::string& sWarning, std::int32_t lBaudrate,
                                    std::int32_t lParity) override {
    calls.push_back("ChangeFieldbusAddress " + std::to_string(lAddress) + " " + std::to_string(lBaudrate) +
                    " " + std::to_string(lParity) + " [" + sWarning + "]");
    sWarning = sChangeWarning;
    if (sChangeError.empty() && sWarning.empty()) data->oInstrData()->lFieldbusAddress = lAddress;
    return sChangeError;
  }
  std::string GetListFluid(std::int32_t lSensorType, std::vector<std::string>& asFluids,
                           std::string& sWarning, std::vector<std::string>& sRemovedFluids) override {
    return fluids.GetListFluid(lSensorType, asFluids, sWarning, sRemovedFluids);
  }
  std::string CheckSealingMaterialCompatibility(const std::string& sFluid, double dTemperatureC,
                                                double dPressureBara, std::string& sWarning,
                                                bool& bKnownFluid,
                                                KVNFluidConfigDLL::SealedFluid sealed) override {
    return fluids.CheckSealingMaterialCompatibility(sFluid, dTemperatureC, dPressureBara, sWarning,
                                                    bKnownFluid, sealed);
  }
  std::string WriteFluidsetBasic(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                                 std::string& sWarning) override {
    return Written("WriteFluidsetBasic", lFluidNr, sWarning);
  }
  std::string WriteFluidset(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                            std::string& sWarning) override {
    return Written("WriteFluidset", lFluidNr, sWarning);
  }
  std::string WriteControllerSpeed(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                                   std::string& sWarning) override {
    return Written("WriteControllerSpeed", lFluidNr, sWarning);
  }
  std::string ConvertFluidset(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNrFrom,
                              std::int32_t lFluidNrTo, const std::string& sFluidTo,
                              const std::string& sCapUnitTo, std::string& sWarning) override {
    calls.push_back("ConvertFluidset " + std::to_string(lFluidNrFrom) + " " + std::to_string(lFluidNrTo) +
                    " " + sFluidTo + " " + sCapUnitTo);
    if (duringCall) duringCall(calls.back());
    // The engine reads its option word from the warning and leaves its own warning there.
    convertOptions.push_back(sWarning);
    sWarning.clear();
    return sConvertError;
  }
  KVNFluidConfigDLL::ConversionFailure LastConversionFailure() override {
    return KVNFluidConfigDLL::ConversionFailure::kNone;
  }
  std::string GetSensorValveCapacities(std::int32_t lFluidNr, const std::string& sUnit, double& dMinSensor,
                                       double& dMaxSensor, double& dMinValve, double& dMaxValve,
                                       std::string&) override {
    calls.push_back("GetSensorValveCapacities " + std::to_string(lFluidNr) + " " + sUnit);
    dMinSensor = dSensorMin;
    dMaxSensor = dSensorMax;
    dMinValve = dValveMin;
    dMaxValve = dValveMax;
    return "";
  }
  // A unit with a scripted error is refused, and the value left as it was.
  std::string ConvertCapacity(double dValueFrom, const std::string&, const std::string& sUnitTo,
                              double& dValueTo, std::string&, std::int32_t) override {
    const auto refused = convertCapacityErrors.find(sUnitTo);
    if (refused != convertCapacityErrors.end()) return refused->second;
    dValueTo = dValueFrom;
    return "";
  }
  // Copies as the engine does, so that a slot written whole shows what the editor gave it.
  void CopyFluidSetData(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo, std::string& sWarning) override {
    calls.push_back("CopyFluidSetData " + std::to_string(lFluidNrFrom) + " " + std::to_string(lFluidNrTo));
    KVNDataClassic::CopyFluidSetData(data, lFluidNrFrom, data, lFluidNrTo, sWarning);
  }

  std::shared_ptr<KVNDataClassic::Data> data = std::make_shared<KVNDataClassic::Data>();
  // The limits the last conversion left, in the asked unit; a valve limit of 0 is none.
  double dSensorMin = 0;
  double dSensorMax = 0;
  double dValveMin = 0;
  double dValveMax = 0;
  std::int32_t lAppSet = 0;
  std::string sCalCert;
  std::string sInitializeError;
  std::string sActivateError;
  std::string sActivateWarning;
  std::string sDiagnostic;
  std::string sClearError;
  std::string sClearWarning;
  std::string sReadError;
  std::string sReadWarning;
  std::string sChangeError;
  std::string sChangeWarning;
  std::string sDetermineError;
  std::string sDetermineWarning;
  bool bSupported = true;
  std::string sValidation;
  bool bMultiFluid = true;
  std::string sReadFluidsetsError;
  std::string sReadFluidsetsWarning;
  bool bVerifyCancels = false;
  bool bGone = false;
  // Whether the engine holds the controller: from a clean entry until a leave or the next connect.
  bool bHeld = false;
  bool bHeldInSafeState() override { return bHeld; }
  // What the engine's reads of the controller at the leave show: idle in its safe state unless a test
  // says otherwise.
  KVNFluidConfigDLL::ControllerRead controllerRead{KVNFluidConfigDLL::ControllerFound::kIdle, 4, 0};
  KVNFluidConfigDLL::ControllerRead ReadControllerAtLeave(KVNBusComTalnetDLL::IConversation*) override {
    return controllerRead;
  }
  KVNFluidConfigDLL::ControllerRead UserKeptControllerIdle(KVNBusComTalnetDLL::IConversation*) override {
    bHeld = false;
    return controllerRead;
  }
  std::string sVerifyWarning;
  std::string sEnterWarning;
  std::string sLeaveWarning;
  std::optional<std::int32_t> lLeaveReadBack;
  void SetProgressObserver(KVNFluidConfigDLL::ProgressObserver* observer) override {
    progressObserver = observer;
  }
  KVNFluidConfigDLL::ProgressObserver* progressObserver = nullptr;
  void SetStepObserver(KVNFluidConfigDLL::StepObserver*) override {}
  // Every line opens: no other copy of the program holds an instrument here.
  std::string OpenLine(KVNBusComTalnetDLL::IConversation*, std::string& sWarning) override {
    sWarning.clear();
    return {};
  }
  // Runs after each slot told to the observer.
  std::function<void()> afterSlot;
  // Runs inside the instrument read, while the window's sequence is under way.
  std::function<void()> duringRead;
  // What the engine shows while it checks the connection (its box about a silent instrument).
  std::function<void()> duringVerify;
  // Whether reading the instrument data fills the record as the fields below say.
  bool bFillsRecord = false;
  std::int32_t lIdentNr = 7;
  std::int32_t lSensorType = 3;
  std::int32_t lValveDefault = 0;
  std::int32_t lControlMode = 0;
  std::int32_t lIOStatus = 0;
  std::string sWriteError;
  std::string sWriteWarning;
  // The error of one write member by its name, in place of sWriteError.
  std::map<std::string, std::string> writeErrors;
  // Runs inside each conversion and write, with the call as recorded.
  std::function<void(const std::string&)> duringCall;
  // The option word each conversion was given.
  std::vector<std::string> convertOptions;
  // The error every conversion returns.
  std::string sConvertError;
  // The error of a capacity conversion by the unit converted into.
  std::map<std::string, std::string> convertCapacityErrors;
  std::vector<std::string> calls;
  RecordingFluidList fluids;

 private:
  std::string Written(const std::string& sMember, std::int32_t lFluidNr, std::string& sWarning) {
    calls.push_back(sMember + " " + std::to_string(lFluidNr));
    if (duringCall) duringCall(calls.back());
    sWarning = sWriteWarning;
    const auto scripted = writeErrors.find(sMember);
    return scripted == writeErrors.end() ? sWriteError : scripted->second;
  }
};

// A conversation that answers only the setpoint.
class SetpointConversation final : public bus_test::UnwatchedConversation {
 public:
  SetpointConversation(std::int32_t lAddress, std::optional<std::int32_t> lSetpoint)
      : lAddress_(lAddress), lSetpoint_(lSetpoint) {}
  std::int32_t lAddress() const override { return lAddress_; }
  automation::Variant ReadDataDirect(const std::string& sParameter, std::string& sError) override {
    if (sParameter == "Setpoint" && lSetpoint_) return *lSetpoint_;
    sError = "No answer for " + sParameter;
    return {};
  }
  std::vector<automation::Variant> ReadDataDirectMultiple(const std::vector<std::string>&,
                                                          std::string& sError) override {
    sError = "not answered";
    return {};
  }
  std::string WriteDataDirect(const std::string&, const automation::Variant&) override {
    return "not answered";
  }
  automation::Variant ReadParameterDirect(std::int32_t, std::string& sError) override {
    sError = "not answered";
    return {};
  }
  std::string WriteParameterDirect(std::int32_t, const automation::Variant&) override {
    return "not answered";
  }
  bool IsParameterAvailable(std::int32_t) override { return false; }

 private:
  std::int32_t lAddress_;
  std::optional<std::int32_t> lSetpoint_;
};

class FakeBusCom final : public BusComPort {
 public:
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override {
    debug = std::move(oDebug);
    return "";
  }
  std::string GetListInterfaces(std::vector<std::string>& asOut, std::string& sWarning) override {
    asOut = asInterfaces;
    sWarning = sListWarning;
    return "";
  }
  std::string SetInterface(const std::string& sInterface, std::string&) override {
    calls.push_back("SetInterface " + sInterface);
    return "";
  }
  std::string StartCommunication(std::string& sWarning) override {
    calls.emplace_back("StartCommunication");
    sWarning = sStartWarning;
    return sStartError;
  }
  // Its instruments answer at once: there is no wait to tell of.
  void OnWaitingForInstrument(const KVNBusComTalnetDLL::InstrumentWaitListener&) override {}
  std::string StopCommunication() override {
    calls.emplace_back("StopCommunication");
    ++iStops;
    return "";
  }
  // One instrument for each address, every one answering the setpoint given.
  std::string GetBusInstruments(std::shared_ptr<KVNBusCom::InstrumentCollection>& colOut) override {
    colOut = std::make_shared<KVNBusCom::InstrumentCollection>();
    for (std::size_t i = 0; i < alAddresses.size(); ++i) {
      auto instrument = std::make_shared<KVNBusInstruments::Instrument>();
      instrument->ClassInitialize(debug);
      std::string sWarning;
      instrument->SetConversation(std::make_shared<SetpointConversation>(alAddresses[i], lSetpoint),
                                  sWarning);
      colOut->Add(instrument, std::to_string(i + 1));
    }
    return "";
  }

  std::vector<std::string> asInterfaces{"COM1", "COM2"};
  std::string sListWarning;
  std::string sStartError;
  std::string sStartWarning;
  std::vector<std::int32_t> alAddresses{3};
  std::optional<std::int32_t> lSetpoint = 16000;
  std::shared_ptr<KVNDebugDLL::Application> debug;
  std::vector<std::string> calls;
  int iStops = 0;
};

class FakeInstanceGuard final : public InstanceGuard {
 public:
  bool AnotherInstanceRuns() override { return bAnother; }
  bool bAnother = false;
};

class RecordingDialogs final : public DialogFactory {
 public:
  class Editor final : public FluidsetEditorDialog {
   public:
    explicit Editor(RecordingDialogs& owner) : owner_(owner) {}
    void ShowModal(QWidget*) override {}
    std::string sError() const override { return owner_.sEditorError; }
    std::string sWarning() const override { return owner_.sEditorWarning; }
    SlotWrite WriteOutcome() const override { return owner_.editorOutcome; }

   private:
    RecordingDialogs& owner_;
  };
  class Capacity final : public CapacityEditorDialog {
   public:
    explicit Capacity(RecordingDialogs& owner) : owner_(owner) {}
    QSize FrameSize() const override { return {200, 100}; }
    QPoint CapacityBoxOffset() const override { return {50, 30}; }
    void ShowModal(QWidget*, QPoint) override {}
    SlotWrite WriteOutcome() const override { return owner_.capacityOutcome; }

   private:
    RecordingDialogs& owner_;
  };

  std::unique_ptr<FluidsetEditorDialog> CreateFluidsetEditor(const EditorHandOver& handOver) override {
    opened.push_back("editor " + std::to_string(handOver.lFluidsetIndex) + " " + handOver.sCalcMode);
    return std::make_unique<Editor>(*this);
  }
  std::unique_ptr<CapacityEditorDialog> CreateCapacityEditor(const EditorHandOver& handOver) override {
    opened.push_back("capacity " + std::to_string(handOver.lFluidsetIndex));
    return std::make_unique<Capacity>(*this);
  }
  void ShowAbout(QWidget*) override { opened.emplace_back("about"); }

  std::vector<std::string> opened;
  std::string sEditorError;
  std::string sEditorWarning;
  SlotWrite editorOutcome = SlotWrite::kNone;
  SlotWrite capacityOutcome = SlotWrite::kNone;
};

class MainWindowTest : public KVNFluid2::testing::FluidTestEnvironment {
 protected:
  MainWindowTest() {
    databases.AddDataSource("KVNStandardsODBC",
                            databases.CopyDatabase(MERVANE_SAMPLE_STANDARDS_DATABASE, "standards.sqlite"));
    databases.AddDataSource("KVNRelationsODBC",
                            databases.CopyDatabase(MERVANE_SAMPLE_RELATIONS_DATABASE, "relations.sqlite"));
  }

  // The program settings file beside the program for the rest of the test.
  void ProgramSettings(const std::string& sText) {
    programIni_.emplace(reinterpret_cast<const void*>(&ProgramLibrary), "Mervane.ini", sText);
  }

  std::unique_ptr<frmMain> Start(bool bDemoOption = false) {
    return StartProgram(ProgramLibrary(),
                        [this, bDemoOption](std::shared_ptr<framework::clsGeneral> general) {
                          ++iServicesMade;
                          MainWindowServices services;
                          services.general = std::move(general);
                          services.createFluidConfig = [this] {
                            ++iEnginesMade;
                            return WindowEngine();
                          };
                          services.createBusCom = [this] { return WindowBusCom(); };
                          services.instanceGuard = guard;
                          services.dialogs = bProgramDialogs ? ProgramDialogs() : dialogs;
                          services.printers = printers;
                          services.bDemoOption = bDemoOption;
                          return services;
                        });
  }

  // The engine and the bus facade the window is given: the recording fakes unless a fixture gives
  // others.
  virtual std::shared_ptr<FluidConfigPort> WindowEngine() { return engine; }
  virtual std::shared_ptr<BusComPort> WindowBusCom() { return bus; }

  // The settings files of the program by kind.
  std::string UserIni() const { return SettingsFile(KnownFolders::kUserAppData); }
  std::string LocalIni() const { return SettingsFile(KnownFolders::kLocalAppData); }
  std::string CommonIni() const { return SettingsFile(KnownFolders::kCommonAppData); }
  static std::string ReadText(const std::string& sPath) {
    std::ifstream file(sPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  void WriteText(const std::string& sPath, const std::string& sText) const {
    std::filesystem::create_directories(std::filesystem::path(sPath).parent_path());
    std::ofstream(sPath, std::ios::binary) << sText;
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& prompt : prompter->Shown()) texts.push_back(prompt.text);
    return texts;
  }
  // Every box's text, each on a line of its own.
  std::string BoxTextsJoined() const {
    std::string sAll;
    for (const auto& sText : BoxTexts()) sAll += sText + "\n";
    return sAll;
  }
  // The texts of the boxes shown from the uFirst-th on.
  std::vector<std::string> BoxTextsSince(std::size_t uFirst) const {
    const auto asAll = BoxTexts();
    return {asAll.begin() + static_cast<std::ptrdiff_t>(std::min(uFirst, asAll.size())), asAll.end()};
  }

  // Whether the program shows the wait cursor now.
  static bool WaitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
  }
  // The window's connect switch.
  static SwitchLed& Switch(frmMain& window) { return *window.findChild<SwitchLed*>("iSwitchLedConnect"); }
  // The window's menu command of that text; fails the test when there is none.
  static QAction* Action(frmMain& window, const char* sText) {
    for (QAction* action : window.findChildren<QAction*>())
      if (action->text() == sText) return action;
    ADD_FAILURE() << "no menu command " << sText;
    return nullptr;
  }

  std::shared_ptr<automation::ScriptedPrompter> prompter = std::make_shared<automation::ScriptedPrompter>();
  automation::ScopedBinding<automation::Prompter> promptBinding{prompter};
  std::shared_ptr<ScriptedAdvPrompter> advPrompter = std::make_shared<ScriptedAdvPrompter>();
  ScopedAdvPrompter advBinding{advPrompter};
  std::shared_ptr<RecordingFluidConfig> engine = std::make_shared<RecordingFluidConfig>();
  std::shared_ptr<FakeBusCom> bus = std::make_shared<FakeBusCom>();
  std::shared_ptr<FakeInstanceGuard> guard = std::make_shared<FakeInstanceGuard>();
  std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
  // The program's own dialogs in place of the recording ones.
  bool bProgramDialogs = false;
  std::shared_ptr<PrinterSeam> printers;
  int iServicesMade = 0;
  int iEnginesMade = 0;

 private:
  std::string SettingsFile(int iFolder) const {
    return temp_.Path(Root(iFolder)) + "/Kravenor/Mervane/Mervane.ini";
  }

  std::optional<mervane_test::LibraryIniFile> programIni_;
};

}  // namespace testing
}  // namespace Mervane
