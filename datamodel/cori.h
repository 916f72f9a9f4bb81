#pragma once
// One entry of a Coriolis instrument's frequency table.

#include "datamodel/property_table.h"

#define KVN_DATA_CORI_PROPERTIES(P) \
  P(double, dFrequency)             \
  P(double, dTemperature)           \
  P(double, dDensity)               \
  P(double, dDensityIndicated)      \
  P(double, dSpanAdjust)

namespace KVNDataClassic {

class Cori {
 public:
  KVN_DATA_CORI_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  void Clear();

  static const PropertyTable<Cori>& Properties();
};

}  // namespace KVNDataClassic
