/*
 * Turns a short list of points into a table of 100 whole numbers and reads such a table backwards
 * by interpolation. Once the points are loaded, the scaling step decides how many of them count
 * and prepares the spline; each table position then passes through spline, polynomial and output
 * scale. The inverse lookup undoes the scaling with the same offsets and scales, so these must
 * match the table: a rejected set of points puts the identity scaling back beside the identity
 * table.
 */
#include "conversion/cls_lut_table.h"

#include <cmath>

#include "automation/runtime_error.h"
#include "automation/vb_double.h"
#include "conversion/common_numbers.h"
#include "conversion/library.h"

namespace KVNMultiFluidDLL {

namespace {

// The instrument computes in Doubles that raise where VB's do; the order of every sum and product
// below is the instrument's.
using Vb = automation::VbDouble<kArithmetic>;

constexpr int kLastEntry = clsLUTtable::kEntries - 1;
constexpr double kIntervals = kLastEntry;

// Copies each element into the slot of its own index; false at the first index outside the slots.
template <std::size_t N>
bool CopyBySlot(const BoundedDoubles& source, std::array<double, N>& slots) {
  // Counted in 64 bits so that a lower bound near the 32-bit limit cannot overflow. Three values
  // from lower bound 1 fill slots 1 to 3.
  std::int64_t lIndex = source.lLowerBound;
  for (const double dValue : source.adValues) {
    if (lIndex < 0 || lIndex >= static_cast<std::int64_t>(N)) return false;
    slots[static_cast<std::size_t>(lIndex)] = dValue;
    ++lIndex;
  }
  return true;
}

}  // namespace

// Bit 0 can go because any shift from 1 upwards discards it; bit 31 is added back separately. For
// a = -1, n = 1: 2147483646 / 2 + 2^30 = 2147483647.
std::int32_t shift_right(std::int32_t a, std::int16_t n) {
  if (n < 1 || n > 31) throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kDeliverable);
  const std::int64_t lCleared = static_cast<std::int64_t>(a) & 0x7FFFFFFE;
  std::int64_t lShifted = lCleared / (std::int64_t{1} << n);
  if (a < 0) lShifted += std::int64_t{1} << (31 - n);
  return static_cast<std::int32_t>(lShifted);
}

double round_down(double v, std::int16_t n) {
  const double dScale = std::pow(10.0, n);
  return std::floor(v * dScale) / dScale;
}

bool clsLUTtable::write_lut(const BoundedDoubles& adX, const BoundedDoubles& adY,
                            const BoundedDoubles& adPolynome) {
  init_lut();
  if (!CopyBySlot(adX, x_points_) || !CopyBySlot(adY, y_points_) || !CopyBySlot(adPolynome, polynome_)) {
    return false;
  }
  bool bRising = false;
  // A fault can leave new scaling and a partly filled table behind; bComputed_ is then still
  // false, being set only after the last entry.
  if (automation::Attempt([&] { bRising = calc_lut(); })) return false;
  return bRising;
}

void clsLUTtable::set_identity_scaling() {
  x_offset_ = 0;
  y_offset_ = 0;
  x_scale_ = kIntervals;
  y_scale_ = 1.0 / kFullScale;
}

