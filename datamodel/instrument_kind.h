#pragma once
// Whether an instrument controls the flow, from its identity number and sensor type: the
// identities 7, 9, 12 and 27 are controllers, 8, 10, 13 and 28 exist with and without valve and are
// controllers unless bit 7 (128, no control valve) of the sensor type is set; the rest are not.

#include <cstdint>

namespace KVNDataClassic {

inline bool HasControlValve(std::int32_t lIdentNr, std::int32_t lSensorType) {
  switch (lIdentNr) {
    case 7:
    case 9:
    case 12:
    case 27:
      return true;
    case 8:
    case 10:
    case 13:
    case 28:
      return (lSensorType & 0x80) == 0;
    default:
      return false;
  }
}

}  // namespace KVNDataClassic
