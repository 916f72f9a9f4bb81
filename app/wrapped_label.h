#pragma once
// A label of a window that wraps the program's text where a box of the program would end its lines
// (WithBreakOpportunities): a number stays beside its unit or sign ("50 °C", "4.9 bar (a)",
// "Mole %"), a unit and a short phrase in parentheses on one line. The label holds the text as the
// program wrote it, as the user reads it; only its painting, and the room it asks for, read where
// its lines may end.

#include <QLabel>
#include <QString>

class QPainter;

namespace Mervane {

class WrappedLabel final : public QLabel {
 public:
  explicit WrappedLabel(QWidget* parent, const QString& text = {});

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int iWidth) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// What every label that wraps the program's texts shares: the text as it is laid out, the height the
// label needs to show it whole at a width, and its painting inside the label's contents.
QString LaidOutProgramText(const QString& text);
int WrappedTextHeight(const QLabel& label, int iWidth);
void PaintWrappedText(const QLabel& label, QPainter& painter);

}  // namespace Mervane
