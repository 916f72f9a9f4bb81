#pragma once
// The calibration record of one fluidset slot: certificate and dates, who calibrated, the
// units of the measurements, the calibration fluid's densities and properties, the
// calibrated range, the calibration method, adapted sensor constants, and three lists: the
// reference-instrument records, the measure points and the multipoint-table measure points.

#include <cstdint>
#include <memory>
#include <string>

#include "datamodel/measure_point.h"
#include "datamodel/object_list.h"
#include "datamodel/property_table.h"
#include "datamodel/ref_data.h"

// The stored properties in dispatch order.
#define KVN_DATA_CAL_DATA_PROPERTIES(P)         \
  P(bool, bGasInstrument)                       \
  P(bool, bIsMeasPressP1)                       \
  P(bool, bCalibration)                         \
  P(std::string, sPrimaryCertNr)                \
  P(std::string, sReferenceFlowUnit)            \
  P(std::string, sCalAppVersion)                \
  P(std::string, sCalDate)                      \
  P(std::string, sPelorixVersion)               \
  P(std::string, sPelorixDatabaseVersion)       \
  P(std::string, sCalibrator)                   \
  P(std::string, sCalibratorFunction)           \
  P(double, dFlowUnitTemperature)               \
  P(double, dFlowUnitPressure)                  \
  P(std::string, sFlowUnitTemperatureUnit)      \
  P(std::string, sFlowUnitPressureUnit)         \
  P(std::string, sFluid)                        \
  P(double, dFlow)                              \
  P(std::string, sFlowUnit)                     \
  P(std::string, sPressureUnit)                 \
  P(std::string, sTemperatureUnit)              \
  P(std::string, sAtmPressureUnit)              \
  P(std::string, sRelativeHumidityUnit)         \
  P(std::string, sEnvironmentalTemperatureUnit) \
  P(std::string, sCalCertNr)                    \
  P(std::string, sNote1)                        \
  P(std::string, sNote2)                        \
  P(std::string, sDensityCalculationMethod)     \
  P(std::string, sCalibrationNotes)             \
  P(double, dDensityRefFluidCustFlowUnitCond)   \
  P(double, dDensityRefFluidRefFlowUnitCond)    \
  P(double, dCapMin)                            \
  P(double, dCapMax)                            \
  P(double, dDensityActualIndicated)            \
  P(double, dDensityActualCalc)                 \
  P(double, dLFSpanAdj)                         \
  P(double, dR1adapted)                         \
  P(double, dS0adapted)                         \
  P(std::int32_t, lCalibrationMethod)           \
  P(std::int32_t, lCompanyCode)                 \
  P(double, dDensityNormal)                     \
  P(double, dHeatCap)                           \
  P(double, dVisco)                             \
  P(double, dThermCond)                         \
  P(double, dEquivalentCapacity)

namespace KVNDataClassic {

class CalData {
 public:
  // The class name a run-time type query reports.
  static constexpr const char* kTypeName = "CalData";

  CalData();

  // Resets every field and empties the three lists; elements a caller holds keep their values.
  void Clear();

  KVN_DATA_CAL_DATA_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  std::shared_ptr<RefData> aoRefData(std::int32_t lIndex) const;
  std::int32_t lRefDataElementCount() const;
  // Appends a new, uncleared reference record and returns its public index.
  std::int32_t AddRefDataElement();

  std::shared_ptr<MeasurePoint> aoMeasurePoint(std::int32_t lIndex) const;
  std::int32_t lMeasurePointElementCount() const;
  std::int32_t AddMeasurePointElement();
  // Clears every measure point, also for callers that hold one, then empties the list.
  void ClearMeasurePointElements();

  std::shared_ptr<MeasurePoint> aoMultiPointTableMeasurePoint(std::int32_t lIndex) const;
  std::int32_t lMultiPointTableMeasurePointElementCount() const;
  std::int32_t AddMultiPointTableMeasurePointElement();
  void ClearMultiPointTableMeasurePointElements();

  static const PropertyTable<CalData>& Properties();

 private:
  static void ClearEachPoint(ObjectList<MeasurePoint>& points);

  ObjectList<RefData> refData_;
  ObjectList<MeasurePoint> measurePoints_;
  ObjectList<MeasurePoint> multiPointTableMeasurePoints_;
};

}  // namespace KVNDataClassic
