#pragma once
// A box's leave check (range, clamping, refusal message) runs when the focus moves on to another
// control of the window, as the user tabs or clicks away. A focus-out because a popup opens (the
// box's own context menu, to paste into it) or because the whole window loses activation (another
// program, a message box) is no leaving: the focus comes back to the box with its text unfinished,
// and a check then would refuse or clamp a half-typed value and stack a second message box over a
// first.

#include <QEvent>
#include <QFocusEvent>

namespace Mervane {

inline bool IsLeavingTheBox(const QEvent* event) {
  if (event->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace Mervane
