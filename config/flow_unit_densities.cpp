#include "config/flow_unit_densities.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "automation/text.h"
#include "automation/variant.h"

namespace KVNFluidConfigDLL {

namespace {

// The catalogue's base unit of each type of flow: kg/s, and m3/s of each kind of volume.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kFlowBaseUnits{{
    {"Mass Flow", "kg/s"},
    {"Volume Flow", "m3/s"},
    {"Normal Volume Flow", "m3n/s"},
    {"Standard Volume Flow", "m3s/s"},
}};
// The unit type of a flow the instrument needs no density for.
constexpr std::string_view kMassFlow = "Mass Flow";

}  // namespace

std::optional<FlowUnit> FlowUnitIn(KVNUnit3::Application& oUnitComp, const std::string& sUnit) {
  const std::string sName(automation::TrimEnd(sUnit));
  std::string sUnitType;
  if (!oUnitComp.GetUnitType(automation::Variant(sName), sUnitType).empty()) return std::nullopt;
  const auto* base = std::find_if(kFlowBaseUnits.begin(), kFlowBaseUnits.end(), [&](const auto& type) {
    return automation::EqualsNoCase(type.first, sUnitType);
  });
  if (base == kFlowBaseUnits.end()) return std::nullopt;
  double dBasePerUnit = 0;
  std::string sWarning;
  if (!oUnitComp.ConvertUnit(1, sName, std::string(base->second), dBasePerUnit, sWarning).empty() ||
      !sWarning.empty())
    return std::nullopt;
  return FlowUnit{std::string(base->first), dBasePerUnit};
}

std::optional<double> KgsPerUnit(const FlowUnit& unit, const KVNDataClassic::FluidSet& oDensities) {
  if (unit.sUnitType == kMassFlow) return unit.dBasePerUnit;
  double dDensity = 0, dTemperature = 0, dPressure = 0;
  std::string sWarning;
  oDensities.GetCapUnitType(unit.sUnitType, dDensity, dTemperature, dPressure, sWarning);
  if (!sWarning.empty() || !(dDensity > 0)) return std::nullopt;
  return unit.dBasePerUnit * dDensity;
}

}  // namespace KVNFluidConfigDLL
