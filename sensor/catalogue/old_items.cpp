#include "sensor/catalogue/old_items.h"

#include <array>
#include <string_view>
#include <utility>

#include "automation/conversions.h"

namespace KVNSensorDB {
namespace {

constexpr std::array<std::pair<const char*, const char*>, 8> kOldNames{{
    {"dSensorDeltaT", "dDeltaT"},
    {"sSensorInfoDeltaT", "sInfoDeltaT"},
    {"lSensorAdvisedCompCode", "lAdvisedCompCode"},
    {"lSensorAdvisedCompRevCode", "lAdvisedCompHistIndex"},
    {"lFormulaSensorMinMax", "lCalculationType"},
    {"dSensorMin", "dMinFlow"},
    {"dSensorMax", "dMaxFlow"},
    {"sMinMaxUnit", "lMinMaxFlowUnitCode"},
}};

}  // namespace

bool HasGramPerHourUnitCode(std::int32_t lSensorCode) {
  return lSensorCode == 480 || lSensorCode == 482 || (lSensorCode >= 484 && lSensorCode <= 487);
}

bool IsGramPerHourSensor(std::int32_t lSensorCode) {
  return (lSensorCode >= 200 && lSensorCode <= 299) || HasGramPerHourUnitCode(lSensorCode);
}

// The old name of a sensor library key; the key itself when it has none.
std::string OldKey(const std::string& sKey) {
  for (const auto& [sNew, sOld] : kOldNames) {
    if (sKey == sNew) return sOld;
  }
  return sKey;
}

automation::Variant OldRangeLimit(const automation::Variant& vntValue, const std::string& sUnit,
                                  std::int32_t lSensorCode) {
  if (sUnit != "kg/s") return vntValue;
  const double dKgs = automation::CDbl(vntValue);
  if (IsGramPerHourSensor(lSensorCode)) return dKgs * 1000 * 3600;
  return dKgs * 60 * 1000 / kAirNormalDensity;
}

std::optional<automation::Variant> OldUnitCode(const std::string& sUnit, std::int32_t lSensorCode) {
  if (sUnit == "kg/s") {
    if (HasGramPerHourUnitCode(lSensorCode)) return automation::Variant(std::int32_t{707});
    return std::nullopt;
  }
  if (sUnit == "Pa (a)") return automation::Variant(std::int32_t{111});
  if (sUnit == "Pa (g)") return automation::Variant(std::int32_t{112});
  return automation::Variant(sUnit);
}

std::optional<OldItem> ToOldItem(const std::string& sKey, const automation::Variant& vntValue,
                                 std::int32_t lSensorCode, const std::function<std::string()>& sUnitOf) {
  if (sKey.empty()) return std::nullopt;
  OldItem item;
  switch (sKey.front()) {
    case 'd':
      item.lDataTypeCode = 1;
      break;
    case 'l':
      item.lDataTypeCode = 2;
      break;
    case 's':
      item.lDataTypeCode = 3;
      break;
    default:
      return std::nullopt;  // related records, objects, flags and dates are not old items
  }
  item.lStringLength = sKey.front() == 's' ? 50 : 0;
  item.bComp = std::string_view("sDBVersion").find(sKey) != std::string_view::npos;
  // The header already holds the sensor's name and revision name.
  if (std::string_view("sName, sRevName").find(sKey) != std::string_view::npos) return std::nullopt;
  item.sKey = OldKey(sKey);
  item.vntValue = vntValue;
  if (sKey == "dSensorMin" || sKey == "dSensorMax") {
    item.vntValue = OldRangeLimit(vntValue, sUnitOf(), lSensorCode);
  } else if (sKey == "sMinMaxUnit") {
    auto code = OldUnitCode(sUnitOf(), lSensorCode);
    if (!code) return std::nullopt;
    item.vntValue = *code;
  }
  return item;
}

}  // namespace KVNSensorDB
