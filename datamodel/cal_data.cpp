#include "datamodel/cal_data.h"

namespace KVNDataClassic {

CalData::CalData() { Clear(); }

void CalData::Clear() {
  KVN_DATA_CAL_DATA_PROPERTIES(KVN_DATA_RESET_PROPERTY)
  refData_.Clear();
  measurePoints_.Clear();
  multiPointTableMeasurePoints_.Clear();
}

std::shared_ptr<RefData> CalData::aoRefData(std::int32_t lIndex) const { return refData_.Item(lIndex); }

std::int32_t CalData::lRefDataElementCount() const { return refData_.Count(); }

std::int32_t CalData::AddRefDataElement() { return refData_.Add(std::make_shared<RefData>()); }

std::shared_ptr<MeasurePoint> CalData::aoMeasurePoint(std::int32_t lIndex) const {
  return measurePoints_.Item(lIndex);
}

std::int32_t CalData::lMeasurePointElementCount() const { return measurePoints_.Count(); }

std::int32_t CalData::AddMeasurePointElement() {
  return measurePoints_.Add(std::make_shared<MeasurePoint>());
}

void CalData::ClearMeasurePointElements() { ClearEachPoint(measurePoints_); }

std::shared_ptr<MeasurePoint> CalData::aoMultiPointTableMeasurePoint(std::int32_t lIndex) const {
  return multiPointTableMeasurePoints_.Item(lIndex);
}

std::int32_t CalData::lMultiPointTableMeasurePointElementCount() const {
  return multiPointTableMeasurePoints_.Count();
}

std::int32_t CalData::AddMultiPointTableMeasurePointElement() {
  return multiPointTableMeasurePoints_.Add(std::make_shared<MeasurePoint>());
}

void CalData::ClearMultiPointTableMeasurePointElements() { ClearEachPoint(multiPointTableMeasurePoints_); }

void CalData::ClearEachPoint(ObjectList<MeasurePoint>& points) {
  for (std::int32_t index = 0; index < points.Count(); ++index) points.Item(index)->Clear();
  points.Clear();
}

const PropertyTable<CalData>& CalData::Properties() {
  using Record = CalData;
  static const PropertyTable<Record> table{
      {KVN_DATA_CAL_DATA_PROPERTIES(KVN_DATA_PROPERTY_ROW)},
      {{"lRefDataElementCount", &Record::lRefDataElementCount},
       {"lMeasurePointElementCount", &Record::lMeasurePointElementCount}}};
  return table;
}

}  // namespace KVNDataClassic
