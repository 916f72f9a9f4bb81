#pragma once
// The program's start routine: the bootstrap chain in the program's general object, the start line
// of the log, the main window's load, caption and first show. A failed chain is shown in a box
// titled with company and product, and no window opens.

#include <functional>
#include <memory>

#include "app/frm_main.h"
#include "framework/cls_general.h"
#include "framework/library.h"

namespace Mervane {

// The program's row of the component framework; its folder is the folder of the program's files.
const framework::Library& ProgramLibrary();

// The services the window gets, made once the general object stands.
using ServicesMaker = std::function<MainWindowServices(std::shared_ptr<framework::clsGeneral>)>;

// The main window when it stays open; nothing when the chain failed or the load chose to close
// (the window then closes right after it was shown).
std::unique_ptr<frmMain> StartProgram(const framework::Library& program, const ServicesMaker& makeServices);

// The program's own services: the real engine, bus facade, instance guard and dialogs.
MainWindowServices ProgramServices(std::shared_ptr<framework::clsGeneral> general, bool bDemoOption);

// The whole program: the Qt application, the seams bound to it, the start routine and the event
// loop. The only command-line option is --demo.
int Main(int argc, char** argv);

}  // namespace Mervane
