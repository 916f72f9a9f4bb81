/*
 * Lays out a fixed-size box once in the constructor, from twips measures, and fills in what
 * depends on the owner each time ShowForm runs. ShowForm stores the extra text before it blocks in
 * exec, because the "More info..." click reads it from the member while the box is open. The child
 * widgets belong to their Qt parents, so the pointers kept here are never deleted by hand.
 */
#include "app/frm_about.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include "app/core/about_notice.h"
#include "app/core/twips.h"
#include "app/program_info.h"
#include "app/resource_pictures.h"
#include "app/wrapped_label.h"
#include "automation/product_versions.h"
#include "automation/prompter.h"

namespace Mervane {

namespace {

constexpr int kIconPixels = 32;
constexpr const char* kDisclaimerResource = ":/mervane/about_disclaimer.html";

// A resource that cannot be opened gives an empty text, so the box still opens, with an empty
// disclaimer.
QString DisclaimerHtml() {
  QFile file(kDisclaimerResource);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmAbout");
  setWindowTitle("About");
  setModal(true);
  const double dpi = logicalDpiY();
  const auto twips = [dpi](int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left, dpi), TwipsToPixels(top, dpi), TwipsToPixels(width, dpi),
                 TwipsToPixels(height, dpi));
  };
  setFixedSize(TwipsToPixels(5775, dpi), TwipsToPixels(3975, dpi));

  auto* fraFrame = new QGroupBox(this);
  fraFrame->setObjectName("fraFrame");
  fraFrame->setGeometry(twips(120, 60, 5535, 1050));
  picIcoon_ = new QLabel(fraFrame);
  picIcoon_->setObjectName("picIcoon");
  // Only the position comes from twips; the size stays in pixels, to match the pixmap ShowForm
  // asks for.
  picIcoon_->setGeometry(QRect(twips(120, 240, 0, 0).topLeft(), QSize(kIconPixels, kIconPixels)));
  picIcoon_->setScaledContents(true);
  lblProgInfo1_ = new QLabel(fraFrame);
  lblProgInfo1_->setObjectName("lblProgInfo1");
  lblProgInfo1_->setGeometry(twips(840, 180, 4575, 255));
  QFont bold = lblProgInfo1_->font();
  bold.setBold(true);
  lblProgInfo1_->setFont(bold);
  lblProgInfo2_ = new WrappedLabel(fraFrame);
  lblProgInfo2_->setObjectName("lblProgInfo2");
  lblProgInfo2_->setGeometry(twips(840, 480, 4575, 480));
  lblProgInfo2_->setText(QString::fromStdString(AboutLegalNotice(kLegalCopyright, kCompanyFullName)));

  rtfDisclaimer_ = new QTextBrowser(this);
  rtfDisclaimer_->setObjectName("rtfDisclaimer");
  rtfDisclaimer_->setGeometry(twips(120, 1200, 5535, 2055));
  rtfDisclaimer_->setReadOnly(true);
  // A click on a link would otherwise make the browser load the target in place of the disclaimer.
  rtfDisclaimer_->setOpenLinks(false);
  rtfDisclaimer_->setHtml(DisclaimerHtml());

  cmdMoreInfo_ = new QPushButton("&More info...", this);
  cmdMoreInfo_->setObjectName("cmdMoreInfo");
  cmdMoreInfo_->setGeometry(twips(120, 3360, 1455, 375));
  // Buttons in a dialog are auto-default unless told otherwise; with this off, Enter goes to OK
  // even while this button has the focus.
  cmdMoreInfo_->setAutoDefault(false);
  cmdMoreInfo_->hide();
  connect(cmdMoreInfo_, &QPushButton::clicked, this, [this] { cmdMoreInfo_Click(); });
  cmdOk_ = new QPushButton("&OK", this);
  cmdOk_->setObjectName("cmdOk");
  cmdOk_->setGeometry(twips(4440, 3360, 1215, 375));
  cmdOk_->setDefault(true);
  // Escape closes the box through QDialog::reject, as the OK button does.
  connect(cmdOk_, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAbout::ShowForm(const std::string& sMoreInfo) {
  sMoreInfo_ = sMoreInfo;
  cmdMoreInfo_->setVisible(!sMoreInfo_.empty());
  QWidget* owner = parentWidget();
  // Without an owner the program's own icon is used here, and the product name stands in for the
  // owner's caption below.
  const QIcon icon = owner != nullptr ? owner->windowIcon() : ResourceIcon(kIconProgram);
  setWindowIcon(icon);
  picIcoon_->setPixmap(icon.pixmap(kIconPixels, kIconPixels));
  lblProgInfo1_->setText(owner != nullptr ? owner->windowTitle()
                                          : QString::fromStdString(std::string(
                                                automation::ProductVersionOf(kProductName).sProductName)));
  cmdOk_->setFocus();
  exec();
}

void frmAbout::cmdMoreInfo_Click() {
  automation::MsgBox(sMoreInfo_, automation::msgbox::kInformation, windowTitle().toStdString());
}

}  // namespace Mervane
