#pragma once
// The program's main window: the interface choice and connect switch, the fluidset list with its
// buttons and legend, the status bar and the menus. Its load creates the warning renderer, the
// configuration engine and the bus facade and lists the interfaces; its close releases them and
// stores the window's settings. A long action holds bBusy, during which actions, timer ticks and
// close requests do nothing, because bus calls handle window events while they wait.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/core/adv_msg_box.h"
#include "app/core/cls_warning.h"
#include "app/core/connection_rules.h"
#include "app/core/controller_at_leave_texts.h"
#include "app/core/safe_state_texts.h"
#include "app/fluidset_grid.h"
#include "app/main_window_services.h"
#include "app/status_progress.h"
#include "app/switch_led.h"
#include "automation/bindings.h"
#include "automation/runtime_error.h"
#include "automation/timer.h"

class QAction;

namespace Mervane {

class StatusPanel;

class frmMain final : public QMainWindow {
 public:
  // The window's initialisation: registers it in the diagnostics object's tree under "Main".
  explicit frmMain(MainWindowServices services);
  ~frmMain() override;

  // The load sequence; then bCancel tells whether the program is to close at once.
  void Load();
  bool bCancel() const { return bCancel_; }
  // The close found a settings file it could not write (and said so): the program's exit status
  // tells it too.
  bool bSettingsLost() const { return bSettingsLost_; }
  bool bShowQuibro() const { return bShowQuibro_; }

  void SetStatusInfo(const std::string& sStatus);
  // bEndsTheProgram: the box tells why the program ends, an error the log keeps even when the box
  // only warns.
  void ShowErrorAndWarning(std::string sWarning, std::string sError, bool bEndsTheProgram = false);
  // Only the status bar as the report would set it, for texts a dialog has shown itself.
  void ShowStatusOf(std::string sWarning, std::string sError);
  void GUI_ClearAll();
  void GUI_SwitchView(bool bTestMode, bool bInterfaceOnly);

  // The fluidset list.
  void FillFluidsetGrid();
  void ShowInstrumentInfo();
  void EnableFluidsetButtons();

  // The kind of the connected instrument, from its record; false without a data object.
  bool IsInterfaceOnlyInstrument() const;
  bool IsUnsupportedIdentNr() const;
  bool IsControllerInstrument() const;

  // The developer section of the program settings file is the product name and this.
  static constexpr const char* kDeveloperSectionSuffix = " Developer";

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Puts right what is owed to the instrument held now, then asks, when something is owed to another
  // instrument, whether to connect now; true when the user would. Where the records of an instrument
  // not connected now owe the return of its controller's mode and nothing else, the question is the
  // return question to the mode they keep: Yes connects, gives the controller that mode back and
  // closes.
  bool ConnectForWhatIsOwed();
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Window tests reach the connection's state, which the connection sets.
  friend class frmMainProbe;

  // Layout and menus.
  void CreateControls();
  void CreateMenus();
  void SetTabOrder();
  void InitializeLayout();
  QRect Twips(int left, int top, int width, int height) const;
  int PixelsOf(double dTwips) const;
  double TwipsOf(int iPixels) const;

  // Load steps.
  void ReadProgramSettings();
  bool CustomerCheckPasses(const std::string& sCustomer, const std::string& sError);
  void RetrieveStoredWindowSettings();
  void StoreCurrentWindowSettings();
  bool TitleBarOnAScreen(QPoint topLeft) const;
  // The error text of a failure in a step of the routine whose call-trace frame is lID.
  std::string ErrorOf(std::int32_t lID, const automation::RuntimeError& failure) const;
  // The settings files the window reads and writes.
  enum class SettingFile { kProgram, kLocal, kUser, kCommon };
  // A settings call whose file cannot be read or written raises its failure.
  std::string GetSetting(SettingFile file, const std::string& sSection, const std::string& sKey,
                         const std::string& sDefault = {}) const;
  void SaveSetting(SettingFile file, const std::string& sSection, const std::string& sKey,
                   const std::string& sValue) const;
  // A key's value as a Boolean; an empty value (or an absent key) gives nothing.
  std::optional<bool> BooleanSetting(SettingFile file, const std::string& sSection, const std::string& sKey,
                                     const std::string& sDefault = {}) const;
  std::string DeveloperSection() const;

  // Close.
  void CloseSequence();

