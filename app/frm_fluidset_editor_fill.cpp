// The fluidset editor's filling from the scratch fluidset, the unit-type, unit and fluid choices,
// the capacity and speed inputs, the condition boxes' opening, the status bar and the warning
// renderer's context.
#include <QMessageBox>
#include <QSignalBlocker>
#include <optional>

#include "app/core/capacity_edit.h"
#include "app/core/custom_fluid_rules.h"
#include "app/core/editor_texts.h"
#include "app/core/fluidset_list_rules.h"
#include "app/core/number_texts.h"
#include "app/frm_fluidset_editor.h"
#include "app/program_info.h"
#include "app/trace_frame.h"
#include "automation/conversions.h"
#include "automation/prompter.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "datamodel/fluid_set_copy.h"
#include "datamodel/fluid_set_mixture.h"

namespace Mervane {

namespace {

constexpr const char* kFrmFluidsetEditorFillModule = "frmEditFluidset";

std::string NotInDatabase(const char* sWhat) {
  return std::string("The ") + sWhat + " in the instrument is not present in the " + kProductName +
         " database.\r\nWhen accepting unit changes, returning to the current settings becomes impossible.";
}

}  // namespace

void frmEditFluidset::GUI_Reset() {
  const bool bController = IsController(Instrument());
  bIgnoreEvents_ = true;
  for (QLabel* picture : {imgKVN_, imgActual_, imgKVNActual_}) picture->hide();
  cmdOK_->show();
  cmdCancel_->show();
  lblKVNtext_->clear();
  cboUnitType_->clear();
  cboUnit_->clear();
  cboFluid_->clear();
  bIgnoreEvents_ = false;
  cmdCalculate_->setEnabled(false);
  fraController_->setVisible(bController);
}

void frmEditFluidset::GUI_FillAll(std::string& sWarning, const std::string& sDiagnostic,
                                  std::string& sUnitNotice) {
  TraceFrame trace(oDebug_, kFrmFluidsetEditorFillModule, "GUI_FillAll");
  std::string sError;
  KVNDataClassic::FluidSet& fs = Scratch();
  sWarning.clear();
  sUnitNotice.clear();
  for (QLabel* picture : {imgKVN_, imgActual_, imgKVNActual_}) picture->hide();
  const FluidsetKind kind = KindOf(fs.lFluidSetProp);
  lblKVNtext_->setText(QString::fromStdString(kind.sCaption));
  if (kind.iPicture == kPictureFactorySet) imgKVN_->show();
  if (kind.iPicture == kPictureActual) imgActual_->show();
  if (kind.iPicture == kPictureFactoryActual) imgKVNActual_->show();

  const std::int32_t lSensorType = Instrument().lSensorType;
  std::vector<std::string> asUnitTypes;
  trace.Step(sError, [&] { sError = oFluidConfig_->GetListUnitType(lSensorType, asUnitTypes, sWarning); });
  if (sError.empty()) {
    std::string sUnitType;
    trace.Step(sError, [&] { sError = oFluidConfig_->GetUnitType(fs.sCapUnit, sUnitType); });
    bool bFound = false;
    GUI_FillCombo(cboUnitType_, asUnitTypes, sUnitType, bFound);
    if (!bFound) AppendLine(sUnitNotice, NotInDatabase("unit type"));
  }
  if (sError.empty() && sWarning.empty()) {
    bool bFound = false;
    trace.Step(sError, [&] { sError = GUI_FillcboUnit(fs.sCapUnit, bFound); });
    if (!bFound) AppendLine(sUnitNotice, NotInDatabase("unit"));
  }
  if (sError.empty() && sWarning.empty()) {
    std::vector<std::string> asFluids;
    std::vector<std::string> asRemovedFluids;
    trace.Step(sError, [&] {
      sError = oFluidConfig_->GetListFluid(lSensorType, asFluids, sWarning, asRemovedFluids);
    });
    if (sError.empty() && sWarning.empty()) {
      bool bFound = false;
      GUI_FillCombo(cboFluid_, asFluids, fs.sFluid, bFound);
      iAddedFluidIndex_ = !bFound && !fs.sFluid.empty() ? cboFluid_->currentIndex() : -1;
      iFluidIndex_ = cboFluid_->currentIndex();
    }
  }
  values_.dCapacity = fs.dCapacity;
  values_.sCapUnit = fs.sCapUnit;
  values_.sFluid = fs.sFluid;
  values_.dKspeed = fs.dKspeed;
  trace.Step(sError, [&] { GUI_ShowRanges(sDiagnostic); });
  GUI_ShowSpeed();
}

std::string frmEditFluidset::GUI_FillcboUnit(const std::string& sWantedUnit, bool& bFound) {
  TraceFrame trace(oDebug_, kFrmFluidsetEditorFillModule, "GUI_FillcboUnit");
  std::string sError;
  trace.Step(sError, [&] {
    std::vector<std::string> asUnits;
    std::string sDiscarded;
    sError = oFluidConfig_->GetListFBUnit(cboUnitType_->currentText().toStdString(), asUnits, sDiscarded);
    if (sError.empty()) GUI_FillCombo(cboUnit_, asUnits, sWantedUnit, bFound);
  });
  return sError;
}

// Emptying and refilling the list is no choice: only the selection of the chosen entry raises the
// list's choice event, once, as the user's choice would. A unit list emptied on its way to another
// unit type would otherwise run the unit choice with no unit at all, and with the first unit
// added before the one chosen.
void frmEditFluidset::GUI_FillCombo(QComboBox* combo, const std::vector<std::string>& asItems,
                                    const std::string& sWanted, bool& bFound) {
  const ChoiceList list = ChooseEntry(asItems, sWanted);
  bFound = list.bFound;
  {
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string& entry : list.asEntries) combo->addItem(QString::fromStdString(entry));
    combo->setCurrentIndex(-1);
  }
  combo->setCurrentIndex(list.iSelected);
}

