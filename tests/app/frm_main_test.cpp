// The program's start and the main window's shell: the bootstrap failure, the caption and start
// line, the single instance, the customer word, the interface list, the demonstration box, the
// stored window place, the calculation-mode button, a failing engine or settings file, the close
// sequence's settings and the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <regex>

#include "app/instance_guard.h"
#include "automation/class_registry.h"
#include "automation/prompter.h"
#include "tests/app/main_window_fixture.h"

namespace Mervane {
namespace {

using testing::Control;
using testing::MainWindowTest;

// Starts the program inside the test process and checks what comes of it: a window or a null
// pointer, the message boxes shown, and the text left in the settings and log files. The
// conditions of a start are put into the fixture's engine, bus, guard and settings files before
// Start is called. A null window is how a refused or failed start shows, so tests that need the
// window assert it before they use it. Boxes gather in one prompter for the whole test, so loops
// with several starts compare with a count taken beforehand.
const std::string kNoInterface =
    "No communication interfaces found.\r\nPlease verify that any communication interface is available and "
    "try to "
    "start again.";

TEST_F(MainWindowTest, ASettingsFolderClassThatCannotBeCreatedEndsTheStartInACriticalBox) {
  auto& registry = automation::ClassRegistry::Instance();
  // The registry is one object for the whole process. The factory is kept here because Unregister
  // takes the class away from everything that runs later, not just from this test.
  const auto folderFactory = registry.Find("KVNSettings.Folder");
  ASSERT_TRUE(folderFactory);
  registry.Unregister("KVNSettings.Folder");
  ::testing::internal::CaptureStderr();
  const auto window = Start();
  const std::string sStandardError = ::testing::internal::GetCapturedStderr();
  // The class goes back before the first check on the result: a failing ASSERT leaves the test at
  // once and would otherwise leave the registry without it for the tests that follow.
  registry.Register("KVNSettings.Folder", folderFactory);
  EXPECT_EQ(window, nullptr);
  // Still zero, so the start gave up before it asked for the window's services.
  EXPECT_EQ(iServicesMade, 0);
  ASSERT_EQ(prompter->Shown().size(), 1u);
  const auto& box = prompter->Shown().front();
  EXPECT_EQ(box.title, "Kravenor Mervane");
  EXPECT_EQ(box.style, automation::msgbox::kCritical);
  EXPECT_NE(box.text.find("Library:\t\tKVNSettings.dll"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("Number:\t\t429"), std::string::npos) << box.text;
  // With no diagnostics object there is no log: the error is kept on standard error.
  EXPECT_NE(sStandardError.find("Mervane: " + box.text), std::string::npos) << sStandardError;
}

TEST_F(MainWindowTest, TheCaptionAndTheStartLineNameProductAndVersion) {
  const std::string sLogs = temp_.Path("program-logs");
  std::filesystem::create_directories(sLogs);
  ProgramSettings("[Log Settings]\nEnable=True\nLogDir=" + sLogs + "\n");
  const auto window = Start();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "Mervane V2.15");
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(prompter->Shown().empty()) << BoxTexts().front();
  const std::string sLog = ReadText(sLogs + "/Mervane.log");
  // The start line carries the current time, so only its form is matched: two-digit day, English
  // month abbreviation, four-digit year, then the time with seconds.
  const std::regex startLine(
      R"(Mervane V2\.15 \d\d-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)-\d{4} \d\d:\d\d:\d\d)");
  EXPECT_TRUE(std::regex_search(sLog, startLine)) << sLog;
  EXPECT_EQ(engine->lAppSet, 1);
  EXPECT_EQ(engine->sCalCert, "VZKVN2V15");
  EXPECT_EQ(Control<QLabel>(*window, "staStatus")->text().toStdString(), "Ready");
}

// The refused copy writes nothing: neither the log of the copy that runs (which a first line would
// clear) nor the local settings file.
TEST_F(MainWindowTest, ASecondInstanceSaysSoAndClosesWhileTheFirstRunsOnAndWritesNothing) {
  const std::string sRuntime = temp_.Path("runtime");
  std::filesystem::create_directories(sRuntime);
  const std::string sLogs = temp_.Path("program-logs");
  std::filesystem::create_directories(sLogs);
  ProgramSettings("[Log Settings]\nEnable=True\nLogDir=" + sLogs + "\n");
  // This test uses real lock files in a folder of its own, in place of the fixture's guard, whose
  // answer is simply set by a flag. The test holds its own reference to the first guard until the
  // end, so the lock outlives the second start.
  auto first = std::make_shared<LockFileInstanceGuard>("Kravenor", "Mervane", sRuntime);
  guard.reset();
  // Builds the services by hand so that the guard is the only thing that differs between the two
  // starts. Engine, bus and dialogs are the same objects for both copies.
  const auto startWith = [&](std::shared_ptr<InstanceGuard> instanceGuard) {
    return StartProgram(ProgramLibrary(), [&](std::shared_ptr<framework::clsGeneral> general) {
      MainWindowServices services;
      services.general = std::move(general);
      services.createFluidConfig = [this] { return engine; };
      services.createBusCom = [this] { return bus; };
      services.instanceGuard = std::move(instanceGuard);
      services.dialogs = dialogs;
      return services;
    });
  };
  const auto firstWindow = startWith(first);
  ASSERT_NE(firstWindow, nullptr);
  // Taken once the first copy is up, as the state the log must still have after the second start.
  const std::string sFirstLog = ReadText(sLogs + "/Mervane.log");
  ASSERT_NE(sFirstLog.find("Mervane V2.15"), std::string::npos) << sFirstLog;
  const std::string sLocal = "[Program Settings]\nCustomer=written by the copy that runs\n";
  // A start normally writes Customer=KVN into this file. The marker text makes such a write by the
  // second copy visible, even though it would write the same word as the first.
  WriteText(LocalIni(), sLocal);
  // A separate guard object with the same two names and the same folder, so both meet at one lock,
  // as two processes would.
  const auto secondWindow =
      startWith(std::make_shared<LockFileInstanceGuard>("Kravenor", "Mervane", sRuntime));
  EXPECT_EQ(secondWindow, nullptr);
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole logs.
  EXPECT_TRUE(ReadText(sLogs + "/Mervane.log") == sFirstLog) << "the refused copy wrote to the log";
  EXPECT_EQ(ReadText(LocalIni()), sLocal);
  // The count covers both starts: one box in all means that the first copy came up without any.
  ASSERT_EQ(prompter->Shown().size(), 1u);
  EXPECT_EQ(prompter->Shown().front().text,
            "There is already an instance of Mervane running.\r\nOnly one instance is allowed. Mervane will "
            "be closed.");
  EXPECT_EQ(prompter->Shown().front().style, automation::msgbox::kExclamation);
  EXPECT_TRUE(firstWindow->isVisible());
}

TEST_F(MainWindowTest, TheLockOfAnInstanceThatIsGoneIsTakenOver) {
  const std::string sRuntime = temp_.Path("runtime");
  std::filesystem::create_directories(sRuntime);
  // The lock file is written by hand and no guard in this test holds it. Its last line is this
  // machine's own host name, so the lock does not look like one left by another computer.
  WriteText(sRuntime + "/Kravenor Mervane.lock",
            "999999999\nMervane\n" + QSysInfo::machineHostName().toStdString() + "\n");
  LockFileInstanceGuard guardAfterCrash("Kravenor", "Mervane", sRuntime);
  // The question also takes the lock. The first guard is still in scope when the second one asks,
  // and the second gets true only because the first now holds the lock in place of the old file.
  EXPECT_FALSE(guardAfterCrash.AnotherInstanceRuns());
  LockFileInstanceGuard second("Kravenor", "Mervane", sRuntime);
  EXPECT_TRUE(second.AnotherInstanceRuns());
}

TEST_F(MainWindowTest, TheCustomerWordIsWrittenAndReadBack) {
  const auto window = Start();
  ASSERT_NE(window, nullptr);
  // Read while the window is still open, so the word has to come from the start and not from the
  // close.
  EXPECT_NE(ReadText(LocalIni()).find("[Program Settings]\nCustomer=KVN"), std::string::npos)
      << ReadText(LocalIni());
}

// The window of a failed load has no bus behind its connect switch: the program ends after the
// report, which names the file that failed, instead of staying open for a switch that crashes.
TEST_F(MainWindowTest, ALocalSettingsFileThatCannotBeWrittenCreatesNoComponentAndEndsTheProgram) {
  // A folder at the file's path makes writing fail for whichever user runs the test, which removed
  // write permission would not do for an administrator.
  std::filesystem::create_directories(LocalIni());
  // The user's file gets known content so that the last check can show that the failed load left
  // it untouched.
  WriteText(UserIni(), "[Options]\nInterface=COM2\n");
  auto window = Start();
  EXPECT_EQ(iEnginesMade, 0);
  ASSERT_EQ(prompter->Shown().size(), 1u);
  const auto& box = prompter->Shown().front();
  EXPECT_TRUE(box.text.starts_with(
      "An error occured (of course unexpectedly).\r\nIn order to be sure your instrument "
      "functions properly, please try again. Otherwise, consider restoring to default "
      "settings.\r\n\r\nTechnical error message:\r\nfrmMain.Form_Load"))
      << box.text;
  EXPECT_NE(box.text.find(LocalIni() + ": Is a directory"), std::string::npos) << box.text;
  EXPECT_EQ(box.style, automation::msgbox::kCritical);
  EXPECT_EQ(box.title, "Mervane");
  EXPECT_EQ(window, nullptr);
  // A failed EXPECT does not end the test. Should a window come back after all, it is switched on
  // and closed here, so the check of the user's file below also covers what that does.
  if (window) {
    Switch(*window).setChecked(true);
    window->close();
  }
  EXPECT_EQ(ReadText(UserIni()), "[Options]\nInterface=COM2\n");
}

TEST_F(MainWindowTest, AFailingEngineEndsTheProgramWithTheInitializationText) {
  // Set before the start, because the engine is initialized during it. The text, line break
  // included, must appear unchanged at the end of the box.
  engine->sInitializeError = "KVNFluidConfigDLL.Application.ClassInitialize:\r\nno database";
  const auto window = Start();
  EXPECT_EQ(window, nullptr);
  ASSERT_EQ(prompter->Shown().size(), 1u);
  EXPECT_EQ(
      prompter->Shown().front().text,
      "Initialization failed. Mervane will be closed.\r\nPlease try to start again. In case initialization "
      "continues to fail, try reinstalling.\r\n\r\nTechnical error message:\r\n" +
          engine->sInitializeError);
  EXPECT_EQ(prompter->Shown().front().style, automation::msgbox::kCritical);
}

TEST_F(MainWindowTest, WithoutAnInterfaceTheWindowStaysOnlyWhenDemonstrationDataAreOffered) {
  struct Case {
    const char* sWhat;
    std::vector<std::string> asInterfaces;
    std::string sListWarning;
    std::string sProgramIni;
    bool bDemoOption;
    bool bStays;
    // Looked at only in the cases where the window stays.
    bool bTicked;
  };
  // The second case does list COM1, but the warning that comes with it makes the list count as
  // empty. The last two differ in the box: the setting only offers the demonstration and leaves it
  // unticked, while the option ticks it as well.
  for (const Case& c : {Case{"no name", {}, "", "", false, false, false},
                        Case{"no driver", {"COM1"}, "No interfaces to be loaded.", "", false, false, false},
                        Case{"Demo setting", {}, "", "[Program Settings]\nDemo=True\n", false, true, false},
                        Case{"--demo", {}, "", "", true, true, true}}) {
    SCOPED_TRACE(c.sWhat);
    // An empty text writes nothing, so what the third case wrote is not replaced before the
    // fourth. Cases that need the setting absent belong ahead of it.
    if (!c.sProgramIni.empty()) ProgramSettings(c.sProgramIni);
    bus->asInterfaces = c.asInterfaces;
    bus->sListWarning = c.sListWarning;
    const auto before = prompter->Shown().size();
    auto window = Start(c.bDemoOption);
    EXPECT_EQ(window != nullptr, c.bStays);
    // The message comes once in all four cases, also when the window stays open.
    ASSERT_EQ(prompter->Shown().size(), before + 1);
    EXPECT_EQ(prompter->Shown().back().text, kNoInterface);
    if (window) {
      auto* demo = Control<QCheckBox>(*window, "chkDemo");
      EXPECT_TRUE(demo->isVisible());
      EXPECT_EQ(demo->isChecked(), c.bTicked);
      window->close();
    }
  }
}

// A refused start saves nothing: the interface, the place and the test mode the running copy or the
// user chose stay as they were; a window kept open without an interface keeps the stored one.
TEST_F(MainWindowTest, ARefusedStartOrAnEmptyInterfaceListKeepsTheStoredSettings) {
  struct Case {
    const char* sWhat;
    bool bAnotherInstance;
    std::vector<std::string> asInterfaces;
    bool bDemoOption;
  };
  const std::string sUser = "[Options]\nInterface=COM2\n\n[Window Settings]\nTop=1500\nLeft=1500\n";
  const std::string sCommon = "[Options]\nProductionTestMode=True\n";
  // The second copy is given two interfaces so that nothing but the guard can refuse it. The other
  // two cases have no other instance and differ only in the demonstration option.
  for (const Case& c :
       {Case{"second copy", true, {"COM1", "COM2"}, false}, Case{"no interface", false, {}, false},
        Case{"no interface, demo", false, {}, true}}) {
    SCOPED_TRACE(c.sWhat);
    // Both files are written anew for each case, since the close in the demonstration case changes
    // what is stored.
    WriteText(UserIni(), sUser);
    WriteText(CommonIni(), sCommon);
    guard->bAnother = c.bAnotherInstance;
    bus->asInterfaces = c.asInterfaces;
    auto window = Start(c.bDemoOption);
    EXPECT_EQ(window != nullptr, c.bDemoOption);
    if (window) {
      // The window is moved and closed normally, so its place may be stored anew. That is why only
      // the interface line is looked for here, while a refused start must leave both files exactly
      // equal.
      window->move(40, 60);
      window->close();
      EXPECT_NE(ReadText(UserIni()).find("Interface=COM2\n"), std::string::npos) << ReadText(UserIni());
      continue;
    }
    EXPECT_EQ(ReadText(UserIni()), sUser);
    EXPECT_EQ(ReadText(CommonIni()), sCommon);
  }
}

TEST_F(MainWindowTest, TheStoredInterfaceIsSelectedWhenItIsStillOffered) {
  struct Case {
    const char* sStored;
    const char* sSelected;
  };
  // COM7 is not in the list, so the first entry is taken. The same happens with "com2", because
  // the stored name is compared with regard to case.
  for (const Case& c : {Case{"COM2", "COM2"}, Case{"COM7", "COM1"}, Case{"com2", "COM1"}}) {
    WriteText(UserIni(), std::string("[Options]\nInterface=") + c.sStored + "\n");
    const auto window = Start();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Control<QComboBox>(*window, "cboCom")->currentText().toStdString(), c.sSelected) << c.sStored;
    window->close();
  }
}

TEST_F(MainWindowTest, AStoredPlaceIsUsedOnlyWhenItIsAWholeNumberThatKeepsTheTitleBarOnScreen) {
  struct Case {
    const char* sWindowSettings;
    bool bTopApplied;
  };
  // Places are stored in twips, 15 to a pixel: 1500 gives pixel 100, -200 lies above the screen
  // and 900000 would be pixel 60000. The last case shows that a stored width and height are
  // ignored, since the size below stays the same.
  for (const Case& c : {Case{"Top=1500\nLeft=1500\n", true}, Case{"Top=-200\nLeft=1500\n", false},
                        Case{"Top=abc\nLeft=1500\n", false}, Case{"Top=900000\nLeft=1500\n", false},
                        Case{"Top=1500\nLeft=1500\nWidth=20000\nHeight=20000\n", true}}) {
    WriteText(UserIni(), std::string("[Window Settings]\n") + c.sWindowSettings);
    const auto window = Start();
    ASSERT_NE(window, nullptr);
    // A refused Top may put the window at any height except 100, so the comparison itself is
    // compared with the flag.
    EXPECT_EQ(window->pos().y() == 100, c.bTopApplied) << c.sWindowSettings << window->pos().y();
    // Left is valid in all five cases and must be applied even where Top is refused: the two are
    // judged separately.
    EXPECT_EQ(window->pos().x(), 100) << c.sWindowSettings;
    EXPECT_EQ(window->size(), QSize(559, 477)) << c.sWindowSettings;
    window->close();
  }
}

TEST_F(MainWindowTest, ThreeClicksOnTheCalculationModeButtonComeBackToTheDatabase) {
  ProgramSettings("[Mervane Developer]\nSwitchOxal=True\n");
  const auto window = Start();
  ASSERT_NE(window, nullptr);
  auto* button = Control<QPushButton>(*window, "cmdSwitchOxal");
  ASSERT_TRUE(button->isVisible());
  auto* status = Control<QLabel>(*window, "staStatus");
  // The clicks build on one another from the database mode of the start, so the order of the texts
  // is the order of the modes and the third click closes the circle.
  for (const char* sStatus : {"Switched to 'best available' calculation.", "Switched to PELORIX calculation.",
                              "Switched to database calculation."}) {
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(status->text().toStdString(), sStatus);
  }
  // The label is only a text. The probe looks at the mode string itself, to show that the
  // calculation really came back with it.
  EXPECT_EQ(frmMainProbe::sCalcMode(*window), "DDDDDDDD");
}

// A status wider than the status line is read whole in the line's tool tip, and widens nothing; a
// status that fits has no tool tip of its own.
TEST_F(MainWindowTest, ALongStatusIsReadWholeInTheStatusLinesToolTip) {
  const auto window = Start();
  ASSERT_NE(window, nullptr);
  auto* status = Control<QLabel>(*window, "staStatus");
  // Measured before the first long status, so that any widening shows in the comparisons below.
  const QSize size = window->size();
  const std::string sNotice =
      "The instrument measures with fluidset 9 (the instrument's source fluidset, which the program "
      "calculates the others from; the list does not show it).";
  struct Case {
    const char* sName;
    std::string sStatus;
    std::string sToolTip;
  };
  // The short status has to follow the long one: only then does its empty tool tip prove that the
  // earlier one was cleared.
  for (const Case& c :
       {Case{"the notice of fluidset 9", sNotice, sNotice}, Case{"a short status", "Ready", ""}}) {
    window->SetStatusInfo(c.sStatus);
    // Lets pending layout work run. Without it the size would be compared before the window had a
    // chance to grow.
    QApplication::processEvents();
    EXPECT_EQ(status->text().toStdString(), c.sStatus) << c.sName;
    EXPECT_EQ(status->toolTip().toStdString(), c.sToolTip) << c.sName;
    EXPECT_EQ(window->size(), size) << c.sName;
  }
}

TEST_F(MainWindowTest, ClosingStoresInterfaceTestModeAndPlaceInTwips) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  // The second entry, since the first is selected by default and would be stored even if the
  // choice were lost.
  Control<QComboBox>(*window, "cboCom")->setCurrentIndex(1);
  window->move(40, 60);
  QApplication::processEvents();
  // The place is read back and not assumed to be 40 and 60, because the platform may adjust a
  // move. It is taken before the close and includes the window's frame, which is what gets stored.
  const QRect frame = window->frameGeometry();
  window->close();
  EXPECT_EQ(bus->iStops, 1);
  const std::string sUser = ReadText(UserIni());
  EXPECT_NE(sUser.find("Interface=COM2"), std::string::npos) << sUser;
  // With the frame at x 40 and y 60 the file holds Left=600 and Top=900.
  EXPECT_NE(sUser.find("Top=" + std::to_string(frame.y() * 15)), std::string::npos) << sUser;
  EXPECT_NE(sUser.find("Left=" + std::to_string(frame.x() * 15)), std::string::npos) << sUser;
  EXPECT_NE(sUser.find("Width=" + std::to_string(frame.width() * 15)), std::string::npos) << sUser;
  EXPECT_NE(ReadText(CommonIni()).find("ProductionTestMode=False"), std::string::npos);
}

