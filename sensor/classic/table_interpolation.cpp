#include "sensor/classic/table_interpolation.h"

#include "automation/runtime_error.h"
#include "sensor/classic/library.h"

namespace KVNSensor {
namespace {

constexpr double kFailed = -1;

// An element the table does not have fails as VB's subscript does.
double At(const std::vector<double>& adTable, long lIndex) {
  if (lIndex < 0 || lIndex >= static_cast<long>(adTable.size())) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
  }
  return adTable[static_cast<std::size_t>(lIndex)];
}

long Last(const std::vector<double>& adTable) { return static_cast<long>(adTable.size()) - 1; }

template <typename Body>
double OrFailed(Body&& body) {
  double dResult = kFailed;
  if (automation::Attempt([&] { dResult = body(); })) return kFailed;
  return dResult;
}

}  // namespace

void SearchNearestPoints(double dX, const std::vector<double>& adX, double& dLow, double& dHigh) {
  const long lLast = Last(adX);
  dLow = kFailed;
  for (long i = 0; i <= lLast; ++i) {
    if (dX < At(adX, i)) {
      dLow = At(adX, i == 0 ? 0 : i - 1);
      break;
    }
  }
  dHigh = kFailed;
  for (long i = lLast; i >= 0; --i) {
    if (dX > At(adX, i)) {
      dHigh = At(adX, i == lLast ? lLast : i + 1);
      break;
    }
  }
}

double Extrapolate(double dX, const std::vector<double>& adX, const std::vector<double>& adY) {
  return OrFailed([&] {
    const long lLast = Last(adX);
    const long lFrom = dX > At(adX, lLast) ? lLast - 1 : 0;
    const double dSlope =
        kMath.Divide(At(adY, lFrom + 1) - At(adY, lFrom), At(adX, lFrom + 1) - At(adX, lFrom));
    const double dOffset = At(adY, lFrom) - dSlope * At(adX, lFrom);
    return dSlope * dX + dOffset;
  });
}

double Interpolate(double dX, const std::vector<double>& adX, const std::vector<double>& adY) {
  return OrFailed([&] {
    for (long i = 0; i <= Last(adX); ++i) {
      if (At(adX, i) == dX) return At(adY, i);
    }
    if (dX > At(adX, Last(adX)) || dX < At(adX, 0)) return Extrapolate(dX, adX, adY);
    double dLow = 0;
    double dHigh = 0;
    SearchNearestPoints(dX, adX, dLow, dHigh);
    if (dLow == kFailed || dHigh == kFailed) return kFailed;
    double dYLow = 0;
    double dYHigh = 0;
    for (long i = 0; i <= Last(adX); ++i) {
      if (At(adX, i) == dLow) dYLow = At(adY, i);
      if (At(adX, i) == dHigh) dYHigh = At(adY, i);
    }
    return dYHigh + kMath.Divide((dYHigh - dYLow) * (dX - dHigh), dHigh - dLow);
  });
}

double LookUpHeaterTemperature(double dR, const std::vector<double>& adTemp,
                               const std::vector<double>& adRheater) {
  return OrFailed([&] {
    for (long i = 0; i <= Last(adRheater); ++i) {
      if (At(adRheater, i) == dR) return At(adTemp, i);
    }
    return Interpolate(dR, adRheater, adTemp);
  });
}

}  // namespace KVNSensor
