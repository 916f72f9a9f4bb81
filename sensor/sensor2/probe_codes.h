#pragma once
// How a probe is told apart in its constant tables: by sensor code and sensor revision, and for
// the insertion probe (sensor 451) by its restriction code as well.

#include <cstdint>
#include <optional>

namespace KVNSensor2 {

struct ProbeCodes {
  std::int32_t lSensorCode;
  std::int32_t lSensorRevCode;
  std::optional<std::int32_t> lRestrictionCode;  // nothing: any restriction

  bool Matches(std::int32_t lSensor, std::int32_t lSensorRev, std::int32_t lRestriction) const {
    return lSensor == lSensorCode && lSensorRev == lSensorRevCode &&
           (!lRestrictionCode || *lRestrictionCode == lRestriction);
  }
};

}  // namespace KVNSensor2
