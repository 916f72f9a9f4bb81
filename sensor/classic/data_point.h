#pragma once
// One candidate potentiometer setting of the temperature compensation and its absolute total
// drift (% per K).

namespace KVNSensor {

struct DataPoint {
  double dX = 0;
  double dY = 0;
};

}  // namespace KVNSensor
