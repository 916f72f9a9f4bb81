// The fieldbus settings window as a user tries it: the simulator plays the gas controller with the
// Modbus interface its --fieldbus option gives, on the paced line, and the program reaches the
// window with F5 once connected. What OK writes is judged by what the instrument holds, and read
// back by the next connection; a box's refused input and Cancel leave the instrument as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/frm_fieldbus.h"
#include "app/message_box_prompter.h"
#include "automation/bindings.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/status_shown_whole.h"

namespace Mervane {
namespace {

using testing::DefaultSimulatorTest;

// What the instrument holds of its interface: address, baud rate, parity.
struct HeldFieldbus {
  std::int64_t lAddress;
  std::int64_t lBaudrate;
  std::int64_t lParity;
  friend bool operator==(const HeldFieldbus&, const HeldFieldbus&) = default;
};

void PrintTo(const HeldFieldbus& held, std::ostream* out) {
  *out << "address " << held.lAddress << ", " << held.lBaudrate << " baud, parity " << held.lParity;
}

// The parameter number of the interface's address.
constexpr std::int32_t kFieldbusAddressNr = 199;

// The interface the simulator's option gives every node.
constexpr HeldFieldbus kFactory{1, 19200, 2};

// The program's standard message boxes, each text kept as it is shown.
class ShownStandardBoxes final : public automation::Prompter {
 public:
  automation::PromptAnswer Answer(const automation::Prompt& prompt) override {
    asShown.push_back(prompt.text);
    return MessageBoxPrompter().Answer(prompt);
  }
  std::vector<std::string> asShown;
};

class FieldbusWindowSimulatorTest : public DefaultSimulatorTest {
 protected:
  explicit FieldbusWindowSimulatorTest(instrument_sim::Fieldbus fieldbus = instrument_sim::Fieldbus::kModbus)
      : DefaultSimulatorTest(instrument_sim::Role::kGasController, fieldbus) {}

  HeldFieldbus HeldNow() {
    return simulator.WithSimulator([](instrument_sim::Simulator& all) {
      instrument_sim::Instrument& node = all.Node(kNode);
      return HeldFieldbus{
          std::get<std::int64_t>(node.GetValue("FieldbusAddress")),
          std::get<std::int64_t>(node.GetValue("FieldbusBaudrate")),
          std::get<std::int64_t>(node.GetValue(instrument_sim::FieldbusInterface::kParityNr))};
    });
  }

  // Connected to the simulator's instrument, as a user connects.
  std::unique_ptr<frmMain> Connected() {
    auto window = Start();
    EXPECT_NE(window, nullptr);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    SwitchOn(*window);
    EXPECT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    return window;
  }

  // What the user types into a box, replacing what it held; "" empties it.
  static void TypeInto(QLineEdit* box, const std::string& sText) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, QString::fromStdString(sText));
  }

  // F5 in the main window (active again once the last window closed), and in the window that
  // opens what the user does there.
  static void InFieldbusWindow(frmMain& window, std::function<void(frmFieldbus&)> act) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    testing::WhenModalDialogOfClassOpens<frmFieldbus>(std::move(act));
    QTest::keyClick(&window, Qt::Key_F5);
  }

  // Return pressed in each of the next standard boxes as it opens, on the button it offers first.
  // The next box is watched for only once this one has its Return: watched for earlier, this box,
  // still open, would be taken for the next one.
  static void ReturnInTheNextBoxes(int iBoxes) {
    if (iBoxes == 0) return;
    testing::WhenModalDialogOfClassOpens<QMessageBox>([iBoxes](QMessageBox& box) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
      QTest::keyClick(box.focusWidget() != nullptr ? box.focusWidget() : &box, Qt::Key_Return);
      ReturnInTheNextBoxes(iBoxes - 1);
    });
  }
};

