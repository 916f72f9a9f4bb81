#pragma once
// Doubles of what the reference densities, the capacity range and the unit entry ask outside the
// physics layer: the Unit object, the unit catalogue and the reference fluid's component. Each
// converts by a small table of exact factors and notes every call, so a test sees which values
// reached it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/conversions.h"
#include "automation/variant.h"
#include "catalogues/units3/application.h"
#include "fluid/facade/component.h"
#include "fluidobject/interfaces/unit.h"

namespace KVNMultiFluidDLL::testing {

// A unit as base = value * multiply / divide + offset, as the unit records give it.
struct UnitScale {
  double dMultiply;
  double dDivide;
  double dOffset = 0;
};

// Bases: kg/s, bar (a), K; a flow of a volume unit turns into kg/s at 2 kg/m³.
inline const std::map<std::string, UnitScale>& UnitScales() {
  static const std::map<std::string, UnitScale> scales = {
      {"kg/s", {1, 1}},       {"g/s", {1, 1000}},  {"kg/h", {1, 3600}},
      {"ln/min", {2, 60000}}, {"bar (a)", {1, 1}}, {"mbar (a)", {1, 1000}},
      {"Pa (a)", {1, 1e5}},   {"K", {1, 1}},       {"°C", {1, 1, 273.15}},
  };
  return scales;
}

// Converts value in place by the table; an unknown unit leaves it and answers a text.
inline std::string Scale(const std::string& sUnit, double& dValue, bool bToBase) {
  const auto found = UnitScales().find(sUnit);
  if (found == UnitScales().end()) return "Unit not found: " + sUnit;
  const UnitScale& scale = found->second;
  dValue = bToBase ? dValue * scale.dMultiply / scale.dDivide + scale.dOffset
                   : (dValue - scale.dOffset) * scale.dDivide / scale.dMultiply;
  return {};
}

class UnitDouble : public FluidObject::Unit {
 public:
  std::string ConvertFlowUnit(const std::string& sUnit, double& dValue, bool bToBase,
                              const std::shared_ptr<FluidObject::Fluid>&) override {
    return Note("ConvertFlowUnit", sUnit, dValue, bToBase);
  }
  std::string ConvertUnit(const std::string& sUnit, double& dValue, bool bToBase, Oxal3::untUnitType,
                          automation::Variant*) override {
    return Note("ConvertUnit", sUnit, dValue, bToBase);
  }
  std::string GetFlowNorm(const std::string&, std::int32_t&) override { return "not asked"; }
  std::string ConvertPressUnit(const std::string& sUnit, double& dValue, bool bToBase,
                               const automation::Variant&) override {
    return Note("ConvertPressUnit", sUnit, dValue, bToBase);
  }

  std::vector<std::string> calls;

 private:
  std::string Note(const char* sMember, const std::string& sUnit, double& dValue, bool bToBase) {
    calls.push_back(std::string(sMember) + "(" + sUnit + (bToBase ? " to base)" : " from base)"));
    return Scale(sUnit, dValue, bToBase);
  }
};

class UnitCatalogueDouble : public KVNUnit3::Application {
 public:
  // The unit type of every unit a test names.
  std::map<std::string, std::string> unitTypes = {
      {"ln/min", "Normal Volume Flow"},
      {"kg/h", "Mass Flow"},
      {"g/s", "Mass Flow"},
      {"l/min", "Volume Flow"},
      {"lc/min", "Custom Volume Flow"},
      {"m3s/h", "Standard Volume Flow"},
  };

  std::string GetUnitType(const automation::Variant& vntUnit, std::string& sUnitType) override {
    const auto found = unitTypes.find(automation::CStr(vntUnit));
    if (found == unitTypes.end()) return "Unknown unit " + automation::CStr(vntUnit);
    sUnitType = found->second;
    return {};
  }
  std::string ConvertUnit(double dValueFrom, const std::string& sUnitFrom, const std::string& sUnitTo,
                          double& dValueTo, std::string&, double, double) override {
    double dValue = dValueFrom;
    std::string sText = Scale(sUnitFrom, dValue, true);
    if (sText.empty()) sText = Scale(sUnitTo, dValue, false);
    if (sText.empty()) dValueTo = dValue;
    return sText;
  }
};

// The reference fluid: its "sFluid" item, and a density that tells its conditions apart
// (1000 + T/1000 + p/1E+09 kg/m³); each asked condition is noted.
class DensityFluidDouble : public KVNFluid::Component {
 public:
  explicit DensityFluidDouble(const std::string& sFluid) {
    automation::Variant vntFluid(sFluid);
    AddInternal("sFluid", vntFluid, 50, "Structure formula", 3, false);
  }
  static double DensityAt(double dTempK, double dPressPa) { return 1000 + dTempK / 1000 + dPressPa / 1e9; }

  std::string CalculateDensity(double dTempK, double dPressPa, std::string& sMethod, std::string& sPhase,
                               double& dDensityKgm3) override {
    asked.push_back({dTempK, dPressPa, sMethod + " " + sPhase});
    dDensityKgm3 = DensityAt(dTempK, dPressPa);
    return {};
  }

  struct Condition {
    double dTempK;
    double dPressPa;
    std::string sMethodAndPhase;
    friend bool operator==(const Condition&, const Condition&) = default;
  };
  std::vector<Condition> asked;
};

}  // namespace KVNMultiFluidDLL::testing
