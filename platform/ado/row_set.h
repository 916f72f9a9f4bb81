#pragma once
// The rows a statement or stored procedure yields, fetched whole: the column names and, per row,
// one value per column as the libraries see field values (Long, Double, String, Boolean, Date or
// Null; never a 64-bit integer).

#include <string>
#include <vector>

#include "automation/variant.h"

namespace ado {

struct RowSet {
  std::vector<std::string> asNames;
  std::vector<std::vector<automation::Variant>> rows;
};

}  // namespace ado