// A mixture that the instrument converts itself, "Mix" or a blend the factory named, is no custom
// fluid: the instrument calculates it from the mixture the fluidset holds.
bool frmEditFluidset::IsCustomFluidEntry(const KVNDataClassic::FluidSet& fs, int iIndex) {
  if (iIndex != iAddedFluidIndex_) return false;
  return !(KVNDataClassic::HoldsMixture(fs) && IsInstrumentConversion(fs));
}

void frmEditFluidset::GUI_EnableConditions() {
  std::string sMsg;
  const bool bOpen = cboFluid_->isEnabled() && Scratch().sInfo.find('S') == std::string::npos &&
                     !CheckConditions(lFluidsetIndexTmp_, sMsg, false) &&
                     !IsCustomFluidEntry(Scratch(), iFluidIndex_);
  for (QLineEdit* box : {txtPup_, txtPdown_, txtTemperature_}) Open(box, bOpen);
}

// A held speed outside the scale is shown as held, with the slider at the scale's nearer end, and
// said: the box shows the speed OK keeps, not a scale's end OK would not write.
void frmEditFluidset::GUI_ShowSpeed() {
  isldKspeed_->SetSteps(0.1, 0.5);
  const bool bIgnoring = bIgnoreEvents_;
  bIgnoreEvents_ = true;
  isldKspeed_->SetPosition(PositionFromSpeed(ClampSpeed(values_.dKspeed)));
  bIgnoreEvents_ = bIgnoring;
  txtKspeed_->setText(QString::fromStdString(SpeedText(values_.dKspeed)));
  MarkSpeed();
}

bool frmEditFluidset::SpeedOutsideScale() const {
  return IsController(Instrument()) && Mervane::SpeedOutsideScale(values_.dKspeed);
}

void frmEditFluidset::MarkSpeed() {
  txtKspeed_->setToolTip(SpeedOutsideScale() ? QString::fromStdString(HeldSpeedOutsideNotice(values_.dKspeed))
                                             : QString());
}

std::string frmEditFluidset::ReadyStatus() const {
  if (CapacityOutsideRange()) {
    return HeldCapacityOutsideNotice(values_.dCapacity, {values_.dCapMin, values_.dCapMax}, values_.sCapUnit,
                                     values_.sFluid, OkOutsideRange::kClosed);
  }
  if (SpeedOutsideScale()) return HeldSpeedOutsideNotice(values_.dKspeed);
  return "Ready";
}