// A settings file that cannot be written (a folder in its place): every other step of the close
// still runs, and the user is told once which file lost what was chosen; the program's exit status
// says it too.
TEST_F(MainWindowTest, EveryStepOfTheCloseRunsAlsoAfterOneThatFailedAndTheFileIsNamed) {
  struct Case {
    const char* sWhat;
    bool bUserLost;
    bool bCommonLost;
  };
  for (const Case& c : {Case{"user file", true, false}, Case{"common file", false, true},
                        Case{"both", true, true}, Case{"neither", false, false}}) {
    SCOPED_TRACE(c.sWhat);
    // The case before may have left a file or a folder at these paths, and remove_all clears
    // either.
    std::filesystem::remove_all(UserIni());
    std::filesystem::remove_all(CommonIni());
    auto window = Start();
    ASSERT_NE(window, nullptr);
    const auto uBoxesBefore = prompter->Shown().size();
    const int iStopsBefore = bus->iStops;
    // The folders are made only after the start, so that the load succeeds and just the writing at
    // the close fails. This needs the paths to be free: create_directories fails on an existing
    // regular file, so the start must not have written these files.
    if (c.bUserLost) std::filesystem::create_directories(UserIni());
    if (c.bCommonLost) std::filesystem::create_directories(CommonIni());
    window->close();
    // The bus is stopped exactly once, whichever file failed.
    EXPECT_EQ(bus->iStops, iStopsBefore + 1);
    // Closing hides the window but does not destroy it, so it can still be asked whether settings
    // were lost.
    EXPECT_EQ(window->bSettingsLost(), c.bUserLost || c.bCommonLost);
    if (!c.bCommonLost) {
      EXPECT_NE(ReadText(CommonIni()).find("ProductionTestMode=False"), std::string::npos);
    }
    if (!c.bUserLost) {
      EXPECT_NE(ReadText(UserIni()).find("Interface=COM1"), std::string::npos);
    }
    const auto asBoxes = BoxTextsSince(uBoxesBefore);
    if (!window->bSettingsLost()) {
      EXPECT_TRUE(asBoxes.empty()) << asBoxes.front();
      continue;
    }
    // One box even when both files fail; it then names both.
    ASSERT_EQ(asBoxes.size(), 1u);
    EXPECT_TRUE(asBoxes.front().starts_with("The settings of this session")) << asBoxes.front();
    // Checked in both directions: a lost file must be named, and a file that was saved must not
    // be.
    EXPECT_EQ(asBoxes.front().find(UserIni() + ": Is a directory") != std::string::npos, c.bUserLost)
        << asBoxes.front();
    EXPECT_EQ(asBoxes.front().find(CommonIni() + ": Is a directory") != std::string::npos, c.bCommonLost)
        << asBoxes.front();
    EXPECT_EQ(prompter->Shown().back().style, automation::msgbox::kCritical);
  }
}

