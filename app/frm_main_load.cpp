// The main window's load sequence: stored place, settings, the single-instance test, the customer
// word, the warning renderer, the configuration engine and the bus facade, and the interface list.
#include <QGuiApplication>
#include <QScreen>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "app/core/main_window_rules.h"
#include "app/frm_main.h"
#include "app/override_cursor.h"
#include "app/program_info.h"
#include "app/status_panel.h"
#include "automation/conversions.h"
#include "automation/product_versions.h"
#include "automation/resume_next.h"
#include "automation/text.h"

namespace Mervane {

namespace {

constexpr const char* kFrmMainLoadModule = "frmMain";
using automation::kCrLf;
// How much of the title bar must lie on a screen for a stored place to be used.
constexpr int kTitleBarPixels = 20;
// The level of the warnings a calculation collects as its own and refuses on.
constexpr std::int32_t kBlockingLevel = 0;

// The warnings the engine's start left with the diagnostics object (an add-on database of another
// version left, say), lines joined by CR LF, taken from it: told by the start that met them, they
// are not collected later by the first calculation as if they were its own, which would refuse on
// them.
std::string TakeStartWarnings(KVNDebugDLL::Application& oDebug) {
  std::vector<std::int32_t> alLevel;
  std::vector<std::int32_t> alWarning;
  std::vector<std::string> asWarning;
  oDebug.GetWarnings(alLevel, alWarning, asWarning);
  std::string sWarnings;
  for (std::size_t i = 0; i < asWarning.size(); ++i) {
    if (alLevel[i] != kBlockingLevel || alWarning[i] == 0) continue;
    sWarnings += (sWarnings.empty() ? "" : kCrLf) + asWarning[i];
  }
  oDebug.ClearWarning(kBlockingLevel);
  return sWarnings;
}

}  // namespace

// Every step runs under one handler: a failure becomes the error text (replacing an earlier one)
// and the load goes on with the next step.
void frmMain::Load() {
  auto debug = oDebug();
  const std::int32_t lID = debug ? debug->Push(kFrmMainLoadModule, "Form_Load") : -1;
  std::string sError;
  std::string sWarning;
  std::string sStartWarning;
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sError = ErrorOf(lID, failure); });
  const std::string sProduct = sProductName();
  steps.Run([&] {
    bCancel_ = false;
    bBusy_ = true;
    bMultiFluid_ = true;
  });
  steps.Run([&] { RetrieveStoredWindowSettings(); });
  steps.Run([&] { lNrOfFluidsets_ = 8; });
  steps.Run([&] { InitializeLayout(); });
  std::optional<OverrideCursorGuard> hourglass;
  steps.Run([&] {
    SetStatusInfo("Initializing");
    hourglass.emplace(Qt::WaitCursor);
    bStateChangeAgreed_ = false;
    repaint();
  });
  // The start routine has refused a second copy already, before anything was written; asked again
  // here, the guard keeps the lock it took then. A refused load touches no settings file below.
  bool bSecondCopy = false;
  steps.Run([&] {
    if (!services_.instanceGuard->AnotherInstanceRuns()) return;
    sWarning = SecondInstanceText(sProduct);
    bCancel_ = true;
    bSecondCopy = true;
  });
  steps.Run([&] { ReadProgramSettings(); });
  // Offered and chosen from the command line; nothing is stored for it.
  steps.Run([&] {
    if (!services_.bDemoOption) return;
    chkDemo_->show();
    if (!bProductionTestMode_) chkDemo_->setChecked(true);
  });
  const std::string sCustomer = CustomerWord(sProduct);
  bool bCustomerOk = false;
  steps.Run([&] {
    if (!bCancel_) bCustomerOk = CustomerCheckPasses(sCustomer, sError);
  });
  steps.Run([&] {
    sCalcMode_ = "DDDDDDDD";
    InitFluidsetGrid();
    for (QPushButton* button : {cmdEdit_, cmdAdd_, cmdRemove_, cmdActivate_}) button->setEnabled(false);
    show();
    repaint();
  });
  if (sError.empty() && sWarning.empty()) {
    if (bCustomerOk) {
      steps.Run([&] {
        if (!sError.empty()) return;
        oWarning_ = std::make_unique<clsWarning>();
        sError = oWarning_->ClassInitialize(debug);
        oWarning_->sPressUnit("bar (a)");
        oWarning_->sTempUnit("°C");
      });
      steps.Run([&] {
        if (!sError.empty()) return;
        debug->SetParentClass(lClassID_);
        oFluidConfig_ = services_.createFluidConfig();
        oFluidConfig_->lApp(lApp_);
        const auto& version = automation::ProductVersionOf(kProductName);
        oFluidConfig_->sCalCertString(CalCertString(sCustomer, version.lMajor, version.lMinor));
      });
      steps.Run([&] {
        if (sError.empty()) sError = oFluidConfig_->ClassInitialize(debug);
      });
      steps.Run([&] {
        if (sError.empty() && debug) sStartWarning = TakeStartWarnings(*debug);
      });
      steps.Run([&] {
        if (sError.empty()) oData_ = oFluidConfig_->oData();
      });
      steps.Run([&] {
        if (!sError.empty()) return;
        debug->SetParentClass(lClassID_);
        oBusCom_ = services_.createBusCom();
        sError = oBusCom_->ClassInitialize(debug);
        // Every wait on the instrument says in the status bars what it waits for, from opening the
        // line on.
        oBusCom_->OnWaitingForInstrument(&StatusPanel::ShowWaitingForInstrument);
      });
    }
    if (sError.empty() && bCustomerOk) {
      std::vector<std::string> asInterfaces;
      std::string sStored;
      std::size_t iRemembered = 0;
      steps.Run([&] { sError = oBusCom_->GetListInterfaces(asInterfaces, sWarning); });
      steps.Run([&] { sStored = GetSetting(SettingFile::kUser, "Options", "Interface", ""); });
      steps.Run([&] {
        if (!sError.empty() || !sWarning.empty()) return;
        cboCom_->clear();
        for (std::size_t i = 0; i < asInterfaces.size(); ++i) {
          cboCom_->addItem(QString::fromStdString(asInterfaces[i]));
          if (asInterfaces[i] == sStored) iRemembered = i;
        }
      });
      steps.Run([&] {
        cboInstrument_->clear();
        cboInstrument_->setEnabled(false);
        repaint();
      });
      steps.Run([&] {
        if (cboCom_->count() > 0) {
          cboCom_->setCurrentIndex(static_cast<int>(iRemembered));
          return;
        }
        sWarning = std::string("No communication interfaces found.") + kCrLf +
                   "Please verify that any communication interface is available and try to start again.";
        bCancel_ = chkDemo_->isHidden();
      });
    } else {
      sWarning = "Initialization failed. " + sProduct + " will be closed." + kCrLf +
                 "Please try to start again. In case initialization continues to fail, try reinstalling.";
      bCancel_ = true;
    }
  }
  // A load that failed before its components were made leaves nothing to connect with: the
  // program ends after the report instead of waiting for a switch that has no bus behind it.
  if (!oBusCom_ || !oData_) bCancel_ = true;
  hourglass.reset();
  if (!sStartWarning.empty()) sWarning = sWarning.empty() ? sStartWarning : sWarning + kCrLf + sStartWarning;
  // A load that ends the program (no interface, a failed initialisation) ends it for an error,
  // which the log keeps; a refused second copy writes nothing anywhere.
  ShowErrorAndWarning(sWarning, sError, bCancel_ && !bSecondCopy);
  bBusy_ = false;
  if (debug) debug->Pop(lID);
  // Started for the demonstration, the window comes up connected to it.
  if (services_.bDemoOption && !bCancel_ && oData_ && chkDemo_->isChecked())
    iSwitchLedConnect_->setChecked(true);
}

