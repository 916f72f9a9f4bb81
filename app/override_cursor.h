#pragma once
// Shows the normal mouse pointer while a box is open and gives back the one shown before, also
// when boxes open inside one another: Qt keeps the override pointers as a stack, and each guard
// pops exactly the one it pushed.

#include <QGuiApplication>

namespace Mervane {

class OverrideCursorGuard {
 public:
  OverrideCursorGuard() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~OverrideCursorGuard() { QGuiApplication::restoreOverrideCursor(); }
  OverrideCursorGuard(const OverrideCursorGuard&) = delete;
  OverrideCursorGuard& operator=(const OverrideCursorGuard&) = delete;
};

}  // namespace Mervane
