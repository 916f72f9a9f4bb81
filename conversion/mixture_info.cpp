#include "conversion/mixture_info.h"

#include <cstdint>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "datamodel/fluid_set_mixture.h"
#include "fluid/engine/application.h"

namespace KVNMultiFluidDLL {

namespace {

constexpr const char* kSource = "KVNMultiFluidDLL.MixInfoOf";
constexpr std::int32_t kVolumeFractions = 0;
constexpr std::int32_t kMassFractions = 1;
constexpr std::int32_t kMoleFractions = 2;
constexpr double kHPaPerBar = 1000.0;

std::string MixtureNumber(double value) {
  return automation::CStr(automation::Variant(value), automation::InvariantSeparators());
}

std::string Header(const KVNDataClassic::Mix& mix) {
  switch (mix.lMixFractionType) {
    case kVolumeFractions:
      return "** Mix [vol % at " + MixtureNumber(mix.dMixVolumeTemperature) +
             " \xC2\xB0"
             "C, " +
             MixtureNumber(mix.dMixVolumePressure * kHPaPerBar) + " hPa]";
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
    if (!component || !KVNDataClassic::IsMixtureComponent(*component)) continue;
    if (!sComponents.empty()) sComponents += " + ";
    sComponents += MixtureNumber(component->dMixComponentFraction * 100.0) + "% " +
                   std::string(automation::Trim(component->sMixComponentFluidName));
  }
  if (sComponents.empty()) {
    throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kSource,
                                   "The mixture has no component with a fluid name and a fraction above 0.");
  }
  return Header(mix) + " = " + sComponents;
}

std::string MixInfoToCalculate(const KVNDataClassic::FluidSet& fs, KVNFluid2::Application& engine) {
  if (!fs.sMixInfo.empty() || !KVNDataClassic::HoldsMixture(fs)) return fs.sMixInfo;
  const bool bKnownFluid =
      !KVNDataClassic::HasMixtureEditorsName(fs) && !engine.FindName(fs.sFluid, true).front().empty();
  if (bKnownFluid) return {};
  return MixInfoOf(*fs.oMix());
}

}  // namespace KVNMultiFluidDLL
