#pragma once
// Fits of sampled property values to the look-up database's formulas: the polynomial in
// temperature and pressure a0 + a1 t + a2 x + a3 t x (t in °C, x in bar above 1 bar) and the
// Antoine equation log10(p / bar) = A + B / (T + C). Coefficients come out rounded to the digits
// the script writes, so a deviation judged here is the deviation of the record as stored.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace lookup_fluids {

inline constexpr double kPaPerBar = 100000.0;
inline constexpr double kNormalPressurePa = 101325.0;

// Where a record holds: temperatures in K, absolute pressures in Pa.
struct Range {
  double dTempMinK = 0;
  double dTempMaxK = 0;
  double dPressMinPa = 0;
  double dPressMaxPa = 0;
};

struct Sample {
  double dTempK = 0;
  double dPressPa = 0;
  double dValue = 0;
};

// The conditions a range is judged at: its edges closely, where a formula strays first (every
// kelvin or less along its lowest and highest pressure, every twentieth of its pressure span along
// its lowest and highest temperature), its inside every 5 K or less at those pressures and at
// normal pressure, and the critical temperature where the range holds it.
std::vector<Sample> ConditionsOf(const Range& range, double dTempCriticalK);
// Every temperature of those conditions.
std::vector<double> TemperaturesOf(const Range& range, double dTempCriticalK);

// The largest of |model / value - 1| over the samples; infinite where the model has no value.
double LargestDeviation(const std::vector<Sample>& samples,
                        const std::function<double(double dTempK, double dPressPa)>& model);

// A number as the script writes it: nine significant digits, and the number so written.
std::string NumberText(double dValue);
double Rounded(double dValue);

using Polynomial = std::array<double, 4>;
double PolynomialValue(const Polynomial& a, double dTempK, double dPressPa);
// The rounded polynomial of the smallest largest relative deviation from the samples that a
// reweighted least-squares search finds.
Polynomial FitPolynomial(const std::vector<Sample>& samples);

struct Antoine {
  double A = 0;
  double B = 0;
  double C = 0;
};
double AntoinePressurePa(const Antoine& antoine, double dTempK);
// Vapour pressures as samples (dValue in Pa, the pressure unused): the rounded equation of the
// smallest largest relative deviation among the poles C searched.
Antoine FitAntoine(const std::vector<Sample>& samples);

}  // namespace lookup_fluids
