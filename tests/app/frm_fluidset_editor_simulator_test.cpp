// The fluidset editor opened from the program's main window over the real configuration engine
// against the simulated controller, which holds the sample gas controller's air and nitrogen
// fluidsets: the instrument keeps its active fluidset through every calculation that reads the
// diagnostic, an action the instrument refuses leaves the list showing what the instrument holds
// (a write that cannot be read back either leaves its slot marked until a clean write or read of
// it), a fluidset the instrument converts is read back after OK, and on a paced line the editor
// shows what it is doing while the instrument answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/core/adv_msg_box_layout.h"
#include "app/core/main_window_rules.h"
#include "app/core/number_texts.h"
#include "app/frm_advanced.h"
#include "app/frm_fluidset_editor.h"
#include "app/switch_led.h"
#include "automation/bindings.h"
#include "automation/regional_settings.h"
#include "bus/messaging/failure_text.h"
#include "bus/messaging/parameter_table.h"
#include "datamodel/fluid_set_copy.h"
#include "tests/app/editor_simulator_fixture.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/instrument_words.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/noticing_prompter.h"
#include "tests/app/screenshot_folder.h"
#include "tests/app/simulator_test_names.h"
#include "tests/conversion/sample_instruments.h"

namespace Mervane {
namespace {

using instrument_sim::FaultKind;
using KVNMultiFluidDLL::testing::GasController;
using testing::kActiveSlot;
using testing::kAirSlot;
using testing::kCapacityNr;
using testing::kSensorMaxNr;
using testing::kSensorMinNr;
using testing::kSourceSlot;
using testing::kValveMaxNr;
using testing::kValveMinNr;

using testing::kFirstEmptySlot;
using testing::kFluidNrNr;
using testing::kInstrumentConversionBit;
using testing::kKspeedNr;
using testing::NoticingPrompter;

using testing::WithoutTrailingBlanks;

// The fluidset numbers the host wrote to "FluidNr" in the frames the node received.
std::vector<std::int64_t> FluidNrWrites(const std::vector<instrument_sim::Frame>& frames) {
  const auto& row = *KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(kFluidNrNr);
  std::vector<std::int64_t> alWrites;
  for (const auto& frame : frames) {
    const auto parsed = instrument_sim::ParseHostTelegram(frame.abyTelegram);
    if (!parsed.telegram || parsed.telegram->kind != instrument_sim::TelegramKind::kSend) continue;
    for (const auto& item : parsed.telegram->items) {
      if (item.bytProc != row.bytProc || item.bytParm != row.bytParm) continue;
      const auto value = instrument_sim::DecodeParameterValue(row.bytParmType, item.abyValue);
      alWrites.push_back(std::get<std::int64_t>(value));
    }
  }
  return alWrites;
}

// What the editor and the main window show, sampled on every pass of the event loop, which the bus
// waits keep running while the instrument answers: one sight for each change of the editor's
// status text, wait pointer and the main window's progress bar, with the frames the instrument had
// received and the paints of the editor when the sight began and when it was last seen. Each
// sample asks the editor to repaint, so a paint counted shows the window repainting.
class DisplayWatch final : public QObject {
 public:
  struct Sight {
    std::string sStatus;
    bool bWaitCursor = false;
    bool bMainProgress = false;
    std::size_t uFramesFirst = 0;
    std::size_t uFramesLast = 0;
    int iPaintsFirst = 0;
    int iPaintsLast = 0;
  };

  DisplayWatch(frmMain& window, instrument_sim::PtySimulator& simulator)
      : progress_(*window.findChild<QProgressBar*>("prgStatus")), simulator_(simulator) {
    connect(&timer_, &QTimer::timeout, this, [this] { Sample(); });
    timer_.start(1);
  }

  void Clear() { sights_.clear(); }
  // The sights of that status text.
  std::vector<Sight> Of(const std::string& sStatus) const {
    std::vector<Sight> found;
    for (const Sight& sight : sights_)
      if (sight.sStatus == sStatus) found.push_back(sight);
    return found;
  }
  std::string Statuses() const {
    std::string sAll;
    for (const Sight& sight : sights_) sAll += sight.sStatus + (sight.bWaitCursor ? " (wait)" : "") + "\n";
    return sAll;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == editor_) ++iPaints_;
    return QObject::eventFilter(watched, event);
  }

 private:
  void Sample() {
    auto* editor = dynamic_cast<frmEditFluidset*>(QApplication::activeModalWidget());
    if (editor == nullptr || !editor->isVisible()) return;
    if (editor != editor_) {
      editor_ = editor;
      editor->installEventFilter(this);
    }
    const QCursor* cursor = QApplication::overrideCursor();
    Sight now{frmEditFluidsetProbe(*editor).sStatus(), cursor != nullptr && cursor->shape() == Qt::WaitCursor,
              progress_.isVisible()};
    now.uFramesFirst = now.uFramesLast = simulator_.WithSimulator(
        [](instrument_sim::Simulator& simulator) { return simulator.ReceivedFrames().size(); });
    now.iPaintsFirst = now.iPaintsLast = iPaints_;
    if (!sights_.empty() && sights_.back().sStatus == now.sStatus &&
        sights_.back().bWaitCursor == now.bWaitCursor && sights_.back().bMainProgress == now.bMainProgress) {
      sights_.back().uFramesLast = now.uFramesLast;
      sights_.back().iPaintsLast = now.iPaintsLast;
    } else {
      sights_.push_back(now);
    }
    editor->update();
  }

  QProgressBar& progress_;
  instrument_sim::PtySimulator& simulator_;
  QTimer timer_;
  QPointer<QDialog> editor_;
  int iPaints_ = 0;
  std::vector<Sight> sights_;
};

class EditorSimulatorTest : public testing::EditorSimulatorFixture {
 protected:
  explicit EditorSimulatorTest(const instrument_sim::LinePace& pace = {})
      : EditorSimulatorFixture(GasController::kSensorCode, pace) {}

  // The window connected to the controller, which holds the sample's air in its first fluidset and
  // in the source fluidset and nitrogen in the active second one, all with the properties they
  // carry; the window calculates fluid properties in its default mode, from the look-up database's
  // formulas.
  std::unique_ptr<frmMain> Connected() {
    auto window = SwitchedOn();
    if (!window) return window;
    EXPECT_EQ(frmMainProbe::sCalcMode(*window), "DDDDDDDD");
    PrepareSlots(*window);
    return window;
  }

  // The sample's properties as specified, and a custom volume flow at normal conditions.
  void GiveProperties(KVNDataClassic::FluidSet& fs) override {
    fs.sInfo = "SSSSSSSS";
    fs.SetCapUnitType("Custom Volume Flow", 1.2041, 20, kNormalPressureBara);
  }

  // An instrument that converts fluidsets itself, leaving the fixture's range and capacity in the
  // fluidset it converted.
  void LetTheInstrumentConvert() {
    SetPresent(testing::kConvertsInInstrumentNr, true);
    InstrumentConversionLeaves();
  }