TEST_F(MainWindowTest, TheMenuShortcutsReachTheirItems) {
  const auto window = Start();
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  // Shortcuts are delivered only to the active window, so the keys have to wait for the
  // activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // Disabled until a connection: nothing happens.
  for (const QKeyCombination key : {Qt::CTRL | Qt::Key_P, QKeyCombination(Qt::Key_F4),
                                    QKeyCombination(Qt::Key_F5), Qt::CTRL | Qt::Key_T}) {
    QTest::keyClick(window.get(), key.key(), key.keyboardModifiers());
  }
  EXPECT_TRUE(prompter->Shown().empty());
  // Opening the communication turns the connect switch on: the safe-state question comes first.
  engine->bFillsRecord = true;
  QTest::keyClick(window.get(), Qt::Key_F3);
  // The safe-state question goes through a prompter of its own, which is why the ordinary one can
  // stay empty while this one holds a box.
  ASSERT_EQ(advPrompter->Shown().size(), 1u);
  EXPECT_TRUE(advPrompter->Shown().front().sText.starts_with("The instrument will change its state."));
  EXPECT_TRUE(prompter->Shown().empty()) << "a declined question ends the connect without a message";
  const int iStopsBefore = bus->iStops;
  // The same key without Ctrl was among the disabled ones above, so the modifier alone decides
  // between no effect and the exit.
  QTest::keyClick(window.get(), Qt::Key_F4, Qt::ControlModifier);
  EXPECT_FALSE(window->isVisible()) << "Ctrl+F4 exits";
  EXPECT_EQ(bus->iStops, iStopsBefore + 1);
}

