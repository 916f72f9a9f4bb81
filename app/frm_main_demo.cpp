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

// A change made to the demonstration data reached no instrument, and the next connect loads the set
// anew: the status bar says so once the change is done.
void frmMain::ShowDemoDataChanged() { SetStatusInfo(kDemoDataOnlyChangedText); }

}  // namespace Mervane