  // The source fluidset written as one the instrument converts, and the air fluidset that is the new
  // fluidset's template carrying the ranges the instrument calculated for it: the sensor's from 0.1
  // to dSensorMax, the valve's the service's for the sample's air (1.848 to 7.579 ln/min, within the
  // valve check's 5 %).
  void GiveTheTemplateTheInstrumentsRanges(frmMain& window, double dSensorMax) {
    WriteSample(window, GasController::kAirSlot, kSourceSlot, 5, kInstrumentConversionBit);
    Simulator().WithSimulator([dSensorMax](instrument_sim::Simulator& simulator) {
      for (const auto& [lNr, dValue] : {std::pair{kSensorMinNr, 0.1}, std::pair{kSensorMaxNr, dSensorMax},
                                        std::pair{kValveMinNr, 1.848}, std::pair{kValveMaxNr, 7.579}}) {
        simulator.Node(kNode).SetValue(lNr, dValue, {kAirSlot, -1});
      }
    });
    std::string sWarning;
    ASSERT_EQ(realEngine->ReadFluidset(frmMainProbe::Conversation(window), kAirSlot, sWarning), "");
    ASSERT_EQ(sWarning, "");
  }

  void ForgetFrames() {
    Simulator().WithSimulator([](instrument_sim::Simulator& simulator) { simulator.ClearReceivedFrames(); });
  }
  std::vector<std::int64_t> ActivationsSinceForgotten() {
    return FluidNrWrites(Simulator().ReceivedFrames());
  }

  static QTableWidget& Grid(frmMain& window) { return *window.findChild<QTableWidget*>("grdFluidsets"); }

  // The slot's row selected and the button pressed.
  static std::function<void(frmMain&)> Click(const char* sButton, std::int32_t lSlot) {
    return [=](frmMain& window) {
      QTableWidget& grid = Grid(window);
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                        grid.visualItemRect(grid.item(lSlot, 1)).center());
      window.findChild<QPushButton*>(sButton)->click();
    };
  }

  // The capacity editor opened on the slot's row by a right click writes that capacity.
  static void WriteCapacityByRightClick(frmMain& window, std::int32_t lSlot, const char* sCapacity) {
    QTableWidget& grid = Grid(window);
    const QPoint row = grid.visualItemRect(grid.item(lSlot, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row);
    testing::WhenModalDialogOpens([sCapacity](QDialog& dialog) {
      auto* box = dialog.findChild<QLineEdit*>();
      ASSERT_NE(box, nullptr);
      box->selectAll();
      QTest::keyClicks(box, sCapacity);
      testing::PressButton(dialog, "OK");
    });
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, row);
  }

  // Opens the editor on the slot's row and presses Cancel once its load has ended; false when the
  // editor closed itself first.
  bool OpenAndCancel(frmMain& window, std::int32_t lSlot) {
    QTableWidget& grid = Grid(window);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(lSlot, 1)).center());
    advPrompter->Queue(kAnswerYes);
    return WhenTheEditorIsReady(*window.findChild<QPushButton*>("cmdEdit"), [](frmEditFluidset& form) {
      QPushButton* cancel = frmEditFluidsetProbe(form).Button("cmdCancel");
      EXPECT_TRUE(cancel->isEnabled());
      cancel->click();
    });
  }

  // The cells of the slot's row in the fluidset list after its number, without trailing blanks.
  static std::vector<std::string> RowShown(frmMain& window, std::int32_t lSlot) {
    std::vector<std::string> asCells;
    for (int c = 1; c < Grid(window).columnCount(); ++c)
      asCells.push_back(WithoutTrailingBlanks(Grid(window).item(lSlot, c)->text().toStdString()));
    return asCells;
  }
  // The same row as the instrument's store gives it: capacity, unit, fluid and conditions of a
  // fluidset in use, nothing for one that is not.
  std::vector<std::string> RowOfTheStore(std::int32_t lSlot) {
    const auto held = [&](const char* sName) { return Simulator().GetValue(kNode, sName, {lSlot, -1}); };
    if ((std::get<std::int64_t>(held("FluidSetProperties")) & 1) == 0) return std::vector<std::string>(6);
    // With every digit the fluidset keeps, as the list shows them.
    const auto number = [&](const char* sName) { return KeptNumberText(std::get<double>(held(sName))); };
    return {number("Capacity"),
            WithoutTrailingBlanks(std::get<std::string>(held("CapUnitName"))),
            WithoutTrailingBlanks(std::get<std::string>(held("FluidName"))),
            number("Pupstream") + " bar (a)",
            number("Pdownstream") + " bar (a)",
            number("FluidTemperature") + " °C"};
  }

  // The controller speed typed and confirmed with Enter, then OK.
  static void WriteSpeed(frmEditFluidset& form, const char* sSpeed) {
    frmEditFluidsetProbe probe(form);
    QLineEdit* speed = probe.Box("txtKspeed");
    speed->setText(sSpeed);
    QTest::keyClick(speed, Qt::Key_Return);
    probe.PressOk();
  }
  // The capacity typed and confirmed with Enter, then OK.
  static void WriteCapacity(frmEditFluidset& form, const char* sCapacity) {
    frmEditFluidsetProbe probe(form);
    QLineEdit* box = probe.Box("txtCapacity");
    box->setText(sCapacity);
    QTest::keyClick(box, Qt::Key_Return);
    probe.PressOk();
  }
};