void clsLUTtable::init_lut() {
  bComputed_ = false;
  set_identity_scaling();
  for (int k = 0; k < kEntries; ++k) {
    // X from 0 to 1 covers the full output range: entry 1 is 65535 / 99 = 661.97, cut to 661.
    lut_[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(round_down(k / (y_scale_ * x_scale_), 0));
  }
}

bool clsLUTtable::calc_lut() {
  const int n = calc_lut_scaling();
  // Fewer than two valid points: the identity table stays.
  if (n == 1) return false;
  for (int k = 0; k < kEntries; ++k) lut_[static_cast<std::size_t>(k)] = calc_lut_entry(k, n);
  bComputed_ = true;
  return make_lut_monotonic();
}

int clsLUTtable::calc_lut_scaling() {
  const Points& x = x_points_;
  const Points& y = y_points_;
  int n = kPoints;
  for (int i = 1; i < kPoints; ++i) {
    // The first pair that does not rise in both X and Y ends the list. Unfilled slots of a new
    // object hold 0, so (0, 0), (50, 40), (100, 100) gives n = 3.
    if (!(x[i - 1] < x[i] && y[i - 1] < y[i])) {
      n = i;
      break;
    }
  }
  if (n == 1) {
    set_identity_scaling();
    return 1;
  }
  const int m = n - 1;
  x_offset_ = x[0];
  y_offset_ = eval_polynome(y[0]);
  x_scale_ = (kIntervals / (Vb(x[m]) - x[0])).value();
  y_scale_ = ((Vb(eval_polynome(y[m])) - y_offset_) / kFullScale).value();
  // A polynomial level or falling between the end points gives no usable scale; answering 1 makes
  // calc_lut keep the table from init_lut.
  if (y_scale_ <= 0) {
    set_identity_scaling();
    return 1;
  }
  const Vb d1 = (Vb(y[m]) - y[m - 1]) / (Vb(x[m]) - x[m - 1]);
  Vb slope = d1;
  // The end slope carries on the change between the last two chords. For (0, 0), (50, 40), (100,
  // 100): d0 = 0.8, d1 = 1.2, slope = 1.2 + 0.4 * 1.3 * 50 / 100 = 1.46.
  if (n >= 3) {
    const Vb d0 = (Vb(y[m - 1]) - y[m - 2]) / (Vb(x[m - 1]) - x[m - 2]);
    slope = d1 + (d1 - d0) * 1.3 * (Vb(x[m]) - x[m - 1]) / (Vb(x[m]) - x[m - 2]);
  }
  spline(n, slope.value());
  return n;
}

// Solves a tridiagonal system: the forward loop keeps its factors in y2 and u, and the last loop
// overwrites y2 with the second derivatives from the end backwards. The start values -0.5 and 0
// hold the curve at the first point to the slope of the first chord. With two points all second
// derivatives come out 0, a straight line.
void clsLUTtable::spline(int n, double slope) {
  const Points& x = x_points_;
  const Points& y = y_points_;
  Points& y2 = y2_;
  Points u{};
  y2.fill(0);
  y2[0] = -0.5;
  u[0] = 0;
  for (int i = 1; i <= n - 2; ++i) {
    const Vb sig = (Vb(x[i]) - x[i - 1]) / (Vb(x[i + 1]) - x[i - 1]);
    const Vb p = sig * y2[i - 1] + 2;
    if (p == 0) {
      u[i] = 0;
      y2[i] = 0;
    } else {
      y2[i] = ((sig - 1) / p).value();
      u[i] = ((Vb(y[i + 1]) - y[i]) / (Vb(x[i + 1]) - x[i]) - (Vb(y[i]) - y[i - 1]) / (Vb(x[i]) - x[i - 1]))
                 .value();
      u[i] = ((Vb(6) * u[i] / (Vb(x[i + 1]) - x[i - 1]) - sig * u[i - 1]) / p).value();
    }
  }
  const Vb q = Vb(0.5) * y2[n - 2] + 1;
  if (q == 0) {
    y2[n - 1] = 0;
  } else {
    const Vb h = Vb(x[n - 1]) - x[n - 2];
    u[n - 1] = ((Vb(3) / h) * (Vb(slope) - (Vb(y[n - 1]) - y[n - 2]) / h)).value();
    y2[n - 1] = ((Vb(u[n - 1]) - Vb(0.5) * u[n - 2]) / q).value();
  }
  for (int k = n - 2; k >= 0; --k) y2[k] = (Vb(y2[k + 1]) * y2[k] + u[k]).value();
}

// Bisects to the two points around v and adds the cubic correction to the chord between them.
// Outside the points it returns v itself, not a Y value.
double clsLUTtable::splint(double v, int n) const {
  const Points& x = x_points_;
  const Points& y = y_points_;
  int klo = 0;
  int khi = n > 1 ? n - 1 : 0;
  while (khi - klo > 1) {
    const int k = shift_right(khi + klo, 1);
    if (x[k] > v) {
      khi = k;
    } else {
      klo = k;
    }
  }
  const Vb h = Vb(x[khi]) - x[klo];
  const Vb a = (Vb(x[khi]) - v) / h;
  const Vb b = (Vb(v) - x[klo]) / h;
  const Vb base = b * y[khi] + a * y[klo];
  if (v < x[klo] || v > x[khi]) return v;
  return (base + ((b * b * b - b) * y2_[khi] + (a * a * a - a) * y2_[klo]) * h * h / 6).value();
}

double clsLUTtable::eval_polynome(double v) const {
  Vb r = polynome_[0];
  Vb w = v;
  for (int i = 1; i < kCoefficients; ++i) {
    r = w * polynome_[i] + r;
    w = w * v;
  }
  return r.value();
}

std::int32_t clsLUTtable::calc_lut_entry(int k, int n) const {
  // The last entry stands for the last valid point: k / x_scale + x_offset can land one unit in the
  // last place beyond it, where the spline would give back X itself and the entry would collapse.
  const double v = k == kLastEntry ? x_points_[n - 1] : (Vb(k) / x_scale_ + x_offset_).value();
  const double s = splint(v, n);
  // Spline or polynomial may overshoot the end points, so the value is clamped before it is
  // rounded half up and cast.
  double e = ((Vb(eval_polynome(s)) - y_offset_) / y_scale_).value();
  if (e < 0) e = 0;
  if (e > kFullScale) e = kFullScale;
  return static_cast<std::int32_t>(round_down(e + 0.5, 0));
}

// Equal neighbours also count as not rising: 10, 8, 12 becomes 10, 10, 12 and gives false. The
// bisection of the inverse lookup depends on a table that does not fall.
bool clsLUTtable::make_lut_monotonic() {
  bool bRising = true;
  for (std::size_t k = 0; k + 1 < kEntries; ++k) {
    if (lut_[k + 1] <= lut_[k]) {
      lut_[k + 1] = lut_[k];
      bRising = false;
    }
  }
  return bRising;
}

double clsLUTtable::perform_lut_linearization_inv(double Value) const {
  const Vb t = (Vb(Value) - y_offset_) / y_scale_;
  int lo = 0;
  int hi = kLastEntry;
  while (hi - lo > 1) {
    const int mid = shift_right(hi + lo, 1);
    if (lut_[static_cast<std::size_t>(mid)] > t.value()) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  // Equal neighbours would divide by zero, so the lower position is taken. On the identity table
  // Value 0.005 gives t = 327.675 between 0 and 661, r = 0.4957 and X = 0.00501.
  const std::int32_t lLo = lut_[static_cast<std::size_t>(lo)];
  const std::int32_t lHi = lut_[static_cast<std::size_t>(hi)];
  const Vb r = lLo == lHi ? Vb(lo) : (t - lLo) / (lHi - lLo) + lo;
  return (r / x_scale_ + x_offset_).value();
}

}  // namespace KVNMultiFluidDLL
