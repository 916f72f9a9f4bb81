#pragma once
// What the calculation layer calls on the older fluid-object component's polynomial object, in the
// order of a fit: the point count and the ranges, the points (0-based; an index outside them raises
// error 9), the fit and its check, then the constants. The stand-in's Polynomial serves it; tests
// put a recording object in its place.

#include <cstdint>
#include <string>

namespace Oxal2 {

class PolynomialObject {
 public:
  virtual ~PolynomialObject() = default;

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
  // "" or the text of a point too far from the fit.
  virtual std::string CalcFitError() const = 0;
  // The eight constants the instrument takes are at 8 to 15.
  virtual double asPC(int nIndex) const = 0;
};

}  // namespace Oxal2
