#include "datamodel/cori.h"

namespace KVNDataClassic {

void Cori::Clear() { KVN_DATA_CORI_PROPERTIES(KVN_DATA_RESET_PROPERTY) }

const PropertyTable<Cori>& Cori::Properties() {
  using Record = Cori;
  static const PropertyTable<Record> table{KVN_DATA_CORI_PROPERTIES(KVN_DATA_PROPERTY_ROW)};
  return table;
}

}  // namespace KVNDataClassic
