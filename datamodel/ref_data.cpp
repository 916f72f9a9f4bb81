#include "datamodel/ref_data.h"

namespace KVNDataClassic {

void RefData::Clear() {
  KVN_DATA_REF_DATA_PROPERTIES(KVN_DATA_RESET_PROPERTY)
  bUseV2xx = true;
}

const PropertyTable<RefData>& RefData::Properties() {
  using Record = RefData;
  static const PropertyTable<Record> table{KVN_DATA_REF_DATA_PROPERTIES(KVN_DATA_PROPERTY_ROW)};
  return table;
}

}  // namespace KVNDataClassic
