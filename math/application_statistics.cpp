// Mean and spread of a series of values.

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "automation/conversions.h"
#include "math/application.h"

namespace KVNMath {

namespace {

// The values of an array whose first index is 0 and whose index runs in a 16-bit counter; none
// for anything else or a value that is not a number.
std::optional<std::vector<double>> ValuesOf(const automation::Variant& adInput) {
  const automation::VariantArray* array = adInput.IsArray() ? adInput.Array() : nullptr;
  if (array == nullptr || array->lowerBound != 0 || array->UpperBound() > INT16_MAX) return std::nullopt;
  std::vector<double> values;
  values.reserve(array->elements.size());
  for (const automation::Variant& element : array->elements) {
    const auto failure = automation::Attempt([&] { values.push_back(automation::CDbl(element)); });
    if (failure) return std::nullopt;
  }
  return values;
}

}  // namespace

// The sum over the indexes 0 to u divided by u + 1; an upper bound below 1 gives 0.
double Application::CalcAverage(const automation::Variant& adInput) const {
  const auto values = ValuesOf(adInput);
  if (!values || values->size() < 2) return 0.0;
  double dSum = 0.0;
  for (const double dValue : *values) dSum += dValue;
  // An overflow gives 0, as every other failure does.
  const double dResult = dSum / static_cast<double>(values->size());
  return std::isfinite(dResult) ? dResult : 0.0;
}

// The square root of the sum of squared deviations from CalcAverage divided by the upper bound.
double Application::CalcStdDev(const automation::Variant& adInput) const {
  const auto values = ValuesOf(adInput);
  if (!values || values->size() < 2) return 0.0;
  const double dMean = CalcAverage(adInput);
  double dSum = 0.0;
  for (const double dValue : *values) dSum += (dValue - dMean) * (dValue - dMean);
  const double dResult = std::sqrt(dSum / static_cast<double>(values->size() - 1));
  return std::isfinite(dResult) ? dResult : 0.0;
}

}  // namespace KVNMath
