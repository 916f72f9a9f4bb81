// The simulated controller pulled from the line while the program writes to it or reads from it,
// in the editor, on activation, while connecting and while the connection is checked:
// the engine asks once whether to try again; after Cancel one message tells what failed, whatever
// else failed with it goes to the log only, and the window shows itself disconnected without
// asking after the instrument again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/safe_state_texts.h"
#include "bus/messaging/parameter_table.h"
#include "tests/app/editor_simulator_fixture.h"
#include "tests/app/fluidset_list_rows.h"
#include "tests/app/instrument_words.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/received_telegrams.h"
#include "tests/app/screenshot_folder.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using instrument_sim::FaultKind;
using testing::AnyFluidShown;
using testing::BoldRows;

using testing::kFluidNrNr;
using testing::kFluidSetPropertiesNr;

// Every request lost from now on, as when the instrument's cable is pulled.
instrument_sim::Fault Pulled() { return {.kind = FaultKind::kNoAnswer, .iTimes = 0}; }

class InstrumentGoneTest : public testing::EditorSimulatorFixture {
 protected:
  InstrumentGoneTest() : EditorSimulatorFixture(KVNMultiFluidDLL::testing::GasController::kSensorCode) {}

  void GiveProperties(KVNDataClassic::FluidSet& fs) override {
    fs.sInfo = "SSSSSSSS";
    fs.SetCapUnitType("Custom Volume Flow", 1.2041, 20, kNormalPressureBara);
  }

  static QTableWidget& Grid(frmMain& window) { return testing::FluidsetGrid(window); }
  static void SelectRow(frmMain& window, std::int32_t lSlot) { testing::SelectFluidsetRow(window, lSlot); }

  // The instrument is pulled once it has received a write of the parameter, whose answer is lost,
  // so that the transfer it belongs to fails half done.
  void PullDuringTheWriteOf(std::int32_t lParameter) {
    Simulator().WithSimulator([](instrument_sim::Simulator& simulator) { simulator.ClearReceivedFrames(); });
    InjectFault({.kind = FaultKind::kNoAnswer,
                 .iTimes = 0,
                 .lParameter = lParameter,
                 .telegramKind = instrument_sim::TelegramKind::kSend});
    const auto& row = *KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(lParameter);
    watch_ = std::make_unique<QTimer>();
    watch_->callOnTimeout([this, row] {
      for (const auto& frame : Simulator().ReceivedFrames()) {
        const auto parsed = instrument_sim::ParseHostTelegram(frame.abyTelegram);
        if (!parsed.telegram || parsed.telegram->kind != instrument_sim::TelegramKind::kSend) continue;
        for (const auto& item : parsed.telegram->items) {
          if (item.bytProc != row.bytProc || item.bytParm != row.bytParm) continue;
          watch_->stop();
          InjectFault(Pulled());
          return;
        }
      }
    });
    watch_->start(1);
  }

  // The editor given capacity 1.5 and OK, the instrument pulled during the write of the capacity.
  void WriteCapacityPulled(frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    QLineEdit* box = probe.Box("txtCapacity");
    box->setText("1.5");
    QTest::keyClick(box, Qt::Key_Return);
    PullDuringTheWriteOf(testing::kCapacityNr);
    probe.PressOk();
  }

  // Opens the editor on the slot's row; `whileReady` runs once the load has ended, unless the
  // editor closed itself. True when it ran.
  bool OpenEditor(frmMain& window, std::int32_t lSlot,
                  const std::function<void(frmEditFluidset&)>& whileReady) {
    SelectRow(window, lSlot);
    advPrompter->Queue(kAnswerYes);
    return WhenTheEditorIsReady(*window.findChild<QPushButton*>("cmdEdit"), whileReady);
  }