TEST_F(FieldbusWindowSimulatorTest, AddressAndBaudRateChangedWithOkAreHeldAndReadBackByTheNextConnection) {
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(HeldNow(), kFactory);
  prompter->Queue(automation::PromptAnswer::Yes);
  InFieldbusWindow(*window, [](frmFieldbus& fieldbus) {
    EXPECT_EQ(fieldbus.FieldbusBox()->currentText().toStdString(), "Modbus");
    EXPECT_EQ(fieldbus.AddressBox()->text().toStdString(), "1");
    EXPECT_EQ(fieldbus.BaudrateBox()->currentText().toStdString(), "19200");
    EXPECT_EQ(fieldbus.ParityBox()->currentText().toStdString(), "Even");
    fieldbus.AddressBox()->setText("17");
    fieldbus.BaudrateBox()->setCurrentText("38400");
    QTest::mouseClick(fieldbus.OkButton(), Qt::LeftButton);
  });
  EXPECT_EQ(HeldNow(), (HeldFieldbus{17, 38400, 2}));
  ASSERT_EQ(BoxTexts().size(), 2u) << "the question before the change and what it wrote: "
                                   << BoxTextsJoined();
  EXPECT_TRUE(BoxTexts().front().starts_with("You are about to change the Modbus address"))
      << BoxTexts().front();
  EXPECT_EQ(BoxTexts().back(),
            "The instrument holds fieldbus address 17, baudrate 38400 and parity even (read back).");

  SwitchOff(*window);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  InFieldbusWindow(*window, [](frmFieldbus& fieldbus) {
    EXPECT_EQ(fieldbus.AddressBox()->text().toStdString(), "17");
    EXPECT_EQ(fieldbus.BaudrateBox()->currentText().toStdString(), "38400");
    EXPECT_EQ(fieldbus.ParityBox()->currentText().toStdString(), "Even");
    QTest::mouseClick(fieldbus.CancelButton(), Qt::LeftButton);
  });
  SwitchOff(*window);
  window->close();
}

