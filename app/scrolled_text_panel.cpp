#include "app/scrolled_text_panel.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "app/wrapped_label.h"

namespace Mervane {

ScrolledTextPanel::ScrolledTextPanel(QWidget* parent)
    : QScrollArea(parent), label_(new WrappedLabel(nullptr)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  label_->setAutoFillBackground(false);
  setWidget(label_);
  FitLabel();
}

void ScrolledTextPanel::SetText(const QString& text) {
  // The same text again stays where the user scrolled it.
  if (text == label_->text()) return;
  label_->setText(text);
  FitLabel();
  verticalScrollBar()->setValue(0);
}

void ScrolledTextPanel::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  FitLabel();
}

// The scroll bar is there exactly while the text needs it, from the moment the text is set: the
// scroll area's own "as needed" would show it only once the window's events ran.
void ScrolledTextPanel::FitLabel() {
  const QSize room = maximumViewportSize();
  int iWidth = room.width();
  int iHeight = label_->heightForWidth(iWidth);
  const bool bScrolled = iHeight > room.height();
  if (bScrolled) {
    iWidth -= verticalScrollBar()->sizeHint().width();
    iHeight = label_->heightForWidth(iWidth);
  }
  setVerticalScrollBarPolicy(bScrolled ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  label_->resize(iWidth, std::max(iHeight, room.height()));
}

}  // namespace Mervane
