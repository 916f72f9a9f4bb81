#pragma once
// The thermal sensor's curve as four independent arrays of Doubles. Arrays pass by copy
// both ways; an array that was never set reads as unset (no value), which differs from an
// array set empty.

#include <array>
#include <optional>
#include <vector>

namespace KVNDataClassic {

class SensorData {
 public:
  using Array = std::optional<std::vector<double>>;

  Array adTemperature() const { return arrays_[kTemperature]; }
  void adTemperature(Array values) { arrays_[kTemperature] = std::move(values); }
  Array adRheater() const { return arrays_[kRheater]; }
  void adRheater(Array values) { arrays_[kRheater] = std::move(values); }
  Array adRsensor() const { return arrays_[kRsensor]; }
  void adRsensor(Array values) { arrays_[kRsensor] = std::move(values); }
  Array adPress() const { return arrays_[kPress]; }
  void adPress(Array values) { arrays_[kPress] = std::move(values); }

  // Zeroes the elements of each array in turn, keeping their lengths; stops quietly at the
  // first array that was never set.
  void Clear();

 private:
  enum Slot { kTemperature, kRheater, kRsensor, kPress };

  std::array<Array, 4> arrays_;
};

}  // namespace KVNDataClassic
