#pragma once
// Drives a modal dialog from inside its own event loop: schedule what the user does before the
// call that opens the box; the steps wait for the box to be active, check it and press a button.
// A box that never appears fails the test after a time-out, and a box left open is closed then,
// so no test hangs on a modal window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

namespace Mervane::testing {

constexpr int kDialogTimeoutMs = 5000;

// The modal dialog that is active, once there is one (nullptr after the time-out).
inline QDialog* WaitForModalDialog() {
  QDialog* found = nullptr;
  const bool opened = QTest::qWaitFor(
      [&] {
        found = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return found != nullptr && found->isVisible() && found->isActiveWindow();
      },
      kDialogTimeoutMs);
  return opened ? found : nullptr;
}

// A box's text as the user reads it: without the invisible word joiners and with the blanks that
// keep a term on one line (no-break spaces) read as blanks.
inline std::string TextAsRead(const QString& shown) {
  QString read = shown;
  return read.remove(QChar(0x2060)).replace(QChar(0x00A0), QChar(' ')).toStdString();
}

// The dialog's button with exactly that caption.
inline QAbstractButton* ButtonCaptioned(QDialog& dialog, const std::string& sCaption) {
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->text().toStdString() == sCaption) return button;
  return nullptr;
}

// Runs `act` on the box once it is open; closes a box still open after the time-out.
inline void WhenModalDialogOpens(std::function<void(QDialog&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    QDialog* dialog = WaitForModalDialog();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no modal dialog opened within " << kDialogTimeoutMs << " ms";
      return;
    }
    act(*dialog);
    QTimer::singleShot(kDialogTimeoutMs, dialog, [dialog] {
      ADD_FAILURE() << "the dialog was still open " << kDialogTimeoutMs << " ms after the test's steps";
      dialog->done(QDialog::Rejected);
    });
  });
}

// Runs `act` on the modal dialog of class Dialog once it is shown. The event loop looks for it
// every few milliseconds instead of a step waiting inside the loop, so a dialog that opens later
// (after a mnemonic's animated click, or over another modal window) is found as well. A dialog
// that never opens fails the test after the time-out; one that `act` leaves open is closed.
template <typename Dialog>
void WhenModalDialogOfClassOpens(std::function<void(Dialog&)> act) {
  auto* poll = new QTimer();
  poll->setInterval(5);
  const QDeadlineTimer deadline(kDialogTimeoutMs);
  QObject::connect(poll, &QTimer::timeout, [poll, deadline, act = std::move(act)] {
    auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    const bool bOpen = dialog != nullptr && dialog->isVisible();
    if (!bOpen && !deadline.hasExpired()) return;
    poll->stop();
    poll->deleteLater();
    if (!bOpen) {
      ADD_FAILURE() << "no such modal dialog opened within " << kDialogTimeoutMs << " ms";
      return;
    }
    act(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open after the test's steps";
      dialog->done(QDialog::Rejected);
    }
  });
  poll->start();
}

// Presses the button of that caption with the mouse; fails when there is none.
inline void PressButton(QDialog& dialog, const std::string& sCaption) {
  QAbstractButton* button = ButtonCaptioned(dialog, sCaption);
  ASSERT_NE(button, nullptr) << "no button \"" << sCaption << '"';
  QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace Mervane::testing
