#pragma once
// The fieldbus settings dialog: shows the instrument's fieldbus, address, baud rate and parity as
// its fieldbus kind offers them, checks what was typed, asks before it changes anything, hands the
// change to the configuration engine and reports the outcome itself. It stays open on a message
// or an error and closes otherwise. Made for one use by the main window's menu command.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "app/core/fieldbus_rules.h"
#include "app/fluid_config_port.h"
#include "automation/prompter.h"
#include "bus/messaging/i_conversation.h"
#include "datamodel/data.h"
#include "diagnostics/application.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Mervane {

class StatusPanel;

class frmFieldbus final : public QDialog {
 public:
  explicit frmFieldbus(QWidget* owner);
  ~frmFieldbus() override;

  // Keeps the diagnostics object and registers the dialog in its tree under "frmFb".
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  void oData(std::shared_ptr<KVNDataClassic::Data> data) { oData_ = std::move(data); }
  void oFluidConfig(std::shared_ptr<FluidConfigPort> fluidConfig) { oFluidConfig_ = std::move(fluidConfig); }
  void oConversation(KVNBusComTalnetDLL::IConversation* conversation) { oConversation_ = conversation; }

  // Loads the instrument's settings into the boxes and shows the dialog modally.
  void ShowModal();
  // The dialog reports its results itself; both stay empty for the opener.
  const std::string& sError() const { return sError_; }
  const std::string& sWarning() const { return sWarning_; }

  void SetStatusInfo(const std::string& sStatus);

  QLabel* AddressLabel() const { return lblAddress_; }
  QComboBox* FieldbusBox() const { return cboFieldbus_; }
  QLineEdit* AddressBox() const { return txtAddress_; }
  QComboBox* BaudrateBox() const { return cboBaudrate_; }
  QLabel* BaudrateLabel() const { return lblBaudrate_; }
  QComboBox* ParityBox() const { return cboParity_; }
  QLabel* ParityLabel() const { return lblParity_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }
  QLabel* StatusBar() const { return staStatus_; }

  // Escape and the close box cancel; nothing closes the dialog while OK runs.
  void reject() override;

 private:
  void CreateControls();
  void Form_Load();
  void ApplyKind(const FieldbusKind& kind);
  void cmdOK_Click();
  void BoxChanged();
  // Every box the window shows: while it is open, the status line says what is the case, sStatus
  // (the question that waits, the refusal, what the instrument holds).
  automation::PromptAnswer ShowBox(const std::string& sStatus, const std::string& sText, std::int32_t lStyle);
  FieldbusSettings PresentSettings() const;
  FieldbusBoxes Boxes() const;
  std::string ErrorOf(std::int32_t lID, const automation::RuntimeError& failure) const;

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = -1;
  std::shared_ptr<KVNDataClassic::Data> oData_;
  std::shared_ptr<FluidConfigPort> oFluidConfig_;
  KVNBusComTalnetDLL::IConversation* oConversation_ = nullptr;
  const FieldbusKind* kind_ = &FieldbusKindOf("");
  bool bBusy_ = false;
  // The status line shows why OK refused what the boxes hold.
  bool bRefusalShown_ = false;
  std::string sError_;
  std::string sWarning_;

  QLabel* lblFieldbus_ = nullptr;
  QComboBox* cboFieldbus_ = nullptr;
  QLabel* lblAddress_ = nullptr;
  QLineEdit* txtAddress_ = nullptr;
  QLabel* lblBaudrate_ = nullptr;
  QComboBox* cboBaudrate_ = nullptr;
  QLabel* lblParity_ = nullptr;
  QComboBox* cboParity_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QLabel* staStatus_ = nullptr;
  StatusPanel* statusPanel_ = nullptr;
};

}  // namespace Mervane
