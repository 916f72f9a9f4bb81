#pragma once
// The instruments the conversion tests convert, as instrument data objects over the sample
// databases: a gas flow controller calibrated on air and on nitrogen, and a liquid meter. Each
// call makes a fresh object, so a test may change what it got.

#include <cstdint>
#include <memory>

#include "datamodel/data.h"

namespace KVNMultiFluidDLL::testing {

// The gas flow controller: identity 7, sensor type 3, valve 6 (one with a computed gain) with an
// orifice of 0.7 mm, sensor 470 with a bundle of four laminar-flow elements (restriction 13), no
// measured restriction. Slot 0 holds air, slot 1 nitrogen, each a 21-point look-up table (method
// 999) in ln/min with its eight property letters, properties and density records; the instrument
// holds its sensor's temperature and resistance tables.
struct GasController {
  static constexpr std::int32_t kAirSlot = 0;
  static constexpr std::int32_t kNitrogenSlot = 1;
  static constexpr std::int32_t kSensorCode = 470;
  static constexpr std::int32_t kRestrictionCode = 13;
  static constexpr std::int32_t kNxP = 4;
  static constexpr std::int32_t kValveCode = 6;
  static constexpr double kOrificeMm = 0.7;
  // What the sensor model names as the pair's range: the sensor at revision 1 with a bundle of
  // restriction 14, which the older numbering calls 132.
  static constexpr std::int32_t kRangeSensorRev = 1;
  static constexpr std::int32_t kRangeRestrictionCode = 14;
  static constexpr std::int32_t kOldRangeRestrictionCode = 132;
  static constexpr double kCapacityLnMin = 2.5;

  static std::shared_ptr<KVNDataClassic::Data> Make();
};

// The liquid meter: sensor 485 at revision 1 (a sensor with a stored range in g/h, phases "gl")
// with restriction 13 and one element, liquid valve 36; slot 0 holds water in g/h.
struct LiquidInstrument {
  static constexpr std::int32_t kWaterSlot = 0;
  static constexpr std::int32_t kSensorCode = 485;
  static constexpr std::int32_t kSensorRev = 1;

  static std::shared_ptr<KVNDataClassic::Data> Make();
};

// A sample sensor whose heater-offset letters are not three ("TT"); every other sample sensor
// has three.
constexpr std::int32_t kSensorWithoutDeltaTLetters = 471;
// Two sample sensors whose heater-offset letters are "TFT" and "tFT".
constexpr std::int32_t kSensorWithLettersTFT = 472;
constexpr std::int32_t kSensorWithLowerCaseFirstLetter = 473;

}  // namespace KVNMultiFluidDLL::testing
