#include "fieldbus_io/capacity_units.h"

#include <algorithm>

#include "automation/text.h"

namespace KVNMultiFluidWriteFB {

namespace {

constexpr CapacityUnits::Table kUnits{{
    {"bar", "mbar", "psi", "kPa", "cmH2O", "cmHg", "atm", "kgf/cm2", "torr", "mmHg", "Pa", "gf/cm2"},
    {"l/min", "ml/h", "ml/min", "l/h", "mm3/s", "cm3/min", "m3/h", "ul/min"},
    {"kg/h", "kg/min", "kg/s", "g/h", "g/min", "g/s", "mg/h", "mg/min", "mg/s"},
    {"ln/min", "mln/h", "mln/min", "ln/h", "m3n/h", "mls/min", "mls/h", "ls/min", "ls/h", "m3s/h", "sccm",
     "slm"},
    {"capunitstr", "capunitstr", "capunitstr"},
    {"°C", "°F", "K"},
    {"h", "min", "s"},
    {"kHz", "Hz", "rpm"},
    {"kg", "g", "mg", "ug"},
    {"g/l", "kg/l", "g/m3", "kg/m3"},
}};

struct Suffix {
  std::string_view sEnd;  // the last three letters, in small letters
  std::int32_t lKind;
  std::size_t uLength;  // what is taken off the name
};

constexpr Suffix kSuffixes[] = {
    {"(a)", CapacityUnits::kAbsolute, 3},     {"m2a", CapacityUnits::kAbsolute, 1},
    {"cma", CapacityUnits::kAbsolute, 1},     {"2oa", CapacityUnits::kAbsolute, 1},
    {"(g)", CapacityUnits::kGauge, 3},        {"m2g", CapacityUnits::kGauge, 1},
    {"cmg", CapacityUnits::kGauge, 1},        {"2og", CapacityUnits::kGauge, 1},
    {"(d)", CapacityUnits::kDifferential, 3}, {"m2d", CapacityUnits::kDifferential, 1},
    {"cmd", CapacityUnits::kDifferential, 1}, {"2od", CapacityUnits::kDifferential, 1},
};

}  // namespace

const CapacityUnits::Table& CapacityUnits::UnitTable() { return kUnits; }

CapacityUnits::Encoding CapacityUnits::Encode(std::string_view sUnitName) {
  // An empty name is the free unit, not the first empty cell of the table.
  if (sUnitName.empty()) return {};
  const std::string sTrimmed = automation::ToLower(automation::Trim(sUnitName));
  const std::string_view sEnd =
      std::string_view(sTrimmed).substr(sTrimmed.size() >= 3 ? sTrimmed.size() - 3 : 0);
  std::int32_t lKind = 0;
  std::string_view sName = sUnitName;
  for (const Suffix& suffix : kSuffixes) {
    if (sEnd == suffix.sEnd) {
      lKind = suffix.lKind;
      sName.remove_suffix(std::min(suffix.uLength, sName.size()));
      break;
    }
  }
  for (std::int32_t lType = 0; lType < kSensorTypes; ++lType) {
    for (std::int32_t lIndex = 0; lIndex < kIndexes; ++lIndex) {
      const std::string_view sCell = kUnits[lType][lIndex];
      if (sCell.empty() || !automation::EqualsNoCase(sCell, sName)) continue;
      return {lType, lType == kPressure ? (lIndex | lKind) : lIndex};
    }
  }
  return {};
}

}  // namespace KVNMultiFluidWriteFB
