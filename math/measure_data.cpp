#include "math/measure_data.h"

namespace KVNMath {

const KVNDataClassic::PropertyTable<MeasureData>& MeasureData::Properties() {
  using Record = MeasureData;
  static const KVNDataClassic::PropertyTable<Record> table{
      KVN_MATH_MEASURE_DATA_PROPERTIES(KVN_DATA_PROPERTY_ROW)};
  return table;
}

}  // namespace KVNMath
