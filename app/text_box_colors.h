#pragma once
// The colours of a value box: yellow with blue text for a changed value (1), red with white text for
// a refused one (2), the system's window colours otherwise.

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

namespace Mervane {

inline void SetTextBoxColors(QLineEdit* box, int iState) {
  QPalette palette = QApplication::palette(box);
  if (iState == 1) {
    palette.setColor(QPalette::Base, QColor(255, 255, 0));
    palette.setColor(QPalette::Text, QColor(0, 0, 255));
  } else if (iState == 2) {
    palette.setColor(QPalette::Base, QColor(255, 0, 0));
    palette.setColor(QPalette::Text, QColor(255, 255, 255));
  }
  box->setPalette(palette);
}

}  // namespace Mervane
