#pragma once
// One fieldbus interface of the instrument: fieldbus kind, node address, baud rate, parity
// and medium. New interfaces hold 0; Clear sets every setting to -1.

#include <cstdint>

#include "datamodel/property_table.h"

#define KVN_DATA_INTERFACE_PROPERTIES(P) \
  P(std::int32_t, lFieldbus)             \
  P(std::int32_t, lFieldbusAddress)      \
  P(std::int32_t, lFieldbusBaudrate)     \
  P(std::int32_t, lFieldbusParity)       \
  P(std::int32_t, lFieldbusMedium)

namespace KVNDataClassic {

class Interface {
 public:
  void Clear();

  KVN_DATA_INTERFACE_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  static const PropertyTable<Interface>& Properties();
};

}  // namespace KVNDataClassic
