#pragma once
// The label of a window's status line. A status wider than the line shows as far as its last whole
// word that fits, with "…", and whole in the label's tool tip; a status never widens its window,
// which keeps the width its other controls give it.

#include <QLabel>
#include <QString>

namespace Mervane {

class StatusLabel final : public QLabel {
 public:
  explicit StatusLabel(QWidget* parent);

  // Shows the status; its tool tip holds it whole where the line shows it shortened.
  void ShowStatus(const QString& sStatus);
  // What the line shows of the status.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateToolTip();
};

}  // namespace Mervane
