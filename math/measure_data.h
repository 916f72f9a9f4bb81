#pragma once
// One reference measurement of a calibration: what the reference instrument measured, each value
// with its unit text, the kind of reference instrument, and the results the calculations write
// back. Plain values without checks or conversions; a new record holds 0, "" and False. The
// calculations reach it by member name only (MembersOf), through its name table.

#include <cstdint>
#include <string>

#include "datamodel/property_table.h"

// The stored properties in dispatch order.
#define KVN_MATH_MEASURE_DATA_PROPERTIES(P) \
  P(std::int32_t, lInstrumentType)          \
  P(std::int32_t, lMeasure)                 \
  P(std::string, sMassFlowUnit)             \
  P(double, dMassFlow)                      \
  P(std::string, sRefOutput)                \
  P(std::string, sCertNr)                   \
  P(std::string, sSerialNr)                 \
  P(std::string, sVolumeUnit)               \
  P(std::string, sFrequencyUnit)            \
  P(std::string, sTimeUnit)                 \
  P(std::string, sVolumeFlowUnit)           \
  P(std::string, sMassUnit)                 \
  P(std::string, sOutputUnit)               \
  P(std::string, sPressureUnit)             \
  P(std::string, sTemperatureUnit)          \
  P(bool, bAbsolutePress)                   \
  P(double, dAbsPress)                      \
  P(std::string, sAbsPressUnit)             \
  P(double, dAtmPress)                      \
  P(std::string, sAtmPressUnit)             \
  P(double, dVolume)                        \
  P(double, dFrequency)                     \
  P(double, dTime)                          \
  P(double, dPressure)                      \
  P(double, dVolumeFlow)                    \
  P(double, dMass)                          \
  P(double, dOutput)                        \
  P(double, dTemperature)                   \
  P(std::int32_t, lMeasureType)             \
  P(std::int16_t, nSensorStart)             \
  P(std::int16_t, nSensorStop)              \
  P(double, dRealMassFlow)                  \
  P(std::string, sRealMassFlowUnit)         \
  P(double, dNormalVolumeFlow)              \
  P(std::string, sNormalVolumeFlowUnit)

namespace KVNMath {

class MeasureData {
 public:
  KVN_MATH_MEASURE_DATA_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  static const KVNDataClassic::PropertyTable<MeasureData>& Properties();
};

}  // namespace KVNMath
