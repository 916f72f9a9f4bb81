#pragma once
// One pair of hardware capacities (at zero and at full scale) of an IO configuration.

#include "datamodel/property_table.h"

#define KVN_DATA_IO_CAPACITY_SET_PROPERTIES(P) \
  P(double, dHardwareCapacity0)                \
  P(double, dHardwareCapacity)

namespace KVNDataClassic {

class IOCapacitySet {
 public:
  void Clear();

  KVN_DATA_IO_CAPACITY_SET_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  static const PropertyTable<IOCapacitySet>& Properties();
};

}  // namespace KVNDataClassic
