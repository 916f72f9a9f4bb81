#pragma once
// Prints a text on a printer the user picks: the printer dialog (no print-to-file, no page range,
// no selection) chooses the printer, which must be one of the installed printers; the text's
// lines are painted one under the other from the top left of the page, in the font and size set
// (Arial, 8 points, unless changed). One object per print.

#include <QPrinter>
#include <cstdint>
#include <memory>
#include <string>

#include "app/printer_seam.h"

class QWidget;

namespace Mervane {

class clsPrinter {
 public:
  explicit clsPrinter(std::shared_ptr<PrinterSeam> seam);

  // True when a printer was chosen and made current; a cancel sets bUserCancel. With no printer
  // installed no dialog is shown and the result is False.
  bool ShowPrinterDialog(QWidget* owner, bool& bUserCancel);
  // "" when printed, or when nothing was printed for the reason put into sWarning; else the error.
  std::string PrintText(const std::string& sText, std::string& sWarning);
  void SetFontAndSize(const std::string& sFontName, std::int32_t lFontSize);
  // The chosen printer's device name in upper case; "" until one was chosen.
  const std::string& sPrinterName() const { return sPrinterName_; }

 private:
  bool SelectPrinter(const std::string& sName);

  std::shared_ptr<PrinterSeam> seam_;
  QPrinter printer_;
  std::string sFontName_ = "Arial";
  std::int32_t lFontSize_ = 8;
  std::string sPrinterName_;
};

}  // namespace Mervane
