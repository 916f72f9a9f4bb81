#pragma once
// The capacity editor: a small fixed tool window in which the user changes only the full-scale
// capacity of one fluidset, within the range the fluidset already holds, and writes the fluidset's
// basic data without a recalculation. It reports its own outcome; the main window reads back only
// how its write went, to mark the slot.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "app/core/capacity_edit.h"
#include "app/dialog_factory.h"
#include "app/lost_focus.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Mervane {

class frmEditCapacity final : public QDialog, public CapacityEditorDialog {
 public:
  explicit frmEditCapacity(EditorHandOver handOver);
  ~frmEditCapacity() override;

  QSize FrameSize() const override;
  QPoint CapacityBoxOffset() const override;
  void ShowModal(QWidget* owner, QPoint topLeft) override;
  SlotWrite WriteOutcome() const override { return outcome_; }

  QLineEdit* CapacityBox() const { return txtCapacity_; }
  QLabel* UnitLabel() const { return lblUnit_; }
  QLabel* RangeLabel() const { return lblRange_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  void FitToCaption();
  void Load();
  // True when the box took what it holds as typed; otherwise it shows what it took instead and says so.
  bool LeaveCapacityBox();
  void MarkCapacity(const std::string& sFluid);
  void cmdOK_Click();
  void Apply();
  std::string WriteCapacities(std::string& sWarning);
  void ReportResult(std::string sWarning, std::string sError, bool bFatal);

  EditorHandOver handOver_;
  std::int32_t lClassID_ = -1;
  bool bDemo_ = false;
  SlotWrite outcome_ = SlotWrite::kNone;
  std::string sCapUnit_;
  double dCapacity_ = 0.0;
  // The capacity the fluidset held at load, which may lie outside its range.
  double dHeldCapacity_ = 0.0;
  CapacityRange range_;
  QLabel* lblRange_ = nullptr;
  QLabel* lblCaption_ = nullptr;
  QLineEdit* txtCapacity_ = nullptr;
  QLabel* lblUnit_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  BoxLeaving leaving_;
};

}  // namespace Mervane
