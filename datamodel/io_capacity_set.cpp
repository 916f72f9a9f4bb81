#include "datamodel/io_capacity_set.h"

namespace KVNDataClassic {

void IOCapacitySet::Clear() { KVN_DATA_IO_CAPACITY_SET_PROPERTIES(KVN_DATA_RESET_PROPERTY) }

const PropertyTable<IOCapacitySet>& IOCapacitySet::Properties() {
  using Record = IOCapacitySet;
  static const PropertyTable<Record> table{KVN_DATA_IO_CAPACITY_SET_PROPERTIES(KVN_DATA_PROPERTY_ROW)};
  return table;
}

}  // namespace KVNDataClassic
