#pragma once
// Finds the dotted limit lines drawn between the range gauges in a screenshot.

#include <QImage>

namespace Mervane::testing {

// The abscissa of the pixel in the line colour nearest to xNear on one of three rows from y (the
// lines are dotted, one pixel in three); -1 when there is none within 3 pixels.
inline int LineNear(const QImage& shot, int xNear, int y, QRgb line) {
  for (int d = 0; d <= 3; ++d)
    for (const int x : {xNear - d, xNear + d})
      for (int dy = 0; dy < 3; ++dy)
        if (shot.pixel(x, y + dy) == line) return x;
  return -1;
}

}  // namespace Mervane::testing
