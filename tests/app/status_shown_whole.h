#pragma once
// Whether a window's status line shows its status whole, as the user reads it: not shortened, its
// lines, as the line lays them out at its width, within the line, and the line within its window.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

#include "app/status_label.h"
#include "app/wrapped_label.h"

namespace Mervane::testing {

inline ::testing::AssertionResult ShowsWhole(const QLabel* line) {
  const auto* status = dynamic_cast<const StatusLabel*>(line);
  if (status == nullptr) return ::testing::AssertionFailure() << "no status line";
  const std::string sStatus = status->text().toStdString();
  if (status->ShownText() != status->text())
    return ::testing::AssertionFailure()
           << "\"" << sStatus << "\" shows as \"" << status->ShownText().toStdString() << "\"";
  const QRect contents = status->contentsRect();
  const QRect lines = status->fontMetrics().boundingRect(
      QRect(0, 0, contents.width(), 1 << 20), Qt::TextWordWrap, LaidOutProgramText(status->text()));
  if (lines.height() > contents.height())
    return ::testing::AssertionFailure() << "\"" << sStatus << "\" takes " << lines.height()
                                         << " pixels of height in a line of " << contents.height();
  const QPoint bottom = status->mapTo(status->window(), status->rect().bottomLeft());
  if (bottom.y() >= status->window()->height())
    return ::testing::AssertionFailure() << "\"" << sStatus << "\" ends below its window, at " << bottom.y()
                                         << " of " << status->window()->height();
  return ::testing::AssertionSuccess();
}

}  // namespace Mervane::testing