// Reading the diagnostic activates the edited fluidset; the instrument measures with its active
// fluidset again after each calculation, and when the engine's own return is refused the editor's
// second activation brings it back.
TEST_F(EditorSimulatorTest, TheActiveFluidsetIsActiveAgainAfterEveryCalculationThatReadsTheDiagnostic) {
  struct Case {
    const char* sWhat;
    const char* sButton;
    std::int32_t lSlot;
    std::int32_t lSourceFormulaBits;
    bool bReturnRefused;
  };
  const std::vector<Case> cases{
      {"configured fluidset", "cmdEdit", kAirSlot, 0, false},
      {"new fluidset, disabled in the instrument", "cmdAdd", kFirstEmptySlot, 0, false},
      {"return activation refused once", "cmdEdit", kAirSlot, 0, true},
      {"fluidset the instrument converts", "cmdEdit", kAirSlot, kInstrumentConversionBit, false},
  };
  LetTheInstrumentConvert();
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    if (c.lSourceFormulaBits != 0)
      WriteSample(*window, GasController::kAirSlot, kSourceSlot, 5, c.lSourceFormulaBits);
    ForgetFrames();
    OpenEditor(*window, c.sButton, c.lSlot, [&](frmEditFluidset& form) {
      EXPECT_EQ(ActiveFluidNr(), kActiveSlot) << "after the load";
      auto asActivations = ActivationsSinceForgotten();
      ASSERT_FALSE(asActivations.empty());
      EXPECT_NE(std::find(asActivations.begin(), asActivations.end(), c.lSlot), asActivations.end());
      EXPECT_EQ(asActivations.back(), kActiveSlot);

      ForgetFrames();
      if (c.bReturnRefused) {
        // Both of the engine's tries are taken and not done, as by an instrument that stays with
        // the fluidset it has.
        InjectFault({.kind = FaultKind::kIgnoredWrite,
                     .iTimes = 2,
                     .lParameter = kFluidNrNr,
                     .telegramKind = instrument_sim::TelegramKind::kSend,
                     .abyWrittenValue = instrument_sim::Bytes{static_cast<std::uint8_t>(kActiveSlot)}});
      }
      const std::size_t uConvertedBefore = ConvertedInInstrument().size();
      frmEditFluidsetProbe(form).CalculateRange();
      EXPECT_EQ(ActiveFluidNr(), kActiveSlot) << "after the calculation";
      if (c.lSourceFormulaBits != 0) {
        EXPECT_EQ(ConvertedInInstrument().size(), uConvertedBefore + 1) << "the instrument converted";
      }
      asActivations = ActivationsSinceForgotten();
      ASSERT_FALSE(asActivations.empty());
      EXPECT_NE(std::find(asActivations.begin(), asActivations.end(), c.lSlot), asActivations.end());
      EXPECT_EQ(asActivations.back(), kActiveSlot);
      if (c.bReturnRefused) {
        EXPECT_EQ(std::count(asActivations.begin(), asActivations.end(), kActiveSlot), 3)
            << "the engine's two tries and the editor's activation";
        EXPECT_NE(frmEditFluidsetProbe(form)
                      .Label("lblDiagnostic")
                      ->text()
                      .toStdString()
                      .find("Fluidset 2 cannot be activated."),
                  std::string::npos)
            << "the engine's warning is reported with the calculation";
      }
    });
    ClearFaults();
    EXPECT_EQ(ActiveFluidNr(), kActiveSlot) << "after the editor closed";
  }
}

// Every action that changes a row of the fluidset list, refused by the instrument, which stays
// connected: the refusal is reported, and the list shows what the instrument holds, row by row as its
// store would give it, with the fluidset it measures with in bold and no row marked as unwritten. The
// slot of a refused write holds what the instrument holds, its controller speed too.
TEST_F(EditorSimulatorTest, AnActionTheInstrumentRefusesLeavesTheListShowingWhatTheInstrumentHolds) {
  constexpr std::int32_t kFluidNameNr = 25;
  constexpr std::int32_t kFluidSetPropertiesNr = 238;
  struct Case {
    const char* sWhat;
    std::int32_t lRefusedParameter;
    std::optional<std::int32_t> lRefusedValue;
    std::function<void(frmMain&)> act;
  };
  const auto edit = [this](const char* sButton, std::int32_t lSlot,
                           const std::function<void(frmEditFluidset&)>& whileOpen) {
    return [=, this](frmMain& window) { OpenEditor(window, sButton, lSlot, whileOpen); };
  };
  const Case cases[] = {
      {"editor OK, the capacity of a configured fluidset", kCapacityNr, std::nullopt,
       edit("cmdEdit", kAirSlot, [](frmEditFluidset& form) { WriteCapacity(form, "2"); })},
      {"editor OK, a configured fluidset written whole for another fluid", kFluidNameNr, std::nullopt,
       edit("cmdEdit", kAirSlot,
            [](frmEditFluidset& form) {
              frmEditFluidsetProbe probe(form);
              QComboBox* fluids = probe.Combo("cboFluid");
              fluids->setCurrentIndex(fluids->findText("N2"));
              probe.PressOk();
            })},
      {"editor OK, the controller speed of a configured fluidset", kKspeedNr, std::nullopt,
       edit("cmdEdit", kAirSlot, [](frmEditFluidset& form) { WriteSpeed(form, "2"); })},
      {"Add, a new fluidset written whole", kCapacityNr, std::nullopt,
       edit("cmdAdd", kFirstEmptySlot, [](frmEditFluidset& form) { WriteCapacity(form, "2"); })},
      {"Remove", kFluidSetPropertiesNr, std::nullopt, Click("cmdRemove", kAirSlot)},
      {"the capacity editor", kCapacityNr, std::nullopt,
       [](frmMain& window) { WriteCapacityByRightClick(window, kAirSlot, "1.25"); }},
      {"Activate", kFluidNrNr, kAirSlot, Click("cmdActivate", kAirSlot)},
  };
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    const std::size_t uBoxesBefore = BoxTexts().size();
    instrument_sim::Fault refusal{.kind = FaultKind::kErrorStatus,
                                  .iTimes = 0,
                                  .lParameter = c.lRefusedParameter,
                                  .bytStatus = 6,
                                  .telegramKind = instrument_sim::TelegramKind::kSend};
    if (c.lRefusedValue)
      refusal.abyWrittenValue = instrument_sim::Bytes{static_cast<std::uint8_t>(*c.lRefusedValue)};
    InjectFault(refusal);
    c.act(*window);
    ClearFaults();
    ASSERT_TRUE(frmMainProbe::bConnected(*window));
    ASSERT_GT(BoxTexts().size(), uBoxesBefore) << "the refusal is not reported";
    QTableWidget& grid = Grid(*window);
    const std::int64_t lActive = ActiveFluidNr();
    for (std::int32_t lSlot = 0; lSlot < kSourceSlot; ++lSlot) {
      EXPECT_EQ(RowShown(*window, lSlot), RowOfTheStore(lSlot)) << "fluidset " << lSlot + 1;
      EXPECT_EQ(grid.item(lSlot, 1)->font().bold(), lSlot == lActive) << "fluidset " << lSlot + 1;
      EXPECT_FALSE(grid.item(lSlot, 3)->font().italic()) << "fluidset " << lSlot + 1;
      EXPECT_EQ(grid.item(lSlot, 1)->toolTip().toStdString(), "") << "fluidset " << lSlot + 1;
    }
    EXPECT_EQ(realEngine->oData()->aoFluidSets(kAirSlot)->dKspeed,
              std::get<double>(Simulator().GetValue(kNode, "Kspeed", {kAirSlot, -1})));
  }
}

