#pragma once
// What the main window is given to work with: the program's general object (diagnostics and
// settings), the makers of the configuration engine and the bus facade, the instance guard and the
// dialogs. The program gives the real ones; window tests give fakes.

#include <functional>
#include <memory>

#include "app/bus_com_port.h"
#include "app/dialog_factory.h"
#include "app/fluid_config_port.h"
#include "app/instance_guard.h"
#include "app/printer_seam.h"
#include "framework/cls_general.h"

namespace Mervane {

struct MainWindowServices {
  // Held by the window until its close sequence releases it.
  std::shared_ptr<framework::clsGeneral> general;
  std::function<std::shared_ptr<FluidConfigPort>()> createFluidConfig;
  std::function<std::shared_ptr<BusComPort>()> createBusCom;
  std::shared_ptr<InstanceGuard> instanceGuard;
  std::shared_ptr<DialogFactory> dialogs;
  // The printers the label goes to; the system's when none is given.
  std::shared_ptr<PrinterSeam> printers;
  // The command-line option --demo: the demonstration data offered and chosen.
  bool bDemoOption = false;
};

}  // namespace Mervane
