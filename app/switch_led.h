#pragma once
// An on/off switch with a lamp beside it, as the connect switch of the main window: a checkable
// button that draws a slide switch, a lime lamp that lights when it is on, and its caption. Space
// and a click toggle it; its toggled signal fires on every change of the on state, also one the
// program makes with setChecked.

#include <QAbstractButton>

namespace Mervane {

class SwitchLed final : public QAbstractButton {
 public:
  explicit SwitchLed(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  // Where the lamp is drawn, in the widget's own coordinates.
  QRectF LampRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace Mervane
