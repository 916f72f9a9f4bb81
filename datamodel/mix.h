#pragma once
// The mixture of a fluidset: how the component fractions are expressed, the conditions at
// which volume fractions hold (-1: not set) and the list of components.

#include <cstdint>
#include <memory>

#include "datamodel/mix_component.h"
#include "datamodel/object_list.h"
#include "datamodel/property_table.h"

#define KVN_DATA_MIX_PROPERTIES(P)  \
  P(std::int32_t, lMixFractionType) \
  P(double, dMixVolumeTemperature)  \
  P(double, dMixVolumePressure)

namespace KVNDataClassic {

class Mix {
 public:
  Mix();

  void Clear();
  void ClearMixComponents();

  KVN_DATA_MIX_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  std::shared_ptr<MixComponent> aoMixComponent(std::int32_t lIndex) const;
  std::int32_t lMixComponentCount() const;
  // Appends a new, empty component and returns its public index.
  std::int32_t AddMixComponent();

  static const PropertyTable<Mix>& Properties();

 private:
  ObjectList<MixComponent> components_;
};

}  // namespace KVNDataClassic
