#include "app/status_label.h"

#include <QLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

#include "app/wrapped_label.h"

namespace Mervane {

namespace {

constexpr QChar kEllipsis(0x2026);

}  // namespace

StatusLabel::StatusLabel(QWidget* parent, WideStatus wide) : QLabel(parent), wide_(wide) {
  QSizePolicy policy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
  policy.setHeightForWidth(wide_ == WideStatus::kWrapped);
  setSizePolicy(policy);
  setMinimumWidth(0);
  setWordWrap(wide_ == WideStatus::kWrapped);
}

void StatusLabel::ShowStatus(const QString& sStatus) {
  setText(sStatus);
  UpdateToolTip();
  if (wide_ != WideStatus::kWrapped) return;
  // The line takes the height of its lines at once: a box the status announces may open before the
  // window would lay itself out again.
  for (QWidget* widget = parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
    if (widget->layout() != nullptr) widget->layout()->activate();
    if (widget->isWindow()) break;
  }
}

QString StatusLabel::ShownText() const {
  QString sText = text();
  if (wide_ == WideStatus::kWrapped) return sText;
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

bool StatusLabel::hasHeightForWidth() const { return wide_ == WideStatus::kWrapped; }

int StatusLabel::heightForWidth(int iWidth) const {
  return wide_ == WideStatus::kWrapped ? WrappedTextHeight(*this, iWidth) : QLabel::heightForWidth(iWidth);
}

// A wrapped status asks for the height of its lines at the width the line gives it.
QSize StatusLabel::sizeHint() const {
  QSize hint = QLabel::sizeHint();
  if (wide_ == WideStatus::kWrapped) hint.setHeight(heightForWidth(width()));
  return hint;
}

QSize StatusLabel::minimumSizeHint() const {
  QSize hint = QLabel::minimumSizeHint();
  if (wide_ == WideStatus::kWrapped) hint.setHeight(heightForWidth(width()));
  return hint;
}

void StatusLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (wide_ == WideStatus::kWrapped) {
    PaintWrappedText(*this, painter);
    return;
  }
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
