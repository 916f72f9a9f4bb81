#pragma once
// The fluidset editor: a fixed dialog in which the user changes one fluidset of the instrument
// (unit type and unit, full-scale capacity, fluid, actual conditions, controller speed). It never
// works on that slot directly: its load, run from the first timer tick after the dialog shows,
// puts a copy of the fluidset (or of a template for an empty slot) into the data object's scratch
// slot, recalculates it there and fills the form from it; every later action works on that copy.
// A long action holds bBusy, during which choices, ticks, Cancel and close requests do nothing,
// because engine calls that talk to the instrument handle window events while they wait.
//
// The members are split by concern: the form and its shared routines here and in
// frm_fluidset_editor.cpp, the load in ..._load.cpp, the instrument limits and condition boxes in
// ..._limits.cpp, the filling and the choices in ..._fill.cpp, and the range display, calculation
// and writing in ..._calculation.cpp.

#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/instrument_limits.h"
#include "app/dialog_factory.h"
#include "app/double_slider.h"
#include "app/editor_engine_port.h"
#include "app/fluidset_calculation.h"
#include "app/linear_gauge.h"
#include "app/lost_focus.h"
#include "app/range_lines_overlay.h"
#include "app/sealed_offer.h"
#include "app/trace_frame.h"

namespace Mervane {

class ScrolledTextPanel;
class StatusPanel;

class frmEditFluidset final : public QDialog, public FluidsetEditorDialog, private FluidsetEditorSteps {
 public:
  // ClassInitialize and the hand-over in the main window's order; the form's load follows.
  frmEditFluidset(const EditorHandOver& handOver, std::shared_ptr<EditorEnginePort> engine,
                  QWidget* parent = nullptr);
  ~frmEditFluidset() override;

  void ShowModal(QWidget* owner) override;
  std::string sError() const override { return sError_; }
  std::string sWarning() const override { return sWarning_; }
  SlotWrite WriteOutcome() const override { return outcome_; }
  bool bMultiFluid() const { return bMultiFluid_; }

  void SetStatusInfo(const std::string& sStatus) override;
  std::string CalculateNewCapacities(std::string& sWarning, bool bChosenUnit = false);

  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class frmEditFluidsetProbe;

  // The form (frm_fluidset_editor.cpp).
  void CreateControls();
  void CreateConditionControls(QWidget* frame);
  void CreateCapacityControls(QWidget* frame);
  void CreateRangeControls(QWidget* frame);
  // The range caption in as many lines as its text takes, the hint strip under it.
  void PlaceRangeCaption();
  void SetTabOrder();
  QRect Twips(int left, int top, int width, int height) const;
  // Every box the user types a number into runs one leave check, whether he leaves it or presses
  // Enter in it: the condition boxes', the capacity's or the speed's. False for another control.
  bool IsNumberBox(const QObject* control) const;
  void LeaveNumberBox(QObject* box);
  void Form_Load();
  // Shows the editor, once; the load calls it as soon as the instrument may be read.
  void ShowOnScreen();
  void tmrEvents_Timer();
  void CancelEdit();
  void ShowCaution();
  void HandOverWarningContext();
  void ReportResult(std::string sWarning, std::string sError, bool bFatal);
  void ReportRefusal(const std::string& sWarning, const std::string& sError);
  void ShowDiagnostic(std::string sText);
  void GUI_DisableAll();
  // Enables a control where bOpen says so once the load has ended: before, nothing takes input, as
  // a value typed then would be judged against a range not calculated yet and replaced by the load.
  void Open(QWidget* control, bool bOpen);
  KVNDataClassic::FluidSet& Slot(std::int32_t lIndex) const;
  KVNDataClassic::FluidSet& Scratch() const;
  KVNDataClassic::InstrData& Instrument() const;

  // The load (frm_fluidset_editor_load.cpp).
  bool LoadSequence();
  void LoadNewFluidset(std::string& E, std::string& W, bool& bClose, std::int32_t& t);
  void LoadExistingFluidset(std::string& E, std::string& W, bool& bClose);
  void EndOfLoad(std::string E, std::string W, const std::string& F, const std::string& N, bool bClose,
                 std::int32_t t);