  // Connects, runs `prepare` (its boxes not counted), then `pull`, which loses the instrument: the
  // engine has asked once, one message tells what failed (kept in sMessage_), the window is
  // disconnected and its list claims nothing of the instrument, and it connects again and shows
  // the fluidset the instrument holds active. Saves the window to `sScreenshot` when one is named.
  void ExpectOneQuestionOneMessageAndDisconnected(const std::function<void(frmMain&)>& pull,
                                                  const std::function<void(frmMain&)>& prepare = {},
                                                  const char* sScreenshot = nullptr) {
    sMessage_.clear();
    auto window = SwitchedOn();
    ASSERT_NE(window, nullptr);
    PrepareSlots(*window);
    if (prepare) prepare(*window);
    const std::size_t uBoxesBefore = BoxTexts().size();
    pull(*window);
    ClearFaults();
    const std::vector<std::string> boxes = BoxTextsSince(uBoxesBefore);
    ASSERT_EQ(boxes.size(), sMessage_.empty() ? 2U : 1U) << BoxTextsJoined();
    EXPECT_TRUE(boxes[0].starts_with("Instrument disconnected.")) << boxes[0];
    if (sMessage_.empty()) sMessage_ = boxes[1];
    EXPECT_FALSE(sMessage_.empty());
    EXPECT_FALSE(sMessage_.starts_with("Instrument disconnected.")) << sMessage_;
    EXPECT_FALSE(Switch(*window).isChecked());
    EXPECT_FALSE(frmMainProbe::bConnected(*window));
    EXPECT_FALSE(line->bOpen());
    EXPECT_FALSE(AnyFluidShown(*window)) << "the list still shows the fluidsets of the instrument given up";
    if (sScreenshot != nullptr) {
      EXPECT_TRUE(
          window->grab().save(QString::fromStdString((testing::ScreenshotFolder() / sScreenshot).string())));
    }

    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(true);
    ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    EXPECT_EQ(BoldRows(*window), std::vector<int>{static_cast<int>(ActiveFluidNr())});
    window->close();
  }

  // The text the window gave of the lost instrument: the box's, unless `pull` took it from where the
  // editor shows it.
  std::string sMessage_;

 private:
  std::unique_ptr<QTimer> watch_;
};

// The message says which fluidset the interrupted write may have left active and half written;
// the instrument holds what it says.
TEST_F(InstrumentGoneTest, PulledWhileTheEditorWrites) {
  struct Case {
    const char* sWhat;
    std::int32_t lSlot;
    const char* sHeld;
    const char* sScreenshot;
  };
  for (const Case& c :
       {Case{"another fluidset than the active one", testing::kAirSlot,
             "Writing fluidset 1 was interrupted. The instrument may now measure with it, partly written, "
             "instead of fluidset 2. When the instrument is connected again, now or after the program was "
             "closed, the program finishes writing it and activates fluidset 2 again. "
             "\"InitReset\" may be left at 64, which the program wrote to hold the instrument for its "
             "protected writes; the program sets it back when the instrument is connected again.",
             "main_window_instrument_gone.png"},
        Case{"the active fluidset", testing::kActiveSlot,
             "Writing fluidset 2 was interrupted. The instrument measures with fluidset 2 and may hold it "
             "partly written. When the instrument is connected again, now or after the program was closed, "
             "the program finishes writing it. "
             "\"InitReset\" may be left at 64, which the program wrote to hold the instrument for its "
             "protected writes; the program sets it back when the instrument is connected again.",
             nullptr}}) {
    SCOPED_TRACE(c.sWhat);
    ExpectOneQuestionOneMessageAndDisconnected(
        [&](frmMain& window) {
          EXPECT_TRUE(OpenEditor(window, c.lSlot, [&](frmEditFluidset& form) { WriteCapacityPulled(form); }));
          EXPECT_EQ(ActiveFluidNr(), c.lSlot) << "the instrument measures with the fluidset written";
        },
        {}, c.sScreenshot);
    EXPECT_TRUE(sMessage_.starts_with(
        std::string(c.sHeld) + "\r\nThe instrument with serial number SIM00003 is still in idle state."))
        << sMessage_;
  }
}

