// The main window's label printing: the label of the connected instrument (or of the
// demonstration data) on a printer the user picks.
#include "app/cls_printer.h"
#include "app/core/label_text.h"
#include "app/frm_main.h"
#include "automation/resume_next.h"

namespace Mervane {

namespace {

// Builds the label text, lets the user pick a printer and prints on it, each as a separate step
// whose failure becomes the error text shown at the end.
constexpr const char* kFrmMainLabelModule = "frmMain";

}  // namespace

void frmMain::mnuPrintLabel_Click() {
  // The flag stays set until the closing report has returned, so a click arriving while a dialog
  // is open does nothing.
  if (bBusy_) return;
  auto debug = oDebug();
  const std::int32_t lID = debug ? debug->Push(kFrmMainLabelModule, "mnuPrintLabel_Click") : -1;
  bBusy_ = true;
  bKeyLock_ = true;
  std::string sWarning;
  std::string sError;
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sError = ErrorOf(lID, failure); });
  std::string sLabel;
  steps.Run([&] { sLabel = LabelText(*oData_); });
  std::unique_ptr<clsPrinter> printer;
  steps.Run([&] {
    printer = std::make_unique<clsPrinter>(services_.printers ? services_.printers : SystemPrinters());
  });
  steps.Run([&] {
    bool bUserCancel = false;
    if (printer->ShowPrinterDialog(this, bUserCancel)) {
      sError = printer->PrintText(sLabel, sWarning);
    } else if (!bUserCancel) {
      // A false return without the cancel flag is taken as no printer installed; a user's cancel
      // ends silently, with both texts left as they were.
      sWarning = "There is no printer installed. Please install a printer to use this option.";
    }
  });
  printer.reset();
  ShowErrorAndWarning(sWarning, sError);
  bKeyLock_ = false;
  bBusy_ = false;
  if (debug) debug->Pop(lID);
}

}  // namespace Mervane
