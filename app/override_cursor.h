#pragma once
// Shows a mouse pointer for the guard's life (the normal one while a box is open, the hourglass
// while the window is busy) and gives back the one shown before, also when guards nest: Qt keeps
// the override pointers as a stack, and each guard pops exactly the one it pushed.

#include <QGuiApplication>

namespace Mervane {

class OverrideCursorGuard {
 public:
  explicit OverrideCursorGuard(Qt::CursorShape shape = Qt::ArrowCursor) {
    QGuiApplication::setOverrideCursor(shape);
  }
  ~OverrideCursorGuard() { QGuiApplication::restoreOverrideCursor(); }
  OverrideCursorGuard(const OverrideCursorGuard&) = delete;
  OverrideCursorGuard& operator=(const OverrideCursorGuard&) = delete;
};

}  // namespace Mervane
