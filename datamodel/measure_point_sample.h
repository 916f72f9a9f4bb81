#pragma once
// One raw reading within a measure point.

#include <cstdint>
#include <memory>

namespace KVNDataClassic {

class MeasurePointSample {
 public:
  // A new, separate sample with zero values; this one is not changed.
  std::shared_ptr<MeasurePointSample> Create() const { return std::make_shared<MeasurePointSample>(); }
  void Clear() { *this = MeasurePointSample(); }

  double dTemperature = 0;
  double dPressure = 0;
  double dMeasureTime = 0;
  double dFrequency = 0;
  double dAtmPress = 0;
  std::int16_t nSensorStart = 0;
  std::int16_t nSensorStop = 0;
};

}  // namespace KVNDataClassic
