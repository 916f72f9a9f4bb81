#pragma once
// The equations of a control valve, the same in both valve models: Kv in m3/h, pressures in Pa,
// mass flows in kg/s, densities in kg/m3, diameters in m. The pressure difference is handed in as
// the caller's model rounds it. Divisions go through the caller's checked arithmetic, so a zero
// divisor is raised as the caller's run-time error instead of giving an infinity.

#include "automation/checked_arithmetic.h"

namespace valve {

inline constexpr double kSecondsPerHour = 3600.0;
// Kv of an orifice: (d / kOrificeKvDiameterM)^2.
inline constexpr double kOrificeKvDiameterM = 0.0076;
// The gas equation below and above the critical pressure ratio (the two meet at p2 = p1 / 2).
inline constexpr double kSubcriticalGas = 0.00514;
inline constexpr double kCriticalGas = 0.00257;
inline constexpr double kLiquid = 0.01;

double OrificeKv(double dOrificeM);

// Above the critical pressure ratio: the pressure difference exceeds half the inlet pressure.
bool IsCritical(double dPress1Pa, double dDifferencePa);

// c of the gas equation: Kv / 3600 x sqrt(normal density / T).
double GasFactor(double dTempK, double dKv, double dNormalDensityKgm3);
// The gas flow above the critical ratio, which the outlet pressure no longer changes.
double CriticalGasFlow(double dGasFactor, double dPress1Pa);
// The gas flow of a valve with the factor c; 0 below the critical ratio without a positive
// pressure difference.
double GasFlow(double dGasFactor, double dPress1Pa, double dPress2Pa, double dDifferencePa);
double CriticalGasKv(const automation::CheckedArithmetic& arithmetic, double dTempK, double dPress1Pa,
                     double dFlowKgs, double dNormalDensityKgm3);
// The Kv a gas flow needs; 0 below the critical ratio without a positive pressure difference.
double GasKv(const automation::CheckedArithmetic& arithmetic, double dTempK, double dPress1Pa,
             double dPress2Pa, double dDifferencePa, double dFlowKgs, double dNormalDensityKgm3);

// The gas equations solved for the inlet pressure: the critical one, and the one of the two whose
// pressures lie on its side of the critical ratio (the subcritical one needs an outlet pressure);
// -1 when neither does.
double CriticalGasInletPressure(const automation::CheckedArithmetic& arithmetic, double dFlowKgs,
                                double dGasFactor);
double GasInletPressure(const automation::CheckedArithmetic& arithmetic, double dFlowKgs, double dGasFactor,
                        double dPress2Pa);

// The liquid equations before any viscosity correction; 0 without a positive pressure difference.
double LiquidFlow(double dDifferencePa, double dKv, double dDensityKgm3);
double LiquidKv(const automation::CheckedArithmetic& arithmetic, double dDifferencePa, double dFlowKgs,
                double dDensityKgm3);

// The pressure at which a liquid's properties are taken: the inlet pressure when it is positive,
// else 1.1 times a positive outlet pressure (bAtOutlet then set, cleared for the inlet); false,
// with dPressPa 0 and bAtOutlet as it was, when neither is positive.
bool LiquidPropertyPressure(double dPress1Pa, double dPress2Pa, double& dPressPa, bool& bAtOutlet);

// The liquid equation solved for the pressure difference; the flow is taken as dFlowFactor times
// what the equation alone gives (a viscosity correction).
double LiquidPressureDifference(const automation::CheckedArithmetic& arithmetic, double dFlowKgs, double dKv,
                                double dDensityKgm3, double dFlowFactor);

}  // namespace valve