  // Connection. The routines return "" or the error text and fill the warning text; the next
  // instrument step runs only while both are empty.
  void iSwitchLedConnect_OnChange();
  void ApplyControlStates(ConnectionStage stage);
  void EnableVerifyTimer(bool bEnabled);
  void mnuOpenCommunication_Click();
  std::string ReadInstrumentData(std::string& sWarning);
  // What the program's own work, cut short in this run or an earlier one, still owes the instrument
  // held in its safe state is put right, with the work's own questions, and the user told.
  void PutRightWhatIsOwed();
  std::string StartCommunication(std::string& sWarning);
  std::string StopCommunication(std::string& sWarning);
  std::string TerminateCommunication(std::string& sWarning);
  void tmrVerifyConnection_Timer();
  void cboInstrument_Click();
  void FollowGoneInstrument();
  // Whether the program holds the instrument in its safe state: a controller by the engine's word,
  // asked at every use, so that a hold the engine lost or took back is the window's at once.
  bool bSafeState() const;

  // Safe state. The leave shows its own report.
  std::string EnterInstrumentSafeState(std::string& sWarning);
  std::string LeaveInstrumentSafeState(std::string& sWarning);
  // What the controller does where the program did not give it its mode back, and the mode it is to
  // get back; nothing where it was given back, or was not to be. bReadIdle: the read before showed
  // the controller idle.
  std::optional<ControllerAtLeave> RestoreController(std::string& sWarning, std::string& sError,
                                                     bool bReadIdle);
  // The controller read first: one found out of its safe state is told as found, not offered its
  // mode; otherwise RestoreController.
  std::optional<ControllerAtLeave> ReadAndRestoreController(std::string& sWarning, std::string& sError);
  // The user kept the controller disabled (lNewMode being the mode it is to get back): what a read
  // then showed.
  ControllerAtLeave KeptControllerAsRead(std::int32_t lNewMode);
  std::optional<KVNFluidConfigDLL::ControlModeLeft> ControlModeLeftByTheProgram() const;
  // The return question the close asks for a controller whose records owe its mode and nothing
  // else; true when answered Yes.
  bool ReturnAgreedAtClose(std::int32_t lControlMode);
  // The instrument connected now is the one the user agreed at the close to give its controller's
  // mode back to, its controller idles as the program left it, and its records, as this connection
  // took them, still owe the very mode he agreed to: the connection and its leave ask him nothing
  // more about it.
  bool bReturnAgreedAtCloseHeld() const;
  // The mode the controller goes back to at the leave: the one read at connect, or, where the
  // program itself left it disabled at an earlier connection, the one it had before.
  std::int32_t ControlModeToGiveBack() const;

  // Demonstration data.
  std::string LoadDemoData(std::string& sWarning);
  void ShowDemoDataChanged();
  // The demonstration data go from the window once the user turns them off while disconnected.
  void chkDemo_Click();
  void ClearDemoData();

  // Fluidset list.
  void InitFluidsetGrid();
  // The legend under the grid, whatever number of rows the grid holds.
  void PlaceLegend();
  void MarkActiveFluidset();
  void SelectFluidsetRow();
  bool IsFluidsetEnabled() const;
  bool IsFactorySet(const std::string& sVerb, std::string& sMessage) const;
  bool ConfirmActualCalibration(const std::string& sVerb) const;
  bool ConfirmCaution();
  std::shared_ptr<KVNDataClassic::FluidSet> SelectedFluidset() const;
  std::int32_t lActiveFluidNr() const;
  // The slot of the fluidset the instrument measures with where its row holds no fluid the list
  // shows; nothing otherwise.
  std::optional<std::int32_t> ActiveWithoutFluid() const;
  // The fluidset the instrument measures with where the list shows no row of it.
  std::optional<std::int32_t> ActiveNotListed() const;
  bool ConfirmWriteOfActiveWithoutFluid(std::int32_t lSlot) const;
  void cmdActivate_Click();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdEdit_Click();
  void cmdSwitchOxal_Click();
  void grdFluidsets_SelChange(int iRow);
  void grdFluidsets_RightClick(QPoint pointInViewport);
  void grdFluidsets_DblClick();
  EditorHandOver HandOver(std::int32_t lFluidsetIndex) const;
  void MarkSlotWrite(std::int32_t lSlot, SlotWrite outcome);

  void mnuPrintLabel_Click();

  // Fieldbus settings and production test mode.
  void CreateProductionTestPanel();
  void mnuChangeFieldbusAddress_Click();
  void mnuProductionTestMode_Click();
  // The frame the three production test buttons share; lAddress is none when the typed text is no
  // whole number, which the sequence refuses by the range of the instrument it reads. Gives the
  // warning shown.
  std::string RunProductionTest(const char* sHandler, std::optional<std::int32_t> lAddress);
  std::string ChangeFieldbusAddressWithoutOpenAndCheck(std::optional<std::int32_t> lAddress,
                                                       std::string& sWarning);
  // The fixed address buttons offer only an address the fieldbus of the instrument read last takes.
  void EnableTestAddressButtons();

  std::shared_ptr<KVNDebugDLL::Application> oDebug() const;
  std::shared_ptr<KVNSettings::Setting> oSetting() const;
  std::string sProductName() const;

