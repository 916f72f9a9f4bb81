#include "datamodel/measure_point_sample.h"

#include "datamodel/property_access.h"

namespace KVNDataClassic {

void MeasurePointSample::Clear(){KVN_DATA_MEASURE_POINT_SAMPLE_PROPERTIES(KVN_DATA_RESET_PROPERTY)}

automation::Variant MeasurePointSample::GetByName(std::string_view sName) const {
  return GetProperty(*this, sName);
}

void MeasurePointSample::LetByName(std::string_view sName, const automation::Variant& value) {
  LetProperty(*this, sName, value);
}

const PropertyTable<MeasurePointSample>& MeasurePointSample::Properties() {
  using Record = MeasurePointSample;
  static const PropertyTable<Record> table{KVN_DATA_MEASURE_POINT_SAMPLE_PROPERTIES(KVN_DATA_PROPERTY_ROW)};
  return table;
}

}  // namespace KVNDataClassic