void frmEditFluidset::SetWarningContext(const std::shared_ptr<KVNFluid::Component>& oKVNFluid, double dPress,
                                        const std::string& sPressUnit, double dTemp,
                                        const std::string& sTempUnit, const std::string& sFlowUnit,
                                        const std::string& sPhase, const std::string& sFluidInfo,
                                        const std::string& sOrificeUnit) {
  if (!oWarning_) return;
  oWarning_->oKVNFluid(oKVNFluid);
  oWarning_->dPress(dPress);
  oWarning_->sPressUnit(sPressUnit);
  oWarning_->dTemp(dTemp);
  oWarning_->sTempUnit(sTempUnit);
  oWarning_->sFlowUnit(sFlowUnit);
  oWarning_->sPhase(sPhase);
  oWarning_->sFluidInfo(sFluidInfo);
  oWarning_->sOrificeUnit(sOrificeUnit);
}

// No flag is tested: the first unit of the new type is selected, which runs the unit choice.
void frmEditFluidset::cboUnitType_Click() {
  bool bFound = false;
  GUI_FillcboUnit("", bFound);
}

void frmEditFluidset::cboUnit_Click() {
  if (bBusy_) return;
  bBusy_ = true;
  values_.sPrevCapUnit = values_.sCapUnit;
  values_.sCapUnit = cboUnit_->currentText().toStdString();
  const std::int32_t s = Instrument().lSensorType & 127;
  if (oWarning_ && s == 0) oWarning_->sPressUnit(values_.sCapUnit);
  if (oWarning_ && (s == 1 || s == 2 || s == 3)) oWarning_->sFlowUnit(values_.sCapUnit);
  std::string sWarning;
  std::string sError;
  const bool bUserChoice = !bIgnoreEvents_ && !bLoading_;
  // After a refused calculation there is no fluid to convert the capacity with, and asking would
  // only bring the engine's technical error: the unit is calculated afresh, as a chosen fluid is,
  // which says the refusal again in its own words; the capacity starts anew in the unit.
  const bool bRecalculate = bUserChoice && !values_.bRangeKnown;
  if (bUserChoice) {
    if (auto failure = automation::Attempt([&] {
          if (bRecalculate) values_.dCapacity = 0;
          sError = bRecalculate ? CalculateFluidset(sWarning, false, true, true)
                                : CalculateNewCapacities(sWarning, true);
        })) {
      sError = failure->Description();
    }
    // A capacity not converted into the chosen unit must never be written: as after a failed
    // calculation, OK stays closed until a calculation succeeds.
    if (!sError.empty() || !sWarning.empty()) GUI_EnableControls(false);
  }
  if (auto failure = automation::Attempt([&] {
        if (!bRecalculate) GUI_ShowRanges("");
      })) {
    if (sError.empty()) sError = failure->Description();
  }
  if (bUserChoice) ReportResult(sWarning, sError, false);
  bBusy_ = false;
}

