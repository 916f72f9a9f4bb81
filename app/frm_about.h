#pragma once
// The About box: the owner's icon and caption (which carry the product name and version), the
// program's legal notice and the disclaimer, with an optional "More info..." text. Fixed size,
// modal, centred on its owner.

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace Mervane {

class frmAbout final : public QDialog {
 public:
  explicit frmAbout(QWidget* owner);

  // Shows the box modally and returns when it is closed. An empty text hides "More info...".
  void ShowForm(const std::string& sMoreInfo);

  QLabel* ProgramInfo() const { return lblProgInfo1_; }
  QLabel* LegalNotice() const { return lblProgInfo2_; }
  QTextBrowser* Disclaimer() const { return rtfDisclaimer_; }
  QPushButton* MoreInfoButton() const { return cmdMoreInfo_; }

 private:
  void cmdMoreInfo_Click();

  std::string sMoreInfo_;
  QLabel* picIcoon_ = nullptr;
  QLabel* lblProgInfo1_ = nullptr;
  QLabel* lblProgInfo2_ = nullptr;
  QTextBrowser* rtfDisclaimer_ = nullptr;
  QPushButton* cmdMoreInfo_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
};

}  // namespace Mervane
