#include "datamodel/mix.h"

namespace KVNDataClassic {

// A mixture made on its own keeps its three values at 0 until Clear; a fluidset clears its
// mixture when it makes it, so there they read -1.
Mix::Mix() { ClearMixComponents(); }

void Mix::Clear() {
  lMixFractionType = -1;
  dMixVolumeTemperature = -1;
  dMixVolumePressure = -1;
  ClearMixComponents();
}

void Mix::ClearMixComponents() { components_.Clear(std::make_shared<MixComponent>()); }

std::shared_ptr<MixComponent> Mix::aoMixComponent(std::int32_t lIndex) const {
  return components_.Item(lIndex);
}

std::int32_t Mix::lMixComponentCount() const { return components_.Count(); }

std::int32_t Mix::AddMixComponent() { return components_.Add(std::make_shared<MixComponent>()); }

const PropertyTable<Mix>& Mix::Properties() {
  using Record = Mix;
  static const PropertyTable<Record> table{KVN_DATA_MIX_PROPERTIES(KVN_DATA_PROPERTY_ROW)};
  return table;
}

}  // namespace KVNDataClassic