// Every action of the user's on another fluidset than the active one, where the instrument does not
// return to the active fluidset afterwards but stays connected: the user is told at once which
// fluidset it may measure with instead, and the next connection activates the active one again and
// says so, unless the user activated a fluidset meanwhile, which the instrument confirmed. Closing
// the program while connected puts it right at once, says so, and closes.
TEST_F(EditorSimulatorTest,
       AReturnToTheActiveFluidsetTheInstrumentDoesNotMakeIsOwedUntilAnActivationIsConfirmed) {
  struct Case {
    const char* sWhat;
    std::function<void(frmMain&)> act;
    bool bUserActivatesMeanwhile = false;
    bool bClosedConnected = false;
  };
  const auto openAndCancel = [this](frmMain& window) { OpenAndCancel(window, kAirSlot); };
  const Case cases[] = {
      {"the editor's read", openAndCancel},
      {"the capacity editor", [](frmMain& window) { WriteCapacityByRightClick(window, kAirSlot, "1.25"); }},
      {"Remove", Click("cmdRemove", kAirSlot)},
      {"the editor's read, the active fluidset activated by the user meanwhile", openAndCancel, true},
      {"the editor's read, the program closed while connected", openAndCancel, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    auto window = Connected();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(ActiveFluidNr(), kActiveSlot);
    std::size_t uBoxesBefore = BoxTexts().size();
    // The instrument takes every activation of the active fluidset and stays with the one it has.
    InjectFault({.kind = FaultKind::kIgnoredWrite,
                 .iTimes = 0,
                 .lParameter = kFluidNrNr,
                 .telegramKind = instrument_sim::TelegramKind::kSend,
                 .abyWrittenValue = instrument_sim::Bytes{static_cast<std::uint8_t>(kActiveSlot)}});
    c.act(*window);
    ClearFaults();
    ASSERT_TRUE(frmMainProbe::bConnected(*window));
    // The editor's read ends at the fluidset it copies from, the source fluidset, named with what it
    // is: the list does not show it.
    const std::string sLeft = ActiveFluidNr() == kSourceSlot
                                  ? std::string(testing::kSourceFluidsetNamed)
                                  : "fluidset " + std::to_string(ActiveFluidNr() + 1);
    ASSERT_NE(ActiveFluidNr(), kActiveSlot);
    const std::string sTold = "Fluidset 2 could not be activated again after " + sLeft +
                              " was read or written. The instrument may now measure with " + sLeft +
                              " instead of fluidset 2.";
    const std::string sReported = "F" + sLeft.substr(1) +
                                  " was left active when the instrument did not activate fluidset 2 "
                                  "again.\r\nThe instrument measures with fluidset 2 again.";
    std::string sShown;
    for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sShown += sBox + "\n";
    EXPECT_NE(sShown.find(sTold), std::string::npos) << sShown;
    if (c.bUserActivatesMeanwhile) {
      Click("cmdActivate", kActiveSlot)(*window);
      ASSERT_EQ(ActiveFluidNr(), kActiveSlot);
    }

    const auto shownSince = [&](std::size_t uFrom) {
      std::string sSince;
      for (const std::string& sBox : BoxTextsSince(uFrom)) sSince += sBox + "\n";
      return sSince;
    };
    uBoxesBefore = BoxTexts().size();
    if (c.bClosedConnected) {
      advPrompter->Queue(kAnswerYes);
      window->close();
      sShown = shownSince(uBoxesBefore);
      EXPECT_NE(sShown.find(sReported), std::string::npos) << sShown;
      EXPECT_EQ(sShown.find("Connect now and put it right?"), std::string::npos) << sShown;
      EXPECT_EQ(ActiveFluidNr(), kActiveSlot);
      EXPECT_FALSE(window->isVisible());
      continue;
    }
    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(false);
    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(true);
    ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    sShown = shownSince(uBoxesBefore);
    EXPECT_EQ(sShown.find(sReported) != std::string::npos, !c.bUserActivatesMeanwhile) << sShown;
    EXPECT_EQ(ActiveFluidNr(), kActiveSlot);
    EXPECT_TRUE(Grid(*window).item(kActiveSlot, 1)->font().bold());
    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(false);
  }
}

// A row's mark (a refused write that could not be read back either) goes only with a write or a
// read of its slot that succeeded. Whether the editor's load failed at the source fluidset or at the
// edited one (the editor closes itself either way, showing nothing of a fluidset it did not read),
// the slot still holds the capacity the instrument refused; an editor that read the slot has it
// hold, and the row show, what the instrument holds, even when it is cancelled.
TEST_F(EditorSimulatorTest, OnlyASuccessfulWriteOrReadOfTheSlotClearsItsMark) {
  struct Case {
    const char* sWhat;
    std::optional<std::int32_t> lRefusedActivation;
    bool bCancelled;
    bool bMarked;
  };
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  QTableWidget& grid = Grid(*window);
  const std::string sHeld = Var2Str4GUI(
      automation::Variant(std::get<double>(Simulator().GetValue(kNode, "Capacity", {kAirSlot, -1}))));
  ASSERT_NE(sHeld, "1.25");
  for (const Case& c :
       {Case{"source fluidset not read", kSourceSlot, false, true},
        Case{"fluidset not read", kAirSlot, false, true}, Case{"fluidset read", {}, true, false}}) {
    SCOPED_TRACE(c.sWhat);
    // Refused on reading too, so that the write is not read back and the slot stays unsure.
    InjectFault({.kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = kCapacityNr, .bytStatus = 6});
    WriteCapacityByRightClick(*window, kAirSlot, "1.25");
    ClearFaults();
    ASSERT_TRUE(grid.item(kAirSlot, 3)->font().italic());
    if (c.lRefusedActivation) {
      InjectFault(
          {.kind = FaultKind::kErrorStatus,
           .iTimes = 0,
           .lParameter = kFluidNrNr,
           .bytStatus = 6,
           .telegramKind = instrument_sim::TelegramKind::kSend,
           .abyWrittenValue = instrument_sim::Bytes{static_cast<std::uint8_t>(*c.lRefusedActivation)}});
    }
    EXPECT_EQ(OpenAndCancel(*window, kAirSlot), c.bCancelled);
    ClearFaults();
    EXPECT_EQ(grid.item(kAirSlot, 3)->font().italic(), c.bMarked);
    EXPECT_EQ(grid.item(kAirSlot, 1)->toolTip().toStdString(),
              c.bMarked ? "Not written to the instrument" : "");
    EXPECT_EQ(grid.item(kAirSlot, 1)->text().toStdString(), c.bMarked ? "1.25" : sHeld);
  }
}

// Each way of writing from the editors reaches the instrument: a configured fluidset's new capacity
// and controller speed, a new fluidset written whole, and the capacity editor's capacity, each
// read back from the simulated instrument.
TEST_F(EditorSimulatorTest, EachEditorsWriteIsReadBackFromTheInstrument) {
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  const auto held = [&](const char* sName, std::int32_t lSlot) {
    return Simulator().GetValue(kNode, sName, {lSlot, -1});
  };

  const auto activeSpeed = held("Kspeed", kActiveSlot);
  OpenEditor(*window, "cmdEdit", kAirSlot, [](frmEditFluidset& form) {
    QLineEdit* speed = frmEditFluidsetProbe(form).Box("txtKspeed");
    speed->setText("2");
    QTest::keyClick(speed, Qt::Key_Return);
    WriteCapacity(form, "1.5");
  });
  EXPECT_EQ(BoxTextsJoined(), "");
  EXPECT_EQ(std::get<double>(held("Capacity", kAirSlot)), 1.5);
  EXPECT_EQ(std::get<double>(held("Kspeed", kAirSlot)), 2.0);
  EXPECT_EQ(held("Kspeed", kActiveSlot), activeSpeed) << "the active fluidset keeps its speed";

  std::string sShownCapacity;
  OpenEditor(*window, "cmdAdd", kFirstEmptySlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    sShownCapacity = probe.Box("txtCapacity")->text().toStdString();
    probe.PressOk();
  });
  EXPECT_EQ(BoxTextsJoined(), "");
  EXPECT_EQ(std::get<std::int64_t>(held("FluidSetProperties", kFirstEmptySlot)) & 1, 1);
  EXPECT_EQ(std::get<std::string>(held("FluidName", kFirstEmptySlot)), "AiR");
  EXPECT_EQ(KeptNumberText(std::get<double>(held("Capacity", kFirstEmptySlot))), sShownCapacity);
  EXPECT_EQ(ActiveFluidNr(), kActiveSlot);

  QTableWidget& grid = Grid(*window);
  const QPoint airRow = grid.visualItemRect(grid.item(kAirSlot, 1)).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, airRow);
  testing::WhenModalDialogOpens([](QDialog& dialog) {
    auto* box = dialog.findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, "1.25");
    testing::PressButton(dialog, "OK");
  });
  QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, airRow);
  EXPECT_EQ(BoxTextsJoined(), "");
  EXPECT_EQ(std::get<double>(held("Capacity", kAirSlot)), 1.25);
  EXPECT_FALSE(grid.item(kAirSlot, 3)->font().italic());
}