// A write of the user's cut short by the lost instrument (an edit of a fluidset that is not the
// active one, an add, a remove): the next connection activates the fluidset active before again,
// finishes the write or removal, and says which fluidset was being written or removed and what it
// holds now; the instrument holds what it says. Nothing is owed afterwards, so the program closes without a
// question.
TEST_F(InstrumentGoneTest, AnInterruptedWriteIsToldAtTheNextConnection) {
  constexpr std::int32_t kFirstEmptySlot = 2;
  struct Case {
    const char* sWhat;
    std::function<void(frmMain&)> write;
    const char* sTold;
  };
  const auto pullDuringTheEditorsWrite = [this](frmMain& window, const char* sButton, std::int32_t lSlot) {
    SelectRow(window, lSlot);
    advPrompter->Queue(kAnswerYes);
    EXPECT_TRUE(WhenTheEditorIsReady(*window.findChild<QPushButton*>(sButton),
                                     [&](frmEditFluidset& form) { WriteCapacityPulled(form); }));
  };
  const Case cases[] = {
      {"an edit of another fluidset than the active one",
       [&](frmMain& window) { pullDuringTheEditorsWrite(window, "cmdEdit", testing::kAirSlot); },
       "Writing fluidset 1 was cut short before the instrument confirmed it. The program finished writing "
       "it: it now holds AiR with a capacity of 1.5 "},
      {"an add", [&](frmMain& window) { pullDuringTheEditorsWrite(window, "cmdAdd", kFirstEmptySlot); },
       "Writing fluidset 3 was cut short before the instrument confirmed it. The program finished writing "
       "it: "
       "it now holds "},
      {"a remove",
       [&](frmMain& window) {
         SelectRow(window, testing::kAirSlot);
         // The removal's own write: what the fluidset holds is read, and it activated, before.
         PullDuringTheWriteOf(kFluidSetPropertiesNr);
         window.findChild<QPushButton*>("cmdRemove")->click();
       },
       "Removing fluidset 1 was cut short before the instrument confirmed it. The program finished removing "
       "it: it is empty now.\r\nThe instrument measures with fluidset 2 again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    ClearFaults();
    auto window = SwitchedOn();
    ASSERT_NE(window, nullptr);
    PrepareSlots(*window);
    c.write(*window);
    ClearFaults();
    ASSERT_FALSE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    const std::size_t uBoxesBefore = BoxTexts().size();
    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(true);
    ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    std::string sTold;
    for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sTold += sBox + "\n";
    EXPECT_NE(sTold.find(c.sTold), std::string::npos) << sTold;
    EXPECT_NE(sTold.find("The instrument measures with fluidset 2 again."), std::string::npos) << sTold;
    EXPECT_EQ(ActiveFluidNr(), testing::kActiveSlot) << "the fluidset active before is active again";
    EXPECT_EQ(BoldRows(*window), std::vector<int>{testing::kActiveSlot});
    const std::size_t uBoxesAtClose = BoxTexts().size();
    window->close();
    for (const std::string& sBox : BoxTextsSince(uBoxesAtClose))
      EXPECT_FALSE(sBox.starts_with("The program did not finish")) << "nothing owed any more: " << sBox;
  }
}

// An instrument that converts the fluidset itself, pulled while it is given the fluidset to convert:
// neither the give-back of the fluidset it lent nor the editor's diagnostic read asks after it again;
// the editor tells the outcome of its calculation where it always does, and a box says which
// fluidset may hold the calculation's values and which one the instrument may measure with. The next
// connection gives the lent fluidset back and activates the one active before, and says so; every
// fluidset of the instrument holds what it held before. Leaving the instrument afterwards does not
// blame the user for the controller the program left disabled.
TEST_F(InstrumentGoneTest, PulledWhileTheInstrumentConverts) {
  constexpr std::int32_t kInstrumentConversionBit = 0x8000;
  const auto instrument = [&] { return testing::InstrumentWords(Simulator(), kNode); };
  std::vector<std::string> asBefore;
  ExpectOneQuestionOneMessageAndDisconnected(
      [&](frmMain& window) {
        asBefore = instrument();
        EXPECT_TRUE(OpenEditor(window, testing::kAirSlot, [&](frmEditFluidset& form) {
          PullDuringTheWriteOf(testing::kCapacityNr);
          frmEditFluidsetProbe probe(form);
          probe.CalculateRange();
          const std::string sDiagnostic = probe.sDiagnosticShown();
          EXPECT_NE(
              sDiagnostic.find("the line to the instrument with serial number SIM00003 was lost while the "
                               "program held it in its safe state"),
              std::string::npos)
              << sDiagnostic;
        }));
      },
      [&](frmMain& window) {
        SetPresent(testing::kConvertsInInstrumentNr, true);
        InstrumentConversionLeaves();
        WriteSample(window, GasController::kAirSlot, testing::kSourceSlot, testing::kSourceKind,
                    kInstrumentConversionBit);
      });
  // The lent fluidset could not be given back: the one message after the question is an error box
  // that says so, not a line in the editor alone, and why as far as the program can know it: the
  // line was lost where the program held the instrument in its safe state, not what state it is in.
  EXPECT_NE(
      sMessage_.find("Fluidset 1 of the instrument could not be restored: the line to the instrument with "
                     "serial number SIM00003 was lost while the program held it in its safe state, its "
                     "controller idle; the program cannot tell what state it is in now."),
      std::string::npos)
      << sMessage_;
  EXPECT_EQ(sMessage_.find("is still in idle state"), std::string::npos) << sMessage_;
  EXPECT_TRUE(sMessage_.starts_with(
      "Calculating fluidset 1 in the instrument was interrupted.\r\n"
      "Fluidset 1 of the instrument was lent to the calculation and may hold the values the calculation "
      "wrote into it instead of its own; "
      "the instrument may measure with fluidset 1 instead of fluidset 2. The program keeps this for the "
      "instrument with serial number SIM00003: when it is connected again, now or after the program was "
      "closed, the program gives fluidset 1 back as it was and activates fluidset 2 again."))
      << sMessage_;
  const std::string sAll = BoxTextsJoined();
  EXPECT_NE(
      sAll.find("Fluidset 1 of the instrument, lent to a calculation in the instrument, had not been given "
                "back. The program gave it back as it was before: it now holds AiR with a capacity of 2.5 "
                "ln/min.\r\nThe instrument measures with fluidset 2 again.\n"),
      std::string::npos)
      << sAll;
  const std::vector<std::string> asAfter = instrument();
  ASSERT_EQ(asAfter.size(), asBefore.size());
  EXPECT_EQ(testing::ChangedWords(asBefore, asAfter), std::vector<std::string>{});
  EXPECT_EQ(advPrompter->Shown().back().sText,
            LeftInSafeStateQuestion("Mervane", KVNFluidConfigDLL::ControlModeLeftBy::kLostConnection,
                                    "digital operated", 0));
  EXPECT_EQ(sAll.find("incorrect way"), std::string::npos) << sAll;
}

TEST_F(InstrumentGoneTest, PulledBeforeTheEditorReads) {
  ExpectOneQuestionOneMessageAndDisconnected([&](frmMain& window) {
    InjectFault(Pulled());
    EXPECT_FALSE(OpenEditor(window, testing::kAirSlot, [](frmEditFluidset&) {}))
        << "the editor closed itself";
  });
}

// The capacity editor's write of another fluidset than the active one: the message names the
// fluidset written and the one the instrument may measure with instead.
TEST_F(InstrumentGoneTest, PulledWhileTheCapacityEditorWrites) {
  ExpectOneQuestionOneMessageAndDisconnected([&](frmMain& window) {
    QTableWidget& grid = Grid(window);
    const QPoint airRow = grid.visualItemRect(grid.item(testing::kAirSlot, 1)).center();
    SelectRow(window, testing::kAirSlot);
    testing::WhenModalDialogOpens([&](QDialog& dialog) {
      auto* box = dialog.findChild<QLineEdit*>();
      ASSERT_NE(box, nullptr);
      box->selectAll();
      QTest::keyClicks(box, "1.5");
      PullDuringTheWriteOf(testing::kCapacityNr);
      testing::PressButton(dialog, "OK");
    });
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, airRow);
  });
  EXPECT_TRUE(sMessage_.starts_with(
      "Writing fluidset 1 was interrupted. The instrument may now measure with it, partly "
      "written, instead of fluidset 2."))
      << sMessage_;
  EXPECT_NE(sMessage_.find("The instrument with serial number SIM00003 is still in idle state."),
            std::string::npos)
      << sMessage_;
}

