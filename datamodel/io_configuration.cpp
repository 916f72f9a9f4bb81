#include "datamodel/io_configuration.h"

#include "datamodel/fixed_slots.h"

namespace KVNDataClassic {

IOConfiguration::IOConfiguration() { FillSlots(capacitySets_); }

void IOConfiguration::Clear() {
  KVN_DATA_IO_CONFIGURATION_PROPERTIES(KVN_DATA_RESET_PROPERTY)
  lSelectedCapacitySet = -1;
  for (const auto& capacitySet : capacitySets_) capacitySet->Clear();
}

std::shared_ptr<IOCapacitySet> IOConfiguration::aoCapacitySet(std::int32_t lIndex) const {
  return SlotAt(capacitySets_, lIndex);
}

const PropertyTable<IOConfiguration>& IOConfiguration::Properties() {
  using Record = IOConfiguration;
  static const PropertyTable<Record> table{KVN_DATA_IO_CONFIGURATION_PROPERTIES(KVN_DATA_PROPERTY_ROW)};
  return table;
}

}  // namespace KVNDataClassic
