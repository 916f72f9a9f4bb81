#pragma once
// The program as a user runs it: the real configuration engine and the real bus facade, driver
// component and driver, with the COM names mapped to devices as MERVANE_SERIAL_PORTS says, the
// program's own dialogs and "." as the decimal separator.

#include <QTableWidget>
#include <memory>
#include <optional>
#include <string>

#include "app/bus_com_port.h"
#include "app/core/adv_msg_box_layout.h"
#include "app/qt_event_pump.h"
#include "automation/bindings.h"
#include "automation/class_registry.h"
#include "automation/regional_settings.h"
#include "config/application.h"
#include "tests/app/line_lost_while_calculating.h"
#include "tests/app/main_window_fixture.h"

namespace Mervane::testing {

class RealBusProgramTest : public MainWindowTest {
 protected:
  RealBusProgramTest() {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
    bProgramDialogs = true;
  }
  ~RealBusProgramTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  std::shared_ptr<FluidConfigPort> WindowEngine() override {
    realEngine =
        automation::CreateObject<KVNFluidConfigDLL::Application>(KVNFluidConfigDLL::Application::kName);
    return FluidConfigOf(realEngine);
  }
  std::shared_ptr<BusComPort> WindowBusCom() override { return CreateBusCom(); }

  // Turns the connect switch on, answering the safe-state question with Yes.
  void SwitchOn(frmMain& window) {
    advPrompter->Queue({kResultYes, false});
    Switch(window).setChecked(true);
  }
  // Turns the connect switch on and gives the texts of the boxes shown meanwhile, each on a line of
  // its own.
  std::string Connect(frmMain& window) {
    const std::size_t uBoxesBefore = prompter->Shown().size();
    SwitchOn(window);
    const std::string sShown = BoxesShownSince(*prompter, uBoxesBefore);
    EXPECT_TRUE(frmMainProbe::bConnected(window)) << sShown;
    return sShown;
  }
  // Turns it off, letting the instrument go back to its operation.
  void SwitchOff(frmMain& window) {
    advPrompter->Queue({kResultYes, false});
    Switch(window).setChecked(false);
  }

  static QTableWidget& Grid(frmMain& window) { return *window.findChild<QTableWidget*>("grdFluidsets"); }
  // The text of a cell of the fluidset list; "(none)" for a cell without an item.
  static std::string Cell(frmMain& window, int iRow, int iColumn) {
    const QTableWidgetItem* item = Grid(window).item(iRow, iColumn);
    return item != nullptr ? item->text().toStdString() : "(none)";
  }

 private:
  automation::ScopedBinding<automation::EventPump> pump_{std::make_shared<QtEventPump>()};

 protected:
  // The engine the window made, once started.
  std::shared_ptr<KVNFluidConfigDLL::Application> realEngine;
};

}  // namespace Mervane::testing
