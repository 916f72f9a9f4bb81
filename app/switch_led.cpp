#include "app/switch_led.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace Mervane {

SwitchLed::SwitchLed(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setFocusPolicy(Qt::StrongFocus);
}

QSize SwitchLed::sizeHint() const { return {120, 24}; }

void SwitchLed::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int h = height() - 4;
  const QRectF track(2, 2, 2.2 * h, h);
  painter.setPen(palette().color(QPalette::Mid));
  painter.setBrush(palette().color(QPalette::Button));
  painter.drawRoundedRect(track, h / 2.0, h / 2.0);
  const double knobX = isChecked() ? track.right() - h : track.left();
  painter.setBrush(palette().color(isEnabled() ? QPalette::Highlight : QPalette::Mid));
  painter.drawEllipse(QRectF(knobX + 1, track.top() + 1, h - 2, h - 2));
  const QRectF lamp(track.right() + 10, 2 + h * 0.15, h * 0.7, h * 0.7);
  painter.setBrush(isChecked() ? QColor(0, 200, 0) : QColor(0, 70, 0));
  painter.setPen(QColor(40, 40, 40));
  painter.drawEllipse(lamp);
  if (!text().isEmpty()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(lamp.right() + 8, 0, width() - lamp.right() - 8, height()), Qt::AlignVCenter,
                     text());
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = track.toAlignedRect().adjusted(-1, -1, 1, 1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace Mervane
