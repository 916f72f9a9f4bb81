#include "tools/instrument-sim/family_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "automation/text.h"
#include "tools/instrument-sim/flow_units.h"
#include "tools/instrument-sim/parameter_numbers.h"

namespace instrument_sim {
namespace {

constexpr double kGasConstantJmolK = 8.314462618;
constexpr double kZeroCelsiusK = 273.15;
constexpr double kNormalTempK = 273.15;
constexpr double kStandardTempK = 293.15;
constexpr double kNormalPressPa = 101325;
constexpr double kPaPerBar = 1e5;
constexpr double kLitrePerMinute = 1e-3 / 60;

constexpr std::int32_t kFluidNameNr = 25;
constexpr std::int32_t kPupNr = 178;
constexpr std::int32_t kPdownNr = 179;
constexpr std::int32_t kTemperatureNr = 181;
constexpr std::int32_t kHeatCapNr = 250;
constexpr std::int32_t kCapUnitTypeTemperatureNr = 245;
constexpr std::int32_t kCapUnitTypePressureNr = 246;
constexpr int kCapUnitTypes = 7;
// The host's word per property (selected by its index): 32769 left to the instrument, 0 specified.
constexpr std::int32_t kPropertyCalcWordNr = 345;
constexpr int kDensityIndex = 0;
constexpr int kHeatCapIndex = 1;
constexpr std::int64_t kCalculatedWord = 32769;
// The mixture: fraction type (0 volume, 1 mass, 2 mole) and five rows of fraction and fluid.
constexpr std::int32_t kMixFractionTypeNr = 346;
constexpr std::int32_t kMixFractionNr = 350;
constexpr std::int32_t kMixFluidNr = 351;
constexpr int kMixRows = 5;
constexpr std::int64_t kMassFractions = 1;
// The sensor's and valve's ranges as calculated (parameter numbers).
constexpr std::int32_t kSensorMinNr = 355;
constexpr std::int32_t kSensorMaxNr = 356;
constexpr std::int32_t kValveMinNr = 357;
constexpr std::int32_t kValveMaxNr = 358;
// The capacity limits, which the instrument works out itself for a fluidset whose range word has its
// flag, and that word.
constexpr std::int32_t kCapacityMinimumNr = 247;
constexpr std::int32_t kCapacityMaximumNr = 248;
constexpr std::int32_t kRangeWordNr = 343;
constexpr std::int64_t kRangeWorkedOutFlag = 0x8000;
// The error word ("AlarmReg2"), bytes with the least significant first: bit 22 says the instrument
// cannot calculate the fluid properties of the configured fluid.
constexpr std::int32_t kErrorWordNr = 62;
constexpr std::string_view kNoErrors{"\0\0\0\0\0\0\0\0", 8};
constexpr std::string_view kCannotCalculateFluid{"\0\0\x40\0\0\0\0\0", 8};

// The calibration: air at 5 bar (a) inlet, 1 bar (a) outlet and 20 °C.
constexpr double kCalibrationInletPa = 5e5;
constexpr double kCalibrationOutletPa = 1e5;
constexpr double kCalibrationTempK = 293.15;

// A gas the instrument knows: molar mass (kg/mol, from the IUPAC standard atomic weights) and
// ideal-gas heat capacity near 20 °C (J/(kg K), the published molar heat capacities at 298.15 K of
// the NIST Chemistry WebBook and the JANAF tables divided by the molar mass). The instrument's own
// table, apart from the program's property library: a fluid it does not hold it cannot calculate.
struct FamilyGas {
  std::string_view sName;
  double dMolMassKgMol;
  double dHeatCapJkgK;
};
constexpr FamilyGas kGases[] = {
    {"Air", 0.028965, 1006.4},      {"N2", 0.028013, 1040.5},  {"O2", 0.031999, 918.0},
    {"Ar", 0.039948, 520.3},        {"He", 0.0040026, 5193.0}, {"Ne", 0.020180, 1030.0},
    {"Kr", 0.083798, 248.0},        {"Xe", 0.131293, 158.3},   {"H2", 0.0020159, 14300},
    {"CO2", 0.04401, 843.0},        {"CO", 0.02801, 1040.0},   {"N2O", 0.044013, 877.5},
    {"NO", 0.030006, 995.1},        {"NH3", 0.017031, 2058.6}, {"H2S", 0.034081, 1004.4},
    {"Cl2", 0.070906, 478.8},       {"SF6", 0.146055, 665.3},  {"NF3", 0.071002, 750.1},
    {"SiH4", 0.032117, 1332.9},     {"CH4", 0.016043, 2220},   {"C2H2", 0.026038, 1691.4},
    {"C2H4", 0.028054, 1529.2},     {"C2H6", 0.03007, 1730},   {"C2F6", 0.138012, 773.1},
    {"C3H6 #2", 0.042081, 1528.5},  {"C3H8", 0.044097, 1660},  {"C4H10 #1", 0.058122, 1694.5},
    {"C4H10 #2", 0.058122, 1662.9},
};

struct Properties {
  double dNormalDensityKgm3;
  double dHeatCapJkgK;
};

double NormalDensityKgm3(double dMolMassKgMol) {
  return dMolMassKgMol * kNormalPressPa / (kGasConstantJmolK * kNormalTempK);
}

const FamilyGas* KnownGas(std::string_view sName) {
  const auto* found = std::ranges::find_if(kGases, [&](const FamilyGas& gas) {
    return automation::EqualsNoCase(gas.sName, automation::TrimEnd(sName));
  });
  return found != std::end(kGases) ? found : nullptr;
}

double Number(const Instrument& node, std::int32_t lNr, int iFluidset, int iRow = -1) {
  const ParameterValue value = node.GetValue(lNr, {iFluidset, iRow});
  if (const auto* dValue = std::get_if<double>(&value)) return *dValue;
  if (const auto* lValue = std::get_if<std::int64_t>(&value)) return static_cast<double>(*lValue);
  return 0;
}

std::string Text(const Instrument& node, std::int32_t lNr, int iFluidset, int iRow = -1) {
  const ParameterValue value = node.GetValue(lNr, {iFluidset, iRow});
  const auto* sValue = std::get_if<std::string>(&value);
  return sValue != nullptr ? std::string(automation::TrimEnd(*sValue)) : std::string();
}

// A mixture whose every component the instrument knows, mole (or volume) fractions taken as an
// ideal gas's, mass fractions turned into them; nothing otherwise.
std::optional<Properties> MixtureProperties(const Instrument& node, int iFluidset) {
  const bool bMass = static_cast<std::int64_t>(Number(node, kMixFractionTypeNr, iFluidset)) == kMassFractions;
  double dMoles = 0;
  double dMassKgMol = 0;
  double dHeat = 0;
  for (int iRow = 0; iRow < kMixRows; ++iRow) {
    const double dFraction = Number(node, kMixFractionNr, iFluidset, iRow);
    if (!(dFraction > 0)) break;
    const FamilyGas* gas = KnownGas(Text(node, kMixFluidNr, iFluidset, iRow));
    if (gas == nullptr) return std::nullopt;
    const double dMoleShare = bMass ? dFraction / gas->dMolMassKgMol : dFraction;
    dMoles += dMoleShare;
    dMassKgMol += dMoleShare * gas->dMolMassKgMol;
    dHeat += dMoleShare * gas->dMolMassKgMol * gas->dHeatCapJkgK;
  }
  if (!(dMoles > 0)) return std::nullopt;
  return Properties{NormalDensityKgm3(dMassKgMol / dMoles), dHeat / dMassKgMol};
}

// A gas the instrument knows by its name; any other fluid by the mixture its words hold, whatever
// its name: "Mix" as the program names one, or a blend the factory named.
std::optional<Properties> OwnProperties(const Instrument& node, int iFluidset) {
  const FamilyGas* gas = KnownGas(Text(node, kFluidNameNr, iFluidset));
  if (gas == nullptr) return MixtureProperties(node, iFluidset);
  return Properties{NormalDensityKgm3(gas->dMolMassKgMol), gas->dHeatCapJkgK};
}

bool IsSpecified(const Instrument& node, int iFluidset, int iIndex) {
  const auto lWord = static_cast<std::int64_t>(Number(node, kPropertyCalcWordNr, iFluidset, iIndex));
  return (lWord & 0xFFFF) != kCalculatedWord;
}

// The row of the capacity unit type of that name; -1 when the fluidset has none.
int CapUnitTypeRow(const Instrument& node, int iFluidset, std::string_view sType) {
  for (int iRow = 0; iRow < kCapUnitTypes; ++iRow) {
    if (automation::EqualsNoCase(Text(node, kCapUnitTypeNameNr, iFluidset, iRow), sType)) return iRow;
  }
  return -1;
}

double WrittenNormalDensityKgm3(const Instrument& node, int iFluidset) {
  const int iRow = CapUnitTypeRow(node, iFluidset, "Normal Volume Flow");
  return iRow >= 0 ? Number(node, kCapUnitTypeDensityNr, iFluidset, iRow) : 0;
}

OwnConversion::Calculated Value(std::int32_t lNr, int iRow, ParameterValue value) {
  OwnConversion::Calculated calculated{lNr, iRow, {}};
  calculated.value = std::move(value);
  return calculated;
}

OwnConversion::Calculated ErrorWord(std::string_view sBytes) {
  return Value(kErrorWordNr, -1, std::string(sBytes));
}

// The gas's density at a pressure and temperature from its normal density.
double DensityKgm3(double dNormalDensityKgm3, double dPressPa, double dTempK) {
  return dNormalDensityKgm3 * dPressPa / kNormalPressPa * kNormalTempK / dTempK;
}

// The mass flow through the valve, up to a factor of the valve alone.
double ValveShape(double dNormalDensityKgm3, double dPress1Pa, double dPress2Pa, double dTempK) {
  const double dDifferencePa = dPress1Pa - dPress2Pa;
  if (!(dDifferencePa > 0)) return 0;
  const double dNormalFlow = dPress2Pa <= dPress1Pa / 2
                                 ? dPress1Pa / std::sqrt(dNormalDensityKgm3 * dTempK)
                                 : 2 * std::sqrt(dDifferencePa * dPress2Pa / (dNormalDensityKgm3 * dTempK));
  return dNormalFlow * dNormalDensityKgm3;
}

// The ranges, and what the instrument calculated itself, for a fluid whose properties it knows or
// was given; nothing where it cannot convert.
std::vector<OwnConversion::Calculated> Converted(const Instrument& node, int iFluidset,
                                                 const std::optional<Properties>& own, bool bDensitySpecified,
                                                 bool bHeatCapSpecified) {
  const bool bOwnDensity = own && !bDensitySpecified;
  const bool bOwnHeatCap = own && !bHeatCapSpecified;
  const Properties fluid{bOwnDensity ? own->dNormalDensityKgm3 : WrittenNormalDensityKgm3(node, iFluidset),
                         bOwnHeatCap ? own->dHeatCapJkgK : Number(node, kHeatCapNr, iFluidset)};
  const double dPress1Pa = Number(node, kPupNr, iFluidset) * kPaPerBar;
  const double dPress2Pa = Number(node, kPdownNr, iFluidset) * kPaPerBar;
  const double dTempK = Number(node, kTemperatureNr, iFluidset) + kZeroCelsiusK;
  const auto unit = FindFlowUnit(Text(node, kCapUnitNameNr, iFluidset));
  if (!(fluid.dNormalDensityKgm3 > 0) || !(fluid.dHeatCapJkgK > 0) || !(dTempK > 0) || !unit) return {};

  const FamilyGas& air = *KnownGas("Air");
  const double dAirNormalDensityKgm3 = NormalDensityKgm3(air.dMolMassKgMol);
  const double dSensorScale = air.dHeatCapJkgK / fluid.dHeatCapJkgK;
  const double dValveScale =
      ValveShape(fluid.dNormalDensityKgm3, dPress1Pa, dPress2Pa, dTempK) /
      ValveShape(dAirNormalDensityKgm3, kCalibrationInletPa, kCalibrationOutletPa, kCalibrationTempK);
  double dKgsPerUnit = unit->dBasePerUnit;
  if (unit->sUnitType == "Normal Volume Flow") dKgsPerUnit *= fluid.dNormalDensityKgm3;
  if (unit->sUnitType == "Standard Volume Flow")
    dKgsPerUnit *= DensityKgm3(fluid.dNormalDensityKgm3, kNormalPressPa, kStandardTempK);
  if (unit->sUnitType == "Volume Flow")
    dKgsPerUnit *= DensityKgm3(fluid.dNormalDensityKgm3, dPress1Pa, dTempK);
  const auto inUnit = [&](double dAirLnMin, double dScale) {
    return dAirLnMin * kLitrePerMinute * dAirNormalDensityKgm3 * dScale / dKgsPerUnit;
  };
  const double dSensorMin = inUnit(kCalibratedAirLnMin.dSensorMin, dSensorScale);
  const double dSensorMax = inUnit(kCalibratedAirLnMin.dSensorMax, dSensorScale);
  const double dValveMin = inUnit(kCalibratedAirLnMin.dValveMin, dValveScale);
  const double dValveMax = inUnit(kCalibratedAirLnMin.dValveMax, dValveScale);
  std::vector<OwnConversion::Calculated> values{
      {kSensorMinNr, -1, dSensorMin},
      {kSensorMaxNr, -1, dSensorMax},
      {kValveMinNr, -1, dValveMin},
      {kValveMaxNr, -1, dValveMax},
  };
  // Where the range word has its flag, the host left the capacity limits to the instrument: the
  // range the controller both measures and controls, where the sensor's and the valve's overlap.
  if ((static_cast<std::int64_t>(Number(node, kRangeWordNr, iFluidset)) & kRangeWorkedOutFlag) != 0) {
    values.push_back(Value(kCapacityMinimumNr, -1, std::max(dSensorMin, dValveMin)));
    values.push_back(Value(kCapacityMaximumNr, -1, std::min(dSensorMax, dValveMax)));
  }
  // What the instrument calculated itself it keeps: the heat capacity, and each capacity unit
  // type's density at that type's own conditions.
  if (bOwnHeatCap) values.push_back(Value(kHeatCapNr, -1, fluid.dHeatCapJkgK));
  if (bOwnDensity) {
    for (int iRow = 0; iRow < kCapUnitTypes; ++iRow) {
      const double dPressPa = Number(node, kCapUnitTypePressureNr, iFluidset, iRow) * kPaPerBar;
      const double dRowTempK = Number(node, kCapUnitTypeTemperatureNr, iFluidset, iRow) + kZeroCelsiusK;
      if (dPressPa > 0 && dRowTempK > 0 && Number(node, kCapUnitTypeDensityNr, iFluidset, iRow) > 0) {
        values.push_back(
            Value(kCapUnitTypeDensityNr, iRow, DensityKgm3(fluid.dNormalDensityKgm3, dPressPa, dRowTempK)));
      }
    }
  }
  return values;
}

}  // namespace

std::vector<OwnConversion::Calculated> FamilyConversion(const Instrument& node, int iFluidset) {
  const std::optional<Properties> own = OwnProperties(node, iFluidset);
  const bool bDensitySpecified = IsSpecified(node, iFluidset, kDensityIndex);
  const bool bHeatCapSpecified = IsSpecified(node, iFluidset, kHeatCapIndex);
  // A property left to the instrument for a fluid it does not know, or anything else it cannot
  // calculate with: what the fluidset held is another fluid's, or for other conditions, so it gives
  // no range and says so in its error word.
  std::vector<OwnConversion::Calculated> values;
  if (own || (bDensitySpecified && bHeatCapSpecified))
    values = Converted(node, iFluidset, own, bDensitySpecified, bHeatCapSpecified);
  if (values.empty()) {
    for (const std::int32_t lNr : {kSensorMinNr, kSensorMaxNr, kValveMinNr, kValveMaxNr})
      values.push_back(Value(lNr, -1, 0.0));
    values.push_back(ErrorWord(kCannotCalculateFluid));
    return values;
  }
  values.push_back(ErrorWord(kNoErrors));
  return values;
}

std::vector<OwnConversion::Calculated> FamilyCheck(const Instrument& node, int iFluidset) {
  const auto lFormulaType = static_cast<std::int64_t>(Number(node, kFormulaTypeNr, iFluidset));
  if ((lFormulaType & kOwnConversionBit) == 0) return {ErrorWord(kNoErrors)};
  std::vector<OwnConversion::Calculated> verdict = FamilyConversion(node, iFluidset);
  std::erase_if(verdict, [](const OwnConversion::Calculated& cell) { return cell.lNr != kErrorWordNr; });
  return verdict;
}

}  // namespace instrument_sim