// A capacity the instrument holds outside the fluidset's range is shown as held; OK in the capacity
// editor sets it into the range as it does a typed one and says so. OK writes only what the box
// showed when it was pressed: OK clicked leaves the box first, whose check sets the range's end,
// which the click then writes; Enter in the box presses OK at once, which sets the box and keeps the
// dialog open, and the next Enter writes what the box then shows.
TEST_F(EditorSimulatorTest, TheCapacityEditorSetsAHeldCapacityOutsideTheRangeIntoItAsATypedOne) {
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  const auto heldCapacity = [&] {
    return std::get<double>(Simulator().GetValue(kNode, "Capacity", {kAirSlot, -1}));
  };
  QTableWidget& grid = Grid(*window);
  const QPoint airRow = grid.visualItemRect(grid.item(kAirSlot, 1)).center();
  for (const bool bEnter : {false, true}) {
    SCOPED_TRACE(bEnter ? "Enter" : "OK clicked");
    auto& fs = *realEngine->oData()->aoFluidSets(kAirSlot);
    fs.dCapacity = 3;  // above the range's 2.6
    std::string sWarning;
    ASSERT_EQ(realEngine->WriteFluidsetBasic(frmMainProbe::Conversation(*window), kAirSlot, sWarning), "");
    ASSERT_EQ(heldCapacity(), 3.0);
    const std::size_t uBoxes = BoxTexts().size();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, airRow);
    std::string sShown;
    std::string sAfterOk;
    testing::WhenModalDialogOpens([&](QDialog& dialog) {
      auto* box = dialog.findChild<QLineEdit*>();
      ASSERT_NE(box, nullptr);
      sShown = box->text().toStdString();
      if (bEnter) {
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "OK wrote what the box did not show";
        EXPECT_EQ(heldCapacity(), 3.0);
        sAfterOk = box->text().toStdString();
        QTest::keyClick(box, Qt::Key_Return);
      } else {
        testing::PressButton(dialog, "OK");
        sAfterOk = box->text().toStdString();
      }
    });
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, airRow);
    EXPECT_EQ(
        BoxTextsSince(uBoxes),
        std::vector<std::string>{"Full scale capacity 3 ln/min was set to the range's end 2.6 ln/min."});
    EXPECT_EQ(sShown, "3");
    EXPECT_EQ(sAfterOk, "2.6");
    EXPECT_FLOAT_EQ(heldCapacity(), 2.6);
  }
  WriteCapacityByRightClick(*window, kAirSlot, "2");
  EXPECT_EQ(heldCapacity(), 2.0) << "a capacity the user typed is written";
}