  // Limits and conditions (frm_fluidset_editor_limits.cpp).
  void SetInstrumentLimits(std::int32_t lIndex);
  bool HasFamilyPrefix() const;
  bool CheckConditions(std::int32_t lIndex, std::string& sMsg, bool bAdjust);
  void GUI_EnableControls(bool bEnable);
  // The engine gave the instrument up (the line was lost and the user did not connect again).
  bool InstrumentGone() const;
  // The box's state, with sReason (a refused box's) as its only tool tip.
  void SetBoxState(QLineEdit* box, int iState, const std::string& sReason = "");
  void ShowConditionsStatus();
  // What the status line says of the condition boxes: the first refused box's reason, else why OK
  // is closed, else "" for nothing.
  std::string ConditionsStatus() const;
  // What a condition box holds, for its messages: "Pressure inlet", "Pressure outlet", "Temperature".
  std::string ConditionQuantity(const QLineEdit* box) const;
  TypedConditions ConditionTexts() const;
  // The temperature limits of the chosen fluid's calculation where the program knows them: known
  // ahead at the inlet pressure the inlet box holds, or named by the calculation.
  std::vector<FluidTemperatureLimit> ChosenFluidLimits();
  void CheckConditionBox(QLineEdit* box, FluidBox which, double dHeld);
  // The condition boxes: each box, what it holds, and the fluidset's value it shows.
  struct ConditionBoxOf {
    QLineEdit* box;
    FluidBox which;
    double KVNDataClassic::FluidSet::*dHeld;
  };
  std::array<ConditionBoxOf, 3> ConditionBoxTable() const;
  // The fluidset's own value shown in the box, which is then no longer a value typed.
  void ShowHeldCondition(QLineEdit* box, double dHeld);
  // What the box shows again after an entry it refused: the value it took last, else the fluidset's.
  QString PutBackText(const QLineEdit* box, double dHeld) const;
  void JudgeConditionBox(const ConditionBoxOf& condition);
  // Every condition box judged again by the fluid chosen now and every condition typed now,
  // whatever it was judged by before.
  void JudgeConditionBoxes();
  // The diagnostic box judged by the conditions typed now, as the boxes are: what the last
  // calculation said while the boxes hold the fluid and the conditions it was said of, else what the
  // condition boxes refuse now (nothing where they take every condition).
  void JudgeDiagnostic();
  // The fluidset's conditions in every box that holds none typed and not calculated yet (a condition
  // typed stays as typed: only a calculation or its refusal takes it), and every box judged by the
  // fluid chosen now, also where its text stays as it was.
  void ShowConditions();
  // A condition box as it is typed: it and every box whose verdict reads it judged again.
  void ConditionBox_Change(FluidBox which);
  bool ConditionBox_LostFocus(QLineEdit* box);
  // The lines that refuse what the boxes given hold, by the one rule for every condition box.
  std::string ConditionLines(std::initializer_list<const QLineEdit*> boxes);
  void CalculateRange();
  // The lines that refuse the typed conditions, in sMsg. Each box a line names shows the fluidset's
  // value again, as when it is left; every other box keeps what was typed, so that what the boxes
  // show and what is said name the same conditions.
  void RefuseConditions(std::string& sMsg);
  void ApplyConditions(std::string& sMsg);
  // True while a condition box (any of the three) holds a value typed there but not calculated with
  // yet.
  bool ConditionTyped(const QLineEdit* box) const;
  bool ConditionsPending() const;
  // OK is open after a good calculation, with every typed condition calculated and the capacity
  // within the range shown.
  void UpdateOk();
  // The inlet pressure and temperature a choice calculates with: the typed ones where a box holds
  // one, checked first (false, with the refusal in sMsg), else the fluidset's own.
  bool ConditionsForCalculation(std::string& sMsg, double& dPupBara, double& dTemperatureC);
  // Whether the instrument's seals withstand the fluid being chosen at the conditions it is
  // calculated with. Where they do not but withstand it at other conditions, the user is asked
  // whether to choose it at those in one step: Yes puts them in the condition boxes, where the choice
  // takes them from, whatever the fluid still chosen takes. False with sWarning or sError where the
  // seals refuse it, with both empty where the user said No.
  bool SealsTakeChoice(const std::string& sFluid, double& dPupBara, double& dTemperatureC,
                       std::string& sWarning, std::string& sError, bool& bKnownFluid);
  // Where the seals refuse a fluid of the fluidset described (a mixture's component, else its fluid)
  // at the conditions given, the conditions every window offers instead (sealed_offer.h), judged by
  // this editor's rule for the fluidset described; none where the seals refuse none of its fluids
  // there, or withstand them together nowhere.
  std::optional<SealedOffer> SealedOfferFor(const KVNDataClassic::FluidSet& described, double dTemperatureC,
                                            double dPupBara);
  // Says the refusal of the conditions typed. Where the seals refuse the fluid calculated last there
  // and other conditions help, the refusal asks whether to calculate it at those instead, as the
  // mixture editor offers them: Yes puts them in the boxes and calculates there (true).
  bool ReportConditionsRefusal(const std::string& sLines);

