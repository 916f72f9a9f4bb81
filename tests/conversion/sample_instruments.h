#pragma once
// The instruments the conversion tests convert, as instrument data objects over the sample
// databases: a gas flow controller calibrated on air and on nitrogen, and a liquid meter. Each
// call makes a fresh object, so a test may change what it got.

#include <array>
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

// The KORVEX insertion probe: sensor 451 at its revision 1 (the constant-temperature principle)
// in the 50 mm flow channel of restriction 181, a meter without valve; slot 0 holds its air
// calibration (formula type 17) in ln/min, its range its own (4 to 200 ln/min): a table of 21
// points at the fixed shares of the probe's 200 ln/min of air, signal against kg/s, and the same
// points as its measure points. The
// instrument holds the heater's and sensor's resistance tables and slot 0 the temperature
// potentiometer's setting, which put the heater about 30 K above the gas.
struct KorvexProbe {
  static constexpr std::int32_t kAirSlot = 0;
  static constexpr std::int32_t kSensorCode = 451;
  static constexpr std::int32_t kSensorRev = 1;
  static constexpr std::int32_t kRestrictionCode = 181;
  static constexpr double kMaxAirLnMin = 200;
  // The shares of a probe's maximum flow its tables hold, the 12th (a quarter) near 50 ln/min of air.
  static constexpr std::array<double, 21> kShares{0,   0.02,  0.03, 0.04, 0.05, 0.06, 0.08,
                                                  0.1, 0.125, 0.15, 0.2,  0.25, 0.3,  0.35,
                                                  0.4, 0.5,   0.6,  0.7,  0.8,  0.9,  1};

  // The signal (V) the calibration holds at a share of the maximum flow: a heater power that grows
  // with the square root of the flow over the power conducted away at zero flow.
  static double SignalAt(double dShare);
  static std::shared_ptr<KVNDataClassic::Data> Make();
};

// A sample sensor whose heater-offset letters are not three ("TT"); every other sample sensor
// has three.
constexpr std::int32_t kSensorWithoutDeltaTLetters = 471;
// Two sample sensors whose heater-offset letters are "TFT" and "tFT".
constexpr std::int32_t kSensorWithLettersTFT = 472;
constexpr std::int32_t kSensorWithLowerCaseFirstLetter = 473;

}  // namespace KVNMultiFluidDLL::testing
