#pragma once
// One point of a calibration: conditions, what the device under test and the reference
// showed, deviation and uncertainty figures, the reference record used, the units of the
// readings, and its raw samples. Slot 0 of the sample list holds a sample of its own that
// is never reached by index.

#include <cstdint>
#include <memory>
#include <string>

#include "datamodel/measure_point_sample.h"
#include "datamodel/object_list.h"
#include "datamodel/property_table.h"

// The stored properties in dispatch order (sRefOutputUnit follows the sample list there).
#define KVN_DATA_MEASURE_POINT_PROPERTIES(P)                              \
  P(double, dTemp)                                                        \
  P(double, dSupplyPress)                                                 \
  P(double, dMassFactor)                                                  \
  P(double, dCustFlow)                                                    \
  P(double, dLutFlowCustFlowCond)                                         \
  P(double, dNominalPoint)                                                \
  P(double, dSetPoint)                                                    \
  P(double, dAtmPressure)                                                 \
  P(double, dRelativeHumidity)                                            \
  P(double, dDensityActual)                                               \
  P(double, dDensityActualCalc)                                           \
  P(double, dDutTemperature)                                              \
  P(double, dEnvironmentalTemperature)                                    \
  P(double, dReferenceFlow)                                               \
  P(double, dOutputPercent)                                               \
  P(double, dDeviationFS)                                                 \
  P(double, dEquivalentDUTMeasure)                                        \
  P(double, dIndicatedDUTMeasureMaximumAbsoluteDeviationPercentage)       \
  P(double, dIndicatedReferenceMeasureMaximumAbsoluteDeviationPercentage) \
  P(double, dTotalMeasurementUncertaintyPercentage)                       \
  P(std::int32_t, lRefDataIndex)                                          \
  P(std::string, sTemperatureUnit)                                        \
  P(std::string, sPressureUnit)                                           \
  P(std::string, sMeasureTimeUnit)                                        \
  P(std::string, sFrequencyUnit)                                          \
  P(std::string, sAtmPressUnit)                                           \
  P(std::string, sDutOutputUnit)                                          \
  P(std::string, sRefOutputUnit)

namespace KVNDataClassic {

class MeasurePoint {
 public:
  // The class name a run-time type query reports.
  static constexpr const char* kTypeName = "MeasurePoint";

  MeasurePoint();

  // Zeroes the values and starts a new sample list; samples a caller holds keep their values.
  void Clear();

  KVN_DATA_MEASURE_POINT_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  std::shared_ptr<MeasurePointSample> aoMeasurePointSample(std::int32_t lIndex) const;
  // The whole sample array, slot 0 included (the same sample objects).
  ObjectList<MeasurePointSample>::Slots aoMeasurePointSamples() const;
  // Takes a copy of an array in the internal layout: slot 0 is not counted.
  void aoMeasurePointSamples(ObjectList<MeasurePointSample>::Slots samples);
  std::int32_t lMeasurePointSampleElementCount() const;
  // Appends a new, zeroed sample and returns its public index.
  std::int32_t AddMeasurePointSampleElement();

  static const PropertyTable<MeasurePoint>& Properties();

 private:
  ObjectList<MeasurePointSample> samples_;
};

}  // namespace KVNDataClassic
