#include "datamodel/measure_point.h"

#include <utility>

namespace KVNDataClassic {

MeasurePoint::MeasurePoint() { Clear(); }

void MeasurePoint::Clear() {
  KVN_DATA_MEASURE_POINT_PROPERTIES(KVN_DATA_RESET_PROPERTY)
  samples_.Clear(std::make_shared<MeasurePointSample>());
}

std::shared_ptr<MeasurePointSample> MeasurePoint::aoMeasurePointSample(std::int32_t lIndex) const {
  return samples_.Item(lIndex);
}

ObjectList<MeasurePointSample>::Slots MeasurePoint::aoMeasurePointSamples() const {
  return samples_.AllSlots();
}

void MeasurePoint::aoMeasurePointSamples(ObjectList<MeasurePointSample>::Slots samples) {
  samples_.ReplaceSlots(std::move(samples));
}

std::int32_t MeasurePoint::lMeasurePointSampleElementCount() const { return samples_.Count(); }

std::int32_t MeasurePoint::AddMeasurePointSampleElement() {
  return samples_.Add(std::make_shared<MeasurePointSample>());
}

const PropertyTable<MeasurePoint>& MeasurePoint::Properties() {
  using Record = MeasurePoint;
  static const PropertyTable<Record> table{
      {KVN_DATA_MEASURE_POINT_PROPERTIES(KVN_DATA_PROPERTY_ROW)},
      {{"lMeasurePointSampleElementCount", &Record::lMeasurePointSampleElementCount}}};
  return table;
}

}  // namespace KVNDataClassic