// A new fluidset from a source that the instrument converts itself: the load's calculation leaves
// the instrument alone and checks the service's valve range against the one the template fluidset
// carries, which the simulated instrument never calculated (0 to 0), so the calculation ends with
// the deviation warning. The editor shows why and offers no OK, as after any failed calculation:
// the instrument holds nothing of the new fluidset, and an OK that closed would look as if it had
// written. Cancel leaves instrument, slot and list as they were.
TEST_F(EditorSimulatorTest, ANewFluidsetTheInstrumentConvertsOffersNoOkAfterAFailedCalculation) {
  LetTheInstrumentConvert();
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  WriteSample(*window, GasController::kAirSlot, kSourceSlot, 5, kInstrumentConversionBit);
  const std::size_t uConvertedBefore = ConvertedInInstrument().size();
  const auto heldProperties = [&] {
    return std::get<std::int64_t>(Simulator().GetValue(kNode, "FluidSetProperties", {kFirstEmptySlot, -1}));
  };
  ASSERT_EQ(heldProperties() & 1, 0);
  const std::size_t uBoxesBefore = BoxTexts().size();
  const std::string sDeviation =
      "Theoretical calculated minimum/maximum valve flow deviates from instrument calculated minimum/maximum "
      "valve flow.";

  OpenEditor(*window, "cmdAdd", kFirstEmptySlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    EXPECT_EQ(realEngine->oData()->aoFluidSets(9)->lFormulaType & kInstrumentConversionBit,
              kInstrumentConversionBit)
        << "the source's flag";
    EXPECT_EQ(probe.sDiagnosticShown(), sDeviation);
    EXPECT_EQ(probe.sStatus(), sDeviation);
    EXPECT_FALSE(probe.bCalcValid());
    EXPECT_FALSE(probe.Button("cmdOK")->isEnabled());
    EXPECT_TRUE(probe.Button("cmdCancel")->isEnabled());
    QTest::mouseClick(probe.Button("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible()) << "OK did not close the editor";
    probe.Button("cmdCancel")->click();
  });

  EXPECT_EQ(BoxTexts().size(), uBoxesBefore)
      << "the warning stood in the editor already: " << BoxTextsJoined();
  EXPECT_EQ(ConvertedInInstrument().size(), uConvertedBefore) << "the load let the instrument convert";
  EXPECT_EQ(heldProperties() & 1, 0);
  EXPECT_EQ(realEngine->oData()->aoFluidSets(kFirstEmptySlot)->lFluidSetProp & 1, 0);
  EXPECT_FALSE(Grid(*window).item(kFirstEmptySlot, 3)->font().italic());
  EXPECT_EQ(ActiveFluidNr(), kActiveSlot);
}

// The same new fluidset when the template fluidset carries the valve range the instrument calculated
// for it (the service's range for the sample's air, 1.848 to 7.579 ln/min, within the check's 5 %):
// the load's calculation succeeds, OK writes the whole fluidset, and the instrument converts it.
TEST_F(EditorSimulatorTest, ANewFluidsetTheInstrumentConvertsIsWrittenByOkAndConvertedThere) {
  LetTheInstrumentConvert();
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  GiveTheTemplateTheInstrumentsRanges(*window, 2.6);
  const std::size_t uConvertedBefore = ConvertedInInstrument().size();
  const auto held = [&](const char* sName) {
    return Simulator().GetValue(kNode, sName, {kFirstEmptySlot, -1});
  };

  std::string sShownCapacity;
  OpenEditor(*window, "cmdAdd", kFirstEmptySlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    sShownCapacity = probe.Box("txtCapacity")->text().toStdString();
    EXPECT_EQ(probe.sDiagnosticShown(), "");
    EXPECT_TRUE(probe.bCalcValid()) << probe.sStatus();
    EXPECT_EQ(ConvertedInInstrument().size(), uConvertedBefore) << "the load let the instrument convert";
    probe.PressOk();
  });

  EXPECT_EQ(BoxTextsJoined(), "");
  ASSERT_EQ(ConvertedInInstrument().size(), uConvertedBefore + 1);
  EXPECT_EQ(ConvertedInInstrument().back(), kFirstEmptySlot);
  EXPECT_EQ(std::get<std::int64_t>(held("FluidSetProperties")) & 1, 1);
  EXPECT_EQ(std::get<std::string>(held("FluidName")), "AiR");
  EXPECT_EQ(std::get<std::int64_t>(held("FormulaType")) & kInstrumentConversionBit, kInstrumentConversionBit);
  EXPECT_EQ(realEngine->oData()->aoFluidSets(kFirstEmptySlot)->lFluidSetProp & 1, 1);
  EXPECT_FALSE(Grid(*window).item(kFirstEmptySlot, 3)->font().italic());
  EXPECT_EQ(ActiveFluidNr(), kActiveSlot);

  // The slot and its row hold what the instrument made of the fluidset, not what the editor sent.
  const KVNDataClassic::FluidSet& slot = *realEngine->oData()->aoFluidSets(kFirstEmptySlot);
  const std::string sConverted = Var2Str4GUI(automation::Variant(std::get<double>(held("Capacity"))));
  ASSERT_NE(sConverted, sShownCapacity);
  EXPECT_FLOAT_EQ(slot.dCapacity, std::get<double>(held("Capacity")));
  EXPECT_FLOAT_EQ(slot.dCapMin, std::get<double>(held("CapacityMinimum")));
  EXPECT_FLOAT_EQ(slot.dCapMax, std::get<double>(held("CapacityMaximum")));
  EXPECT_EQ(Grid(*window).item(kFirstEmptySlot, 1)->text().toStdString(), sConverted);
}

// The same new fluidset when the sensor's range the instrument calculated ends below the valve's
// (0.1 to 1.5 against 1.848 to 7.579 ln/min): the calculation leaves no capacity range. The editor
// says why in words and offers no OK, and the instrument holds nothing of the new fluidset.
TEST_F(EditorSimulatorTest, ACalculationLeavingNoCapacityRangeSaysWhyAndOffersNoOk) {
  SetPresent(testing::kConvertsInInstrumentNr, true);
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  GiveTheTemplateTheInstrumentsRanges(*window, 1.5);
  const std::vector<std::string> asBefore = testing::InstrumentWords(Simulator(), kNode);

  OpenEditor(*window, "cmdAdd", kFirstEmptySlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    EXPECT_FALSE(probe.bCalcValid());
    EXPECT_FALSE(probe.bMarksShown("isldCapacity")) << "no capacity range";
    EXPECT_EQ(probe.sDiagnosticShown(),
              "The actual conditions cause no overlap in the capacity ranges of the sensor and the valve.\r\n"
              "Please decrease the pressure difference to resolve this situation.");
    EXPECT_FALSE(probe.Button("cmdOK")->isEnabled());
    QTest::mouseClick(probe.Button("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible()) << "OK did not close the editor";
  });

  EXPECT_EQ(BoxTextsJoined(), "");
  EXPECT_EQ(testing::ChangedWords(asBefore, testing::InstrumentWords(Simulator(), kNode)),
            std::vector<std::string>{});
}

// The instrument does not take back the fluidset it was lent for a calculation: the failure comes in
// an error box, not as a remark in the editor, and after Cancel the list marks the row, whose
// fluidset in the instrument is not what the program holds.
TEST_F(EditorSimulatorTest, AFluidsetTheInstrumentDoesNotTakeBackIsAnErrorBoxAndMarksTheRow) {
  constexpr std::int32_t kFluidNameNr = 25;
  LetTheInstrumentConvert();
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  WriteSample(*window, GasController::kAirSlot, kSourceSlot, 5, kInstrumentConversionBit);
  const std::size_t uBoxesBefore = BoxTexts().size();
  const std::size_t uConvertedBefore = ConvertedInInstrument().size();
  OpenEditor(*window, "cmdEdit", kAirSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    ASSERT_EQ(probe.Selected("cboFluid"), "AiR");
    // The give-back of the fluid's name is answered as taken, and the instrument keeps the one lent.
    InjectFault({.kind = FaultKind::kIgnoredWrite,
                 .iTimes = 0,
                 .lParameter = kFluidNameNr,
                 .telegramKind = instrument_sim::TelegramKind::kSend,
                 .abyWrittenValue = instrument_sim::Bytes{'A', 'i', 'R'}});
    QComboBox* fluids = probe.Combo("cboFluid");
    fluids->setCurrentIndex(fluids->findText("Ar"));
    EXPECT_EQ(ConvertedInInstrument().size(), uConvertedBefore + 1) << "the instrument calculated";
    probe.Button("cmdCancel")->click();
  });
  ClearFaults();
  EXPECT_EQ(std::get<std::string>(Simulator().GetValue(kNode, "FluidName", {kAirSlot, -1})), "Ar");
  const auto& shown = prompter->Shown();
  ASSERT_GT(shown.size(), uBoxesBefore) << "no box";
  EXPECT_NE(shown.back().text.find("Fluidset 1 of the instrument could not be restored: the instrument holds "
                                   "other values in parameter 25 (FluidName)."),
            std::string::npos)
      << shown.back().text;
  EXPECT_EQ(shown.back().style & automation::msgbox::kCritical, automation::msgbox::kCritical);
  QTableWidget& grid = Grid(*window);
  EXPECT_TRUE(grid.item(kAirSlot, 3)->font().italic());
  EXPECT_EQ(grid.item(kAirSlot, 1)->toolTip().toStdString(), "Not written to the instrument");
  EXPECT_TRUE(window->grab().save(
      QString::fromStdString((testing::ScreenshotFolder() / "fluidset-not-given-back.png").string())));
}

