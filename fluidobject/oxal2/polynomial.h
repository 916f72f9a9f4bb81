#pragma once
// The polynomial object of the stand-in for the older fluid-object component: measure points
// (output value, flow, set point) in, the constants of a cubic of the flow fraction against the
// output fraction out. Points are indexed from 0; an index outside the points raises error 9.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fluidobject/interfaces/polynomial.h"

namespace Oxal2 {

class Polynomial final : public FluidObject::Polynomial {
 public:
  // The number of constants the instrument takes; the cubic's four are at 8 to 11.
  static constexpr int kNrOfConstants = 16;

  void bUseZeroPoint(bool bValue) override { bUseZeroPoint_ = bValue; }
  bool bUseZeroPoint() const { return bUseZeroPoint_; }
  // Sizes the point arrays; earlier points up to the new count are kept.
  void nNrOfPoints(std::int16_t nValue) override;
  std::int16_t nNrOfPoints() const { return static_cast<std::int16_t>(adX_.size()); }
  void SetRanges(double dOutputLow, double dOutputHigh, double dCapacityLow, double dCapacityHigh,
                 double dSetPointLow, double dSetPointHigh) override;

  void adX(int nIndex, double dValue) override { At(adX_, nIndex) = dValue; }
  double adX(int nIndex) const { return At(adX_, nIndex); }
  void adY(int nIndex, double dValue) override { At(adY_, nIndex) = dValue; }
  double adY(int nIndex) const { return At(adY_, nIndex); }
  void adZ(int nIndex, double dValue) override { At(adZ_, nIndex) = dValue; }
  double adZ(int nIndex) const { return At(adZ_, nIndex); }
  void asNominal(int nIndex, std::string sValue) override { At(asNominal_, nIndex) = std::move(sValue); }
  const std::string& asNominal(int nIndex) const { return At(asNominal_, nIndex); }

  // Least-squares fit of c0 + c1·u + c2·u² + c3·u³ to the flow fraction (flow − capacity low) /
  // capacity span against u = (output − output low) / output span, with c0 = 0 when
  // bUseZeroPoint. Stores c0 to c3 at 8 to 11 and 0, 1, 0, 0 at 12 to 15; "" or the error text.
  std::string CalcPolynomial() override;
  // "" when every point lies within 0.5 % of the capacity span of the fitted cubic, else the
  // largest deviation and the index of its point.
  std::string CalcFitError() const override;
  double asPC(int nIndex) const override;

 private:
  template <typename Items>
  static auto At(Items& items, int nIndex) -> decltype(items[0]) {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= items.size()) ThrowSubscriptOutOfRange();
    return items[static_cast<std::size_t>(nIndex)];
  }
  [[noreturn]] static void ThrowSubscriptOutOfRange();
  double OutputFraction(int nIndex) const;
  double FlowFraction(int nIndex) const;
  double Fitted(double dOutputFraction) const;
  std::string RangeError() const;

  bool bUseZeroPoint_ = false;
  std::vector<double> adX_, adY_, adZ_;
  std::vector<std::string> asNominal_;
  double dOutputLow_ = 0, dOutputHigh_ = 0, dCapacityLow_ = 0, dCapacityHigh_ = 0;
  double dSetPointLow_ = 0, dSetPointHigh_ = 0;
  std::array<double, kNrOfConstants> adConstants_{};
  std::optional<std::array<double, 4>> adCubic_;
};

}  // namespace Oxal2
