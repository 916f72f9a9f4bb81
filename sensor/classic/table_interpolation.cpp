#include "sensor/classic/table_interpolation.h"

#include "automation/runtime_error.h"
#include "sensor/classic/library.h"

namespace KVNSensor {
namespace {

constexpr double kInterpolationFailed = -1;

// An element the table does not have fails as VB's subscript does.
double TableAt(const std::vector<double>& adTable, long lIndex) {
  if (lIndex < 0 || lIndex >= static_cast<long>(adTable.size())) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
  }
  return adTable[static_cast<std::size_t>(lIndex)];
}

long LastIndex(const std::vector<double>& adTable) { return static_cast<long>(adTable.size()) - 1; }

template <typename Body>
double OrFailed(Body&& body) {
  double dResult = kInterpolationFailed;
  if (automation::Attempt([&] { dResult = body(); })) return kInterpolationFailed;
  return dResult;
}

}  // namespace

void SearchNearestPoints(double dX, const std::vector<double>& adX, double& dLow, double& dHigh) {
  const long lLast = LastIndex(adX);
  dLow = kInterpolationFailed;
  for (long i = 0; i <= lLast; ++i) {
    if (dX < TableAt(adX, i)) {
      dLow = TableAt(adX, i == 0 ? 0 : i - 1);
      break;
    }
  }
  dHigh = kInterpolationFailed;
  for (long i = lLast; i >= 0; --i) {
    if (dX > TableAt(adX, i)) {
      dHigh = TableAt(adX, i == lLast ? lLast : i + 1);
      break;
    }
  }
}

double Extrapolate(double dX, const std::vector<double>& adX, const std::vector<double>& adY) {
  return OrFailed([&] {
    const long lLast = LastIndex(adX);
    const long lFrom = dX > TableAt(adX, lLast) ? lLast - 1 : 0;
    const double dSlope = kMath.Divide(TableAt(adY, lFrom + 1) - TableAt(adY, lFrom),
                                       TableAt(adX, lFrom + 1) - TableAt(adX, lFrom));
    const double dOffset = TableAt(adY, lFrom) - dSlope * TableAt(adX, lFrom);
    return dSlope * dX + dOffset;
  });
}

double Interpolate(double dX, const std::vector<double>& adX, const std::vector<double>& adY) {
  return OrFailed([&] {
    for (long i = 0; i <= LastIndex(adX); ++i) {
      if (TableAt(adX, i) == dX) return TableAt(adY, i);
    }
    if (dX > TableAt(adX, LastIndex(adX)) || dX < TableAt(adX, 0)) return Extrapolate(dX, adX, adY);
    double dLow = 0;
    double dHigh = 0;
    SearchNearestPoints(dX, adX, dLow, dHigh);
    if (dLow == kInterpolationFailed || dHigh == kInterpolationFailed) return kInterpolationFailed;
    double dYLow = 0;
    double dYHigh = 0;
    for (long i = 0; i <= LastIndex(adX); ++i) {
      if (TableAt(adX, i) == dLow) dYLow = TableAt(adY, i);
      if (TableAt(adX, i) == dHigh) dYHigh = TableAt(adY, i);
    }
    return dYHigh + kMath.Divide((dYHigh - dYLow) * (dX - dHigh), dHigh - dLow);
  });
}

double LookUpHeaterTemperature(double dR, const std::vector<double>& adTemp,
                               const std::vector<double>& adRheater) {
  return OrFailed([&] {
    for (long i = 0; i <= LastIndex(adRheater); ++i) {
      if (TableAt(adRheater, i) == dR) return TableAt(adTemp, i);
    }
    return Interpolate(dR, adRheater, adTemp);
  });
}

}  // namespace KVNSensor