bool frmMain::CustomerCheckPasses(const std::string& sCustomer, const std::string& sError) {
  if (automation::Trim(sCustomer).empty() || !sError.empty()) return false;
  SaveSetting(SettingFile::kLocal, "Program Settings", "Customer", sCustomer);
  return GetSetting(SettingFile::kLocal, "Program Settings", "Customer") == sCustomer;
}

// One handler for the whole routine: after a failure the remaining keys are not read, and the
// developer button and the demonstration box are hidden.
void frmMain::ReadProgramSettings() {
  const auto failure = automation::Attempt([&] {
    if (BooleanSetting(SettingFile::kProgram, "Program Settings", "Demo", "False").value_or(false))
      chkDemo_->show();
    if (const auto bPoll =
            BooleanSetting(SettingFile::kProgram, "Program Settings", "PollInstrument", "False")) {
      bPollInstrument_ = *bPoll;
    }
    if (const auto bTestMode =
            BooleanSetting(SettingFile::kProgram, "Program Settings", "ProductionTestMode", "False")) {
      mnuProductionTestMode_->setVisible(*bTestMode);
      if (*bTestMode) {
        mnuProductionTestMode_->setEnabled(true);
        if (BooleanSetting(SettingFile::kCommon, "Options", "ProductionTestMode", "False").value_or(false)) {
          mnuProductionTestMode_->trigger();
        }
      }
    }
    const std::string sSection = DeveloperSection();
    if (const auto bSwitchOxal = BooleanSetting(SettingFile::kProgram, sSection, "SwitchOxal")) {
      cmdSwitchOxal_->setVisible(*bSwitchOxal);
    }
    if (BooleanSetting(SettingFile::kProgram, sSection, "ShowFluid9").value_or(false)) lNrOfFluidsets_ = 9;
    if (const auto bShowQuibro = BooleanSetting(SettingFile::kProgram, sSection, "ShowQuibro")) {
      bShowQuibro_ = *bShowQuibro;
    }
  });
  if (!failure) return;
  auto debug = oDebug();
  const std::int32_t lID = debug ? debug->Push(kFrmMainLoadModule, "ReadProgramSettings") : -1;
  ErrorOf(lID, *failure);
  if (debug) debug->Pop(lID);
  cmdSwitchOxal_->hide();
  chkDemo_->hide();
  chkDemo_->setChecked(false);
}