TEST_F(InstrumentGoneTest, PulledOnActivation) {
  ExpectOneQuestionOneMessageAndDisconnected([&](frmMain& window) {
    SelectRow(window, testing::kAirSlot);
    InjectFault(Pulled());
    window.findChild<QPushButton*>("cmdActivate")->click();
  });
}

// Reading the fluidsets activates each in turn: pulled at the activation of the first, or at the
// read of its kind once it is active, the instrument may measure with another fluidset than the
// active one. The message names the instrument and the fluidset it should measure with, and the
// next connection activates that one again.
TEST_F(InstrumentGoneTest, PulledWhileConnectingReadsTheFluidsets) {
  struct Case {
    const char* sStage;
    std::function<void()> pull;
    bool bLeftOnTheFluidsetRead;
  };
  const Case cases[] = {
      {"the activation of the first fluidset", [&] { PullDuringTheWriteOf(kFluidNrNr); }, false},
      {"the read of the first fluidset's kind",
       [&] {
         InjectFault({.kind = FaultKind::kNoAnswer,
                      .iTimes = 0,
                      .lParameter = kFluidSetPropertiesNr,
                      .telegramKind = instrument_sim::TelegramKind::kRequest,
                      .lineAfter = instrument_sim::LineAfter::kSilent});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sStage);
    ExpectOneQuestionOneMessageAndDisconnected(
        [&](frmMain& window) {
          c.pull();
          advPrompter->Queue(kAnswerYes);
          Switch(window).setChecked(true);
          if (c.bLeftOnTheFluidsetRead) {
            EXPECT_EQ(ActiveFluidNr(), testing::kAirSlot);
          }
        },
        [&](frmMain& window) {
          advPrompter->Queue(kAnswerYes);
          Switch(window).setChecked(false);
        });
    // Pulled at the activation, the 64 it wrote before the fluid number may still hold "InitReset"
    // open; once the fluidset is active, the activation has closed it again.
    const std::string sLeftOpen =
        c.bLeftOnTheFluidsetRead
            ? ""
            : " \"InitReset\" may be left at 64, which the program wrote to hold the instrument for its "
              "protected writes; the program sets it back when the instrument is connected again.";
    EXPECT_NE(
        sMessage_.find("Reading the fluidsets was interrupted. The instrument may now measure with another "
                       "fluidset instead of fluidset 2. When the instrument is connected again, now or after "
                       "the program was closed, the program activates fluidset 2 again." +
                       sLeftOpen + "\r\nThe instrument with serial number SIM00003 is still in idle state."),
        std::string::npos)
        << sMessage_;
    EXPECT_EQ(ActiveFluidNr(), testing::kActiveSlot) << "the next connection activated it again";
  }
}

// The connection checked while the instrument does not answer: after Cancel on the check's question
// the window is disconnected and offers nothing of the instrument (its lamp off, "Press to connect",
// no fluidset button), and the check does not ask again; the next connection reads the instrument.
TEST_F(InstrumentGoneTest, PulledWhileTheConnectionIsChecked) {
  ProgramSettings("[Program Settings]\nPollInstrument=True\n");
  auto window = SwitchedOn();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(frmMainProbe::Timer(*window)->IsRunning());
  const std::size_t uBoxesBefore = BoxTexts().size();
  InjectFault(Pulled());
  frmMainProbe::TimerTick(*window);
  ClearFaults();
  const std::vector<std::string> boxes = BoxTextsSince(uBoxesBefore);
  ASSERT_EQ(boxes.size(), 2U) << BoxTextsJoined();
  EXPECT_TRUE(boxes[0].starts_with("Instrument disconnected.")) << boxes[0];
  EXPECT_EQ(boxes[1],
            "The instrument with serial number SIM00003 is still in idle state. The program keeps this for "
            "the next connection to it. That connection reads its control mode first and, where it is still "
            "idle, offers to return its controller to control mode 0 (digital operated), the mode it had "
            "before the program held it in its safe state.");
  EXPECT_FALSE(Switch(*window).isChecked());
  EXPECT_EQ(Switch(*window).text().toStdString(), kSwitchCaptionOff);
  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  EXPECT_FALSE(line->bOpen());
  for (const char* sButton : {"cmdActivate", "cmdEdit", "cmdAdd", "cmdRemove"})
    EXPECT_FALSE(window->findChild<QPushButton*>(sButton)->isEnabled()) << sButton;
  EXPECT_FALSE(AnyFluidShown(*window)) << "the list still shows the fluidsets of the instrument given up";
  EXPECT_EQ(BoldRows(*window), std::vector<int>{}) << "the emptied list marks a fluidset active";
  EXPECT_FALSE(frmMainProbe::Timer(*window)->IsRunning()) << "the check would ask after it again";

  advPrompter->Queue(kAnswerYes);
  Switch(*window).setChecked(true);
  EXPECT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  window->close();
}

// The instrument lost at each stage of the end of a calculation in it, after its fluidset is
// given back: the give-back's re-read and its activation of the fluidset active before, and the
// editor's diagnostic read (the connection check before it, its activation of the edited fluidset,
// the diagnostic words, the return to the active fluidset and the end of the write state; the
// editor's own activation of the active fluidset after the instrument refused that return). After
// the question the user is told at once, in one box, which instrument was lost and, where the
// instrument measures with another fluidset than the one active before, which one; the editor
// says nothing of how the values the instrument calculated compare with the theoretical ones;
// Cancel in the editor leaves the window disconnected; the next connection has every fluidset as
// it was and the one active before active. An instrument that reports no serial number is promised
// nothing: the user is told to activate the fluidset himself, and the next connection shows the one
// it measures with.
TEST_F(InstrumentGoneTest, LostAtEachStageOfTheEndOfACalculation) {
  constexpr std::int32_t kSerialNrNr = 92;
  constexpr std::int32_t kInitResetNr = 7;
  constexpr std::int32_t kAlarmRegNr = 61;
  constexpr std::int32_t kLookupIndexNr = 226;
  constexpr std::int32_t kInstrumentConversionBit = 0x8000;
  using instrument_sim::TelegramKind;
  const auto prepare = [&](frmMain& window) {
    PrepareSlots(window);
    SetPresent(testing::kConvertsInInstrumentNr, true);
    InstrumentConversionLeaves();
    WriteSample(window, GasController::kAirSlot, testing::kSourceSlot, testing::kSourceKind,
                kInstrumentConversionBit);
  };
  // The telegrams of one calculation of the first fluidset with nothing lost.
  std::vector<testing::Telegram> telegrams;
  {
    auto window = SwitchedOn();
    ASSERT_NE(window, nullptr);
    prepare(*window);
    EXPECT_TRUE(OpenEditor(*window, testing::kAirSlot, [&](frmEditFluidset& form) {
      Simulator().WithSimulator(
          [](instrument_sim::Simulator& simulator) { simulator.ClearReceivedFrames(); });
      frmEditFluidsetProbe(form).CalculateRange();
      telegrams = testing::ReceivedTelegrams(Simulator());
    }));
    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(false);
    window->close();
  }
  // The iFromEnd-th last telegram (counted from 1) of that kind to that parameter.
  const auto nthLast = [&](TelegramKind kind, std::int32_t lNr, int iFromEnd) -> std::optional<std::size_t> {
    for (std::size_t i = telegrams.size(); i-- > 0;) {
      if (telegrams[i].kind == kind && telegrams[i].lNr == lNr && --iFromEnd == 0) return i;
    }
    return std::nullopt;
  };
  struct Case {
    const char* sStage;
    TelegramKind kind;
    std::int32_t lNr;
    int iFromEnd;
    bool bReportsNoSerialNr = false;
    // The telegram is refused and the next of its kind lost.
    bool bRefusedFirst = false;
  };
  const Case cases[] = {
      {"the give-back's re-read of the fluidset", TelegramKind::kRequest, kLookupIndexNr, 1},
      {"the give-back's activation of the fluidset active before", TelegramKind::kSend, kFluidNrNr, 3},
      {"the connection check before the diagnostic read", TelegramKind::kRequest, kSerialNrNr, 1},
      {"the diagnostic read's activation of the edited fluidset", TelegramKind::kSend, kFluidNrNr, 2},
      {"the diagnostic words", TelegramKind::kRequest, kAlarmRegNr, 1},
      {"the return to the active fluidset", TelegramKind::kSend, kFluidNrNr, 1},
      {"the end of the write state", TelegramKind::kSend, kInitResetNr, 1},
      {"the diagnostic words, on an instrument that reports no serial number", TelegramKind::kRequest,
       kAlarmRegNr, 1, true},
      {"the editor's activation after the return to the active fluidset was refused", TelegramKind::kSend,
       kFluidNrNr, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sStage);
    const auto uAt = nthLast(c.kind, c.lNr, c.iFromEnd);
    ASSERT_TRUE(uAt.has_value());
    // Every request lost from that telegram on: the ones of the same kind to the same parameter
    // before it are answered.
    const int iAfter = static_cast<int>(
        std::count_if(telegrams.begin(), telegrams.begin() + *uAt,
                      [&](const testing::Telegram& t) { return t.kind == c.kind && t.lNr == c.lNr; }));
    ClearFaults();
    SetValue("SerialNr", std::string(c.bReportsNoSerialNr ? "" : kSerialNr));
    auto window = SwitchedOn();
    ASSERT_NE(window, nullptr);
    prepare(*window);
    const std::vector<std::string> asBefore = testing::InstrumentWords(Simulator(), kNode);
    const std::size_t uBoxesBefore = BoxTexts().size();
    std::int64_t lActiveWhenLost = -1;
    EXPECT_TRUE(OpenEditor(*window, testing::kAirSlot, [&](frmEditFluidset& form) {
      if (c.bRefusedFirst) {
        InjectFault({.kind = FaultKind::kErrorStatus,
                     .iAfter = iAfter,
                     .lParameter = c.lNr,
                     .bytStatus = 6,
                     .telegramKind = c.kind});
      }
      InjectFault({.kind = FaultKind::kNoAnswer,
                   .iTimes = 0,
                   .iAfter = c.bRefusedFirst ? iAfter + 1 : iAfter,
                   .lParameter = c.lNr,
                   .telegramKind = c.kind,
                   .lineAfter = instrument_sim::LineAfter::kSilent});
      frmEditFluidsetProbe(form).CalculateRange();
      lActiveWhenLost = ActiveFluidNr();
      // The values the instrument calculated are not judged against the theoretical ones for a
      // calculation the instrument was lost in.
      const std::string sDiagnostic = frmEditFluidsetProbe(form).sDiagnosticShown();
      EXPECT_EQ(sDiagnostic.find("deviates"), std::string::npos) << sDiagnostic;
      form.findChild<QPushButton*>("cmdCancel")->click();
    }));
    ClearFaults();
    const std::vector<std::string> boxes = BoxTextsSince(uBoxesBefore);
    EXPECT_EQ(boxes.size(), 2U) << BoxTextsJoined();
    if (boxes.size() < 2) continue;
    EXPECT_TRUE(boxes[0].starts_with("Instrument disconnected.")) << boxes[0];
    // A lent fluidset not given back says where the line was lost; what is left of another action
    // says what the connection check said when the user gave the instrument up.
    const bool bNotGivenBack = boxes[1].find("could not be restored") != std::string::npos;
    const std::string sHeld =
        " was lost while the program held it in its safe state, its controller idle; the program cannot tell "
        "what state it is in now.";
    const std::string sKept = " The program keeps this for the next connection to it.";
    const std::string sIdle =
        bNotGivenBack ? (c.bReportsNoSerialNr
                             ? "the line to the instrument, which reports no serial number," + sHeld
                             : "the line to the instrument with serial number SIM00003" + sHeld + sKept)
                      : (c.bReportsNoSerialNr
                             ? "The instrument, which reports no serial number, is still in idle state."
                             : "The instrument with serial number SIM00003 is still in idle state." + sKept);
    EXPECT_NE(boxes[1].find(sIdle), std::string::npos) << boxes[1];
    if (c.bReportsNoSerialNr) {
      EXPECT_EQ(boxes[1].find("keeps this"), std::string::npos) << boxes[1];
    }
    if (lActiveWhenLost != testing::kActiveSlot) {
      EXPECT_NE(boxes[1].find("instead of fluidset 2"), std::string::npos)
          << "the instrument measures with fluidset " << lActiveWhenLost + 1 << ": " << boxes[1];
    }
    if (c.bReportsNoSerialNr) {
      EXPECT_EQ(lActiveWhenLost, testing::kAirSlot) << "lost while it measures with the fluidset edited";
      EXPECT_NE(boxes[1].find("activate fluidset 2 yourself."), std::string::npos) << boxes[1];
      EXPECT_EQ(boxes[1].find("connected again"), std::string::npos) << "nothing is promised: " << boxes[1];
    }
    EXPECT_FALSE(frmMainProbe::bConnected(*window));
    EXPECT_FALSE(line->bOpen());
    EXPECT_FALSE(AnyFluidShown(*window));
    EXPECT_EQ(BoldRows(*window), std::vector<int>{}) << "the emptied list marks a fluidset active";

    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(true);
    ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    // Nothing tells an instrument without serial number from another: it measures with what it was
    // left with, and the list shows that.
    const std::int64_t lActiveNow = c.bReportsNoSerialNr ? lActiveWhenLost : testing::kActiveSlot;
    std::vector<std::string> asExpected = asBefore;
    asExpected.back() = "active: " + std::to_string(lActiveNow);
    EXPECT_EQ(testing::ChangedWords(asExpected, testing::InstrumentWords(Simulator(), kNode)),
              std::vector<std::string>{});
    EXPECT_EQ(BoldRows(*window), std::vector<int>{static_cast<int>(lActiveNow)});
    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(false);
    window->close();
  }
}

}  // namespace
}  // namespace Mervane
