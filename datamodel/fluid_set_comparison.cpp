#include "datamodel/fluid_set_comparison.h"

#include <cmath>
#include <cstdint>
#include <tuple>
#include <variant>

namespace KVNDataClassic {

namespace {

template <typename T>
bool SameValue(const T& a, const T& b) {
  return a == b;
}

// A value the instrument holds as "no number" reads back as one: it is the same value.
bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

template <typename Record>
bool SameStoredProperties(const Record& a, const Record& b, std::vector<std::string>* differing = nullptr) {
  bool bSame = true;
  for (const auto& property : Record::Properties().Properties()) {
    if (std::visit([&](auto member) { return SameValue(a.*member, b.*member); }, property.member)) continue;
    bSame = false;
    if (differing) differing->emplace_back(property.name);
  }
  return bSame;
}

bool SameLookUpTable(const FluidSet& a, const FluidSet& b) {
  if (a.lLUTElementCount() != b.lLUTElementCount()) return false;
  for (std::int32_t i = 0; i < a.lLUTElementCount(); ++i) {
    double dXa = 0, dYa = 0, dXb = 0, dYb = 0;
    std::string sWarning;
    a.GetLUTElement(i, dXa, dYa, sWarning);
    b.GetLUTElement(i, dXb, dYb, sWarning);
    if (dXa != dXb || dYa != dYb) return false;
  }
  return true;
}

bool SamePolynomial(const FluidSet& a, const FluidSet& b) {
  if (a.lPolUsCount() != b.lPolUsCount()) return false;
  for (std::int32_t i = 0; i < a.lPolUsCount(); ++i) {
    double dA = 0, dB = 0;
    a.GetPolUs(i, dA);
    b.GetPolUs(i, dB);
    if (dA != dB) return false;
  }
  return true;
}

bool SameCapUnitTypes(const FluidSet& a, const FluidSet& b) {
  const std::vector<std::string> asNames = a.GetListCapUnitType();
  if (asNames != b.GetListCapUnitType()) return false;
  for (const std::string& sName : asNames) {
    double adA[3] = {};
    double adB[3] = {};
    std::string sWarning;
    a.GetCapUnitType(sName, adA[0], adA[1], adA[2], sWarning);
    b.GetCapUnitType(sName, adB[0], adB[1], adB[2], sWarning);
    if (std::tie(adA[0], adA[1], adA[2]) != std::tie(adB[0], adB[1], adB[2])) return false;
  }
  return true;
}

bool SameMix(const Mix& a, const Mix& b) {
  if (!SameStoredProperties(a, b) || a.lMixComponentCount() != b.lMixComponentCount()) return false;
  for (std::int32_t i = 0; i < a.lMixComponentCount(); ++i) {
    if (!SameStoredProperties(*a.aoMixComponent(i), *b.aoMixComponent(i))) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> DifferingFluidSetValues(const FluidSet& a, const FluidSet& b) {
  std::vector<std::string> asDiffering;
  SameStoredProperties(a, b, &asDiffering);
  if (!SameLookUpTable(a, b)) asDiffering.emplace_back("look-up table");
  if (!SamePolynomial(a, b)) asDiffering.emplace_back("polynomial");
  if (!SameCapUnitTypes(a, b)) asDiffering.emplace_back("capacity unit types");
  if (!SameMix(*a.oMix(), *b.oMix())) asDiffering.emplace_back("mixture");
  return asDiffering;
}

}  // namespace KVNDataClassic
