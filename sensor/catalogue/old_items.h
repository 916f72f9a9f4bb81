#pragma once
// How an item of the sensor library's component becomes an item of the old sensor record: which
// items are copied, their old names, data type codes and string lengths, and the flow range in the
// old units: g/h for the sensors of the g/h group, normal litres per minute of air for the others;
// the unit itself becomes an old unit code.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "automation/variant.h"

namespace KVNSensorDB {

// The density of air (kg/m3) at 273.15 K and 101325 Pa that the old records' ln/min refer to.
inline constexpr double kAirNormalDensity = 1.29302250387717;

// Sensor codes whose old flow range is in g/h: 200 to 299, 480, 482 and 484 to 487.
bool IsGramPerHourSensor(std::int32_t lSensorCode);
// Sensor codes whose old record names the g/h unit with code 707: 480, 482 and 484 to 487.
bool HasGramPerHourUnitCode(std::int32_t lSensorCode);

struct OldItem {
  std::string sKey;
  automation::Variant vntValue;
  std::int32_t lStringLength = 0;
  std::int32_t lDataTypeCode = 0;
  bool bComp = false;
};

// The sensor library's item under its key as the old record holds it; nothing for an item the old
// record does not carry. sUnitOf() gives the sensor library's "sMinMaxUnit"; it is read only for
// the range and its unit.
std::optional<OldItem> ToOldItem(const std::string& sKey, const automation::Variant& vntValue,
                                 std::int32_t lSensorCode, const std::function<std::string()>& sUnitOf);

// A flow limit of the sensor library in the old unit; a pressure limit unchanged.
automation::Variant OldRangeLimit(const automation::Variant& vntValue, const std::string& sUnit,
                                  std::int32_t lSensorCode);
// The old unit code of a range unit; nothing where the old record holds no unit item.
std::optional<automation::Variant> OldUnitCode(const std::string& sUnit, std::int32_t lSensorCode);

}  // namespace KVNSensorDB
