#include "fieldbus_io/parameter_rules.h"

#include <algorithm>

#include "fieldbus_io/capability_word.h"

namespace KVNMultiFluidWriteFB {

namespace {

constexpr std::int32_t kNone = 0;
constexpr std::int32_t kPoly = CapabilityWord::kPolynomial;
constexpr std::int32_t kLook = CapabilityWord::kCurveTable;
constexpr std::int32_t kLookUnit = CapabilityWord::kCurveTable | CapabilityWord::kCurveUnitName;
constexpr std::int32_t kLookProps = CapabilityWord::kCurveTable | CapabilityWord::kPropertiesWord;
constexpr std::int32_t kPotmeter =
    kLookUnit | CapabilityWord::kPropertiesWord | CapabilityWord::kTemperaturePotmeter;

constexpr ParameterRule kRules[] = {
    {"FluidNr", kNone, kReadBasic, kWriteBasic},
    {"FluidNr", kNone, kNever, kWriteCapUnitTypes},
    {"FluidNr", kNone, kNever, kWriteCertificate},
    {"FluidNr", kNone, kNever, kWriteCurve},
    {"FluidNr", kNone, kNever, kWriteClear},
    {"Polycnst A", kPoly, kReadAll, kWriteAll},
    {"Polycnst B", kPoly, kReadAll, kWriteAll},
    {"Polycnst C", kPoly, kReadAll, kWriteAll},
    {"Polycnst D", kPoly, kReadAll, kWriteAll},
    {"LUTUnitName", kLookUnit, kReadCurve, kWriteCurve},
    {"LookI", kLook, kReadCurve, kWriteCurve},
    {"LookTempI", kLook, kReadCurve, kWriteCurve},
    {"LookTemp", kLook, kReadCurve, kWriteCurve},
    {"LookX", kLook, kReadCurve, kWriteCurve},
    {"LookY", kLook, kReadCurve, kWriteCurve},
    {"CapUnit", kNone, kNever, kWriteBasic},
    {"CapUnitName", CapabilityWord::kCurveUnitName, kNever, kWriteBasic},
    {"CapUnitName", kNone, kReadBasic, kNever},
    {"CapacityMinimum", kLookUnit, kReadBasic, kWriteAll},
    {"CapacityMaximum", kLookUnit, kReadBasic, kWriteAll},
    {"CapacityMinimum", kLookProps, kReadBasic, kWriteAll},
    {"CapacityMaximum", kLookProps, kReadBasic, kWriteAll},
    {"Capacity", kNone, kReadBasic, kWriteBasic},
    {"Capacity0", kNone, kReadAll, kWriteAll},
    {"CapUnitType", kLookUnit, kReadCapUnitTypes, kWriteCapUnitTypes},
    {"CapUnitTypeName", kLookUnit, kReadCapUnitTypes, kWriteCapUnitTypes},
    {"CapUnitTypeTemperature", kLookUnit, kReadCapUnitTypes, kWriteAll},
    {"CapUnitTypePressure", kLookUnit, kReadCapUnitTypes, kWriteAll},
    {"CapUnitTypeDensity", kNone, kReadCapUnitTypes, kWriteAll},
    {"FluidName", kNone, kReadBasic, kWriteAll},
    {"FluidTemperature", kNone, kReadBasic, kWriteAll},
    {"Pupstream", kNone, kReadBasic, kWriteAll},
    {"Pdownstream", kNone, kReadBasic, kWriteAll},
    {"HeatCap", kLookUnit, kReadCapUnitTypes, kWriteAll},
    {"ThermCond", kLookUnit, kReadCapUnitTypes, kWriteAll},
    {"Viscosity", kLookUnit, kReadCapUnitTypes, kWriteAll},
    {"NormalizedMassFlow", kLookUnit, kReadAll, kWriteAll},
    {"FormulaType", kLookUnit, kReadAll, kWriteAll},
    {"PIDKp", kNone, kReadAll, kWriteAll},
    {"PIDTi", kNone, kReadAll, kWriteAll},
    {"Kspeed", kLookUnit, kReadBasic, kWriteAll},
    {"CalCertNr", kNone, kReadCertificate, kWriteCertificate},
    {"CalDate", kNone, kReadCertificate, kWriteCertificate},
    {"FluidSetProperties", kLookUnit, kReadBasic, kWriteAll},
    {"FluidSetProperties", kLookUnit, kNever, kWriteClear},
    {"groupFluid", kNone, kReadAll, kWriteAll},
    {"groupLUT", kLook, kReadCurve, kWriteCurve},
    {"groupLook", kLook, kReadCurve, kWriteCurve},
    {"groupLookI", kLook, kReadCurve, kWriteCurve},
    {"groupLookTempI", kLook, kReadCurve, kWriteCurve},
    {"groupCapUnitTypes", kLookUnit, kReadCapUnitTypes, kWriteCapUnitTypes},
    {"groupCapUnitType", kLookUnit, kReadCapUnitTypes, kWriteCapUnitTypes},
    {"TemperaturePotmeter", kPotmeter, kReadAll, kWriteAll},
};

bool Includes(const ParameterRule& rule, std::int32_t lMode, std::int32_t lInstrProp, bool bWrite) {
  const std::int32_t lRowMode = bWrite ? rule.lWriteMode : rule.lReadMode;
  if (lRowMode < 0 || lMode < 0) return false;
  // Mode 0 (everything) takes a row of any mode.
  if (lMode != 0 && lMode != lRowMode) return false;
  return (rule.lNeeds & ~lInstrProp) == 0;
}

}  // namespace

std::span<const ParameterRule> ParameterRules::Rows() { return kRules; }

bool ParameterRules::IsParameterKnown(std::string_view sName) {
  return std::any_of(std::begin(kRules), std::end(kRules),
                     [sName](const ParameterRule& rule) { return rule.sName == sName; });
}

bool ParameterRules::IsParameterIncluded(std::string_view sName, std::int32_t lMode, std::int32_t lInstrProp,
                                         bool bWrite) {
  return std::any_of(std::begin(kRules), std::end(kRules), [&](const ParameterRule& rule) {
    return rule.sName == sName && Includes(rule, lMode, lInstrProp, bWrite);
  });
}

}  // namespace KVNMultiFluidWriteFB
