#pragma once
// The formulas of the sensor's temperature compensation that both sensor libraries use: the
// potentiometer's bridge resistance, the heater resistance it sets, and the relative temperature
// drifts (% per K) of the sensor's delta-Th and of a fluid's heat transfer. Every sum is checked as
// VB checks it (division by zero, overflow, invalid power) and raises with the library as source.

#include <cstdint>

namespace KVNSensor2 {

// A + B p + C p² + D p³ of the potentiometer setting p.
double CalcBridgeResistance(std::int16_t iSetting, double dA, double dB, double dC, double dD);
// dRbHeater / Rb × (Rs + dRdeltaT).
double CalcHeaterResistance(double dRb, double dRbHeater, double dRsensor, double dRdeltaT);
// (ΔTh2 - ΔTh1) / (T2 - T1) × (1 / M) × (100 / ΔTh1).
double CalculateTempDriftSensor(double dM, double dT1, double dT2, double dDeltaTh1, double dDeltaTh2);

// A fluid's viscosity, heat capacity and conductivity at one temperature.
struct FluidTransport {
  double dViscosity = 0;
  double dHeatCap = 0;
  double dThermCond = 0;
};

// 100 × [(1/m) cp' / cp + ((1 - m)/m) μ' / μ + (2/m) k' / k] with m = 3 M, the primes the changes
// per K from a at Ta to b at Tb and the properties at Ta as reference.
double TempDriftFluid(double dM, double dTa, double dTb, const FluidTransport& a, const FluidTransport& b);

}  // namespace KVNSensor2
