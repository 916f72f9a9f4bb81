#pragma once
// A unit catalogue that behaves as the real one: every unit has its unit-type code and carries
// values into the base unit of its family by multiply, divide and offset (pressures Pa (a),
// temperatures K, mass flows kg/s, volume flows m3/s at their conditions, and so on), and it
// raises the catalogue's user errors.

#include <cstdint>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "automation/text.h"
#include "diagnostics/error_type.h"
#include "diagnostics/unit_catalogue.h"

namespace diagnostics_test {

class UnitCatalogueDouble : public KVNDebugDLL::UnitCatalogue {
 public:
  struct Unit {
    std::string sName;
    std::int32_t lTypeCode;
    double dMultiply;
    double dDivide;
    double dOffset;
  };

  std::vector<Unit> units = {
      {"Pa (a)", 100, 1, 1, 0},     {"bar (a)", 100, 100000, 1, 0},
      {"mbar (a)", 100, 100, 1, 0}, {"bar (g)", 110, 100000, 1, 101325},
      {"Pa (d)", 120, 1, 1, 0},     {"bar (d)", 120, 100000, 1, 0},
      {"mbar (d)", 120, 100, 1, 0}, {"K", 200, 1, 1, 0},
      {"°C", 200, 1, 1, 273.15},    {"Pa.s", 400, 1, 1, 0},
      {"cP", 400, 1, 1000, 0},      {"m", 500, 1, 1, 0},
      {"mm", 500, 1, 1000, 0},      {"kg/s", 700, 1, 1, 0},
      {"kg/h", 700, 1, 3600, 0},    {"ln/min", 710, 1, 60000, 0},
      {"ls/min", 720, 1, 60000, 0}, {"l/min", 730, 1, 60000, 0},
      {"J/kg.K", 900, 1, 1, 0},     {"kJ/kg.K", 900, 1000, 1, 0},
      {"kg/m3", 1000, 1, 1, 0},     {"g/cm3", 1000, 1000, 1, 0},
      {"W/m.K", 1100, 1, 1, 0},     {"ppm", 1300, 1, 1000000, 0},
  };

  std::int32_t GetUnitTypeCode(const std::string& sUnitName) override { return Find(sUnitName).lTypeCode; }

  double ConvertUnit(double dValueFrom, const std::string& sUnitFrom, const std::string& sUnitTo,
                     double dConvFactorFrom, double dConvFactorTo) override {
    const Unit& from = Find(sUnitFrom);
    const Unit& to = Find(sUnitTo);
    if (IsFlow(from) && !IsFlow(to)) Raise(1002, "ConvertUnit: [" + sUnitTo + "] is not a flow unit");
    if (IsPressure(from) && !IsPressure(to))
      Raise(1005, "ConvertUnit: [" + sUnitTo + "] is not a pressure unit");
    if (IsPressure(from) && (from.lTypeCode == kDifference) != (to.lTypeCode == kDifference))
      Raise(from.lTypeCode == kDifference ? 1003 : 1004,
            "ConvertUnit: Can't convert [" + sUnitFrom + "] to another pressure type.");
    if (from.dDivide == 0)
      Raise(1006, "ConvertUnit: Could not divide by zero (dDivide of [" + sUnitFrom + "]).");
    double base = dValueFrom * from.dMultiply / from.dDivide + from.dOffset;
    if (dConvFactorFrom > 0 && dConvFactorFrom != 1) base *= dConvFactorFrom;
    if (dConvFactorTo > 0 && dConvFactorTo != 1) base /= dConvFactorTo;
    if (to.dDivide == 0) Raise(1007, "ConvertUnit: Could not divide by zero (dDivide of [" + sUnitTo + "]).");
    if (to.dMultiply == 0)
      Raise(1007, "ConvertUnit: Could not divide by zero (dMultiply of [" + sUnitTo + "]).");
    return (base - to.dOffset) / (to.dMultiply / to.dDivide);
  }

  static constexpr std::int32_t kUnknownUnit = 1001;

 private:
  static constexpr std::int32_t kDifference = 120;

  static bool IsFlow(const Unit& unit) { return unit.lTypeCode >= 700 && unit.lTypeCode <= 799; }
  static bool IsPressure(const Unit& unit) { return unit.lTypeCode >= 100 && unit.lTypeCode <= 199; }

  [[noreturn]] static void Raise(std::int32_t code, const std::string& text) {
    throw automation::RuntimeError(KVNDebugDLL::UserErrorNumber(code), "KVNUnit4_Application.ConvertUnit",
                                   text);
  }

  const Unit& Find(const std::string& sName) const {
    for (const Unit& unit : units)
      if (automation::EqualsNoCase(unit.sName, sName)) return unit;
    throw automation::RuntimeError(KVNDebugDLL::UserErrorNumber(kUnknownUnit), "KVNUnit4_Application.GetUnit",
                                   "Could not find Unit '" + sName + "'.");
  }
};

}  // namespace diagnostics_test
