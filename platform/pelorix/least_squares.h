#pragma once
// Linear least-squares fits of sampled values to a sum of basis functions, for the coefficient
// sets of the intrinsic record.

#include <functional>
#include <vector>

namespace pelorix {

using Basis = std::vector<std::function<double(double)>>;

// The coefficients c of sum c[k] basis[k](x) closest to y over the samples; zeros when the samples
// cannot determine them.
std::vector<double> FitLeastSquares(const std::vector<double>& x, const std::vector<double>& y,
                                    const Basis& basis);

}  // namespace pelorix
