#pragma once
// A horizontal slider whose minimum, maximum, position and keyboard steps are Doubles, as the
// editor's capacity and speed sliders need: the arrow keys move by the small step, Page Up and
// Page Down by the large one, Home and End to the ends, and a click or drag puts the handle under
// the pointer. Every change of the position, by the user or by the program, calls the handler.

#include <QWidget>
#include <functional>

namespace Mervane {

class DoubleSlider final : public QWidget {
 public:
  explicit DoubleSlider(QWidget* parent = nullptr);

  double Min() const { return dMin_; }
  double Max() const { return dMax_; }
  double Position() const { return dPosition_; }
  double SmallStep() const { return dSmallStep_; }
  double LargeStep() const { return dLargeStep_; }
  // The range keeps the position inside it.
  void SetRange(double dMin, double dMax);
  void SetPosition(double dPosition);
  void SetSteps(double dSmallStep, double dLargeStep);
  // Major tick marks along the track (0: none).
  void SetTickCount(int iTicks);
  void OnPositionChanged(std::function<void(double)> handler) { handler_ = std::move(handler); }
  // How far in from each end the pointer's middle stands at the minimum and at the maximum, in
  // pixels: a mark drawn that far in from the slider's ends lies under the pointer there.
  static constexpr int kPointerInset = 6;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QRect Track() const;
  double PositionAt(int x) const;

  double dMin_ = 0;
  double dMax_ = 10;
  double dPosition_ = 0;
  double dSmallStep_ = 1;
  double dLargeStep_ = 1;
  int iTicks_ = 0;
  std::function<void(double)> handler_;
};

}  // namespace Mervane
