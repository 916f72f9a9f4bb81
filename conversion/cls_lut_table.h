#pragma once
// clsLUTtable: the instrument's own treatment of a look-up table, reproduced bit for bit. From up to
// 21 points (X against Y) and a cubic polynomial it computes the instrument's table of 100 entries
// between 0 and 65535 (a cubic spline through the rising points, mapped by the polynomial and
// scaled), and it reads that table backwards, from an output to X. One object serves one set of
// points; the look-up-table method makes it for one look-up and lets it go.

#include <array>
#include <cstdint>
#include <vector>

namespace KVNMultiFluidDLL {

// A one-dimensional array of Doubles with its lower bound, as an automation array carries it: the
// element at position p has the index lLowerBound + p.
struct BoundedDoubles {
  std::int32_t lLowerBound = 0;
  std::vector<double> adValues;
};

class clsLUTtable {
 public:
  static constexpr int kPoints = 21;
  static constexpr int kEntries = 100;
  static constexpr int kCoefficients = 4;
  static constexpr std::int32_t kFullScale = 65535;

  // Starts from the identity state, copies each element into the slot of its own index and
  // computes scaling and table from all 21 slots. True when the table was computed and rises
  // strictly. Never raises: a slot index outside the table, or an arithmetic fault, gives False
  // (after a copy fault the identity state, the slots written before keeping their values).
  bool write_lut(const BoundedDoubles& adX, const BoundedDoubles& adY, const BoundedDoubles& adPolynome);
  // The X at which the table gives the output Value; beyond either end the end interval is
  // extended in a straight line. Arithmetic faults are raised (error 11 on a table never computed).
  double perform_lut_linearization_inv(double Value) const;
  // The last write_lut computed the table from at least two rising points and a polynomial rising
  // over them, whether or not the table then had to be flattened: the instrument works with it.
  bool bComputed() const { return bComputed_; }

  double x_offset() const { return x_offset_; }
  double y_offset() const { return y_offset_; }
  double x_scale() const { return x_scale_; }
  double y_scale() const { return y_scale_; }
  std::int32_t lut(int k) const { return lut_.at(static_cast<std::size_t>(k)); }

 private:
  using Points = std::array<double, kPoints>;

  void init_lut();
  void set_identity_scaling();
  bool calc_lut();
  // The number of valid leading points; 1 when no table can be computed from them.
  int calc_lut_scaling();
  std::int32_t calc_lut_entry(int k, int n) const;
  bool make_lut_monotonic();
  void spline(int n, double slope);
  double splint(double v, int n) const;
  double eval_polynome(double v) const;

  double x_offset_ = 0;
  double y_offset_ = 0;
  double x_scale_ = 0;
  double y_scale_ = 0;
  std::array<std::int32_t, kEntries> lut_{};
  Points x_points_{};
  Points y_points_{};
  std::array<double, kCoefficients> polynome_{};
  bool bComputed_ = false;
  // The spline's second derivatives, valid during one computation.
  Points y2_{};
};

// The logical right shift of a as an unsigned 32-bit value, for n from 1 to 31: (a with bits 0 and
// 31 cleared) divided by 2^n, plus 2^(31 - n) when bit 31 of a is set.
std::int32_t shift_right(std::int32_t a, std::int16_t n);
// floor(v * 10^n) / 10^n.
double round_down(double v, std::int16_t n);

}  // namespace KVNMultiFluidDLL
