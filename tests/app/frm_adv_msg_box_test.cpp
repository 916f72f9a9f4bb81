// The advanced message box's window in a real display server: answers by button, key, close box
// and Escape, the check box and its gate, the focus order, and screenshots of the two boxes the
// program shows most.
#include "app/frm_adv_msg_box.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/adv_msg_box.h"
#include "app/core/safe_state_texts.h"
#include "app/message_box_prompter.h"
#include "automation/bindings.h"
#include "tests/app/line_starts.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

using testing::PressButton;
using testing::WhenModalDialogOpens;

class AdvMsgBoxWindowTest : public ::testing::Test {
 protected:
  ScopedAdvPrompter binding{std::make_shared<DialogAdvPrompter>()};
  AdvMsgBox box;
};

TEST_F(AdvMsgBoxWindowTest, TheCloseBoxAnswersCancelOrNoElseTheFirstButton) {
  struct Case {
    std::int32_t style;
    std::int32_t answer;
  };
  for (const Case& c : {Case{3, kResultCancel}, Case{4, kResultNo}, Case{1, kResultCancel},
                        Case{2, kResultAbort}, Case{0, kResultOK}, Case{0x4000, kResultOK}}) {
    WhenModalDialogOpens([](QDialog& dialog) { dialog.close(); });
    EXPECT_EQ(box.Show("Closed by its close box", c.style), c.answer) << "style " << c.style;
  }
}

TEST_F(AdvMsgBoxWindowTest, HelpNeverClosesTheBox) {
  WhenModalDialogOpens([](QDialog& dialog) {
    PressButton(dialog, "Help");
    EXPECT_TRUE(dialog.isVisible());
    PressButton(dialog, "OK");
  });
  EXPECT_EQ(box.Show("With help", 0x4000), kResultOK);
}

TEST_F(AdvMsgBoxWindowTest, EnterAndEscapeAnswerNoOnTheCautionStyle) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    WhenModalDialogOpens([key](QDialog& dialog) {
      EXPECT_EQ(QApplication::focusWidget(), testing::ButtonCaptioned(dialog, "No"));
      QTest::keyClick(QApplication::focusWidget(), key);
    });
    EXPECT_EQ(box.Show("Go on?", 308), kResultNo) << key;
  }
}

TEST_F(AdvMsgBoxWindowTest, ATypedLetterPressesTheButtonItBegins) {
  for (const char* letter : {"y", "Y"}) {
    WhenModalDialogOpens([letter](QDialog&) { QTest::keyClicks(QApplication::focusWidget(), letter); });
    EXPECT_EQ(box.Show("Yes or no?", 4), kResultYes) << letter;
  }
}

TEST_F(AdvMsgBoxWindowTest, CustomCaptionsAnswerYesAndNo) {
  for (auto [caption, answer] : {std::pair{"Continue", kResultYes}, std::pair{"Stop", kResultNo}}) {
    WhenModalDialogOpens([caption = std::string(caption)](QDialog& dialog) { PressButton(dialog, caption); });
    EXPECT_EQ(box.Show("Continue?", 4, "", "Continue", "Stop"), answer) << caption;
  }
}

TEST_F(AdvMsgBoxWindowTest, TheGatedFirstButtonWaitsForTheTick) {
  box.ShowCheckBox("I have read this", false, true);
  WhenModalDialogOpens([](QDialog& dialog) {
    QAbstractButton* yes = testing::ButtonCaptioned(dialog, "Yes");
    auto* check = dialog.findChild<QCheckBox*>();
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(yes->isEnabled());
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    EXPECT_TRUE(yes->isEnabled());
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    EXPECT_FALSE(yes->isEnabled());
    check->setChecked(true);
    PressButton(dialog, "Yes");
  });
  EXPECT_EQ(box.Show("Read it?", 4), kResultYes);
  EXPECT_TRUE(box.bCheckBoxValue());

  box.ShowCheckBox("Don't show this again", true, false);
  WhenModalDialogOpens([](QDialog& dialog) { PressButton(dialog, "No"); });
  EXPECT_EQ(box.Show("Go on?", 308), kResultNo);
  EXPECT_FALSE(box.bCheckBoxValue()) << "a ticked box answered No";
}

