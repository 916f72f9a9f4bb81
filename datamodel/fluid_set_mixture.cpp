#include "datamodel/fluid_set_mixture.h"

#include "automation/text.h"

namespace KVNDataClassic {

bool IsMixtureComponent(const MixComponent& component) {
  return !automation::Trim(component.sMixComponentFluidName).empty() && component.dMixComponentFraction > 0;
}

bool HasMixtureComponents(const Mix& mix) {
  for (std::int32_t i = 0; i < mix.lMixComponentCount(); ++i) {
    const auto component = mix.aoMixComponent(i);
    if (component && IsMixtureComponent(*component)) return true;
  }
  return false;
}

bool HasMixtureEditorsName(const FluidSet& fs) {
  return automation::EqualsNoCase(automation::Trim(fs.sFluid), kMixtureFluidName);
}

bool HoldsMixture(const FluidSet& fs) {
  if (HasMixtureEditorsName(fs)) return true;
  const auto mix = fs.oMix();
  return mix && HasMixtureComponents(*mix);
}

}  // namespace KVNDataClassic
