#pragma once
// The colours of a value box: yellow with blue text for a changed value (1), red with white text for
// a refused one (2), the system's window colours otherwise. A closed box keeps the system's look of
// a closed box whatever its state, so that it does not look as if it could be changed.

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

namespace Mervane {

inline constexpr int kBoxNormal = 0;
inline constexpr int kBoxChanged = 1;
inline constexpr int kBoxRefused = 2;

inline void SetTextBoxColors(QLineEdit* box, int iState) {
  QPalette palette = QApplication::palette(box);
  const auto paint = [&palette](const QColor& back, const QColor& text) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::Base, back);
      palette.setColor(group, QPalette::Text, text);
    }
  };
  if (iState == kBoxChanged) {
    paint(QColor(255, 255, 0), QColor(0, 0, 255));
  } else if (iState == kBoxRefused) {
    paint(QColor(255, 0, 0), QColor(255, 255, 255));
  }
  box->setPalette(palette);
}

}  // namespace Mervane
