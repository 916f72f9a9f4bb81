#pragma once
// One raw reading within a measure point. The calibration's flow mathematics reads and writes a
// sample by member name only, so a sample that a reference record of another kind recorded can
// stand in the list and answer that record's names; this record answers its seven own.

#include <cstdint>
#include <memory>
#include <string_view>

#include "automation/variant.h"
#include "datamodel/property_table.h"

// The stored properties in dispatch order.
#define KVN_DATA_MEASURE_POINT_SAMPLE_PROPERTIES(P) \
  P(double, dTemperature)                           \
  P(double, dPressure)                              \
  P(double, dMeasureTime)                           \
  P(double, dFrequency)                             \
  P(double, dAtmPress)                              \
  P(std::int16_t, nSensorStart)                     \
  P(std::int16_t, nSensorStop)

namespace KVNDataClassic {

class MeasurePointSample {
 public:
  MeasurePointSample() = default;
  MeasurePointSample(const MeasurePointSample&) = default;
  MeasurePointSample& operator=(const MeasurePointSample&) = default;
  virtual ~MeasurePointSample() = default;

  // A new, separate sample with zero values; this one is not changed.
  std::shared_ptr<MeasurePointSample> Create() const { return std::make_shared<MeasurePointSample>(); }
  void Clear();

  // The member of that name, matched without case; a name the sample lacks raises error 438, a
  // value that does not convert the conversion's error.
  virtual automation::Variant GetByName(std::string_view sName) const;
  virtual void LetByName(std::string_view sName, const automation::Variant& value);

  KVN_DATA_MEASURE_POINT_SAMPLE_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  static const PropertyTable<MeasurePointSample>& Properties();
};

}  // namespace KVNDataClassic
