#include "app/range_lines_overlay.h"

#include <QPainter>

namespace Mervane {

RangeLinesOverlay::RangeLinesOverlay(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void RangeLinesOverlay::SetLines(std::optional<int> xMin, std::optional<int> xMax) {
  xMin_ = xMin;
  xMax_ = xMax;
  update();
}

void RangeLinesOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::Dark), 1, Qt::DotLine));
  for (const std::optional<int>& x : {xMin_, xMax_})
    if (x) painter.drawLine(*x, 0, *x, height() - 1);
}

}  // namespace Mervane