std::string frmMain::DeveloperSection() const { return sProductName() + kDeveloperSectionSuffix; }

namespace {

using Getter = std::string (KVNSettings::Setting::*)(platform::NullableText, platform::NullableText,
                                                     std::string_view);
using Saver = void (KVNSettings::Setting::*)(platform::NullableText, platform::NullableText,
                                             std::string_view);

struct SettingMembers {
  Getter get;
  Saver save;
};

// The members of the settings object for each file, in the order of frmMain::SettingFile.
constexpr std::array kSettingMembers{
    SettingMembers{&KVNSettings::Setting::GetProgramSetting, &KVNSettings::Setting::SaveProgramSetting},
    SettingMembers{&KVNSettings::Setting::GetLocalSetting, &KVNSettings::Setting::SaveLocalSetting},
    SettingMembers{&KVNSettings::Setting::GetUserSetting, &KVNSettings::Setting::SaveUserSetting},
    SettingMembers{&KVNSettings::Setting::GetCommonSetting, &KVNSettings::Setting::SaveCommonSetting}};

// The settings object keeps the failure of its last call as its text; here it is raised.
void RaiseSettingFailure(const KVNSettings::Setting& setting, const char* sMember) {
  if (setting.sError().empty()) return;
  throw automation::RuntimeError(automation::error::kPathNotFound,
                                 std::string("KVNSettings.Setting.") + sMember + ":", setting.sError());
}

}  // namespace

