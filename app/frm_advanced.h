#pragma once
// The custom fluid properties dialog "Advanced": a fluid given by name and, for a fluid the engine
// does not list, by its own physical data. It shows the fluidset's actual conditions and
// properties, checks them live against the instrument's limits, approximates the other densities
// from the normal density as an ideal gas, fills itself from fluid data on the clipboard, and on OK
// writes the values and the property letters into the fluidset and sets the slot index to -1.
// Every text the dialog sets runs that box's change handling before the assignment returns, and a
// check box it changes runs its click handling, as the user's own input does.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/custom_fluid_rules.h"
#include "app/core/fluid_data_paste.h"
#include "app/fluid_list_port.h"
#include "app/fluidset_draft.h"
#include "app/shown_numbers.h"
#include "datamodel/data.h"
#include "diagnostics/application.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QUrl;

namespace Mervane {

// The fluid-data web address when the local setting "Options"/"URLQuibro" names none.
inline constexpr const char* kDefaultFluidDataAddress = "https://pelorix.kravenor.example/fluid-data";

class frmAdvanced : public QDialog {
 public:
  // Opens an address in the desktop's handler; the program's opener is QDesktopServices::openUrl.
  using UrlOpener = std::function<bool(const QUrl&)>;

  explicit frmAdvanced(QWidget* owner = nullptr);
  ~frmAdvanced() override;

  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  void oData(std::shared_ptr<KVNDataClassic::Data> oData) {
    oData_ = std::move(oData);
    draft_.reset();
  }
  void oFluidConfig(std::shared_ptr<FluidListPort> oFluidConfig) { oFluidConfig_ = std::move(oFluidConfig); }
  void sInfoOld(std::string sInfo) { sInfoOld_ = std::move(sInfo); }
  void lFluidsetIndex(std::int32_t lIndex) {
    lFluidsetIndex_ = lIndex;
    draft_.reset();
  }
  // -1 once OK has been accepted and written.
  std::int32_t lFluidsetIndex() const { return lFluidsetIndex_; }
  void Limits(const InstrumentLimits& limits) { limits_ = limits; }
  // The temperature limits the editor knows of the fluid it holds, at the inlet pressure it holds:
  // they bind the temperature box while the dialog names that fluid at that pressure.
  void FluidLimits(std::vector<FluidTemperatureLimit> fluidLimits) { fluidLimits_ = std::move(fluidLimits); }
  // False where the fluidset's properties are not its fluid's: its last calculation was refused and
  // left those of the fluid before. The dialog then shows none of them.
  void bPropertiesKnown(bool bKnown) { bPropertiesKnown_ = bKnown; }
  // The main window's choice to offer the fluid-data link and the paste button.
  void bShowQuibro(bool bShow) { bShowQuibro_ = bShow; }
  void SetUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

  // Checks the required clipboard items; see VerifyItems in the paste's rules.
  void VerifyItems(FluidDataItems& colQuibro, std::string& sWarning);

  QLineEdit* Box(const char* sName) const;
  QCheckBox* Check(PhysicalProperty property) const { return chk_[property]; }
  QLabel* Label(const char* sName) const;
  QPushButton* PasteButton() const { return cmdPasteQuibro_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }
  void OpenLink();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void Form_Load();
  void LoadDensities(std::string& sMessage);
  void txtFluid_Edited();
  void txtFluid_Change();
  void chkDensityActual_Click();
  void RunCheckBoxHandling();
  void SetCheckBoxes(const std::string& sInfo);
  void ShowActualConditions();
  // Which specified densities follow the normal density: all, or those that show none.
  enum class Approximate { kAll, kMissing };
  void ApproximateDensities(Approximate which = Approximate::kAll);
  // Says why each box refuses what it holds, and closes OK while any does.
  void ShowRefusals();
  // The boxes that hold numbers, by their place in the rule table.
  std::array<QLineEdit*, kFluidBoxCount> NumberBoxes() const;
  void cmdPasteQuibro_Click();
  void cmdOK_Click();
  void WriteFluidset(KVNDataClassic::FluidSet& fs, const CustomFluidInput& in);
  bool IsFluidInList(const std::string& sFluid);
  CustomFluidInput ReadInput() const;
  // Shows a number in a box. A box whose text is still the one shown reads back the exact number,
  // so an untouched value is neither rounded to its shown digits nor written back rounded.
  void ShowNumber(QLineEdit* box, double dValue);
  // A property's value where the fluidset holds the fluid's own (see HoldsOwnValue) and it is above
  // zero; otherwise the box stays empty. False when it stays empty.
  bool ShowOwn(PhysicalProperty property, double dValue);
  // The number in a box; none for a box that is empty or holds no number.
  std::optional<double> Value(QLineEdit* box) const;
  // The dialog's own copy of the fluidset, which the fluidset takes back on an accepted OK.
  std::shared_ptr<KVNDataClassic::FluidSet> FluidSet();

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::shared_ptr<KVNDataClassic::Data> oData_;
  std::shared_ptr<FluidListPort> oFluidConfig_;
  std::string sInfoOld_;
  std::int32_t lFluidsetIndex_ = 0;
  std::optional<FluidsetDraft> draft_;
  InstrumentLimits limits_;
  std::vector<FluidTemperatureLimit> fluidLimits_;
  bool bPropertiesKnown_ = true;
  bool bShowQuibro_ = false;
  bool bLoaded_ = false;
  UrlOpener openUrl_;
  // The fluid name's text after its last change, against which a user's edit is measured.
  QString sFluidShown_;
  // The fluid name the dialog opened with, and whether the name has since been another one or a
  // fluid's data were pasted: the user gave a fluid of his own. Until then OK chose no fluid, and the
  // mixture the fluidset holds stays.
  std::string sFluidOpened_;
  bool bFluidChosen_ = false;
  ShownNumbers shownNumbers_;

  QLineEdit* txtFluid_ = nullptr;
  QLineEdit* txtPup_ = nullptr;
  QLineEdit* txtPdown_ = nullptr;
  QLineEdit* txtTemperature_ = nullptr;
  QLineEdit* txtDensityCustomTemp_ = nullptr;
  QLineEdit* txtDensityCustomPress_ = nullptr;
  std::array<QLineEdit*, kPhysicalPropertyCount> txt_{};
  std::array<QCheckBox*, kPhysicalPropertyCount> chk_{};
  QLabel* lblOpenQuibro_ = nullptr;
  QLabel* lblWarningPup_ = nullptr;
  QLabel* lblWarningTemperature_ = nullptr;
  QLabel* lblOrifice_ = nullptr;
  QLabel* lblDensAct_ = nullptr;
  QLabel* lblDensNorm_ = nullptr;
  QLabel* lblDensStd_ = nullptr;
  QLabel* lblIdealGasInfo_ = nullptr;
  QLabel* lblFluidsetInfoCalculatedOnOK_ = nullptr;
  QLabel* lblReason_ = nullptr;
  QPushButton* cmdPasteQuibro_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

}  // namespace Mervane