  // Filling and choices (frm_fluidset_editor_fill.cpp).
  void GUI_Reset();
  void GUI_FillAll(std::string& sWarning, const std::string& sDiagnostic, std::string& sUnitNotice);
  std::string GUI_FillcboUnit(const std::string& sWantedUnit, bool& bFound);
  void GUI_FillCombo(QComboBox* combo, const std::vector<std::string>& asItems, const std::string& sWanted,
                     bool& bFound);
  bool IsCustomFluidEntry(const KVNDataClassic::FluidSet& fs, int iIndex);
  void GUI_EnableConditions();
  void GUI_ShowSpeed();
  void SetWarningContext(const std::shared_ptr<KVNFluid::Component>& oKVNFluid, double dPress,
                         const std::string& sPressUnit, double dTemp, const std::string& sTempUnit,
                         const std::string& sFlowUnit, const std::string& sPhase,
                         const std::string& sFluidInfo, const std::string& sOrificeUnit);
  void cboUnitType_Click();
  void cboUnit_Click();
  void cboFluid_Click();
  void isldCapacity_PositionChange(double dPosition);
  bool txtCapacity_LostFocus();
  // True when the capacity shown lies outside the range shown, as a held one may at opening.
  bool CapacityOutsideRange() const;
  // The capacity box marked as refused, with the reason as tool tip, while it lies outside the range.
  void MarkCapacity();
  void isldKspeed_PositionChange(double dPosition);
  bool txtKspeed_LostFocus();
  // True on a controller while the speed shown lies outside the scale, as a held one may.
  bool SpeedOutsideScale() const;
  // The speed box's tool tip says so while it shows a held speed outside the scale.
  void MarkSpeed();
  // "Ready", or what a box shows of a held value outside what the window allows (a capacity, which
  // keeps OK closed, or a speed, which OK keeps): the status line says it until the box is changed.
  std::string ReadyStatus() const;

  // Range display, calculation and writing (frm_fluidset_editor_calculation.cpp).
  std::string CalculateFluidset(std::string& sWarning, bool bReport, bool bShowRanges,
                                bool bFullWriteRequest);
  void RestoreCapacity(double dCapacity);
  // The capacity the fluidset holds, at the opening: shown as held, also outside the range
  // calculated, where it is marked and said.
  void KeepHeldCapacity(double dHeld);
  std::string NoRangeReason();
  std::string GetCalcInfo(const KVNDataClassic::FluidSet& fs);
  void GUI_ShowRanges(const std::string& sDiagnostic);
  void GUI_ShowInfo(const std::string& sInfo);
  std::string GetAccuracyHint();
  void WriteChanges();
  // The calculation runs over the form's working values: they go in before and come back after
  // each step, and at every point where the calculation hands control to the window.
  template <typename Step>
  auto WithCalculation(Step step);
  void PullValues();

  // The custom fluid and mixture dialogs (frm_fluidset_editor_fluid_dialogs.cpp).
  void cmdAdvanced_Click();
  void cmdEditMix_Click();
  // Shows one dialog on the scratch slot through showDialog, which gives back the slot index the
  // dialog reports (-1 when the user accepted).
  void LaunchFluidDialog(const char* sTrace,
                         const std::function<std::int32_t(TraceFrame&, std::string&)>& showDialog);
  void FollowScratchFluid();

  // What the calculation asks of the window.
  void BeginBusy(EditorWork work) override;
  void EndBusy() override;
  std::string CheckActualConditions(std::string& sWarning) override;
  void SetCalculationValid(bool bValid) override;
  void ShowRanges(const std::string& sDiagnostic) override;
  void ShowControllerSpeed() override;
  void Report(const std::string& sWarning, const std::string& sError) override;
  void GUI_FillRangeGauges(double dSensorMin, double dSensorMax, double dValveMin, double dValveMax,
                           bool bStretchForValve);

  // Hand-over.
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = -1;
  std::shared_ptr<KVNDataClassic::Data> oData_;
  std::shared_ptr<EditorEnginePort> oFluidConfig_;
  // The same engine through the interface the calculation and the writes use.
  std::shared_ptr<FluidConfigPort> oEngine_;
  FluidsetCalculation* oCalculation_ = nullptr;
  KVNBusComTalnetDLL::IConversation* oConversation_ = nullptr;
  clsWarning* oWarning_ = nullptr;
  StatusProgress* oProgress_ = nullptr;
  std::int32_t lFluidsetIndex_ = 0;
  std::string sCalcMode_;
  bool bMultiFluid_ = false;
  bool bShowQuibro_ = false;
  std::string sError_;
  std::string sWarning_;
  SlotWrite outcome_ = SlotWrite::kNone;
  // What the status line says next of a capacity the program put into the box itself.
  std::string sCapacityNotice_;
  // The notice is of a capacity the program moved into the range.
  bool bCapacityMoved_ = false;

