#include "app/status_label.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

namespace Mervane {

namespace {

constexpr QChar kEllipsis(0x2026);

}  // namespace

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
  setMinimumWidth(0);
}

void StatusLabel::ShowStatus(const QString& sStatus) {
  setText(sStatus);
  UpdateToolTip();
}

QString StatusLabel::ShownText() const {
  QString sText = text();
  const int iWidth = contentsRect().width() - 2 * margin();
  const QFontMetrics metrics = fontMetrics();
  if (metrics.horizontalAdvance(sText) <= iWidth) return sText;
  // The words that fit before the ellipsis: a word cut short reads as another word.
  for (qsizetype iBlank = sText.lastIndexOf(' '); iBlank > 0; iBlank = sText.lastIndexOf(' ', iBlank - 1)) {
    const QString sShort = sText.left(iBlank).trimmed() + kEllipsis;
    if (metrics.horizontalAdvance(sShort) <= iWidth) return sShort;
  }
  return metrics.elidedText(sText, Qt::ElideRight, iWidth);
}

void StatusLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(), ShownText(),
                        foregroundRole());
}

void StatusLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  UpdateToolTip();
}

void StatusLabel::UpdateToolTip() { setToolTip(ShownText() == text() ? QString() : text()); }

}  // namespace Mervane
