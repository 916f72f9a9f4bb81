#pragma once
// The coefficients of the GERG-2008 equation of state (Kunz and Wagner, J. Chem. Eng. Data 57
// (2012) 3032-3091) for its 21 components, read from the library's data folder: the pure-fluid
// Helmholtz equations, the ideal-gas heat capacities, the binary reducing parameters and the
// departure functions.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pelorix {

struct GergComponent {
  std::string name;
  double molarMassKgMol = 0.0;
  double criticalTemperatureK = 0.0;
  double criticalDensityMolM3 = 0.0;
  // cp0 / R* = n[0] + n[1] (th[0]/T)^2 / sinh^2(th[0]/T) + n[2] (th[1]/T)^2 / cosh^2(th[1]/T)
  //          + n[3] (th[2]/T)^2 / sinh^2(th[2]/T) + n[4] (th[3]/T)^2 / cosh^2(th[3]/T)
  std::array<double, 5> idealN{};
  std::array<double, 4> idealTheta{};
  // n delta^d tau^t, times exp(-delta^c) where c is above 0.
  struct Term {
    double n, d, t, c;
  };
  std::vector<Term> terms;
};

// n delta^d tau^t exp(-eta (delta - epsilon)^2 - beta (delta - gamma)).
struct GergDepartureTerm {
  double n, d, t, eta, epsilon, beta, gamma;
};

struct GergBinary {
  std::size_t first = 0;  // component indexes, in the order the parameters were fitted for
  std::size_t second = 0;
  double betaV = 1.0, gammaV = 1.0, betaT = 1.0, gammaT = 1.0;
  int departure = -1;   // index into Departures(), -1 for none
  double factor = 0.0;  // F_ij
};

class Gerg2008Data {
 public:
  static constexpr const char* kFileName = "pelorix-gerg2008.json";

  // Throw std::runtime_error naming the file and what is wrong.
  static Gerg2008Data Load(const std::string& path);
  static Gerg2008Data Parse(const std::string& text, const std::string& path);

  double GasConstant() const { return gasConstant_; }
  // The ratio R*/R of the ideal-gas heat capacities' fit to the equation's gas constant.
  double IdealGasConstantRatio() const { return idealGasConstantRatio_; }
  const std::vector<GergComponent>& Components() const { return components_; }
  const std::vector<std::vector<GergDepartureTerm>>& Departures() const { return departures_; }
  // The component of that name, or -1.
  int Find(std::string_view name) const;
  // The parameters of the pair (i, j) with i < j in any order the data gives them; nullptr when the
  // pair has none (then all are 1 and there is no departure function).
  const GergBinary* Binary(std::size_t i, std::size_t j) const;

 private:
  double gasConstant_ = 0.0;
  double idealGasConstantRatio_ = 1.0;
  std::vector<GergComponent> components_;
  std::vector<GergBinary> binaries_;
  std::vector<std::vector<GergDepartureTerm>> departures_;
};

}  // namespace pelorix
