#pragma once
// One candidate setting of the temperature compensation's potentiometer and the absolute total
// drift (% per K) at it.

namespace KVNSensor2 {

class clsDataPoint {
 public:
  double dX() const { return dX_; }
  void dX(double dValue) { dX_ = dValue; }
  double dY() const { return dY_; }
  void dY(double dValue) { dY_ = dValue; }

 private:
  double dX_ = 0.0;
  double dY_ = 0.0;
};

}  // namespace KVNSensor2
