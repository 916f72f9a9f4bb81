#include "datamodel/interface.h"

namespace KVNDataClassic {

void Interface::Clear() {
  lFieldbus = -1;
  lFieldbusAddress = -1;
  lFieldbusBaudrate = -1;
  lFieldbusParity = -1;
  lFieldbusMedium = -1;
}

const PropertyTable<Interface>& Interface::Properties() {
  using Record = Interface;
  static const PropertyTable<Record> table{KVN_DATA_INTERFACE_PROPERTIES(KVN_DATA_PROPERTY_ROW)};
  return table;
}

}  // namespace KVNDataClassic
