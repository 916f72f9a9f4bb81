#pragma once
// An on/off switch with a lamp beside it, as the connect switch of the main window: a checkable
// button that draws a slide switch and a green lamp that lights when it is on. Space and a click
// toggle it.

#include <QAbstractButton>

namespace Mervane {

class SwitchLed final : public QAbstractButton {
 public:
  explicit SwitchLed(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace Mervane
