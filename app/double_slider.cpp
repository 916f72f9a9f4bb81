#include "app/double_slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace Mervane {

namespace {
// The pointer is twelve pixels wide, its middle on the track's ends at the slider's ends.
constexpr int kHandleHalfWidth = DoubleSlider::kPointerInset;
constexpr int kTrackHeight = 4;
}  // namespace

DoubleSlider::DoubleSlider(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DoubleSlider::SetRange(double dMin, double dMax) {
  dMin_ = dMin;
  dMax_ = std::max(dMin, dMax);
  if (dPosition_ < dMin_ || dPosition_ > dMax_) {
    SetPosition(dPosition_);
  } else {
    update();
  }
}

void DoubleSlider::SetPosition(double dPosition) {
  const double clamped = std::clamp(dPosition, dMin_, dMax_);
  if (clamped == dPosition_) return;
  dPosition_ = clamped;
  update();
  if (handler_) handler_(dPosition_);
}

void DoubleSlider::SetSteps(double dSmallStep, double dLargeStep) {
  dSmallStep_ = dSmallStep;
  dLargeStep_ = dLargeStep;
}

void DoubleSlider::SetTickCount(int iTicks) {
  iTicks_ = iTicks;
  update();
}

QSize DoubleSlider::sizeHint() const { return {120, 24}; }

QRect DoubleSlider::Track() const {
  return {kHandleHalfWidth, height() / 2 - kTrackHeight / 2, std::max(1, width() - 2 * kHandleHalfWidth),
          kTrackHeight};
}

double DoubleSlider::PositionAt(int x) const {
  const QRect track = Track();
  const double fraction = std::clamp(static_cast<double>(x - track.left()) / track.width(), 0.0, 1.0);
  return dMin_ + fraction * (dMax_ - dMin_);
}

void DoubleSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect track = Track();
  painter.fillRect(track, palette().mid());
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  for (int i = 0; i < iTicks_; ++i) {
    const int x = iTicks_ == 1 ? track.left() : track.left() + i * (track.width() - 1) / (iTicks_ - 1);
    painter.drawLine(x, track.bottom() + 3, x, height() - 1);
  }
  const double fraction = dMax_ > dMin_ ? (dPosition_ - dMin_) / (dMax_ - dMin_) : 0;
  const int x = track.left() + static_cast<int>(fraction * track.width());
  const QRect handle(x - kHandleHalfWidth, 1, 2 * kHandleHalfWidth, height() / 2 + kTrackHeight);
  painter.fillRect(handle,
                   palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Button));
  painter.drawRect(handle.adjusted(0, 0, -1, -1));
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void DoubleSlider::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
      SetPosition(dPosition_ - dSmallStep_);
      break;
    case Qt::Key_Right:
    case Qt::Key_Up:
      SetPosition(dPosition_ + dSmallStep_);
      break;
    case Qt::Key_PageDown:
      SetPosition(dPosition_ - dLargeStep_);
      break;
    case Qt::Key_PageUp:
      SetPosition(dPosition_ + dLargeStep_);
      break;
    case Qt::Key_Home:
      SetPosition(dMin_);
      break;
    case Qt::Key_End:
      SetPosition(dMax_);
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void DoubleSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  SetPosition(PositionAt(event->position().toPoint().x()));
}

void DoubleSlider::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) SetPosition(PositionAt(event->position().toPoint().x()));
}

}  // namespace Mervane
