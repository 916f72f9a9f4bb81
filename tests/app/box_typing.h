#pragma once
// The user's way into a window's box: focus, the text typed over what it held, and Tab, which
// leaves the box as a user leaves it.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <string>

namespace Mervane::testing {

// The text typed over what the box held, the box keeping the focus.
inline void TypeInto(QWidget& window, QLineEdit* box, const std::string& sText) {
  window.activateWindow();
  box->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
  box->selectAll();
  QTest::keyClicks(box, QString::fromStdString(sText));
}

inline void TypeAndLeave(QWidget& window, QLineEdit* box, const std::string& sText) {
  TypeInto(window, box, sText);
  QTest::keyClick(box, Qt::Key_Tab);
}

}  // namespace Mervane::testing
