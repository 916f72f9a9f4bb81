#pragma once
// One component of a fluidset's mixture: its fraction, fluid name and fluid index.

#include <cstdint>
#include <string>

#include "datamodel/property_table.h"

#define KVN_DATA_MIX_COMPONENT_PROPERTIES(P) \
  P(double, dMixComponentFraction)           \
  P(std::string, sMixComponentFluidName)     \
  P(std::int32_t, lMixComponentIndex)

namespace KVNDataClassic {

class MixComponent {
 public:
  void Clear();

  KVN_DATA_MIX_COMPONENT_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  static const PropertyTable<MixComponent>& Properties();
};

}  // namespace KVNDataClassic
