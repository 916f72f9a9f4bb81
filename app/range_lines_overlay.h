#pragma once
// The two dotted limit lines drawn over both range gauges: a transparent widget laid over them that
// lets every mouse event through to what lies below.

#include <QWidget>
#include <optional>

namespace Mervane {

class RangeLinesOverlay final : public QWidget {
 public:
  explicit RangeLinesOverlay(QWidget* parent = nullptr);

  // The lines' abscissae in the overlay's own pixels; nothing hides both.
  void SetLines(std::optional<int> xMin, std::optional<int> xMax);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<int> xMin_;
  std::optional<int> xMax_;
};

}  // namespace Mervane
