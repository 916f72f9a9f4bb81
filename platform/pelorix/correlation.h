#pragma once
// One temperature correlation of the fluid data: a published form, its coefficients and the range
// its source gives, turned to SI units when it is read.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pelorix {

enum class CorrelationForm {
  kPolynomial,           // sum of c[i] T^i
  kShomate,              // A + B t + C t^2 + D t^3 + E / t^2, t = T / 1000
  kDippr101,             // exp(A + B / T + C ln T + D T^E)
  kDippr102,             // A T^B / (1 + C / T + D / T^2)
  kDippr105,             // A / B^(1 + (1 - T / C)^D)
  kDippr107,             // A + B ((C/T) / sinh(C/T))^2 + D ((E/T) / cosh(E/T))^2
  kWagner25,             // pc exp((A t + B t^1.5 + C t^2.5 + D t^5) / Tr), t = 1 - Tr; c = A B C D Tc pc
  kWagner36,             // as kWagner25 with t^3 and t^6
  kAntoineLog10,         // 10^(A - B / (T + C))
  kPpdsLiquidViscosity,  // E exp(A x^(1/3) + B x^(4/3)), x = (C - T) / (T - D)
  kPpdsLiquidDensity,    // rhoc + A t^0.35 + B t^(2/3) + C t + D t^(4/3), t = 1 - T / Tc; c = A B C D Tc rhoc
  kTrc,  // a0 + (a1/T^2) exp(-a2/T) + a3 y^2 + (a4 - a5/(T - a7)^2) y^8, y = (T - a7)/(T + a6)
  // Lemmon and Jacobsen's dilute gas (Int. J. Thermophys. 25 (2004) 21): viscosity in uPa s
  // 0.0266958 (M T)^0.5 / (sigma^2 Omega(T / (eps/k))) with their collision integral; c = sigma/nm
  // eps/k M/(g/mol)
  kDiluteViscosity,
  // and conductivity in mW/(m K) N1 eta0 + N2 tau^t2 + N3 tau^t3, tau = Tc / T, eta0 as above;
  // c = sigma eps/k M Tc N1 N2 t2 N3 t3
  kDiluteConductivity,
};

class Correlation {
 public:
  static constexpr std::size_t kMaxCoefficients = 9;

  // Throws std::invalid_argument for a form name it does not know or a coefficient count that
  // does not fit the form.
  Correlation(std::string_view form, const double* coefficients, std::size_t count, double unitFactor,
              double lowestK, double highestK);

  // The value in SI units at a temperature (any temperature: callers decide about the range).
  double ValueAt(double temperatureK) const;
  // d(value)/dT, by a central difference that stays well inside double precision.
  double SlopeAt(double temperatureK) const;

  double LowestK() const { return lowestK_; }
  double HighestK() const { return highestK_; }
  bool Covers(double temperatureK) const { return temperatureK >= lowestK_ && temperatureK <= highestK_; }
  CorrelationForm Form() const { return form_; }
  double Coefficient(std::size_t index) const { return c_[index]; }

 private:
  CorrelationForm form_;
  std::array<double, kMaxCoefficients> c_{};
  double unitFactor_;
  double lowestK_;
  double highestK_;
};

// The factor that turns a value in the named unit into SI (Pa, Pa s, W/(m K), J/(mol K), mol/m3),
// or nothing for a unit name that is not known. "kg/m3" needs the molar mass.
std::optional<double> SiFactor(std::string_view unit, double molarMassKgMol);

}  // namespace pelorix