// A fluid the user describes under a name of his own, on an instrument of a family that offers the
// custom fluid dialog but leaves the calculation to the program: the program calculates it from the
// given properties, OK writes it whole, and the instrument holds the name and the properties.
TEST_F(EditorSimulatorTest, ACustomFluidUnderANewNameIsCalculatedAndWritten) {
  SetValue("KVNModel", std::string("ZJ-E6CV"));
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  const auto held = [&](const char* sName) { return Simulator().GetValue(kNode, sName, {kAirSlot, -1}); };
  OpenEditor(*window, "cmdEdit", kAirSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    ASSERT_TRUE(probe.Button("cmdAdvanced")->isEnabled());
    bool bShown = false;
    testing::WhenModalDialogOfClassOpens<frmAdvanced>([&](frmAdvanced& dialog) {
      bShown = true;
      dialog.Box("txtFluid")->setText("MYGAS");
      for (const auto& [sBox, sValue] :
           std::vector<std::pair<const char*, const char*>>{{"txtDensityNormal", "1.25"},
                                                            {"txtHeatCapacity", "1040"},
                                                            {"txtViscosity", "1.8E-05"},
                                                            {"txtThermalConductivity", "0.026"}}) {
        dialog.Box(sBox)->setText(sValue);
      }
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      EXPECT_FALSE(dialog.isVisible());
    });
    QTest::mouseClick(probe.Button("cmdAdvanced"), Qt::LeftButton);
    ASSERT_TRUE(bShown);
    EXPECT_EQ(BoxTextsJoined(), "");
    EXPECT_EQ(probe.Selected("cboFluid"), "MYGAS");
    EXPECT_EQ(probe.sDiagnosticShown(), "");
    EXPECT_TRUE(probe.bCalcValid()) << probe.sStatus();
    probe.PressOk();
  });
  EXPECT_EQ(BoxTextsJoined(), "");
  EXPECT_EQ(std::get<std::string>(held("FluidName")), "MYGAS");
  EXPECT_FLOAT_EQ(std::get<double>(held("HeatCap")), 1040);
  EXPECT_FLOAT_EQ(std::get<double>(held("Viscosity")), 1.8e-5);
  EXPECT_FLOAT_EQ(std::get<double>(held("ThermCond")), 0.026);
  EXPECT_GT(std::get<double>(held("Capacity")), 0);
  EXPECT_EQ(ActiveFluidNr(), kActiveSlot);
}

// The controller on a line paced as 38400 baud, on which each read and write takes long enough to
// be seen.
class PacedEditorSimulatorTest : public EditorSimulatorTest {
 protected:
  PacedEditorSimulatorTest() : EditorSimulatorTest(instrument_sim::LinePace{.uBaudRate = 38400}) {}

  // A sight of the status that shows the wait pointer and during which the editor repainted.
  static void ExpectWaitAndRepaints(const DisplayWatch& watch, const std::string& sStatus) {
    const auto sights = watch.Of(sStatus);
    EXPECT_TRUE(std::any_of(sights.begin(), sights.end(),
                            [](const DisplayWatch::Sight& sight) {
                              return sight.bWaitCursor && sight.iPaintsLast > sight.iPaintsFirst;
                            }))
        << sStatus << " among:\n"
        << watch.Statuses();
  }
};

TEST_F(PacedEditorSimulatorTest, ALongOperationShowsItsProgress) {
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  DisplayWatch watch(*window, Simulator());
  OpenEditor(*window, "cmdEdit", kAirSlot, [&](frmEditFluidset& form) {
    // The instrument went on receiving while the open editor said it was reading.
    const auto reading = watch.Of("Reading source fluidset data");
    EXPECT_TRUE(std::any_of(reading.begin(), reading.end(), [](const DisplayWatch::Sight& sight) {
      return sight.uFramesLast > sight.uFramesFirst;
    })) << watch.Statuses();
    ExpectWaitAndRepaints(watch, "Converting fluidset data");

    watch.Clear();
    frmEditFluidsetProbe(form).CalculateRange();
    ExpectWaitAndRepaints(watch, "Converting fluidset data");

    watch.Clear();
    QComboBox* fluids = frmEditFluidsetProbe(form).Combo("cboFluid");
    const int iNitrogen = fluids->findText("N2", Qt::MatchFixedString);
    ASSERT_GE(iNitrogen, 0);
    fluids->setCurrentIndex(iNitrogen);
    ExpectWaitAndRepaints(watch, "Converting fluidset data");
  });

  OpenEditor(*window, "cmdAdd", kFirstEmptySlot, [&](frmEditFluidset& form) {
    watch.Clear();
    frmEditFluidsetProbe(form).Button("cmdOK")->click();
  });
  const auto writing = watch.Of("Writing fluidset to instrument");
  EXPECT_TRUE(std::any_of(writing.begin(), writing.end(), [](const DisplayWatch::Sight& sight) {
    return sight.bMainProgress;
  })) << watch.Statuses();
  EXPECT_FALSE(window->findChild<QProgressBar*>("prgStatus")->isVisible()) << "hidden once written";
}

// The editor's writes, each with the status it shows, the button that opens the editor on which slot,
// the parameter whose write the instrument stops answering at, and what the user does to write.
struct SilentWrite {
  const char* sName;
  const char* sStatus;
  const char* sButton;
  std::int32_t lSlot;
  std::int32_t lParameter;
  std::function<void(frmEditFluidset&)> write;
};

// A write by its name in the names of the tests.
void PrintTo(const SilentWrite& write, std::ostream* os) { *os << write.sName; }

// Each write waits out the driver's time-outs, so each is a test of its own and they run side by side.
class SilentInstrumentWriteTest : public PacedEditorSimulatorTest,
                                  public ::testing::WithParamInterface<SilentWrite> {
 public:
  static std::vector<SilentWrite> Writes() {
    return {
        {"Fluidset", "Writing fluidset to instrument", "cmdAdd", kFirstEmptySlot, kCapacityNr,
         [](frmEditFluidset& form) { frmEditFluidsetProbe(form).PressOk(); }},
        {"Capacities", "Writing capacities to instrument", "cmdEdit", kAirSlot, kCapacityNr,
         [](frmEditFluidset& form) { WriteCapacity(form, "1.5"); }},
        {"ControllerSpeed", "Writing controller speed to instrument", "cmdEdit", kAirSlot, kKspeedNr,
         [](frmEditFluidset& form) { WriteSpeed(form, "2"); }},
    };
  }
};

INSTANTIATE_TEST_SUITE_P(EveryWrite, SilentInstrumentWriteTest,
                         ::testing::ValuesIn(SilentInstrumentWriteTest::Writes()),
                         [](const ::testing::TestParamInfo<SilentWrite>& info) {
                           return std::string(info.param.sName);
                         });