void frmEditFluidset::cboFluid_Click() {
  if (bBusy_) return;
  bBusy_ = true;
  if (bIgnoreEvents_ || bLoading_) {
    bBusy_ = false;
    return;
  }
  KVNDataClassic::FluidSet& fs = Scratch();
  const int iNew = cboFluid_->currentIndex();
  const std::string sNewFluid = cboFluid_->currentText().toStdString();
  std::string sWarning;
  std::string sError;
  // The boxes were judged by the fluid being chosen meanwhile: the fluid put back judges them again.
  auto putBack = [&] {
    bIgnoreEvents_ = true;
    cboFluid_->setCurrentIndex(iFluidIndex_);
    bIgnoreEvents_ = false;
    JudgeConditionBoxes();
  };
  if (IsCustomFluidEntry(fs, iNew)) {
    ReportRefusal(
        "The selected fluid is a custom added fluid.\r\nPlease go to the Advanced window to enter custom "
        "fluid data.",
        "");
    putBack();
    bBusy_ = false;
    return;
  }
  bool bAccepted = true;
  if (IsCustomFluidEntry(fs, iFluidIndex_)) {
    bAccepted =
        automation::MsgBox("The current fluid (" + values_.sFluid +
                               ") is a custom fluid. By accepting the fluid change, returning to the current "
                               "fluid is only possible by entering all physical fluid properties in the "
                               "Advanced window.\r\n\r\nAre you sure you want to continue?",
                           automation::msgbox::kYesNo | automation::msgbox::kQuestion,
                           kProductName) == automation::PromptAnswer::Yes;
  }
  // The conditions typed and not calculated yet are the ones the fluid is checked and calculated
  // at; refused, they refuse the choice with them.
  double dPupBara = fs.dPup;
  double dTemperatureC = fs.dFluidTemp;
  if (bAccepted) bAccepted = ConditionsForCalculation(sWarning, dPupBara, dTemperatureC);
  if (bAccepted) {
    bool bKnownFluid = false;
    bAccepted = SealsTakeChoice(sNewFluid, dPupBara, dTemperatureC, sWarning, sError, bKnownFluid);
    if (bAccepted && !bKnownFluid) {
      bAccepted =
          automation::MsgBox(
              "The current fluid (" + sNewFluid +
                  ") cannot be checked for it's compatibility with the instrument's sealing materials. "
                  "Please "
                  "make sure to confirm that the fluid is compatible with the instrument's sealing materials "
                  "before continuing. If you are unsure, it is advised not to continue. \r\n\r\nAre you sure "
                  "you want to continue?",
              automation::msgbox::kYesNo | automation::msgbox::kExclamation,
              kProductName) == automation::PromptAnswer::Yes;
    }
    bAccepted = bAccepted && sError.empty() && sWarning.empty();
  }
  if (!bAccepted) {
    putBack();
    if (!sWarning.empty() || !sError.empty()) {
      ReportRefusal(sWarning, sError);
      bBusy_ = false;
      return;
    }
  } else {
    values_.sFluid = sNewFluid;
    iFluidIndex_ = iNew;
    // A fluid chosen from the list is a pure fluid: the mixture of the fluid it replaces goes with it,
    // and so does that fluid's actual density, which would otherwise be written as the new fluid's.
    fs.oMix()->Clear();
    DropActualDensity(fs);
    if (auto failure = automation::Attempt([&] {
          if (ConditionsPending()) ApplyConditions(sWarning);
          if (!CheckConditions(lFluidsetIndexTmp_, sWarning, true)) fs.sInfo = sCalcMode_;
          if (sError.empty() && sWarning.empty()) sError = CalculateFluidset(sWarning, false, true, true);
        })) {
      sError = failure->Description();
    }
  }
  ReportResult(sWarning, sError, false);
  bBusy_ = false;
}

bool frmEditFluidset::SealsTakeChoice(const std::string& sFluid, double& dPupBara, double& dTemperatureC,
                                      std::string& sWarning, std::string& sError, bool& bKnownFluid) {
  sError = oFluidConfig_->CheckSealingMaterialCompatibility(
      sFluid, dTemperatureC, dPupBara, sWarning, bKnownFluid, KVNFluidConfigDLL::SealedFluid::kCurrentFluid);
  if (!sError.empty() || sWarning.empty()) return sError.empty();
  const auto advice = oFluidConfig_->SealingAdviceOf(sFluid, dTemperatureC, dPupBara);
  if (advice) sWarning += " " + advice->sWhere;
  if (!advice) return false;
  // The fluid being chosen, as the editor would calculate it: offered only where it calculates it.
  KVNDataClassic::FluidSet chosen;
  KVNDataClassic::CopyFluidSetDescription(Scratch(), chosen);
  chosen.sFluid = sFluid;
  chosen.oMix()->Clear();
  const auto sealed = SealedOfferFor(chosen, dTemperatureC, dPupBara);
  if (!sealed) return false;
  const std::string sRefusedThere = sealed->sRefusedThere.empty() ? "" : "\r\n\r\n" + sealed->sRefusedThere;
  if (!sealed->offer) {
    sWarning += "." + sRefusedThere;
    return false;
  }
  const SealedChoice& choice = *sealed->offer;
  const bool bYes = automation::MsgBox(sWarning + "." + sRefusedThere + "\r\n\r\nChoose " + sFluid + " at " +
                                           choice.sConditions + "?",
                                       automation::msgbox::kYesNo | automation::msgbox::kExclamation,
                                       kProductName) == automation::PromptAnswer::Yes;
  sWarning.clear();
  if (!bYes) return false;
  // The boxes hold the conditions as typed ones while the fluid being chosen judges them.
  txtTemperature_->setText(QString::fromStdString(KeptNumberText(choice.dTemperatureC)));
  txtPup_->setText(QString::fromStdString(KeptNumberText(choice.dPupBara)));
  txtPdown_->setText(QString::fromStdString(KeptNumberText(choice.dPdownBara)));
  if (!ConditionsForCalculation(sWarning, dPupBara, dTemperatureC)) return false;
  sError = oFluidConfig_->CheckSeals(sFluid, dTemperatureC, dPupBara, sWarning, bKnownFluid,
                                     KVNFluidConfigDLL::kTakenByCalculateRange);
  return sError.empty() && sWarning.empty();
}

