#include "tools/instrument-sim/gas_controller.h"

#include <array>
#include <string_view>
#include <utility>

#include "tools/instrument-sim/instrument.h"

namespace instrument_sim {
namespace {

// Module type 7 in the driver's device table: a controller with one channel.
constexpr char kModuleType = 7;
constexpr double kNormalPressureBara = 1.01325;

// Fluidset kinds ("FluidSetProperties"): in use (1), set at the factory (2), calibrated on the
// actual fluid (4).
constexpr std::int64_t kSetByCustomer = 1;
constexpr std::int64_t kFactorySet = 1 | 2;
constexpr std::int64_t kCalibrated = 1 | 2 | 4;

// The instrument's own values, outside its fluidsets.
struct Setting {
  std::string_view sName;
  ParameterValue value;
};

const std::array<Setting, 17>& InstrumentSettings() {
  static const std::array<Setting, 17> settings{{
      {"IdentNr", GasController::kIdentNr},
      {"DeviceType", std::string("DMFC")},
      {"KVNModel", std::string("Z-645KR-5X4-UJQ-66-R")},
      {"CustomerModel", std::string("STANDARD")},
      {"ServiceNr", std::string("000000")},
      {"SensorCode", GasController::kSensorCode},
      {"SensorRevisionCode", GasController::kSensorRev},
      {"RestrictionCode", GasController::kRestrictionCode},
      {"RestrictionRevisionCode", std::int64_t{0}},
      {"RestrictionNxP", GasController::kNxP},
      {"Seals", std::string("V,V")},
      {"ValveCode", GasController::kValveCode},
      {"ValveRevisionCode", std::int64_t{0}},
      {"Orifice", GasController::kOrificeMm},
      // Bit 3 without bit 0: a multi-range/multi-fluid instrument.
      {"InstrumentProperties", std::int64_t{8}},
      {"ValveCurveSteps", std::string("80,60")},
      {"RespOpen0", std::int64_t{120}},
  }};
  return settings;
}

// The sensor signal of the calibration points, the same in every fluidset.
constexpr std::array<double, 14> kSignal{0,         0.04552917, 0.09000313, 0.134349,  0.1786625,
                                         0.2228187, 0.2666281,  0.3521844,  0.4345688, 0.5126489,
                                         0.5849448, 0.6508635,  0.7100813,  0.7617792};
// The mass flow (kg/s) at those signals.
constexpr std::array<double, 14> kAirKgs{0,           1.722138e-6, 3.445592e-6, 5.169781e-6, 6.89272e-6,
                                         8.616422e-6, 1.03392e-5,  1.378584e-5, 1.723235e-5, 2.067933e-5,
                                         2.412499e-5, 2.757488e-5, 3.10272e-5,  3.448217e-5};
constexpr std::array<double, 14> kNitrogenKgs{0,           1.666645e-6, 3.334504e-6, 5.003022e-6, 6.670283e-6,
                                              8.338241e-6, 1.000527e-5, 1.33403e-5,  1.667516e-5, 2.001051e-5,
                                              2.334473e-5, 2.668334e-5, 3.002484e-5, 3.336983e-5};

// A gas at the instrument's conditions: heat capacity (J/(kg K)), conductivity (W/(m K)) and
// viscosity (Pa s) at 20 °C and 1.01325 bar (a); densities (kg/m³) at the inlet pressure and 20 °C,
// at 0 °C and at 20 °C, both at 1.01325 bar (a).
struct Gas {
  std::string_view sName;
  double dHeatCap;
  double dThermCond;
  double dVisco;
  double dActualDensity;
  double dNormalDensity;
  double dStandardDensity;
};

constexpr Gas kAirAt5Bar{"AiR", 1006.4, 0.025873, 1.8205e-5, 5.9523, 1.2929, 1.2041};
constexpr Gas kNitrogenAt4Bar{"N2", 1040.5, 0.025475, 1.7586e-5, 4.6172, 1.2505, 1.1649};

struct Fluidset {
  int iSlot;
  std::int64_t lKind;
  const Gas& gas;
  std::string_view sCapUnit;
  std::int64_t lCapUnitIndex;  // of sensor type 3
  double dCapacity;
  double dCapMin;
  double dCapMax;
  double dPup;
  double dPdown;
  double dNormMassFlow;
  std::string_view sCalCertNr;
  const std::array<double, 14>& adFlowKgs;
};

const std::array<Fluidset, 3> kFluidsets{{
    {GasController::kNitrogenSlot, kFactorySet, kNitrogenAt4Bar, "ln/h", 3, 80, 20.32939, 83.94125, 4.01325,
     kNormalPressureBara, 1.171198, "KVN082/CL9/198025", kNitrogenKgs},
    {GasController::kCustomerAirSlot, kSetByCustomer, kAirAt5Bar, "ln/min", 0, 1.5, 0.3385817, 1.544195, 5, 1,
     1.607475, "", kAirKgs},
    {GasController::kSourceSlot, kCalibrated, kAirAt5Bar, "ln/min", 0, 1.544195, 0.3385817, 1.544195, 5, 1,
     1.607475, "KVN042/JST/198007", kAirKgs},
}};

// Rows of the node's capacity unit types: volume flow at the actual conditions, the custom volume
// flow at normal conditions, normal and standard volume flow.
void SetCapUnitTypes(Instrument& node, const Fluidset& f) {
  const struct {
    int iRow;
    double dDensity;
    double dTemperature;
    double dPressure;
  } rows[] = {{0, f.gas.dActualDensity, 20, f.dPup},
              {1, f.gas.dNormalDensity, 0, kNormalPressureBara},
              {2, f.gas.dNormalDensity, 0, kNormalPressureBara},
              {3, f.gas.dStandardDensity, 20, kNormalPressureBara}};
  for (const auto& row : rows) {
    const CellSelector cell{f.iSlot, row.iRow};
    node.SetValue("CapUnitTypeDensity", row.dDensity, cell);
    node.SetValue("CapUnitTypeTemperature", row.dTemperature, cell);
    node.SetValue("CapUnitTypePressure", row.dPressure, cell);
  }
}

void SetFluidset(Instrument& node, const Fluidset& f) {
  const CellSelector slot{f.iSlot, -1};
  const std::pair<std::string_view, ParameterValue> values[] = {
      {"FluidSetProperties", f.lKind},
      {"FluidName", std::string(f.gas.sName)},
      {"CapUnitName", std::string(f.sCapUnit)},
      {"CapUnit", f.lCapUnitIndex},
      {"Capacity", f.dCapacity},
      {"Capacity0", 0.0},
      {"CapacityMinimum", f.dCapMin},
      {"CapacityMaximum", f.dCapMax},
      {"Pupstream", f.dPup},
      {"Pdownstream", f.dPdown},
      {"FluidTemperature", 20.0},
      {"HeatCap", f.gas.dHeatCap},
      {"ThermCond", f.gas.dThermCond},
      {"Viscosity", f.gas.dVisco},
      {"NormalizedMassFlow", f.dNormMassFlow},
      {"FormulaType", std::int64_t{11}},
      {"PIDKp", 10.0},
      {"PIDTi", 0.03},
      {"Kspeed", 1.0},
      {"CalCertNr", std::string(f.sCalCertNr)},
      {"CalDate", std::string(f.sCalCertNr.empty() ? "" : "20080725")},
      {"LUTUnitName", std::string("kg/s")},
  };
  for (const auto& [sName, value] : values) node.SetValue(sName, value, slot);
  for (std::size_t i = 0; i < kSignal.size(); ++i) {
    const CellSelector row{f.iSlot, static_cast<int>(i)};
    node.SetValue("LookX", kSignal[i], row);
    node.SetValue("LookY", f.adFlowKgs[i], row);
  }
  SetCapUnitTypes(node, f);
}

}  // namespace

std::string GasController::SerialNumberOf(std::uint8_t bytAddress) {
  const std::string digits = std::to_string(bytAddress);
  return "SIM" + std::string(5 - digits.size(), '0') + digits;
}

std::string GasController::IdentityOf(std::uint8_t bytAddress) {
  return std::string(1, kModuleType) + "SN" + SerialNumberOf(bytAddress);
}

void GasController::Equip(Instrument& node) {
  node.SetValue("IdentString", IdentityOf(node.Address()));
  node.SetValue("SerialNr", SerialNumberOf(node.Address()));
  for (const Setting& setting : InstrumentSettings()) node.SetValue(setting.sName, setting.value);
  for (const Fluidset& fluidset : kFluidsets) SetFluidset(node, fluidset);
  node.SetValue("FluidNr", std::int64_t{kNitrogenSlot});
}

}  // namespace instrument_sim
