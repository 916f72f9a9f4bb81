#pragma once
// One reference instrument used in a calibration: identity, built-in sensor and restriction,
// flow unit and fluid, the coefficients and exponents of its flow curve, its uncertainty,
// the conditions of its reference density and the delta-T flags. A new record holds zeros;
// Clear zeroes it and then sets bUseV2xx.

#include <cstdint>
#include <string>

#include "datamodel/property_table.h"

// The stored properties in dispatch order.
#define KVN_DATA_REF_DATA_PROPERTIES(P) \
  P(bool, bThermCondUseDeltaT)          \
  P(bool, bViscoUseDeltaT)              \
  P(bool, bHeatCapUseDeltaT)            \
  P(std::int32_t, lRestrictionCode)     \
  P(std::int32_t, lRestrictionRev)      \
  P(std::int32_t, lSensorCode)          \
  P(std::int32_t, lSensorRev)           \
  P(bool, bUseV2xx)                     \
  P(std::string, sSerialNr)             \
  P(std::string, sModelDescription)     \
  P(std::string, sCustomerModel)        \
  P(std::string, sCertNr)               \
  P(std::string, sCalDate)              \
  P(double, dUncertaintyRd)             \
  P(double, dMWA)                       \
  P(double, dMWB)                       \
  P(double, dMWC)                       \
  P(double, dMWD)                       \
  P(double, dMWE)                       \
  P(double, dMWF)                       \
  P(double, dMWG)                       \
  P(double, dMWH)                       \
  P(double, dMWI)                       \
  P(double, dMWJ)                       \
  P(double, dPowA)                      \
  P(double, dPowB)                      \
  P(double, dPowC)                      \
  P(double, dPowD)                      \
  P(double, dPowE)                      \
  P(double, dImpulsesPerM3)             \
  P(std::int32_t, lInstrumentType)      \
  P(std::int32_t, lIdentNr)             \
  P(bool, bVolumeFlow)                  \
  P(std::string, sFlowUnit)             \
  P(bool, bGasInstrument)               \
  P(std::string, sFluid)                \
  P(double, dDensityTemp)               \
  P(std::string, sDensityTempUnit)      \
  P(double, dDensityPress)              \
  P(std::string, sDensityPressUnit)

namespace KVNDataClassic {

class RefData {
 public:
  void Clear();

  KVN_DATA_REF_DATA_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  static const PropertyTable<RefData>& Properties();
};

}  // namespace KVNDataClassic
