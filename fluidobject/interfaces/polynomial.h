#pragma once
// The polynomial object only the older fluid-object component makes: measure points (output
// value, flow, set point) in, the constants of the instrument's polynomial out. Points are
// indexed from 0.

#include <cstdint>
#include <string>

namespace FluidObject {

class Polynomial {
 public:
  virtual ~Polynomial() = default;

  virtual void bUseZeroPoint(bool bValue) = 0;
  virtual void nNrOfPoints(std::int16_t nValue) = 0;
  virtual void SetRanges(double dOutputLow, double dOutputHigh, double dCapacityLow, double dCapacityHigh,
                         double dSetPointLow, double dSetPointHigh) = 0;
  virtual void adX(int nIndex, double dValue) = 0;
  virtual void adY(int nIndex, double dValue) = 0;
  virtual void adZ(int nIndex, double dValue) = 0;
  virtual void asNominal(int nIndex, std::string sValue) = 0;
  // "" or the fit's error text.
  virtual std::string CalcPolynomial() = 0;
  virtual std::string CalcFitError() const = 0;
  // The instrument's constants; 8 to 15 are the polynomial's.
  virtual double asPC(int nIndex) const = 0;
};

}  // namespace FluidObject
