// The main window connected to the demonstration data: no bus and no conversation, only the data
// object, which the fluidset actions then change alone.
#include "app/core/demo_data.h"
#include "app/frm_main.h"

namespace Mervane {

// A fault ends the load and is taken up by the connect switch.
std::string frmMain::LoadDemoData(std::string& sWarning) {
  Mervane::LoadDemoData(*oData_, sWarning);
  bConnected_ = true;
  bMRMF_ = true;
  bDemo_ = true;
  ShowInstrumentInfo();
  FillFluidsetGrid();
  EnableFluidsetButtons();
  return "";
}

// Switched off, the window still shows what it was connected to, as after an instrument; turned
// off, the demonstration data leave with their instrument line and fluidsets, which name no
// instrument the next connect reaches. While connected the box cannot be changed.
void frmMain::chkDemo_Click() {
  if (!chkDemo_->isChecked() && !bConnected_) ClearDemoData();
}

void frmMain::ClearDemoData() {
  if (!oData_ || oData_->oInstrData()->sSerialNr != kDemoSerialNr) return;
  oData_->oInstrData()->sSerialNr = "";
  GUI_ClearAll();
}

// A change made to the demonstration data reached no instrument, and the next connect loads the set
// anew: the status bar says so once the change is done.
void frmMain::ShowDemoDataChanged() { SetStatusInfo(kDemoDataOnlyChangedText); }

}  // namespace Mervane