std::string frmMain::GetSetting(SettingFile file, const std::string& sSection, const std::string& sKey,
                                const std::string& sDefault) const {
  const auto setting = oSetting();
  if (!setting) throw automation::RuntimeError(automation::error::kObjectNotSet, "frmMain.GetSetting");
  const std::string sValue =
      ((*setting).*kSettingMembers.at(static_cast<std::size_t>(file)).get)(sSection, sKey, sDefault);
  RaiseSettingFailure(*setting, "GetSetting");
  return sValue;
}

void frmMain::SaveSetting(SettingFile file, const std::string& sSection, const std::string& sKey,
                          const std::string& sValue) const {
  const auto setting = oSetting();
  if (!setting) throw automation::RuntimeError(automation::error::kObjectNotSet, "frmMain.SaveSetting");
  ((*setting).*kSettingMembers.at(static_cast<std::size_t>(file)).save)(sSection, sKey, sValue);
  RaiseSettingFailure(*setting, "SaveSetting");
}

std::optional<bool> frmMain::BooleanSetting(SettingFile file, const std::string& sSection,
                                            const std::string& sKey, const std::string& sDefault) const {
  const std::string sValue = GetSetting(file, sSection, sKey, sDefault);
  if (sValue.empty()) return std::nullopt;
  return automation::CBool(automation::Variant(sValue));
}

// Top and Left only: the window's border is fixed, so a stored size is never applied. A value that
// is not a whole number goes to the diagnostics object and the next one is still read.
void frmMain::RetrieveStoredWindowSettings() {
  auto debug = oDebug();
  const std::int32_t lID = debug ? debug->Push(kFrmMainLoadModule, "RetrieveStoredWindowSettings") : -1;
  automation::ResumeNext steps([&](const automation::RuntimeError& failure) { ErrorOf(lID, failure); });
  for (const bool bTop : {true, false}) {
    steps.Run([&] {
      const QPoint current = pos();
      const int iCurrentTwips = static_cast<int>(TwipsOf(bTop ? current.y() : current.x()));
      const std::string sStored = GetSetting(SettingFile::kUser, "Window Settings", bTop ? "Top" : "Left",
                                             std::to_string(iCurrentTwips));
      const auto lTwips = WindowCoordinate(sStored);
      if (!lTwips) {
        throw automation::RuntimeError(
            automation::error::kTypeMismatch, "frmMain.RetrieveStoredWindowSettings",
            std::string(bTop ? "Top" : "Left") + " is not a whole number: " + sStored);
      }
      if (*lTwips < 0) return;
      const QPoint wanted =
          bTop ? QPoint(current.x(), PixelsOf(*lTwips)) : QPoint(PixelsOf(*lTwips), current.y());
      if (TitleBarOnAScreen(wanted)) move(wanted);
    });
  }
  if (debug) debug->Pop(lID);
}

bool frmMain::TitleBarOnAScreen(QPoint topLeft) const {
  const QRect titleBar(topLeft, QSize(frameGeometry().width(), kTitleBarPixels));
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect onScreen = titleBar.intersected(screen->availableGeometry());
    if (onScreen.width() >= kTitleBarPixels && onScreen.height() >= kTitleBarPixels / 2) return true;
  }
  return false;
}

// Only in the window's normal state: neither minimised nor maximised. A file that cannot be written
// raises its failure to the close sequence, which names it.
void frmMain::StoreCurrentWindowSettings() {
  if (isMinimized() || isMaximized()) return;
  const QRect frame = frameGeometry();
  const auto twips = [&](int iPixels) { return std::to_string(std::lround(TwipsOf(iPixels))); };
  SaveSetting(SettingFile::kUser, "Window Settings", "Top", twips(frame.y()));
  SaveSetting(SettingFile::kUser, "Window Settings", "Left", twips(frame.x()));
  SaveSetting(SettingFile::kUser, "Window Settings", "Width", twips(frame.width()));
  SaveSetting(SettingFile::kUser, "Window Settings", "Height", twips(frame.height()));
}

}  // namespace Mervane
