#pragma once
// A panel that shows a text of the program whole however long it is: the text wraps as the
// program's labels wrap it (WrappedLabel), and where it takes more lines than the panel is high, a
// vertical scroll bar reaches the rest. The panel itself draws nothing: what lies behind it shows.

#include <QScrollArea>
#include <QString>

class QResizeEvent;

namespace Mervane {

class WrappedLabel;

class ScrolledTextPanel final : public QScrollArea {
 public:
  explicit ScrolledTextPanel(QWidget* parent);

  // The label that holds the text.
  WrappedLabel* Label() const { return label_; }
  // Shows the text from its first line; the text shown already stays as it is scrolled.
  void SetText(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The label as wide as the panel leaves it and as high as its text takes, at least the panel's
  // height.
  void FitLabel();

  WrappedLabel* label_;
};

}  // namespace Mervane
