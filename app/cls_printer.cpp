#include "app/cls_printer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "automation/runtime_error.h"
#include "automation/text.h"

namespace Mervane {

namespace {

std::string Normalized(const std::string& sName) { return automation::ToUpper(automation::Trim(sName)); }

class SystemPrinterSeam final : public PrinterSeam {
 public:
  std::vector<std::string> InstalledPrinters() override {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
  }
  int Exec(QPrintDialog& dialog) override { return dialog.exec(); }
  std::string PrinterName(const QPrinter& printer) override { return printer.printerName().toStdString(); }
  void MakeCurrent(QPrinter& printer, const std::string& sDeviceName) override {
    printer.setPrinterName(QString::fromStdString(sDeviceName));
  }
  void PrepareOutput(QPrinter&) override {}
};

}  // namespace

std::shared_ptr<PrinterSeam> SystemPrinters() { return std::make_shared<SystemPrinterSeam>(); }

clsPrinter::clsPrinter(std::shared_ptr<PrinterSeam> seam) : seam_(std::move(seam)) {}

void clsPrinter::SetFontAndSize(const std::string& sFontName, std::int32_t lFontSize) {
  sFontName_ = sFontName;
  lFontSize_ = lFontSize;
}

bool clsPrinter::ShowPrinterDialog(QWidget* owner, bool& bUserCancel) {
  sPrinterName_.clear();
  bool bSelected = false;
  const auto failure = automation::Attempt([&] {
    // Without an installed printer there is nothing to choose: the user learns it before a dialog
    // with an empty list, not after pressing its Print.
    if (seam_->InstalledPrinters().empty()) return;
    // The dialog works on a copy, so a cancel leaves the current printer as it was.
    QPrinter chosen;
    chosen.setPrinterName(printer_.printerName());
    QPrintDialog dialog(&chosen, owner);
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    if (seam_->Exec(dialog) != QDialog::Accepted) {
      bUserCancel = true;
      return;
    }
    sPrinterName_ = Normalized(seam_->PrinterName(chosen));
    bSelected = SelectPrinter(sPrinterName_);
    if (!bSelected) return;
    printer_.setCopyCount(chosen.copyCount());
    printer_.setPageOrientation(chosen.pageLayout().orientation());
    printer_.setColorMode(chosen.colorMode());
    printer_.setDuplex(chosen.duplex());
    printer_.setPageSize(chosen.pageLayout().pageSize());
    printer_.setResolution(chosen.resolution());
  });
  return !failure && bSelected;
}

bool clsPrinter::SelectPrinter(const std::string& sName) {
  for (const std::string& sDevice : seam_->InstalledPrinters()) {
    if (Normalized(sDevice) == Normalized(sName)) {
      seam_->MakeCurrent(printer_, sDevice);
      return true;
    }
  }
  return false;
}

std::string clsPrinter::PrintText(const std::string& sText, std::string& sWarning) {
  // Before a printer was chosen nothing goes to whatever printer happens to be current.
  if (sPrinterName_.empty() || Normalized(seam_->PrinterName(printer_)) != Normalized(sPrinterName_)) {
    sWarning = "Printer has not been set. Please select a printer first.";
    return "";
  }
  seam_->PrepareOutput(printer_);
  QPainter painter;
  if (!painter.begin(&printer_)) return "The printer could not start the document.";
  QFont font(QString::fromStdString(sFontName_));
  font.setPointSize(lFontSize_);
  painter.setFont(font);
  const QFontMetrics metrics(font, &printer_);
  // The painter starts at the top left of the page's printable area.
  int y = metrics.ascent();
  std::size_t start = 0;
  while (start <= sText.size()) {
    std::size_t end = sText.find("\r\n", start);
    if (end == std::string::npos) end = sText.size();
    painter.drawText(0, y, QString::fromStdString(sText.substr(start, end - start)));
    y += metrics.lineSpacing();
    start = end + 2;
  }
  if (!painter.end()) return "The printer could not end the document.";
  return "";
}

}  // namespace Mervane