  // State.
  std::string sPendingEvent_;
  bool bBusy_ = false;
  bool bLoading_ = false;
  bool bIgnoreEvents_ = false;
  bool bCloseAfterTick_ = false;
  std::int32_t lSourceFluidNr_ = 0;
  std::int32_t lFluidsetIndexTmp_ = 9;
  bool bDemo_ = false;
  bool bCalcValid_ = false;
  bool bFullWrite_ = false;

  // Working values, lent to the calculation for each of its steps.
  EditorValues values_;
  // The temperature limits known ahead, with what they were asked for: the scratch fluidset's fluid
  // and method letters, and the inlet pressure.
  struct AheadLimits {
    std::string sFluid;
    std::string sInfo;
    double dPupBara = 0;
    std::vector<FluidTemperatureLimit> limits;
  };
  std::optional<AheadLimits> aheadLimits_;
  int iFluidIndex_ = -1;
  int iAddedFluidIndex_ = -1;
  // The state of each condition box: normal, changed or refused.
  std::map<const QLineEdit*, int> aiBoxState_;
  // The text each condition box took when it was last left with a value it takes, while the box
  // does not show the fluidset's own value again: an entry it refuses brings that text back.
  std::map<const QLineEdit*, QString> asAcceptedText_;
  // What the status line last said of the condition boxes: a refused box's reason, why OK is closed,
  // or "" for nothing.
  std::string sConditionsSaid_;
  // What the diagnostic box last showed of a calculation, rendered, with the fluid chosen and the
  // fluidset's conditions (in the order of the condition boxes) it was shown for.
  struct CalculationSaid {
    QString sText;
    QString sFluid;
    std::array<double, 3> adConditions{};
    // A condition box changed since: where the calculation said nothing (a refusal said in a box of
    // its own empties the panel), the panel then gives the reason of a box refused.
    bool bBoxChangedSince = false;
  };
  CalculationSaid calculationSaid_;
  // The diagnostic box shows what the condition boxes refuse, not what a calculation said.
  bool bDiagnosticOfBoxes_ = false;
  BoxLeaving leaving_;

  // Controls.
  QLabel* Image1_ = nullptr;
  QLabel* lblWarningBackground_ = nullptr;
  QLabel* imgWarning_ = nullptr;
  QLabel* lblWarning_ = nullptr;
  QLabel* lblWarningDetails_ = nullptr;
  QGroupBox* fraInstrument_ = nullptr;
  QLabel* lblModel_ = nullptr;
  QLabel* lblCustomer_ = nullptr;
  QGroupBox* fraFluid_ = nullptr;
  QLabel* lblKVNtext_ = nullptr;
  QLabel* imgKVN_ = nullptr;
  QLabel* imgActual_ = nullptr;
  QLabel* imgKVNActual_ = nullptr;
  QComboBox* cboUnitType_ = nullptr;
  QComboBox* cboUnit_ = nullptr;
  QLineEdit* txtCapacity_ = nullptr;
  DoubleSlider* isldCapacity_ = nullptr;
  QComboBox* cboFluid_ = nullptr;
  QGroupBox* fraConditions_ = nullptr;
  QLineEdit* txtPup_ = nullptr;
  QLineEdit* txtPdown_ = nullptr;
  QLineEdit* txtTemperature_ = nullptr;
  QPushButton* cmdCalculate_ = nullptr;
  QGroupBox* fraController_ = nullptr;
  QLineEdit* txtKspeed_ = nullptr;
  DoubleSlider* isldKspeed_ = nullptr;
  QLabel* lblValve_ = nullptr;
  LinearGauge* iGaugeSensor_ = nullptr;
  LinearGauge* iGaugeValve_ = nullptr;
  RangeLinesOverlay* lines_ = nullptr;
  QLabel* lblCapMin_ = nullptr;
  QLabel* lblCapMax_ = nullptr;
  QLabel* lblCapRange_ = nullptr;
  QLabel* lblInfo_ = nullptr;
  QLabel* lblDiagnosticBackground_ = nullptr;
  ScrolledTextPanel* scrDiagnostic_ = nullptr;
  QLabel* lblDiagnostic_ = nullptr;
  QLabel* imgDiagnostic_ = nullptr;
  QLabel* lblDemo_ = nullptr;
  QPushButton* cmdEditMix_ = nullptr;
  QPushButton* cmdAdvanced_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QStatusBar* staStatus_ = nullptr;
  QLabel* staPanel1_ = nullptr;
  StatusPanel* statusPanel_ = nullptr;
  QTimer* tmrEvents_ = nullptr;
  // The event loop the load runs in until the editor waits for the user.
  QEventLoop* loading_ = nullptr;
};

}  // namespace Mervane
