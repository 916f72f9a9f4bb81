#include "tests/conversion/sample_instruments.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "datamodel/cal_data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "datamodel/sensor_data.h"

namespace KVNMultiFluidDLL::testing {
namespace {

using KVNDataClassic::FluidSet;

constexpr double kNormalPressureBara = 1.01325;

// A fluid at 20 °C as the instrument stores it: heat capacity, viscosity and conductivity at
// 20 °C and 1.01325 bar (a), its density at 20 °C and, for a gas, at 0 °C, all from the
// fluid-property library (letters "F"). A liquid holds mass and volume flow records only.
struct FluidProperties {
  const char* sFluid;
  double dHeatCapJkgK;
  double dViscoPas;
  double dThermCondWmK;
  double dDensity20CKgm3;
  double dDensity0CKgm3 = 0;
};

constexpr FluidProperties kAir{"AiR", 1006.4, 1.8205e-5, 0.025873, 1.2041, 1.2929};
constexpr FluidProperties kNitrogen{"N2", 1040.5, 1.7586e-5, 0.025475, 1.1649, 1.2505};
constexpr FluidProperties kWater{"H2O", 4184.1, 1.0016e-3, 0.59801, 998.21};

// The controller's table: the sensor signal rises in steps of 0.05 of its span, the flow of each
// fluid as the sensor and its bypass give it.
constexpr std::array<double, 21> kAirLnMin{0,     0.259, 0.4394, 0.5951, 0.7374, 0.8709, 0.9983,
                                           1.121, 1.24,  1.357,  1.47,   1.582,  1.693,  1.802,
                                           1.909, 2.016, 2.121,  2.226,  2.331,  2.434,  2.538};
constexpr std::array<double, 21> kNitrogenLnMin{0,     0.2592, 0.4398, 0.5956, 0.7379, 0.8716, 0.9991,
                                                1.122, 1.241,  1.358,  1.472,  1.584,  1.694,  1.803,
                                                1.911, 2.017,  2.123,  2.228,  2.332,  2.436,  2.539};

void SetFluid(FluidSet& fluidset, std::int32_t lFluidNr, const FluidProperties& fluid) {
  fluidset.lFluidNr = lFluidNr;
  // Enabled, as every fluidset the instrument holds in use.
  fluidset.lFluidSetProp = 1;
  fluidset.sFluid = fluid.sFluid;
  fluidset.sInfo = "FFFFFFFF";
  fluidset.dHeatCap = fluid.dHeatCapJkgK;
  fluidset.dVisco = fluid.dViscoPas;
  fluidset.dThermCond = fluid.dThermCondWmK;
  fluidset.dFluidTemp = 20;
  fluidset.dPdown = kNormalPressureBara;
  fluidset.SetCapUnitType("Mass Flow", fluid.dDensity20CKgm3, 20, kNormalPressureBara);
  fluidset.SetCapUnitType("Volume Flow", fluid.dDensity20CKgm3, 20, kNormalPressureBara);
}

void SetGasDensities(FluidSet& fluidset, const FluidProperties& fluid) {
  fluidset.SetCapUnitType("Normal Volume Flow", fluid.dDensity0CKgm3, 0, kNormalPressureBara);
  fluidset.SetCapUnitType("Standard Volume Flow", fluid.dDensity20CKgm3, 20, kNormalPressureBara);
}

template <std::size_t n>
void SetTable(FluidSet& fluidset, const std::string& sUnit, const std::array<double, n>& adY) {
  fluidset.lCalibrationMethod = 999;
  fluidset.sLUTUnit = sUnit;
  for (std::size_t k = 0; k < n; ++k) {
    std::string sWarning;
    fluidset.AddLUTElement(static_cast<double>(k) / (n - 1), adY[k], sWarning);
  }
}

void SetGasFluidset(FluidSet& fluidset, std::int32_t lFluidNr, const FluidProperties& fluid,
                    const std::array<double, 21>& adLnMin) {
  SetFluid(fluidset, lFluidNr, fluid);
  SetGasDensities(fluidset, fluid);
  fluidset.sCapUnit = "ln/min";
  fluidset.dCapacity = GasController::kCapacityLnMin;
  fluidset.dPup = 3;
  fluidset.lFormulaType = 11;
  SetTable(fluidset, "ln/min", adLnMin);
}

// What tells the sample instruments apart; both are flow controllers of identity 7 whose output
// spans 0 to 1.
struct Instrument {
  const char* sSerialNr;
  bool bGas;
  std::int32_t lSensorCode;
  std::int32_t lSensorRev;
  std::int32_t lRestrictionCode;
  std::int32_t lNxP;
  std::int32_t lValveCode;
  double dOrificeMm;
};

std::shared_ptr<KVNDataClassic::Data> NewInstrument(const Instrument& given) {
  auto data = std::make_shared<KVNDataClassic::Data>();
  auto& instrument = *data->oInstrData();
  instrument.lIdentNr = 7;
  instrument.sSerialNr = given.sSerialNr;
  instrument.sSeals = "V,V";
  instrument.lSensorType = 3;
  instrument.bGasInstrument = given.bGas;
  instrument.lSensorCode = given.lSensorCode;
  instrument.lSensorRev = given.lSensorRev;
  instrument.lRestrictionCode = given.lRestrictionCode;
  instrument.lRestrictionRev = 0;
  instrument.lNxP = given.lNxP;
  instrument.lValveCode = given.lValveCode;
  instrument.lValveRev = 0;
  instrument.dOrifice = given.dOrificeMm;
  instrument.dOutputHi = 1;
  instrument.dOutputLo = 0;
  return data;
}

// The heater and the sensor resistance (ohm) at four temperatures (K), at atmospheric pressure.
void SetSensorTables(KVNDataClassic::Data& data, const std::vector<double>& adRheater) {
  auto& sensor = *data.oSensorData();
  sensor.adTemperature(std::vector<double>{283.15, 293.15, 303.15, 313.15});
  sensor.adRheater(adRheater);
  sensor.adRsensor(std::vector<double>{1035, 1070, 1105, 1140});
  sensor.adPress(std::vector<double>(4, kNormalPressureBara));
}

}  // namespace

std::shared_ptr<KVNDataClassic::Data> GasController::Make() {
  auto data =
      NewInstrument({"M24010007A", true, kSensorCode, 0, kRestrictionCode, kNxP, kValveCode, kOrificeMm});
  data->oInstrData()->dPIDTi = 0.03;
  SetGasFluidset(*data->aoFluidSets(kAirSlot), kAirSlot, kAir, kAirLnMin);
  SetGasFluidset(*data->aoFluidSets(kNitrogenSlot), kNitrogenSlot, kNitrogen, kNitrogenLnMin);
  SetSensorTables(*data, {103.9, 107.8, 111.7, 115.6});
  return data;
}

std::shared_ptr<KVNDataClassic::Data> LiquidInstrument::Make() {
  auto data = NewInstrument({"M24010485L", false, kSensorCode, kSensorRev, 13, 1, 36, 0.3});
  auto& water = *data->aoFluidSets(kWaterSlot);
  SetFluid(water, kWaterSlot, kWater);
  water.sCapUnit = "g/h";
  water.dCapacity = 50;
  water.dPup = 3;
  water.lFormulaType = 12;
  SetTable(water, "g/h", std::array<double, 5>{0, 12, 25, 38, 50});
  return data;
}

double KorvexProbe::SignalAt(double dShare) { return 1.0 + 1.5 * std::sqrt(dShare); }

std::shared_ptr<KVNDataClassic::Data> KorvexProbe::Make() {
  auto data = NewInstrument({"M24010451K", true, kSensorCode, kSensorRev, kRestrictionCode, 1, 0, 0});
  auto& instrument = *data->oInstrData();
  instrument.lIdentNr = 8;
  instrument.lSensorType = 3 | 0x80;  // without control valve
  instrument.sKVNModel = "KX-451-181";
  SetSensorTables(*data, {928.6, 963.6, 998.6, 1033.6});

  auto& air = *data->aoFluidSets(kAirSlot);
  SetFluid(air, kAirSlot, kAir);
  SetGasDensities(air, kAir);
  air.sCapUnit = "ln/min";
  air.dCapacity = kMaxAirLnMin;
  air.dCapMax = kMaxAirLnMin;
  air.dPup = kNormalPressureBara;
  air.lFormulaType = 17;
  // The range is the fluidset's own: the probe has no sensor characteristic to compute one from.
  air.lRangeMethod = 1;
  air.dCapMin = kMaxAirLnMin * kShares[1];
  air.dTempPotM = 202;
  air.lCalibrationMethod = 999;
  air.sLUTUnit = "kg/s";
  auto& calibration = *data->aoCalData(kAirSlot);
  const double dMaxAirKgs = kMaxAirLnMin / 60000 * kAir.dDensity0CKgm3;
  for (const double dShare : kShares) {
    std::string sWarning;
    air.AddLUTElement(SignalAt(dShare), dMaxAirKgs * dShare, sWarning);
    auto& point = *calibration.aoMeasurePoint(calibration.AddMeasurePointElement());
    point.dOutputPercent = SignalAt(dShare);
    point.dCustFlow = kMaxAirLnMin * dShare;
  }
  return data;
}

}  // namespace KVNMultiFluidDLL::testing
