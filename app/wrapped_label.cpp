#include "app/wrapped_label.h"

#include <QPainter>
#include <QStyle>
#include <limits>

#include "app/core/breakable_text.h"

namespace Mervane {

namespace {

// The height a text is laid out in before it is known how many lines it takes.
constexpr int kUnboundedHeight = std::numeric_limits<int>::max() / 4;

// Where the text goes inside the label's contents: within its margin.
QRect TextArea(const QLabel& label, const QRect& contents) {
  const int iMargin = label.margin();
  return contents.adjusted(iMargin, iMargin, -iMargin, -iMargin);
}

int WrappingFlags(const QLabel& label) { return static_cast<int>(label.alignment()) | Qt::TextWordWrap; }

}  // namespace

QString LaidOutProgramText(const QString& text) {
  return QString::fromStdString(WithBreakOpportunities(text.toStdString()));
}

int WrappedTextHeight(const QLabel& label, int iWidth) {
  const QMargins frame = label.contentsMargins();
  const QRect area = TextArea(label, QRect(0, 0, iWidth - frame.left() - frame.right(), kUnboundedHeight));
  const QRect laidOut =
      label.fontMetrics().boundingRect(area, WrappingFlags(label), LaidOutProgramText(label.text()));
  return laidOut.height() + 2 * label.margin() + frame.top() + frame.bottom();
}

void PaintWrappedText(const QLabel& label, QPainter& painter) {
  label.style()->drawItemText(&painter, TextArea(label, label.contentsRect()), WrappingFlags(label),
                              label.palette(), label.isEnabled(), LaidOutProgramText(label.text()),
                              label.foregroundRole());
}

WrappedLabel::WrappedLabel(QWidget* parent, const QString& text) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
}

int WrappedLabel::heightForWidth(int iWidth) const { return WrappedTextHeight(*this, iWidth); }

QSize WrappedLabel::sizeHint() const {
  QSize hint = QLabel::sizeHint();
  hint.setHeight(heightForWidth(hint.width()));
  return hint;
}

QSize WrappedLabel::minimumSizeHint() const {
  QSize hint = QLabel::minimumSizeHint();
  hint.setHeight(heightForWidth(hint.width()));
  return hint;
}

void WrappedLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  drawFrame(&painter);
  PaintWrappedText(*this, painter);
}

}  // namespace Mervane
