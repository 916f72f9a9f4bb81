#include "platform/pelorix/least_squares.h"

#include <cmath>
#include <utility>

namespace pelorix {

std::vector<double> FitLeastSquares(const std::vector<double>& x, const std::vector<double>& y,
                                    const Basis& basis) {
  const std::size_t n = basis.size();
  // Normal equations, solved by Gaussian elimination with partial pivoting.
  std::vector<std::vector<double>> matrix(n, std::vector<double>(n + 1, 0.0));
  for (std::size_t s = 0; s < x.size(); ++s) {
    std::vector<double> row(n);
    for (std::size_t k = 0; k < n; ++k) row[k] = basis[k](x[s]);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) matrix[i][j] += row[i] * row[j];
      matrix[i][n] += row[i] * y[s];
    }
  }
  for (std::size_t column = 0; column < n; ++column) {
    std::size_t pivot = column;
    for (std::size_t r = column + 1; r < n; ++r) {
      if (std::abs(matrix[r][column]) > std::abs(matrix[pivot][column])) pivot = r;
    }
    if (!(std::abs(matrix[pivot][column]) > 0.0)) return std::vector<double>(n, 0.0);
    std::swap(matrix[pivot], matrix[column]);
    for (std::size_t r = 0; r < n; ++r) {
      if (r == column) continue;
      const double factor = matrix[r][column] / matrix[column][column];
      for (std::size_t c = column; c <= n; ++c) matrix[r][c] -= factor * matrix[column][c];
    }
  }
  std::vector<double> coefficients(n);
  for (std::size_t i = 0; i < n; ++i) coefficients[i] = matrix[i][n] / matrix[i][i];
  return coefficients;
}

}  // namespace pelorix
