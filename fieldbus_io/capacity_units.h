#pragma once
// How the instrument encodes a capacity unit: a sensor type and a capacity-unit index, found in
// one table of unit names; pressure units carry their kind (absolute, gauge, differential) in
// the index's high bits. A unit the table does not hold is the free unit name.

#include <array>
#include <cstdint>
#include <string_view>

namespace KVNMultiFluidWriteFB {

class CapacityUnits {
 public:
  static constexpr int kSensorTypes = 10;
  static constexpr int kIndexes = 12;
  using Table = std::array<std::array<std::string_view, kIndexes>, kSensorTypes>;

  // Sensor type of pressures, and of the free unit name (sent as "CapUnitName" as well).
  static constexpr std::int32_t kPressure = 0;
  static constexpr std::int32_t kFreeUnit = 4;
  // Kind bits of a pressure unit's index.
  static constexpr std::int32_t kAbsolute = 64;
  static constexpr std::int32_t kGauge = 128;
  static constexpr std::int32_t kDifferential = 192;

  struct Encoding {
    std::int32_t lSensorType = kFreeUnit;
    std::int32_t lCapUnitIndex = 0;
    friend bool operator==(const Encoding&, const Encoding&) = default;
  };

  // Unit names by sensor type (0 to 9) and capacity-unit index (0 to 11); unused cells empty.
  static const Table& UnitTable();
  // The first cell that holds the name (letter case ignored), after a kind suffix ("(a)", or
  // the last letter of "m2a", "cma", "2oa" and their g and d forms) is taken off; the kind bits
  // count for pressures only. No cell, and an empty name: the free unit name.
  static Encoding Encode(std::string_view sUnitName);
};

}  // namespace KVNMultiFluidWriteFB
