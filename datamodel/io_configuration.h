#pragma once
// One configuration of an IO channel: zero and span adjustment, maximum hardware capacity,
// the selected capacity set (-1: none, after Clear) and its two capacity sets.

#include <array>
#include <cstdint>
#include <memory>

#include "datamodel/io_capacity_set.h"
#include "datamodel/property_table.h"

#define KVN_DATA_IO_CONFIGURATION_PROPERTIES(P) \
  P(std::int32_t, lSelectedCapacitySet)         \
  P(double, dZeroAdjust)                        \
  P(double, dSpanAdjust)                        \
  P(double, dHardwareCapacityMax)

namespace KVNDataClassic {

class IOConfiguration {
 public:
  IOConfiguration();

  void Clear();

  KVN_DATA_IO_CONFIGURATION_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  // Capacity set 0 or 1; a null reference outside.
  std::shared_ptr<IOCapacitySet> aoCapacitySet(std::int32_t lIndex) const;

  static const PropertyTable<IOConfiguration>& Properties();

 private:
  std::array<std::shared_ptr<IOCapacitySet>, 2> capacitySets_;
};

}  // namespace KVNDataClassic
