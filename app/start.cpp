#include "app/start.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/core/adv_prompter.h"
#include "app/core/main_window_rules.h"
#include "app/core/start_line.h"
#include "app/frm_adv_msg_box.h"
#include "app/message_box_prompter.h"
#include "app/program_info.h"
#include "app/qt_event_pump.h"
#include "app/runtime_folder.h"
#include "automation/bindings.h"
#include "automation/prompter.h"

namespace Mervane {

namespace {

std::tm LocalNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// The start-up probe of the start-up benchmark, switched on by MERVANE_STARTUP_PROBE: once the
// window is on the screen with its load finished and "Ready" in its status bar, it writes
// "Mervane ready" to standard output and closes the program.
void ProbeStartUpWhenAsked(frmMain& window) {
  if (std::getenv("MERVANE_STARTUP_PROBE") == nullptr) return;
  auto* poll = new QTimer(&window);
  QObject::connect(poll, &QTimer::timeout, &window, [&window, poll] {
    const auto* status = window.findChild<QLabel*>("staStatus");
    const bool bShown = window.windowHandle() != nullptr && window.windowHandle()->isExposed();
    if (!bShown || status == nullptr || status->text() != "Ready") return;
    poll->stop();
    std::fputs("Mervane ready\n", stdout);
    std::fflush(stdout);
    window.close();
  });
  poll->start(1);
}

}  // namespace

const framework::Library& ProgramLibrary() {
  static const framework::NeverDestroyed<framework::Library> program(kProductName);
  return *program;
}

std::unique_ptr<frmMain> StartProgram(const framework::Library& program, const ServicesMaker& makeServices) {
  auto general = std::make_shared<framework::clsGeneral>(program);
  const std::string sProduct = program.sProductName();
  if (!general->sError().empty()) {
    // Without the diagnostics object there is no log to keep this error: it goes to standard
    // error, where whoever started the program finds it.
    std::fprintf(stderr, "%s: %s\n", sProduct.c_str(), general->sError().c_str());
    automation::MsgBox(general->sError(), automation::msgbox::kCritical,
                       std::string(kCompanyName) + " " + sProduct);
    return nullptr;
  }
  MainWindowServices services = makeServices(general);
  // A second copy is refused before it writes anything: the first line of the log would clear the
  // log of the copy that runs, and the window's load would write the settings that copy uses.
  if (services.instanceGuard && services.instanceGuard->AnotherInstanceRuns()) {
    automation::MsgBox(SecondInstanceText(sProduct), automation::msgbox::kExclamation, sProduct);
    return nullptr;
  }
  const std::string sVersion = general->sVersion();
  general->oDebug()->LogInfo(StartLine(sProduct, sVersion, LocalNow()));
  auto window = std::make_unique<frmMain>(std::move(services));
  window->Load();
  window->setWindowTitle(QString::fromStdString(sProduct + " " + sVersion));
  window->show();
  if (window->bCancel()) {
    window->close();
    return nullptr;
  }
  return window;
}

MainWindowServices ProgramServices(std::shared_ptr<framework::clsGeneral> general, bool bDemoOption) {
  MainWindowServices services;
  services.general = std::move(general);
  services.createFluidConfig = CreateFluidConfig;
  services.createBusCom = CreateBusCom;
  services.instanceGuard = std::make_shared<LockFileInstanceGuard>(kCompanyName, kProductName);
  services.dialogs = ProgramDialogs();
  services.bDemoOption = bDemoOption;
  return services;
}

int Main(int argc, char** argv) {
  EnsureRuntimeFolder();
  QApplication application(argc, argv);
  bool bDemo = false;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--demo") {
      bDemo = true;
      continue;
    }
    std::fprintf(stderr, "Mervane: unknown option %s (the only option is --demo)\n",
                 qPrintable(arguments[i]));
    return 2;
  }
  automation::Bind<automation::EventPump>(std::make_shared<QtEventPump>());
  automation::Bind<automation::Prompter>(std::make_shared<MessageBoxPrompter>());
  BindAdvPrompter(std::make_shared<DialogAdvPrompter>());
  auto window = StartProgram(ProgramLibrary(), [bDemo](std::shared_ptr<framework::clsGeneral> general) {
    return ProgramServices(std::move(general), bDemo);
  });
  // A start that failed or was refused ends with a status a calling script can see.
  if (!window) return EXIT_FAILURE;
  ProbeStartUpWhenAsked(*window);
  const int iStatus = QApplication::exec();
  return window->bSettingsLost() ? EXIT_FAILURE : iStatus;
}

}  // namespace Mervane