// Only a position taken as the capacity becomes the capacity shown. The slider rescaled or put where
// the capacity is, as the range display does after every conversion, leaves the capacity the
// number converted rather than the digits shown.
void frmEditFluidset::isldCapacity_PositionChange(double dPosition) {
  const bool bTaken = !bIgnoreEvents_ && !bLoading_ && dPosition != values_.dCapacity;
  // A position is taken with the digits a number of its size shows, except where those would reach
  // past the range's end: there the end is taken.
  if (bTaken) {
    values_.dCapacity = CapacityWithin(StrToDbl(Var2Str4GUI(dPosition)), {values_.dCapMin, values_.dCapMax});
  }
  txtCapacity_->setText(QString::fromStdString(KeptNumberText(values_.dCapacity)));
  if (bTaken) MarkCapacity();
  // The hint is advice only: a failure to give it leaves the strip as it is.
  (void)automation::Attempt([&] { GUI_ShowInfo(GetAccuracyHint()); });
}

// The box says what it did with what was typed, as the condition boxes do: a text that is no number
// gets the last capacity back, a number outside the range its nearer end, each with its message.
// A number that shows the capacity the instrument holds in this unit is that capacity.
bool frmEditFluidset::txtCapacity_LostFocus() {
  const std::string sText = txtCapacity_->text().toStdString();
  // A box still showing the capacity was not typed into: the capacity stays as exact as it is.
  if (sText == KeptNumberText(values_.dCapacity)) {
    SetStatusInfo(ReadyStatus());
    return true;
  }
  const KVNDataClassic::FluidSet& target = Slot(lFluidsetIndex_);
  const bool bHeldUnit =
      automation::EqualsNoCase(automation::TrimEnd(target.sCapUnit), automation::TrimEnd(values_.sCapUnit));
  const LeftNumber left = LeaveHeldCapacityBox(
      sText, values_.dCapacity, bHeldUnit ? std::optional<double>(target.dCapacity) : std::nullopt,
      {values_.dCapMin, values_.dCapMax}, values_.sCapUnit);
  values_.dCapacity = left.dValue;
  if (left.sText != sText) txtCapacity_->setText(QString::fromStdString(left.sText));
  // A text that is no number only gets the last capacity back; the slider stays where it is.
  if (TypedNumber(sText)) isldCapacity_->SetPosition(values_.dCapacity);
  MarkCapacity();
  // A refusal of an earlier box gives way to this action.
  if (left.sMessage.empty()) {
    SetStatusInfo(ReadyStatus());
    return true;
  }
  ReportResult(left.sMessage, "", false);
  return false;
}

void frmEditFluidset::isldKspeed_PositionChange(double dPosition) {
  const bool bTaken = !bIgnoreEvents_ && !bLoading_;
  if (bTaken) values_.dKspeed = SpeedFromPosition(dPosition);
  txtKspeed_->setText(QString::fromStdString(SpeedText(values_.dKspeed)));
  values_.dKspeed = StrToDbl(txtKspeed_->text().toStdString());
  if (bTaken) MarkSpeed();
}

bool frmEditFluidset::txtKspeed_LostFocus() {
  const std::string sText = txtKspeed_->text().toStdString();
  if (sText == SpeedText(values_.dKspeed)) {
    SetStatusInfo(ReadyStatus());
    return true;
  }
  const LeftNumber left = LeaveSpeedBox(sText, values_.dKspeed);
  values_.dKspeed = left.dValue;
  if (left.sText != sText) txtKspeed_->setText(QString::fromStdString(left.sText));
  if (TypedNumber(sText)) isldKspeed_->SetPosition(PositionFromSpeed(values_.dKspeed));
  MarkSpeed();
  if (left.sMessage.empty()) {
    SetStatusInfo(ReadyStatus());
    return true;
  }
  ReportResult(left.sMessage, "", false);
  return false;
}

}  // namespace Mervane
