#pragma once
// What the label printer needs of the platform's printing: the installed printers, the printer
// dialog, making one printer the current one, and where a page goes. The program binds it to the
// system's printers; tests bind one that writes the page into a PDF file.

#include <QPrinter>
#include <memory>
#include <string>
#include <vector>

class QPrintDialog;

namespace Mervane {

class PrinterSeam {
 public:
  virtual ~PrinterSeam() = default;
  // The device names of the installed printers, in the system's order.
  virtual std::vector<std::string> InstalledPrinters() = 0;
  // Shows the dialog modally: QDialog::Accepted or QDialog::Rejected; raises a run-time error when
  // it cannot be shown.
  virtual int Exec(QPrintDialog& dialog) = 0;
  virtual std::string PrinterName(const QPrinter& printer) = 0;
  virtual void MakeCurrent(QPrinter& printer, const std::string& sDeviceName) = 0;
  // Called just before the page is painted.
  virtual void PrepareOutput(QPrinter& printer) = 0;
};

// The system's printers and the real dialog.
std::shared_ptr<PrinterSeam> SystemPrinters();

}  // namespace Mervane
