#include "platform/pelorix/correlation.h"

#include <cmath>
#include <iterator>
#include <stdexcept>

#include "platform/pelorix/ideal_gas.h"

namespace pelorix {
namespace {

struct FormName {
  std::string_view name;
  CorrelationForm form;
  std::size_t minCount;
  std::size_t maxCount;
};

constexpr FormName kForms[] = {
    {"polynomial", CorrelationForm::kPolynomial, 1, 6},
    {"shomate", CorrelationForm::kShomate, 5, 5},
    {"dippr101", CorrelationForm::kDippr101, 2, 5},
    {"dippr102", CorrelationForm::kDippr102, 2, 4},
    {"dippr105", CorrelationForm::kDippr105, 4, 4},
    {"dippr107", CorrelationForm::kDippr107, 5, 5},
    {"wagner25", CorrelationForm::kWagner25, 6, 6},
    {"wagner36", CorrelationForm::kWagner36, 6, 6},
    {"antoineLog10", CorrelationForm::kAntoineLog10, 3, 3},
    {"ppdsLiquidViscosity", CorrelationForm::kPpdsLiquidViscosity, 5, 5},
    {"ppdsLiquidDensity", CorrelationForm::kPpdsLiquidDensity, 6, 6},
    {"trc", CorrelationForm::kTrc, 8, 8},
    {"diluteViscosity", CorrelationForm::kDiluteViscosity, 3, 3},
    {"diluteConductivity", CorrelationForm::kDiluteConductivity, 9, 9},
};

struct UnitName {
  std::string_view name;
  double factor;
};

constexpr UnitName kUnits[] = {
    {"Pa", 1.0},      {"kPa", 1e3},       {"bar", 1e5},       {"Pa s", 1.0},        {"uPa s", 1e-6},
    {"W/(m K)", 1.0}, {"mW/(m K)", 1e-3}, {"J/(mol K)", 1.0}, {"J/(kmol K)", 1e-3}, {"R", kGasConstant},
    {"mol/m3", 1.0},  {"mol/dm3", 1e3},   {"kmol/m3", 1e3},   {"1", 1.0},
};

double WagnerValue(const std::array<double, Correlation::kMaxCoefficients>& c, double temperatureK,
                   double third, double fourth) {
  const double reduced = temperatureK / c[4];
  const double t = 1.0 - reduced;
  if (t <= 0.0) return c[5];
  return c[5] * std::exp((c[0] * t + c[1] * std::pow(t, 1.5) + c[2] * std::pow(t, third) +
                          c[3] * std::pow(t, fourth)) /
                         reduced);
}

// Lemmon and Jacobsen's dilute-gas viscosity in uPa s, from the Lennard-Jones diameter (nm), the
// well depth (K) and the molar mass (g/mol), with their fit of the collision integral.
double DiluteViscosityMicroPaS(double sigmaNm, double epsilonOverKK, double molarMassGMol,
                               double temperatureK) {
  constexpr double kB[] = {0.431, -0.4623, 0.08406, 0.005341, -0.00331};
  const double lnT = std::log(temperatureK / epsilonOverKK);
  double lnOmega = 0.0;
  for (std::size_t i = std::size(kB); i-- > 0;) lnOmega = lnOmega * lnT + kB[i];
  return 0.0266958 * std::sqrt(molarMassGMol * temperatureK) / (sigmaNm * sigmaNm * std::exp(lnOmega));
}

}  // namespace

Correlation::Correlation(std::string_view form, const double* coefficients, std::size_t count,
                         double unitFactor, double lowestK, double highestK)
    : unitFactor_(unitFactor), lowestK_(lowestK), highestK_(highestK) {
  const FormName* found = nullptr;
  for (const auto& entry : kForms) {
    if (entry.name == form) found = &entry;
  }
  if (found == nullptr) throw std::invalid_argument("unknown correlation form '" + std::string(form) + "'");
  if (count < found->minCount || count > found->maxCount) {
    throw std::invalid_argument("correlation form '" + std::string(form) + "' takes " +
                                std::to_string(found->minCount) + " to " + std::to_string(found->maxCount) +
                                " coefficients, not " + std::to_string(count));
  }
  if (!(lowestK < highestK)) throw std::invalid_argument("correlation range is empty");
  form_ = found->form;
  for (std::size_t i = 0; i < count; ++i) c_[i] = coefficients[i];
}

double Correlation::ValueAt(double temperatureK) const {
  const double t = temperatureK;
  double value = 0.0;
  switch (form_) {
    case CorrelationForm::kPolynomial:
      for (std::size_t i = kMaxCoefficients; i-- > 0;) value = value * t + c_[i];
      break;
    case CorrelationForm::kShomate: {
      const double s = t / 1000.0;
      value = c_[0] + s * (c_[1] + s * (c_[2] + s * c_[3])) + c_[4] / (s * s);
      break;
    }
    case CorrelationForm::kDippr101:
      value = std::exp(c_[0] + c_[1] / t + c_[2] * std::log(t) + c_[3] * std::pow(t, c_[4]));
      break;
    case CorrelationForm::kDippr102:
      value = c_[0] * std::pow(t, c_[1]) / (1.0 + c_[2] / t + c_[3] / (t * t));
      break;
    case CorrelationForm::kDippr105: {
      const double x = 1.0 - t / c_[2];
      value = c_[0] / std::pow(c_[1], 1.0 + std::pow(std::max(x, 0.0), c_[3]));
      break;
    }
    case CorrelationForm::kDippr107: {
      const double x = c_[2] / t;
      const double y = c_[4] / t;
      const double sinhTerm = x / std::sinh(x);
      const double coshTerm = y / std::cosh(y);
      value = c_[0] + c_[1] * sinhTerm * sinhTerm + c_[3] * coshTerm * coshTerm;
      break;
    }
    case CorrelationForm::kWagner25:
      value = WagnerValue(c_, t, 2.5, 5.0);
      break;
    case CorrelationForm::kWagner36:
      value = WagnerValue(c_, t, 3.0, 6.0);
      break;
    case CorrelationForm::kAntoineLog10:
      value = std::pow(10.0, c_[0] - c_[1] / (t + c_[2]));
      break;
    case CorrelationForm::kPpdsLiquidViscosity: {
      const double x = std::max((c_[2] - t) / (t - c_[3]), 0.0);
      value = c_[4] * std::exp(c_[0] * std::cbrt(x) + c_[1] * std::pow(x, 4.0 / 3.0));
      break;
    }
    case CorrelationForm::kPpdsLiquidDensity: {
      const double x = std::max(1.0 - t / c_[4], 0.0);
      value = c_[5] + c_[0] * std::pow(x, 0.35) + c_[1] * std::pow(x, 2.0 / 3.0) + c_[2] * x +
              c_[3] * std::pow(x, 4.0 / 3.0);
      break;
    }
    case CorrelationForm::kTrc: {
      const double y = t > c_[7] ? (t - c_[7]) / (t + c_[6]) : 0.0;
      const double y2 = y * y;
      const double y8 = y2 * y2 * y2 * y2;
      value = c_[0] + c_[1] / (t * t) * std::exp(-c_[2] / t) + c_[3] * y2 +
              (c_[4] - c_[5] / ((t - c_[7]) * (t - c_[7]))) * y8;
      break;
    }
    case CorrelationForm::kDiluteViscosity:
      value = DiluteViscosityMicroPaS(c_[0], c_[1], c_[2], t);
      break;
    case CorrelationForm::kDiluteConductivity: {
      const double tau = c_[3] / t;
      value = c_[4] * DiluteViscosityMicroPaS(c_[0], c_[1], c_[2], t) + c_[5] * std::pow(tau, c_[6]) +
              c_[7] * std::pow(tau, c_[8]);
      break;
    }
  }
  return value * unitFactor_;
}

double Correlation::SlopeAt(double temperatureK) const {
  const double step = 1e-4 * temperatureK;
  return (ValueAt(temperatureK + step) - ValueAt(temperatureK - step)) / (2.0 * step);
}

std::optional<double> SiFactor(std::string_view unit, double molarMassKgMol) {
  if (unit == "kg/m3") return 1.0 / molarMassKgMol;
  for (const auto& entry : kUnits) {
    if (entry.name == unit) return entry.factor;
  }
  return std::nullopt;
}

}  // namespace pelorix