TEST_F(AdvMsgBoxWindowTest, TabMovesFromLeftToRightStartingAtTheDefaultButton) {
  box.ShowCheckBox("Remember", false, false);
  WhenModalDialogOpens([](QDialog& dialog) {
    auto* check = dialog.findChild<QCheckBox*>();
    QWidget* expected[] = {testing::ButtonCaptioned(dialog, "Yes"), testing::ButtonCaptioned(dialog, "No"),
                           testing::ButtonCaptioned(dialog, "Cancel"), check,
                           testing::ButtonCaptioned(dialog, "Yes")};
    EXPECT_EQ(QApplication::focusWidget(), expected[0]);
    for (std::size_t i = 1; i < std::size(expected); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "after " << i << " tabs";
    }
    PressButton(dialog, "Cancel");
  });
  EXPECT_EQ(box.Show("Three ways", 3), kResultCancel);
}

TEST_F(AdvMsgBoxWindowTest, ScreenshotsShowTheBannerColourAndTheIcon) {
  struct Case {
    const char* name;
    const char* banner;
    std::int32_t back;
    std::int32_t text;
    bool checkBox;
    QColor expected;
  };
  for (const Case& c :
       {Case{"caution_box", "Attention", 0xFF, 0xFFFFFF, true, QColor(255, 0, 0)},
        Case{"safe_state_question", "Instrument safe state", 0xFFFF, 0, false, QColor(255, 255, 0)}}) {
    box.ShowWarning(c.banner, c.back, c.text);
    if (c.checkBox) {
      box.ShowCheckBox("Don't show this again", false, false);
    } else {
      box.HideCheckBox();
    }
    WhenModalDialogOpens([&c](QDialog& dialog) {
      auto& form = static_cast<frmAdvMsgBox&>(dialog);
      const QImage shot = dialog.grab().toImage();
      ASSERT_FALSE(shot.isNull());
      EXPECT_TRUE(shot.save(
          QString::fromStdString((testing::ScreenshotFolder() / (std::string(c.name) + ".png")).string())));
      const int bannerHeight = form.Banner()->height();
      EXPECT_EQ(bannerHeight, 33);
      EXPECT_EQ(shot.pixelColor(shot.width() - 3, 3), c.expected) << c.name;
      EXPECT_EQ(shot.pixelColor(3, bannerHeight - 2), c.expected) << c.name;
      EXPECT_NE(shot.pixelColor(3, bannerHeight + 3), c.expected) << c.name << ": below the banner";
      // The exclamation icon at 15, banner + 10 pixels: something other than the window's colour.
      const QColor window = dialog.palette().color(QPalette::Window);
      bool iconDrawn = false;
      for (int y = bannerHeight + 10; y < bannerHeight + 42; ++y)
        for (int x = 15; x < 47; ++x) iconDrawn = iconDrawn || shot.pixelColor(x, y) != window;
      EXPECT_TRUE(iconDrawn) << c.name;
      EXPECT_EQ(form.Icon()->geometry().topLeft(), QPoint(15, bannerHeight + 10));
      PressButton(dialog, "No");
    });
    EXPECT_EQ(box.Show("The fluidset was made by the factory. Change it anyway?", 308), kResultNo);
  }
}

