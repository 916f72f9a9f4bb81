#include "datamodel/io.h"

#include "datamodel/fixed_slots.h"

namespace KVNDataClassic {

IO::IO() { FillSlots(configurations_); }

void IO::Clear() {
  KVN_DATA_IO_PROPERTIES(KVN_DATA_RESET_PROPERTY)
  lSelectedConfiguration = -1;
  for (const auto& configuration : configurations_) configuration->Clear();
}

std::shared_ptr<IOConfiguration> IO::aoConfiguration(std::int32_t lIndex) const {
  return SlotAt(configurations_, lIndex);
}

const PropertyTable<IO>& IO::Properties() {
  using Record = IO;
  static const PropertyTable<Record> table{KVN_DATA_IO_PROPERTIES(KVN_DATA_PROPERTY_ROW)};
  return table;
}

}  // namespace KVNDataClassic
