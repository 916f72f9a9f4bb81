#pragma once
// The mixture editor "Mixture components": up to five fluids with their fractions in percent, by
// volume at a stated temperature and pressure, by mass or by moles. The opener hands over the data
// object, the engine's fluid list and the slot; OK writes the slot's mixture, names its fluid "Mix"
// and sets the slot index to -1. Every change of a box runs the same handling, whether the user or
// the dialog itself made it.

#include <QDialog>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/mixture_rules.h"
#include "app/fluid_list_port.h"
#include "app/fluidset_draft.h"
#include "app/lost_focus.h"
#include "app/shown_numbers.h"
#include "app/trace_frame.h"
#include "datamodel/data.h"
#include "diagnostics/application.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Mervane {

// The volume pressure a new or cleared mixture shows: normal pressure in bar (a).
inline constexpr double kDefaultVolumePressureBara = 1.01325;

class frmEditMix : public QDialog {
 public:
  explicit frmEditMix(QWidget* owner = nullptr);
  ~frmEditMix() override;

  // Keeps the diagnostics object and registers the dialog in its tree of live objects.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  void oData(std::shared_ptr<KVNDataClassic::Data> oData) {
    oData_ = std::move(oData);
    draft_.reset();
  }
  void oFluidConfig(std::shared_ptr<FluidListPort> oFluidConfig) { oFluidConfig_ = std::move(oFluidConfig); }
  void lFluidsetIndex(std::int32_t lIndex) {
    lFluidsetIndex_ = lIndex;
    draft_.reset();
  }
  // -1 once the user accepted; the slot number otherwise.
  std::int32_t lFluidsetIndex() const { return lFluidsetIndex_; }
  // The instrument's limits that the volume conditions are checked against.
  void Limits(const InstrumentLimits& limits) { limits_ = limits; }

  QRadioButton* FractionTypeOption(MixFractionType type) const;
  QLineEdit* TemperatureBox() const { return txtTemperature_; }
  QLineEdit* PressureBox() const { return txtPressure_; }
  QLineEdit* FractionBox(int iRow) const { return txtFraction_[static_cast<std::size_t>(iRow)]; }
  QComboBox* FluidList(int iRow) const { return cboFluid_[static_cast<std::size_t>(iRow)]; }
  QLabel* NameLabel(int iRow) const { return lblName_[static_cast<std::size_t>(iRow)]; }
  QLabel* TotalLabel() const { return lblTotal_; }
  // Why OK is closed, in words.
  QLabel* ReasonLabel() const { return lblReason_; }
  QPushButton* ClearButton() const { return cmdClear_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void SetTabOrder();
  void Form_Load();
  void FillFluidCombo(QComboBox* combo, const std::vector<std::string>& asFluids);
  void ShowStoredMixture();
  // A condition box still showing the value the dialog put there reads back that exact value.
  void ShowCondition(QLineEdit* box, double dValue);
  // Shows the stored volume conditions; conditions that are not set leave both boxes empty, saying
  // "not set".
  void ShowConditions(double dTemperature, double dPressure);
  double ConditionValue(QLineEdit* box, double dFallback) const;
  void optFracType_Click(MixFractionType type);
  void FractionOrFluidChanged();
  void txtFraction_LostFocus(int iRow);
  void ClearMixture();
  void DetermineControlsState();
  void ShowTotalRefusal(const std::string& sRefusal);
  struct VolumeConditionChecks {
    ConditionCheck temperature;
    ConditionCheck pressure;
  };
  VolumeConditionChecks CheckVolumeFractionConditions();
  // Checks without a word; DetermineControlsState shows its message once the dialog shows why.
  SealingCheck CheckSealingMaterialCompatibility();
  // Why the fluidset editor would refuse to calculate the mixture the rows give at the conditions
  // offered, by the rule its temperature box judges with; "" where it takes them, or cannot tell.
  std::string EditorRefusalAt(const SealedChoice& offer);
  // The mixture the rows and the fraction type give, written into fs as OK writes it.
  void WriteMixture(KVNDataClassic::FluidSet& fs, TraceFrame& frame);
  void ShowMessage(const std::string& sWarning, const std::string& sError);
  void cmdOK_Click();
  MixtureRows Rows() const;
  // The dialog's own copy of the fluidset, which the fluidset takes back on an accepted OK.
  std::shared_ptr<KVNDataClassic::FluidSet> FluidSet();
  std::shared_ptr<KVNDataClassic::Mix> StoredMix();

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::shared_ptr<KVNDataClassic::Data> oData_;
  std::shared_ptr<FluidListPort> oFluidConfig_;
  std::int32_t lFluidsetIndex_ = 0;
  std::optional<FluidsetDraft> draft_;
  // The fluidset editor's refusal of the mixture at conditions offered, by what the rows, the
  // fraction type and the conditions were when it was judged: each costs a search of the mixture's
  // dew point, and the rows are judged again at every change.
  std::map<std::string, std::string> editorRefusals_;
  InstrumentLimits limits_;
  // The volume conditions the dialog opened with.
  double dOpenedTemperature_ = 0;
  double dOpenedPressure_ = kDefaultVolumePressureBara;
  MixFractionType lFracType_ = MixFractionType::kNone;
  bool bLoaded_ = false;
  // The sealing messages already shown while the dialog is open: each is shown once, not again on
  // every keystroke, and OK stays disabled while its check fails.
  std::set<std::string> shownMessages_;
  // The conditions as shown, and each row's stored fraction shown in percent and kept as stored (a
  // part of 1).
  ShownNumbers shownNumbers_;

  std::array<QRadioButton*, 3> optFracType_{};
  QLineEdit* txtTemperature_ = nullptr;
  QLineEdit* txtPressure_ = nullptr;
  std::array<QLineEdit*, kMixtureRows> txtFraction_{};
  std::array<QComboBox*, kMixtureRows> cboFluid_{};
  std::array<QLabel*, kMixtureRows> lblName_{};
  QLabel* lblTotal_ = nullptr;
  QLabel* lblReason_ = nullptr;
  QPushButton* cmdClear_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  BoxLeaving leaving_;
};

}  // namespace Mervane