TEST(MessageBoxPrompterTest, TheStandardBoxAnswersWithTheButtonPressed) {
  automation::ScopedBinding<automation::Prompter> binding(std::make_shared<MessageBoxPrompter>());
  WhenModalDialogOpens([](QDialog& dialog) { PressButton(dialog, "Retry"); });
  EXPECT_EQ(
      automation::MsgBox("The instrument does not answer.", automation::msgbox::kRetryCancel, "Mervane"),
      automation::PromptAnswer::Retry);
  WhenModalDialogOpens([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_EQ(automation::MsgBox("Again?", automation::msgbox::kYesNoCancel), automation::PromptAnswer::Cancel);
}

TEST(MessageBoxPrompterTest, ABoxWithoutATitleShowsTheProductName) {
  automation::ScopedBinding<automation::Prompter> binding(std::make_shared<MessageBoxPrompter>());
  for (const char* sTitle : {"", "Instrument connection"}) {
    std::string sShown;
    WhenModalDialogOpens([&](QDialog& dialog) {
      sShown = dialog.windowTitle().toStdString();
      PressButton(dialog, "OK");
    });
    automation::MsgBox("Done.", automation::msgbox::kOkOnly, sTitle);
    EXPECT_EQ(sShown, *sTitle == '\0' ? "Mervane" : sTitle);
  }
}

// A text whose every run of characters without a blank fits the box shows as it is: nothing stands
// between "(" and the word after it, neither on the screen nor in what the user copies from the box;
// only the blanks between a word and the number it names ("Fluidset 4") hold together.
TEST(MessageBoxPrompterTest, ATextThatFitsShowsAsItIs) {
  automation::ScopedBinding<automation::Prompter> binding(std::make_shared<MessageBoxPrompter>());
  const std::string sText =
      "Fluidset 4 holds fluid \"AiR\", formula type 11 (sensor beside parallel restriction elements) with "
      "the instrument's own conversion, calibration date 20261201.\r\nTime: 10:15.";
  WhenModalDialogOpens([&](QDialog& dialog) {
    auto* label = dialog.findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().replace(QChar(0xA0), QChar(' ')).toStdString(), sText);
    EXPECT_EQ(label->fontMetrics().horizontalAdvance(label->text()),
              label->fontMetrics().horizontalAdvance(QString::fromStdString(sText)));
    PressButton(dialog, "OK");
  });
  automation::MsgBox(sText, automation::msgbox::kOkOnly | automation::msgbox::kQuestion, "Mervane");
}

// A unit, a number with its unit, a quantity's name with its unit, a word with the number it names,
// a fluid's name with its number and a short phrase in parentheses read as one term: at no width of
// either box of the program does a line end inside one ("ln/" above "min", "50" above "°C", "Mole"
// above "%", "valve output" above "0).", "C4H10" above "#1", "(read" above "back)"), and the box shows
// the text as written.
TEST(ProgramBoxesTest, NoLineEndsInsideAUnitOrAShortPhraseInParentheses) {
  automation::ScopedBinding<automation::Prompter> binding(std::make_shared<MessageBoxPrompter>());
  ScopedAdvPrompter advBinding{std::make_shared<DialogAdvPrompter>()};
  struct Case {
    const char* sName;
    const char* sText;
    std::vector<const char*> asTerms;
  };
  const Case cases[] = {
      {"a unit with a slash",
       "Full scale capacity 12 ln/min was set to the range's end 10 ln/min.",
       {"ln/min"}},
      {"a unit with digits", "Full scale capacity 1.5 m3n/h converted to 25 ln/min.", {"m3n/h", "ln/min"}},
      {"a short phrase in parentheses",
       "The instrument holds fieldbus address 17, baudrate 38400 and parity odd (read back).",
       {"(read back)"}},
      {"a label with a hyphen",
       "The instrument holds fieldbus MAC-ID 10 and baudrate 250000 (read back).",
       {"MAC-ID", "(read back)"}},
      {"a range in parentheses",
       "Full scale capacity 60 ln/h lies outside the range of C2H6 (1.195 - 49.7 ln/h); set to 49.7 ln/h.",
       {"(1.195 - 49.7 ln/h)", "ln/h"}},
      {"the question's and/or",
       "You are about to change the Modbus address, baudrate and/or parity of the instrument. Continue?",
       {"and/or"}},
      {"a temperature and its unit",
       "Temperature cannot exceed 50 °C for CO2 at 5 bar (a): the instrument's sealing materials withstand "
       "CO2 "
       "up to 50 °C.",
       {"50 °C", "5 bar (a)"}},
      {"a number in scientific form and its unit",
       "The new capacity exceeds maximum capacity of the fluidset. Capacity 3.38582E-1 ln/min.",
       {"3.38582E-1 ln/min."}},
      {"a quantity's name and its unit", "The fractions of the mixture are given in Mole %.", {"Mole %."}},
      {"a number and a per cent sign",
       "The fractions must add up to 100 %, they add up to 99.5 %.",
       {"100 %", "99.5 %"}},
      {"a fluid's name and its number",
       "The mixture of 95 Mole % C4H10 #1 and 5 Mole % CO2 is too close to its dew point at 50 °C.",
       {"C4H10 #1"}},
      {"a word and the number it names",
       "Its controller ran in control mode 1 with valve output 5 until the program put it back into its "
       "safe state (control mode 4, valve output 0).",
       {"mode 1", "output 5", "mode 4,", "output 0)."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    const QString written = QString::fromStdString(c.sText);
    const auto judge = [&](const QLabel* label) {
      ASSERT_NE(label, nullptr);
      const QString shown = label->text();
      EXPECT_EQ(testing::TextAsRead(shown), c.sText);
      EXPECT_EQ(label->fontMetrics().horizontalAdvance(shown),
                label->fontMetrics().horizontalAdvance(written));
      // Each term broken, with the first width that breaks it.
      std::map<std::string, int> broken;
      for (int iWidth = 20; iWidth <= label->fontMetrics().horizontalAdvance(written); ++iWidth) {
        for (const int iStart : testing::LineStarts(shown, label->font(), iWidth)) {
          for (const char* sTerm : c.asTerms) {
            const QString term = QString::fromUtf8(sTerm);
            for (int iAt = written.indexOf(term); iAt >= 0; iAt = written.indexOf(term, iAt + 1))
              if (iStart > iAt && iStart < iAt + term.size()) broken.emplace(sTerm, iWidth);
          }
        }
      }
      EXPECT_EQ(broken, (std::map<std::string, int>{})) << "term, the first width in pixels that breaks it";
    };
    WhenModalDialogOpens([&](QDialog& dialog) {
      SCOPED_TRACE("the standard box");
      judge(dialog.findChild<QLabel*>("qt_msgbox_label"));
      PressButton(dialog, "OK");
    });
    automation::MsgBox(c.sText, automation::msgbox::kOkOnly | automation::msgbox::kInformation, "Mervane");
    WhenModalDialogOpens([&](QDialog& dialog) {
      SCOPED_TRACE("the program's own box");
      judge(dynamic_cast<frmAdvMsgBox&>(dialog).Text());
      PressButton(dialog, "OK");
    });
    AdvMsgBox().Show(c.sText, 0);
  }
}

// A technical error's call chain has no blank: the box wraps it instead of cutting it off at its
// edge, so the cause after it and the whole chain show.
TEST(MessageBoxPrompterTest, ALongCallChainWrapsInsideTheBox) {
  automation::ScopedBinding<automation::Prompter> binding(std::make_shared<MessageBoxPrompter>());
  const std::string sText =
      "Initialization failed. Mervane will be closed.\r\n\r\nTechnical error message:\r\n"
      "Application.ClassInitialize(Application.ClassInitialize:KVNLookupDB_Application.ClassInitialize:"
      "KVNLookupDB_clsDatabase.ClassInitialize:KVNLookupDB_clsDatabase.Logon:KVNLookupDB_clsDatabase."
      "SetDBInfo:"
      "Application.ExecuteSQL:Application.OpenConnection:Application.SetActiveConnection:Application."
      "SetConnection:ado.SQLite):\r\nThe file '/home/user/KVNLookup.sqlite' cannot be opened as a database: "
      "file is not a database.";
  WhenModalDialogOpens([&](QDialog& dialog) {
    auto* label = dialog.findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    QString shown = QString::fromStdString(testing::TextAsRead(label->text()));
    shown.replace(QChar(0x200B), QChar(' ')).replace('\r', ' ').replace('\n', ' ');
    EXPECT_EQ(shown.simplified().remove(' '), QString::fromStdString(sText).simplified().remove(' '));
    for (const QString& sRun : shown.split(' ', Qt::SkipEmptyParts)) {
      EXPECT_LE(label->fontMetrics().horizontalAdvance(sRun), label->width()) << sRun.toStdString();
    }
    EXPECT_TRUE(dialog.grab().save(
        QString::fromStdString((testing::ScreenshotFolder() / "message_box_call_chain.png").string())));
    PressButton(dialog, "OK");
  });
  automation::MsgBox(sText, automation::msgbox::kOkOnly | automation::msgbox::kCritical, "Mervane");
}

// A text with a unit, a phrase kept on one line and a call chain the box breaks inside: as shown,
// each carries invisible marks that only steer where its lines end.
constexpr const char* kTextMarkedInTheBox =
    "Full scale capacity 60 ln/min (read back) on the DeviceNet MAC-ID 10.\r\n"
    "Application.ClassInitialize(Application.ClassInitialize:KVNLookupDB_Application.ClassInitialize:"
    "KVNLookupDB_clsDatabase.Logon):";
// The same text as the user copies it: its lines end with a line feed alone, which pasted on Linux
// shows no "^M".
constexpr const char* kTextMarkedInTheBoxAsCopied =
    "Full scale capacity 60 ln/min (read back) on the DeviceNet MAC-ID 10.\n"
    "Application.ClassInitialize(Application.ClassInitialize:KVNLookupDB_Application.ClassInitialize:"
    "KVNLookupDB_clsDatabase.Logon):";

// The clipboard's text once something other than `before` is on it; `before` when nothing was
// copied within the time-out.
QString ClipboardTextOtherThan(const QString& before) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return QTest::qWaitFor([&] { return clipboard->text() != before; }, testing::kDialogTimeoutMs)
             ? clipboard->text()
             : before;
}

// What the user copies from a box by any other way (the label copying the text he selected in it)
// reads as the box shows it: a unit, a phrase kept on one line and a call chain broken inside carry
// no invisible marks, and its lines end with a line feed alone.
TEST(MessageBoxPrompterTest, WhatIsCopiedFromABoxReadsAsItShows) {
  automation::ScopedBinding<automation::Prompter> binding(std::make_shared<MessageBoxPrompter>());
  QString copied;
  WhenModalDialogOpens([&](QDialog& dialog) {
    auto* label = dialog.findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    // The label shows the text with its marks: a copy that read as the label holds it would differ.
    ASSERT_NE(label->text().toStdString(), kTextMarkedInTheBox);
    // As the label copies its whole text selected.
    QGuiApplication::clipboard()->setText(label->text());
    copied = ClipboardTextOtherThan(label->text());
    PressButton(dialog, "OK");
  });
  automation::MsgBox(kTextMarkedInTheBox, automation::msgbox::kOkOnly | automation::msgbox::kExclamation,
                     "Mervane");
  EXPECT_EQ(copied.toStdString(), kTextMarkedInTheBoxAsCopied);
}

// Ctrl+C on either box of the program, as on the desktop's own boxes: with nothing selected it
// copies the whole message, and the header a box shows above it (the safe-state boxes' warning of a
// change of state), with part of it selected that part, each as the user reads it, its lines ended
// with a line feed alone.
TEST(ProgramBoxesTest, CtrlCCopiesTheMessageOrItsSelectedPartAsItReads) {
  automation::ScopedBinding<automation::Prompter> binding(std::make_shared<MessageBoxPrompter>());
  ScopedAdvPrompter advBinding{std::make_shared<DialogAdvPrompter>()};
  struct Box {
    const char* sName;
    std::function<QLabel*(QDialog&)> message;
    std::function<void()> open;
    std::string sCopiedBeforeTheMessage;  // with nothing selected
  };
  const auto programsBox = [](QDialog& dialog) { return dynamic_cast<frmAdvMsgBox&>(dialog).Text(); };
  const Box boxes[] = {
      {"the standard box", [](QDialog& dialog) { return dialog.findChild<QLabel*>("qt_msgbox_label"); },
       [] { automation::MsgBox(kTextMarkedInTheBox, automation::msgbox::kOkOnly, "Mervane"); }, ""},
      {"the program's own box", programsBox, [] { AdvMsgBox().Show(kTextMarkedInTheBox, 0); }, ""},
      {"the program's own box with the safe state's header", programsBox,
       [] {
         AdvMsgBox box;
         box.ShowWarning(kStateChangeBanner, kColorYellow, kColorBlack);
         box.Show(kTextMarkedInTheBox, 0);
       },
       std::string(kStateChangeBanner) + "\n\n"},
  };
  struct Selection {
    const char* sName;
    const char* sFirst;  // where the selection begins; nullptr: nothing selected
    QChar last;          // the character it ends with
    const char* sCopied;
  };
  const Selection selections[] = {
      {"nothing selected", nullptr, {}, kTextMarkedInTheBoxAsCopied},
      {"a unit and a phrase selected", "60", QChar(')'), "60 ln/min (read back)"},
      {"part of the call chain selected", "ClassInitialize(", QChar(':'),
       "ClassInitialize(Application.ClassInitialize:"},
  };
  const QString nothingCopied = QStringLiteral("nothing copied");
  for (const Box& box : boxes) {
    for (const Selection& selection : selections) {
      SCOPED_TRACE(std::string(box.sName) + ", " + selection.sName);
      QGuiApplication::clipboard()->setText(nothingCopied);
      QString copied;
      WhenModalDialogOpens([&](QDialog& dialog) {
        QLabel* message = box.message(dialog);
        ASSERT_NE(message, nullptr);
        if (selection.sFirst != nullptr) {
          // The label counts a line's end as one character.
          const QString shown = message->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
          const auto iFirst = static_cast<int>(shown.indexOf(QString::fromUtf8(selection.sFirst)));
          const auto iLast = static_cast<int>(shown.indexOf(selection.last, iFirst));
          ASSERT_GE(iFirst, 0);
          message->setSelection(iFirst, iLast - iFirst + 1);
          message->setFocus(Qt::MouseFocusReason);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        copied = ClipboardTextOtherThan(nothingCopied);
        PressButton(dialog, "OK");
      });
      box.open();
      EXPECT_EQ(copied.toStdString(),
                (selection.sFirst == nullptr ? box.sCopiedBeforeTheMessage : "") + selection.sCopied);
    }
  }
}

}  // namespace
}  // namespace Mervane
