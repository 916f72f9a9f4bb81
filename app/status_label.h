#pragma once
// The label of a window's status line. A status wider than the line shows as far as its last whole
// word that fits, with "…", and whole in the label's tool tip; or, in a small window whose statuses
// are read whole (the fieldbus window's question and what the instrument holds), on as many lines as
// it takes, wrapped as the program's texts wrap. A status never widens its window, which keeps the
// width its other controls give it.

#include <QLabel>
#include <QString>

namespace Mervane {

// How a status wider than the line shows.
enum class WideStatus { kShortened, kWrapped };

class StatusLabel final : public QLabel {
 public:
  explicit StatusLabel(QWidget* parent, WideStatus wide = WideStatus::kShortened);

  // Shows the status; its tool tip holds it whole where the line shows it shortened.
  void ShowStatus(const QString& sStatus);
  // What the line shows of the status.
  QString ShownText() const;

  bool hasHeightForWidth() const override;
  int heightForWidth(int iWidth) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateToolTip();
  WideStatus wide_;
};

}  // namespace Mervane
