#pragma once
// The formulas of the KX probe's thermal model, each sum checked as VB checks it (division by zero,
// overflow, a power without a real value raise with the library as source). Lengths in m, powers
// in W, temperatures in K, fluid properties in SI units.

namespace KVNSensor2::kx {

// The flow's velocity at normal density in the cross-section A: flow / (A ρn).
double CalcNormalVelocity(double dFlowKgs, double dAreaM2, double dDensityNormalKgm3);
// ρn u L / μ.
double CalcReynolds(double dDensityNormalKgm3, double dViscosityPas, double dVelocity, double dLengthM);
// cp μ / λ.
double CalcPrandtl(double dHeatCapJkgK, double dViscosityPas, double dThermCondWmK);
// The probe correlation: C Re^N (Pr Lh / Lc)^K.
double CalcNusseltProbe(double dReynolds, double dPrandtl, double dLheater, double dLchar, double dC,
                        double dN, double dK);
// The Graetz-number correlation: C ((D π/4) / Lh Re Pr)^K.
double CalcNusseltGraetz(double dReynolds, double dPrandtl, double dLheater, double dDiameterQuarterPi,
                         double dC, double dK);
// Nu λ / L.
double CalcHeatTransferCoefficient(double dNusselt, double dThermCondWmK, double dLengthM);
// h ((Do - Di) / kw + t / ki): the wall's and the outer layer's resistance against 1 / h.
double CalcBiotNumber(double dH, double dDouter, double dDinner, double dKwall, double dKinsulation,
                      double dThickness);
// π h D Lh / (1 + Bi) B.
double CalcConvectionPower(double dLheater, double dDiameter, double dBiot, double dFactorB, double dH);
// ((Do² - Di²) π/4 k + λ A) (B / divisor): with factor A as divisor the conductive power, with the
// zero-flow power as divisor factor A.
double CalcConductionPower(double dKwall, double dDouter, double dDinner, double dThermCondWmK,
                           double dAreaM2, double dFactorB, double dDivisor);
// dSpanF Pconv + Pcond.
double CalcPheaterTotal(double dSpanF, double dConvectionPower, double dConductionPower);
// The heater power of a signal, S / (ΔTh^1.02863 1.31) B^1.02863, and back; each undoes the other.
double CalcPheaterFromSignal(double dSignal, double dDeltaTh, double dFactorB);
double CalcSignalFromPheater(double dPower, double dDeltaTh, double dFactorB);
// (P1 - P0) / Pc.
double CalcSpanFactor(double dPower1, double dPower0, double dConvectionPower);

// The fluid temperature plus half of factor B: where the probe's fluid properties are taken.
double FilmTemperature(double dTempK, double dFactorB);

// Conductivity of the sensor tube's wall and of the layer outside it (W/(m K)).
inline constexpr double kWallConductivity = 16.0;
inline constexpr double kLayerConductivity = 0.15;

// π/4 and π as the model takes them.
double QuarterPi();
double Pi();

}  // namespace KVNSensor2::kx