  MainWindowServices services_;
  // For the window's life every error box shown is logged as well.
  std::optional<automation::ScopedBinding<automation::Prompter>> errorBoxesLogged_;
  bool bClosed_ = false;
  bool bSettingsLost_ = false;
  // The instrument whose controller the user agreed at the close to give back, and the mode its
  // records owed it then: the connection that follows closes the program once it has given it back.
  struct ReturnAgreed {
    std::string sSerialNr;
    std::int32_t lControlMode;
  };
  std::optional<ReturnAgreed> returnAgreedAtClose_;

  // State of the window.
  std::int32_t lClassID_ = -1;
  bool bCancel_ = false;
  bool bBusy_ = false;
  bool bKeyLock_ = false;
  bool bMultiFluid_ = false;
  std::string sCalcMode_;
  std::int32_t lApp_ = 1;
  std::int32_t lNrOfFluidsets_ = 8;
  bool bPollInstrument_ = false;
  bool bShowQuibro_ = false;
  std::shared_ptr<KVNDataClassic::Data> oData_;
  std::shared_ptr<FluidConfigPort> oFluidConfig_;
  std::shared_ptr<BusComPort> oBusCom_;
  std::unique_ptr<clsWarning> oWarning_;
  // One mark per slot whose last write came back with an error or a warning; the list shows it.
  std::array<bool, 9> abNotWritten_{};
  // The connection's state; set by the connection once it is there.
  bool bConnected_ = false;
  bool bMRMF_ = false;
  // The user agreed to the state change of an instrument without valve, which the engine does not
  // hold: the window's only part in the safe state. A controller's is the engine's (bSafeState).
  bool bStateChangeAgreed_ = false;
  // The user gave the instrument up during one of the window's actions or the connect; the
  // switch-off that follows leaves its safe state alone.
  bool bInstrumentGone_ = false;
  bool bDemo_ = false;
  bool bProductionTestMode_ = false;
  std::shared_ptr<KVNBusComTalnetDLL::IConversation> oConversation_;
  std::shared_ptr<KVNBusCom::InstrumentCollection> colBusInstruments_;
  std::unique_ptr<automation::Timer> tmrVerifyConnection_;
  // The fluidset list's state.
  std::int32_t iSelectedRow_ = 0;
  bool bSelectionUsable_ = false;
  bool bSkipCaution_ = false;
  std::int32_t lNrOfCols_ = FluidsetGrid::kCols;
  bool bEnterPressedInGrid_ = false;

  // Controls.
  QLabel* Image1_ = nullptr;
  QGroupBox* fraInstrument_ = nullptr;
  QLabel* lblTxtCommunication_ = nullptr;
  QComboBox* cboCom_ = nullptr;
  QLabel* Label1_ = nullptr;
  QComboBox* cboInstrument_ = nullptr;
  SwitchLed* iSwitchLedConnect_ = nullptr;
  QCheckBox* chkDemo_ = nullptr;
  QPushButton* cmdSwitchOxal_ = nullptr;
  QLabel* lblTxtInstrument_ = nullptr;
  QLabel* lblInstrInfo_ = nullptr;
  QGroupBox* fraFluidsets_ = nullptr;
  FluidsetGrid* grdFluidsets_ = nullptr;
  QPushButton* cmdActivate_ = nullptr;
  QPushButton* cmdEdit_ = nullptr;
  QPushButton* cmdAdd_ = nullptr;
  QPushButton* cmdRemove_ = nullptr;
  QLabel* lblDemo_ = nullptr;
  std::array<QLabel*, 3> imgLegend_{};
  std::array<QLabel*, 3> lblLegend_{};
  QGroupBox* fraProductionTestMode_ = nullptr;
  QLabel* lblCustomAddress_ = nullptr;
  QPushButton* cmdFieldbusAddress1_ = nullptr;
  QPushButton* cmdFieldbusAddress2_ = nullptr;
  QLineEdit* txtCustomAddress_ = nullptr;
  QPushButton* cmdFieldbusAddressC_ = nullptr;
  QLabel* lblWarningBackground_ = nullptr;
  QLabel* imgWarning_ = nullptr;
  QLabel* lblWarning_ = nullptr;
  QLabel* staStatus_ = nullptr;
  StatusPanel* statusPanel_ = nullptr;
  StatusProgress* prgStatus_ = nullptr;

  // Menus.
  QAction* mnuPrintLabel_ = nullptr;
  QAction* mnuSaveFluidsetFile_ = nullptr;
  QAction* mnuExit_ = nullptr;
  QAction* mnuOpenCommunication_ = nullptr;
  QAction* mnuCloseCommunication_ = nullptr;
  QAction* mnuChangeFieldbus_ = nullptr;
  QAction* mnuProductionTestMode_ = nullptr;
  QAction* mnuAbout_ = nullptr;
};

}  // namespace Mervane
