#include "datamodel/sensor_data.h"

#include <algorithm>

namespace KVNDataClassic {

void SensorData::Clear() {
  for (Array& values : arrays_) {
    if (!values) return;
    std::fill(values->begin(), values->end(), 0.0);
  }
}

}  // namespace KVNDataClassic