TEST_F(MainWindowTest, TabGoesThroughTheControlsInTheirOrderAndBack) {
  // Filled in before the start, because with the demonstration option the window already connects
  // while it opens.
  engine->data->aoFluidSets(1)->lFluidSetProp = 1;
  engine->data->oInstrData()->lActiveFluidNr = 0;
  engine->data->oInstrData()->lIdentNr = 7;
  const auto window = Start(true);
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // Object names in the expected order. Only the way between the two ends is walked; what follows
  // the last control or precedes the first is not checked.
  const std::vector<const char*> order{"cboCom",      "iSwitchLedConnect", "chkDemo", "grdFluidsets",
                                       "cmdActivate", "cmdEdit",           "cmdAdd",  "cmdRemove"};
  // Started with the demonstration option the window is connected to it; off, the interface list
  // and the demonstration box take the focus again.
  Switch(*window).setChecked(false);
  // The buttons take the focus only when they are enabled, as after a connection.
  frmMainProbe::Connect(*window, true);
  // The window may have handed the activation around while it connected and disconnected: the
  // keys go to the focus widget, which the list is once the window is active again.
  window->activateWindow();
  Control<QComboBox>(*window, "cboCom")->setFocus();
  // The focus may arrive only after further events, so it is waited for. The first Tab would
  // otherwise go to another widget and shift the whole sequence.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Control<QComboBox>(*window, "cboCom")->hasFocus(); }));
  // Begins at 1 because the list, entry 0, already has the focus. The key goes to whatever has the
  // focus at that moment, as with a real keyboard.
  for (std::size_t i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), order[i]);
  }
  // The loop above left the focus on the last entry, so the way back starts there. The index is
  // unsigned and stops at 1, where order[i - 1] is the interface list.
  for (std::size_t i = order.size() - 1; i > 0; --i) {
    // Qt reports Shift+Tab as the separate key Backtab with the Shift modifier, so it is sent in
    // that form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), order[i - 1]);
  }
}

}  // namespace
}  // namespace Mervane
