#include "app/core/custom_fluid_rules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/core/box_refusals.h"
#include "app/core/number_texts.h"
#include "automation/text.h"

namespace Mervane {
namespace {

constexpr double kZeroCelsiusK = 273.15;
constexpr double kNormalPressurePa = 101325;
constexpr double kPaPerBar = 100000;

// Per physical property in their order: its name in the messages and the lowest and highest values
// a real fluid can have, with a wide margin, in the unit the dialog shows beside its box. A density
// has a floor above zero: one of a few hundred molecules in a cubic metre would pass "above zero"
// and be written as the fluid's.
struct PropertyBound {
  const char* sName;
  double dMin;  // 0: any value above zero
  // The floor as the message shows it, in full digits.
  const char* sMin;
  double dMax;
  // The bound as the message shows it, in full digits.
  const char* sMax;
};
constexpr double kLowestDensityKgm3 = 1e-6;
constexpr PropertyBound kPropertyBounds[kPhysicalPropertyCount] = {
    {"Actual density", kLowestDensityKgm3, "0.000001 kg/m3", 30000, "30000 kg/m3"},
    {"Custom density", kLowestDensityKgm3, "0.000001 kg/m3", 30000, "30000 kg/m3"},
    {"Normal density", kLowestDensityKgm3, "0.000001 kg/m3", 30000, "30000 kg/m3"},
    {"Standard density", kLowestDensityKgm3, "0.000001 kg/m3", 30000, "30000 kg/m3"},
    {"Heat capacity", 0, "", 100000, "100000 J/kg·K"},
    {"Viscosity", 0, "", 1, "1 Pa·s"},
    {"Thermal conductivity", 0, "", 100, "100 W/m·K"}};

// The letter at a 1-based position of the old letters, "I" when they are shorter.
char OldLetter(const std::string& sInfoOld, std::size_t position) {
  return sInfoOld.size() >= position ? sInfoOld[position - 1] : 'I';
}

}  // namespace

void AppendLine(std::string& sMessage, const std::string& sLine) {
  if (sLine.empty()) return;
  sMessage = sMessage.empty() ? sLine : sMessage + "\r\n" + sLine;
}

LiveCheck CheckPhysicalProperty(PhysicalProperty property, double dValue) {
  const PropertyBound& bound = kPropertyBounds[property];
  if (!(dValue > 0)) return {true, std::string(bound.sName) + " must be above zero"};
  if (dValue < bound.dMin) return {true, std::string(bound.sName) + " must be " + bound.sMin + " or above"};
  if (!(dValue <= bound.dMax)) {
    return {true, std::string(bound.sName) + " cannot exceed " + bound.sMax};
  }
  return {};
}

std::optional<double> IdealGasDensityKgm3(double dNormalDensityKgm3, double dPressureBara,
                                          double dTemperatureC) {
  const double dAbsoluteK = dTemperatureC + kZeroCelsiusK;
  if (!(dAbsoluteK > 0) || !(dPressureBara > 0)) return std::nullopt;
  const double f = dNormalDensityKgm3 * kZeroCelsiusK / kNormalPressurePa;
  const double dDensity = f * (dPressureBara * kPaPerBar) / dAbsoluteK;
  if (!std::isfinite(dDensity)) return std::nullopt;
  return dDensity;
}

bool HoldsOwnValue(PhysicalProperty property, const std::string& sInfo, bool bInstrumentConversion) {
  // The letters' places from 1: heat capacity, viscosity, thermal conductivity at 2 to 4, the
  // densities at 5 to 8.
  const std::size_t position = property >= kHeatCapacity ? property - kHeatCapacity + 2 : property + 5;
  if (OldLetter(sInfo, position) == 'S') return true;
  return !bInstrumentConversion || (property != kViscosity && property != kThermalConductivity);
}

std::string PropertyName(PhysicalProperty property) { return kPropertyBounds[property].sName; }

std::array<bool, kPhysicalPropertyCount> GivenProperties(const CustomFluidInput& in) {
  std::array<bool, kPhysicalPropertyCount> abGiven = in.abSpecified;
  for (const PhysicalProperty property : {kViscosity, kThermalConductivity}) {
    const bool bLeftEmpty = !in.adValue[property] && in.asTyped[PropertyBox(property)].empty();
    if (in.bInstrumentConversion && bLeftEmpty) abGiven[property] = false;
  }
  return abGiven;
}

std::string CustomFluidErrors(const CustomFluidInput& in, const InstrumentLimits& limits,
                              const std::vector<FluidTemperatureLimit>& fluidLimits) {
  const FluidBoxes boxes = CustomFluidBoxes(in, limits, fluidLimits);
  std::string sErrors;
  if (automation::Trim(in.sFluid).empty()) AppendLine(sErrors, "Fluid name must not be empty.");
  AppendLine(sErrors, RefusalLines(boxes));
  if (!boxes.bLimitsBind && !boxes.bAllSpecified) {
    AppendLine(
        sErrors,
        "None or all physical properties must be specified. For custom fluids, specify all properties.");
  }
  return sErrors;
}

std::string CustomFluidLetters(const std::array<bool, kPhysicalPropertyCount>& abSpecified,
                               bool bConditionsChanged, bool bCustomConditionsChanged,
                               const std::string& sInfoOld) {
  const auto letter = [&](PhysicalProperty property) { return abSpecified[property] ? 'S' : 'I'; };
  std::string sInfo = "NIIIIIII";
  sInfo[1] = letter(kHeatCapacity);
  sInfo[2] = letter(kViscosity);
  sInfo[3] = letter(kThermalConductivity);
  sInfo[4] = abSpecified[kDensityActual] ? 'S' : bConditionsChanged ? OldLetter(sInfoOld, 5) : 'I';
  sInfo[5] = abSpecified[kDensityCustom] ? 'S' : bCustomConditionsChanged ? OldLetter(sInfoOld, 6) : 'I';
  sInfo[6] = letter(kDensityNormal);
  sInfo[7] = letter(kDensityStandard);
  return sInfo;
}

double RoundTo5Decimals(double dValue) {
  const double dScaled = dValue * 1e5;
  if (!std::isfinite(dScaled)) return dValue;
  return std::nearbyint(dScaled) / 1e5;
}

FluidNameEdit LimitFluidNameEdit(const std::u16string& sBefore, const std::u16string& sAfter,
                                 std::size_t iCursor, std::size_t iLimit) {
  // The edit replaced a stretch of sBefore that ends where the cursor now stands: what follows the
  // cursor, and what precedes the replaced stretch, stayed as it was.
  iCursor = std::min(iCursor, sAfter.size());
  const std::size_t iShorter = std::min(sBefore.size(), sAfter.size());
  std::size_t iSuffix = 0;
  while (iSuffix < std::min(iShorter, sAfter.size() - iCursor) &&
         sBefore[sBefore.size() - 1 - iSuffix] == sAfter[sAfter.size() - 1 - iSuffix]) {
    ++iSuffix;
  }
  std::size_t iPrefix = 0;
  while (iPrefix < std::min(iCursor, sBefore.size() - iSuffix) && sBefore[iPrefix] == sAfter[iPrefix]) {
    ++iPrefix;
  }
  const std::size_t iKept = iPrefix + iSuffix;
  const std::size_t iRoom = iKept < iLimit ? iLimit - iKept : 0;
  const std::size_t iInserted = std::min(sAfter.size() - iKept, iRoom);
  return {sAfter.substr(0, iPrefix + iInserted) + sAfter.substr(sAfter.size() - iSuffix),
          iPrefix + iInserted};
}

}  // namespace Mervane
