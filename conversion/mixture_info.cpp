#include "conversion/mixture_info.h"

#include <cstdint>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "automation/text.h"

namespace KVNMultiFluidDLL {

namespace {

constexpr const char* kSource = "KVNMultiFluidDLL.MixInfoOf";
constexpr std::int32_t kVolumeFractions = 0;
constexpr std::int32_t kMassFractions = 1;
constexpr std::int32_t kMoleFractions = 2;
constexpr double kHPaPerBar = 1000.0;

std::string Number(double value) {
  return automation::CStr(automation::Variant(value), automation::InvariantSeparators());
}

std::string Header(const KVNDataClassic::Mix& mix) {
  switch (mix.lMixFractionType) {
    case kVolumeFractions:
      return "** Mix [vol % at " + Number(mix.dMixVolumeTemperature) +
             " \xC2\xB0"
             "C, " +
             Number(mix.dMixVolumePressure * kHPaPerBar) + " hPa]";
    case kMassFractions:
      return "** Mix [mass %]";
    case kMoleFractions:
      return "** Mix [mol %]";
    default:
      throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kSource,
                                     "The mixture's fraction type " + std::to_string(mix.lMixFractionType) +
                                         " is none of volume, mass or mole fractions.");
  }
}

}  // namespace

std::string MixInfoOf(const KVNDataClassic::Mix& mix) {
  std::string sComponents;
  for (std::int32_t i = 0; i < mix.lMixComponentCount(); ++i) {
    const auto component = mix.aoMixComponent(i);
    if (!component) continue;
    const std::string sName(automation::Trim(component->sMixComponentFluidName));
    const double dFraction = component->dMixComponentFraction;
    if (sName.empty() || !(dFraction > 0)) continue;
    if (!sComponents.empty()) sComponents += " + ";
    sComponents += Number(dFraction * 100.0) + "% " + sName;
  }
  if (sComponents.empty()) {
    throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kSource,
                                   "The mixture has no component with a fluid name and a fraction above 0.");
  }
  return Header(mix) + " = " + sComponents;
}

}  // namespace KVNMultiFluidDLL
