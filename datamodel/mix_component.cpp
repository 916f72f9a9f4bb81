#include "datamodel/mix_component.h"

namespace KVNDataClassic {

void MixComponent::Clear() { KVN_DATA_MIX_COMPONENT_PROPERTIES(KVN_DATA_RESET_PROPERTY) }

const PropertyTable<MixComponent>& MixComponent::Properties() {
  using Record = MixComponent;
  static const PropertyTable<Record> table{KVN_DATA_MIX_COMPONENT_PROPERTIES(KVN_DATA_PROPERTY_ROW)};
  return table;
}

}  // namespace KVNDataClassic