// The instrument falls silent during each of the editor's writes (from the telegram that writes the
// parameter on, every telegram is lost, as when its cable is pulled): the user waits for that one
// transfer's time-outs and resends only, since the instrument receives nothing more before the
// question whether to try again; meanwhile the status bar says that it does not answer, and the
// report after Cancel says in words what failed above the technical message.
TEST_P(SilentInstrumentWriteTest, ASilentInstrumentIsWaitedForOnceInEveryWrite) {
  // The driver sends a telegram again after each of its time-outs, at most this often.
  constexpr std::size_t kResends = 3;
  const SilentWrite& c = GetParam();
  const auto framesReceived = [&] {
    return Simulator().WithSimulator(
        [](instrument_sim::Simulator& simulator) { return simulator.ReceivedFrames().size(); });
  };
  ClearFaults();
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  const std::size_t uBoxesBefore = BoxTexts().size();
  std::optional<std::size_t> uFramesAtSilence;
  std::optional<std::size_t> uFramesAtQuestion;
  std::chrono::steady_clock::time_point silentSince;
  std::chrono::steady_clock::duration waited{};
  const auto noticing = std::make_shared<NoticingPrompter>(prompter, [&](const automation::Prompt& prompt) {
    if (uFramesAtQuestion || !uFramesAtSilence || !prompt.text.starts_with("Instrument disconnected."))
      return;
    uFramesAtQuestion = framesReceived();
    waited = std::chrono::steady_clock::now() - silentSince;
  });
  const automation::ScopedBinding<automation::Prompter> noticeBinding(noticing);
  const auto& row = *KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(c.lParameter);
  QTimer silence;
  QObject::connect(&silence, &QTimer::timeout, [&] {
    for (const auto& frame : Simulator().ReceivedFrames()) {
      const auto parsed = instrument_sim::ParseHostTelegram(frame.abyTelegram);
      if (!parsed.telegram || parsed.telegram->kind != instrument_sim::TelegramKind::kSend) continue;
      for (const auto& item : parsed.telegram->items) {
        if (item.bytProc != row.bytProc || item.bytParm != row.bytParm) continue;
        silence.stop();
        InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 0});
        uFramesAtSilence = framesReceived();
        silentSince = std::chrono::steady_clock::now();
        return;
      }
    }
  });
  DisplayWatch watch(*window, Simulator());
  OpenEditor(*window, c.sButton, c.lSlot, [&](frmEditFluidset& form) {
    watch.Clear();
    ForgetFrames();
    // The written parameter's own answer is the first one lost.
    InjectFault({.kind = FaultKind::kNoAnswer,
                 .iTimes = 0,
                 .lParameter = c.lParameter,
                 .telegramKind = instrument_sim::TelegramKind::kSend});
    silence.start(1);
    c.write(form);
  });
  ASSERT_TRUE(uFramesAtSilence) << watch.Statuses();
  ASSERT_TRUE(uFramesAtQuestion) << BoxTextsJoined();
  EXPECT_LE(*uFramesAtQuestion - *uFramesAtSilence, kResends)
      << "frames the silent instrument was sent before the user was asked";
  EXPECT_FALSE(watch.Of(kWaitingForInstrumentStatus).empty()) << watch.Statuses();
  const std::vector<std::string> boxes = BoxTextsSince(uBoxesBefore);
  ASSERT_FALSE(boxes.empty());
  const std::string& sReport = boxes.back();
  const std::size_t uTechnical = sReport.find("Technical error message:");
  if (uTechnical != std::string::npos) {
    EXPECT_NE(sReport.rfind(KVNBusComTalnetDLL::MeaningOf(KVNBusComTalnetDLL::FailureCode::kStatus, 12) +
                                "\r\n\r\nTechnical error message:",
                            uTechnical),
              std::string::npos)
        << sReport;
  }
  const long long llWaitedMs = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
  RecordProperty(std::string("waited_ms_") + c.sButton + "_" + std::to_string(c.lParameter), llWaitedMs);
  std::printf("%s: the silent instrument was waited for %lld ms before the question\n", c.sStatus,
              llWaitedMs);
  window->close();
}

// The index of each frame the node received that writes the parameter, from uFrom on.
std::vector<std::size_t> WritesOf(const std::vector<instrument_sim::Frame>& frames, std::int32_t lParameter,
                                  std::size_t uFrom) {
  const auto& row = *KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(lParameter);
  std::vector<std::size_t> auWrites;
  for (std::size_t uFrame = uFrom; uFrame < frames.size(); ++uFrame) {
    const auto parsed = instrument_sim::ParseHostTelegram(frames[uFrame].abyTelegram);
    if (!parsed.telegram || parsed.telegram->kind != instrument_sim::TelegramKind::kSend) continue;
    for (const auto& item : parsed.telegram->items)
      if (item.bytProc == row.bytProc && item.bytParm == row.bytParm) auWrites.push_back(uFrame);
  }
  return auWrites;
}

class WriteStepStatusTest : public PacedEditorSimulatorTest,
                            public ::testing::WithParamInterface<SilentWrite> {};

INSTANTIATE_TEST_SUITE_P(EveryWrite, WriteStepStatusTest,
                         ::testing::ValuesIn(SilentInstrumentWriteTest::Writes()),
                         [](const ::testing::TestParamInfo<SilentWrite>& info) {
                           return std::string(info.param.sName);
                         });

// Before each of the editor's writes the program reads what the fluidset holds: the status line
// names that read while the instrument receives it, and the write only once the write begins.
TEST_P(WriteStepStatusTest, TheStatusNamesTheStepThatRuns) {
  const SilentWrite& c = GetParam();
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  DisplayWatch watch(*window, Simulator());
  std::size_t uFramesAtOk = 0;
  OpenEditor(*window, c.sButton, c.lSlot, [&](frmEditFluidset& form) {
    watch.Clear();
    uFramesAtOk = Simulator().ReceivedFrames().size();
    c.write(form);
  });
  const auto frames = Simulator().ReceivedFrames();
  const auto reading =
      watch.Of("Reading what fluidset " + std::to_string(c.lSlot + 1) + " holds before writing into it");
  ASSERT_TRUE(std::any_of(reading.begin(), reading.end(), [](const DisplayWatch::Sight& sight) {
    return sight.uFramesLast > sight.uFramesFirst;
  })) << watch.Statuses();
  const std::vector<std::size_t> auWrites = WritesOf(frames, c.lParameter, uFramesAtOk);
  ASSERT_FALSE(auWrites.empty());
  for (const DisplayWatch::Sight& sight : reading)
    EXPECT_LE(sight.uFramesLast, auWrites.front()) << "nothing is written while the status names the read";
  const auto writing = watch.Of(c.sStatus);
  EXPECT_TRUE(std::any_of(writing.begin(), writing.end(),
                          [&](const DisplayWatch::Sight& sight) {
                            return sight.uFramesFirst >= reading.back().uFramesLast &&
                                   sight.uFramesLast > auWrites.front();
                          }))
      << "the write is named while it runs:\n"
      << watch.Statuses();
}

}  // namespace
}  // namespace Mervane