// Every address that is not a whole number within the Modbus range, each with the baud rate kept
// and with a new one, is refused with the range at OK before any question is asked: nothing reaches
// the instrument, the window stays open, and the refusal's line goes once the address is corrected.
// A baud rate without a selection is refused likewise; Cancel after a valid change sends nothing.
TEST_F(FieldbusWindowSimulatorTest, RefusedInputInEachBoxAndCancelLeaveTheInstrumentAsItWas) {
  struct Case {
    std::string sWhat;
    std::string sAddress;
    int iBaudrate;  // the entry chosen; -1 for none
    bool bOk;       // OK is pressed (then Cancel)
    std::string sRefusal;
  };
  const std::string kRange = "Address must be a whole number from 1 to 247.";
  constexpr int kHeldBaudrate = 1;  // 19200
  constexpr int kNewBaudrate = 2;   // 38400
  std::vector<Case> cases;
  for (const char* sAddress : {"2.5", "1 7", "", "abc", "0", "248", "-3", "1e3", "1e1", "1d1", ".5e1"}) {
    for (const int iBaudrate : {kHeldBaudrate, kNewBaudrate}) {
      cases.push_back(
          {std::string("address \"") + sAddress + "\", baud rate entry " + std::to_string(iBaudrate),
           sAddress, iBaudrate, true, kRange});
    }
  }
  cases.push_back({"no baud rate", "20", -1, true,
                   "Invalid fieldbus baudrate entered. The fieldbus settings will not be changed."});
  cases.push_back({"Cancel after a change", "20", kNewBaudrate, false, ""});
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    const auto uBoxesBefore = BoxTexts().size();
    bool bOpenAfterOk = false;
    std::string sLine;
    std::string sLineCorrected;
    InFieldbusWindow(*window, [&](frmFieldbus& fieldbus) {
      TypeInto(fieldbus.AddressBox(), c.sAddress);
      fieldbus.BaudrateBox()->setCurrentIndex(c.iBaudrate);
      if (c.bOk) {
        QTest::mouseClick(fieldbus.OkButton(), Qt::LeftButton);
        bOpenAfterOk = fieldbus.isVisible();
        sLine = fieldbus.StatusBar()->text().toStdString();
        fieldbus.AddressBox()->setText("20");
        fieldbus.BaudrateBox()->setCurrentIndex(kNewBaudrate);
        sLineCorrected = fieldbus.StatusBar()->text().toStdString();
      }
      QTest::mouseClick(fieldbus.CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(HeldNow(), kFactory);
    const auto asBoxes = BoxTextsSince(uBoxesBefore);
    if (!c.bOk) {
      EXPECT_TRUE(asBoxes.empty()) << asBoxes.front();
      continue;
    }
    EXPECT_TRUE(bOpenAfterOk);
    EXPECT_EQ(asBoxes, std::vector<std::string>{c.sRefusal}) << "the refusal alone, no question before it";
    EXPECT_EQ(sLine, c.sRefusal);
    EXPECT_EQ(sLineCorrected, "Ready");
  }
  SwitchOff(*window);
  window->close();
}

// A whole number within the range is written as typed, with the baud rate kept or changed, after
// the question.
TEST_F(FieldbusWindowSimulatorTest, AValidAddressIsWrittenAsTypedWithTheBaudRateKeptOrChanged) {
  struct Case {
    const char* sAddress;
    int iBaudrate;
    HeldFieldbus held;
  };
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  for (const Case& c :
       {Case{"247", 1, {247, 19200, 2}}, Case{" 17 ", 0, {17, 9600, 2}}, Case{"1", 1, {1, 19200, 2}}}) {
    SCOPED_TRACE(c.sAddress);
    const auto uBoxesBefore = BoxTexts().size();
    prompter->Queue(automation::PromptAnswer::Yes);
    InFieldbusWindow(*window, [&](frmFieldbus& fieldbus) {
      TypeInto(fieldbus.AddressBox(), c.sAddress);
      fieldbus.BaudrateBox()->setCurrentIndex(c.iBaudrate);
      QTest::mouseClick(fieldbus.OkButton(), Qt::LeftButton);
      EXPECT_FALSE(fieldbus.isVisible());
    });
    EXPECT_EQ(HeldNow(), c.held);
    const auto asBoxes = BoxTextsSince(uBoxesBefore);
    ASSERT_EQ(asBoxes.size(), 2u) << BoxTextsJoined();
    EXPECT_TRUE(asBoxes.front().starts_with("You are about to change the Modbus address")) << asBoxes.front();
    EXPECT_EQ(asBoxes.back(), "The instrument holds fieldbus address " + std::to_string(c.held.lAddress) +
                                  ", baudrate " + std::to_string(c.held.lBaudrate) +
                                  " and parity even (read back).");
  }
  SwitchOff(*window);
  window->close();
}

// The question before a change, answered with Return as a user who only meant to look, keeps the
// instrument's settings: whatever the user changed, the window stays open with the entries as
// chosen, and its note and status line name what the question asked to change. The next question asked does
// not stand beside that note: the status line says what waits for the answer. Yes, once given, writes those
// very entries and says what the instrument holds.
TEST_F(FieldbusWindowSimulatorTest, ReturnAtTheQuestionChangesNothingAndKeepsTheEntries) {
  struct Case {
    const char* sAddress;
    const char* sBaudrate;
    int iParity;
    const char* sNote;
  };
  // No leaves every setting the question named, whichever the entries changed.
  constexpr const char* kNotChanged = "The fieldbus address, baudrate and/or parity is not changed.";
  const Case cases[] = {
      {"17", "19200", 2, kNotChanged}, {"1", "38400", 2, kNotChanged},  {"1", "19200", 0, kNotChanged},
      {"17", "19200", 1, kNotChanged}, {"17", "38400", 1, kNotChanged},
  };
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  const auto boxes = std::make_shared<ShownStandardBoxes>();
  const automation::ScopedBinding<automation::Prompter> standardBoxes(boxes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sNote);
    const bool bThenYes = &c == &cases[std::size(cases) - 1];
    boxes->asShown.clear();
    InFieldbusWindow(*window, [&](frmFieldbus& fieldbus) {
      TypeInto(fieldbus.AddressBox(), c.sAddress);
      fieldbus.BaudrateBox()->setCurrentText(c.sBaudrate);
      fieldbus.ParityBox()->setCurrentIndex(c.iParity);
      ReturnInTheNextBoxes(2);
      QTest::mouseClick(fieldbus.OkButton(), Qt::LeftButton);
      EXPECT_EQ(HeldNow(), kFactory);
      ASSERT_TRUE(fieldbus.isVisible());
      EXPECT_EQ(fieldbus.AddressBox()->text().toStdString(), c.sAddress);
      EXPECT_EQ(fieldbus.BaudrateBox()->currentText().toStdString(), c.sBaudrate);
      EXPECT_EQ(fieldbus.ParityBox()->currentIndex(), c.iParity);
      EXPECT_EQ(fieldbus.StatusBar()->text().toStdString(), c.sNote);
      if (!bThenYes) {
        QTest::mouseClick(fieldbus.CancelButton(), Qt::LeftButton);
        return;
      }
      testing::WhenModalDialogOfClassOpens<QMessageBox>([&fieldbus](QMessageBox& question) {
        EXPECT_EQ(fieldbus.StatusBar()->text().toStdString(),
                  "Asking before changing fieldbus address, baudrate and/or parity");
        QAbstractButton* yes = testing::ButtonCaptioned(question, "Yes");
        ASSERT_NE(yes, nullptr);
        QTest::mouseClick(yes, Qt::LeftButton);
        ReturnInTheNextBoxes(1);
      });
      QTest::mouseClick(fieldbus.OkButton(), Qt::LeftButton);
    });
    ASSERT_GE(boxes->asShown.size(), 2u);
    EXPECT_TRUE(boxes->asShown[0].starts_with("You are about to change the Modbus address"))
        << boxes->asShown[0];
    EXPECT_EQ(boxes->asShown[1], c.sNote);
    if (bThenYes) {
      ASSERT_EQ(boxes->asShown.size(), 4u);
      EXPECT_EQ(boxes->asShown[3],
                "The instrument holds fieldbus address 17, baudrate 38400 and parity odd (read back).");
    }
  }
  EXPECT_EQ(HeldNow(), (HeldFieldbus{17, 38400, 1}));
  SwitchOff(*window);
  window->close();
}

// An instrument that refuses the parity written keeps its own: the note after the change says of
// each setting written what the instrument holds, as read back, and names the parity refused with
// the parity it holds, or says that it could not be read.
TEST_F(FieldbusWindowSimulatorTest, AParityTheInstrumentRefusesIsSaidRefusedWithWhatItHolds) {
  using instrument_sim::FaultKind;
  using instrument_sim::FieldbusInterface;
  struct Case {
    const char* sWhat;
    std::optional<instrument_sim::TelegramKind> refused;  // none: writes and reads alike
    const char* sNote;
  };
  const Case cases[] = {
      {"parity written refused", instrument_sim::TelegramKind::kSend,
       "The instrument holds fieldbus address 17 and baudrate 38400 (read back). It refused parity odd and "
       "holds parity even (read back)."},
      {"parity written and read refused", std::nullopt,
       "The instrument holds fieldbus address 17 and baudrate 38400 (read back). It refused parity odd; "
       "the parity it holds could not be read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    simulator.Reset();
    auto window = Connected();
    ASSERT_NE(window, nullptr);
    simulator.InjectFault({.kind = FaultKind::kErrorStatus,
                           .iTimes = 0,
                           .lParameter = FieldbusInterface::kParityNr,
                           .bytStatus = 6,
                           .telegramKind = c.refused});
    const auto uBoxesBefore = BoxTexts().size();
    prompter->Queue(automation::PromptAnswer::Yes);
    std::string sLine;
    InFieldbusWindow(*window, [&](frmFieldbus& fieldbus) {
      fieldbus.AddressBox()->setText("17");
      fieldbus.BaudrateBox()->setCurrentText("38400");
      fieldbus.ParityBox()->setCurrentIndex(1);
      QTest::mouseClick(fieldbus.OkButton(), Qt::LeftButton);
      sLine = fieldbus.StatusBar()->text().toStdString();
    });
    simulator.WithSimulator([](instrument_sim::Simulator& all) { all.ClearFaults(); });
    EXPECT_EQ(HeldNow(), (HeldFieldbus{17, 38400, 2}));
    const auto asBoxes = BoxTextsSince(uBoxesBefore);
    ASSERT_EQ(asBoxes.size(), 2u) << BoxTextsJoined();
    EXPECT_EQ(asBoxes.back(), c.sNote);
    EXPECT_EQ(sLine, c.sNote);
    SwitchOff(*window);
    window->close();
  }
}

// While each box of the window is open, its status line says what is the case then: the refusal
// it shows, the question waiting, the settings not changed after the answer No, what the
// instrument holds after Yes, the refusal of a change the instrument did not answer.
TEST_F(FieldbusWindowSimulatorTest, TheStatusLineSaysWhatIsTheCaseWhileEachBoxIsOpen) {
  // Each box's text with the status line shown while it was open.
  class StatusAtEachBox final : public automation::Prompter {
   public:
    explicit StatusAtEachBox(std::shared_ptr<automation::Prompter> answers) : answers_(std::move(answers)) {}
    automation::PromptAnswer Answer(const automation::Prompt& prompt) override {
      shown.emplace_back(prompt.text, window != nullptr ? window->StatusBar()->text().toStdString() : "");
      return answers_->Answer(prompt);
    }
    frmFieldbus* window = nullptr;
    std::vector<std::pair<std::string, std::string>> shown;

   private:
    std::shared_ptr<automation::Prompter> answers_;
  };
  struct Case {
    const char* sWhat;
    const char* sAddress;
    std::vector<automation::PromptAnswer> answers;
    bool bLineLost;
    // Per box shown: the start of its text and the start of the status line meanwhile.
    std::vector<std::pair<std::string, std::string>> boxes;
  };
  using automation::PromptAnswer;
  const std::string kQuestion = "You are about to change the Modbus address";
  const std::string kAsking = "Asking before changing fieldbus address, baudrate and/or parity";
  const Case cases[] = {
      {"refused address",
       "0",
       {},
       false,
       {{"Address must be a whole number from 1 to 247.", "Address must be a whole number from 1 to 247."}}},
      {"No",
       "17",
       {PromptAnswer::No},
       false,
       {{kQuestion, kAsking},
        {"The fieldbus address, baudrate and/or parity is not changed.",
         "The fieldbus address, baudrate and/or parity is not changed."}}},
      {"Yes",
       "17",
       {PromptAnswer::Yes},
       false,
       {{kQuestion, kAsking},
        {"The instrument holds fieldbus address 17", "The instrument holds fieldbus address 17"}}},
      {"Yes, the address not answered",
       "18",
       {PromptAnswer::Yes},
       true,
       {{kQuestion, kAsking},
        {"Unable to change instrument fieldbus address.", "Unable to change instrument fieldbus address."}}},
  };
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  const auto boxes = std::make_shared<StatusAtEachBox>(prompter);
  const automation::ScopedBinding<automation::Prompter> binding(boxes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    boxes->shown.clear();
    for (const PromptAnswer answer : c.answers) prompter->Queue(answer);
    if (c.bLineLost) {
      simulator.InjectFault(
          {.kind = instrument_sim::FaultKind::kNoAnswer, .iTimes = 0, .lParameter = kFieldbusAddressNr});
    }
    InFieldbusWindow(*window, [&](frmFieldbus& fieldbus) {
      boxes->window = &fieldbus;
      TypeInto(fieldbus.AddressBox(), c.sAddress);
      QTest::mouseClick(fieldbus.OkButton(), Qt::LeftButton);
      boxes->window = nullptr;
      if (fieldbus.isVisible()) QTest::mouseClick(fieldbus.CancelButton(), Qt::LeftButton);
    });
    simulator.WithSimulator([](instrument_sim::Simulator& all) { all.ClearFaults(); });
    ASSERT_EQ(boxes->shown.size(), c.boxes.size()) << BoxTextsJoined();
    for (std::size_t u = 0; u < c.boxes.size(); ++u) {
      EXPECT_TRUE(boxes->shown[u].first.starts_with(c.boxes[u].first)) << boxes->shown[u].first;
      EXPECT_TRUE(boxes->shown[u].second.starts_with(c.boxes[u].second))
          << "while \"" << boxes->shown[u].first << "\" was open the status line said \""
          << boxes->shown[u].second << "\"";
    }
  }
  window->close();
}

// A DeviceNet interface has no parity: the window shows no parity box, refuses every MAC-ID that is
// no whole number in digits within its range with that range, and writes one within it after a
// question that names no parity either; the question and the confirmation name the MAC-ID as the
// window labels it.
class DeviceNetWindowSimulatorTest : public FieldbusWindowSimulatorTest {
 protected:
  DeviceNetWindowSimulatorTest() : FieldbusWindowSimulatorTest(instrument_sim::Fieldbus::kDeviceNet) {}
};

TEST_F(DeviceNetWindowSimulatorTest, TheWindowShowsNoParityAndTakesAMacIdWithinItsRange) {
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  const HeldFieldbus held = HeldNow();
  const auto uBoxesBefore = BoxTexts().size();
  constexpr std::array kRefused{"64", "1e1", "1d1", ".5e1", "abc", "-3", ""};
  InFieldbusWindow(*window, [&](frmFieldbus& fieldbus) {
    EXPECT_EQ(fieldbus.AddressLabel()->text().toStdString(), "MAC-ID");
    EXPECT_FALSE(fieldbus.ParityBox()->isVisible());
    EXPECT_FALSE(fieldbus.ParityLabel()->isVisible());
    for (const char* sAddress : kRefused) {
      fieldbus.AddressBox()->setText(sAddress);
      QTest::mouseClick(fieldbus.OkButton(), Qt::LeftButton);
      EXPECT_EQ(HeldNow(), held) << sAddress;
    }
    fieldbus.AddressBox()->setText("10");
    fieldbus.BaudrateBox()->setCurrentText("250000");
    prompter->Queue(automation::PromptAnswer::Yes);
    QTest::mouseClick(fieldbus.OkButton(), Qt::LeftButton);
  });
  const auto asBoxes = BoxTextsSince(uBoxesBefore);
  ASSERT_EQ(asBoxes.size(), kRefused.size() + 2) << BoxTextsJoined();
  for (std::size_t u = 0; u < kRefused.size(); ++u) {
    EXPECT_EQ(asBoxes[u], "MAC-ID must be a whole number from 0 to 63.") << kRefused[u];
  }
  EXPECT_TRUE(asBoxes[kRefused.size()].starts_with(
      "You are about to change the DeviceNet MAC-ID and/or baudrate of the instrument. If"))
      << "DeviceNet has no parity to change: " << asBoxes[kRefused.size()];
  EXPECT_EQ(asBoxes.back(), "The instrument holds fieldbus MAC-ID 10 and baudrate 250000 (read back).");
  EXPECT_EQ(HeldNow(), (HeldFieldbus{10, 250000, held.lParity}));
  SwitchOff(*window);
  window->close();
}

// While the question of a change of MAC-ID and baud rate is open, and after the answer No, the
// window's status line shows what it says whole, as the user reads it: "Asking before changing
// fieldbus MAC-ID and/or baudrate", then that they are not changed.
TEST_F(DeviceNetWindowSimulatorTest, TheStatusLineShowsTheQuestionWaitingWhole) {
  // At each box, the status line's text and whether it shows it whole.
  class StatusAtEachBox final : public automation::Prompter {
   public:
    explicit StatusAtEachBox(std::shared_ptr<automation::Prompter> answers) : answers_(std::move(answers)) {}
    automation::PromptAnswer Answer(const automation::Prompt& prompt) override {
      if (window != nullptr) {
        statuses.push_back(window->StatusBar()->text().toStdString());
        shownWhole.push_back(testing::ShowsWhole(window->StatusBar()));
      }
      return answers_->Answer(prompt);
    }
    frmFieldbus* window = nullptr;
    std::vector<std::string> statuses;
    std::vector<::testing::AssertionResult> shownWhole;

   private:
    std::shared_ptr<automation::Prompter> answers_;
  };
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  const auto boxes = std::make_shared<StatusAtEachBox>(prompter);
  const automation::ScopedBinding<automation::Prompter> binding(boxes);
  prompter->Queue(automation::PromptAnswer::No);
  InFieldbusWindow(*window, [&](frmFieldbus& fieldbus) {
    boxes->window = &fieldbus;
    TypeInto(fieldbus.AddressBox(), "10");
    QTest::mouseClick(fieldbus.OkButton(), Qt::LeftButton);
    boxes->window = nullptr;
    QTest::mouseClick(fieldbus.CancelButton(), Qt::LeftButton);
  });
  EXPECT_EQ(boxes->statuses,
            (std::vector<std::string>{"Asking before changing fieldbus MAC-ID and/or baudrate",
                                      "The fieldbus MAC-ID and/or baudrate is not changed."}));
  for (const ::testing::AssertionResult& whole : boxes->shownWhole) EXPECT_TRUE(whole);
  SwitchOff(*window);
  window->close();
}

// No at the question after a new MAC-ID, the baud rate as held: the note says that neither of what
// the question named, the MAC-ID and the baud rate, is changed, and the instrument holds both.
TEST_F(DeviceNetWindowSimulatorTest, NoAtTheQuestionSaysTheMacIdAndTheBaudRateAreNotChanged) {
  constexpr const char* kNotChanged = "The fieldbus MAC-ID and/or baudrate is not changed.";
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  const HeldFieldbus held = HeldNow();
  const auto uBoxesBefore = BoxTexts().size();
  InFieldbusWindow(*window, [&](frmFieldbus& fieldbus) {
    TypeInto(fieldbus.AddressBox(), "10");
    prompter->Queue(automation::PromptAnswer::No);
    QTest::mouseClick(fieldbus.OkButton(), Qt::LeftButton);
    ASSERT_TRUE(fieldbus.isVisible());
    EXPECT_EQ(fieldbus.StatusBar()->text().toStdString(), kNotChanged);
    QTest::mouseClick(fieldbus.CancelButton(), Qt::LeftButton);
  });
  const auto asBoxes = BoxTextsSince(uBoxesBefore);
  ASSERT_EQ(asBoxes.size(), 2u) << BoxTextsJoined();
  EXPECT_TRUE(asBoxes.front().starts_with("You are about to change the DeviceNet MAC-ID and/or baudrate"))
      << asBoxes.front();
  EXPECT_EQ(asBoxes.back(), kNotChanged);
  EXPECT_EQ(HeldNow(), held);
  SwitchOff(*window);
  window->close();
}

}  // namespace
}  // namespace Mervane
