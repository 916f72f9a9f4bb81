#pragma once
// Whether a window's label shows its text whole, as the user reads it: the label is as high as its
// lines take, as the program's texts wrap at its width, and every one of them is in view, in the
// label's place in the window or through the scroll bar of the panel that holds it.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollBar>
#include <string>

#include "app/wrapped_label.h"

namespace Mervane::testing {

inline ::testing::AssertionResult PanelShowsWhole(const QLabel* label) {
  if (label == nullptr) return ::testing::AssertionFailure() << "no label";
  if (!label->isVisible()) return ::testing::AssertionFailure() << "the label is not shown";
  const std::string sText = label->text().toStdString();
  const int iNeeded = WrappedTextHeight(*label, label->width());
  if (label->height() < iNeeded)
    return ::testing::AssertionFailure() << "\"" << sText << "\" takes " << iNeeded
                                         << " pixels of height in a label of " << label->height();
  const QWidget* room = label->parentWidget();
  const QAbstractScrollArea* panel =
      room != nullptr ? qobject_cast<const QAbstractScrollArea*>(room->parentWidget()) : nullptr;
  if (panel != nullptr && panel->viewport() == room) {
    const QScrollBar* bar = panel->verticalScrollBar();
    const int iReached = room->height() + (bar->isVisible() ? bar->maximum() - bar->minimum() : 0);
    if (iReached < label->height())
      return ::testing::AssertionFailure()
             << "\"" << sText << "\" is " << label->height()
             << " pixels high, of which the panel and its scroll bar reach " << iReached;
    if (label->width() > room->width())
      return ::testing::AssertionFailure()
             << "\"" << sText << "\" is " << label->width() << " pixels wide in a panel of " << room->width();
    return ::testing::AssertionSuccess();
  }
  if (room != nullptr && !room->rect().contains(label->geometry()))
    return ::testing::AssertionFailure() << "\"" << sText << "\" lies beyond its frame";
  return ::testing::AssertionSuccess();
}

}  // namespace Mervane::testing
