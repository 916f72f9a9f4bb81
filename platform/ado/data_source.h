#pragma once
// Data source names (DSNs) resolved through files in the odbc.ini format: one section per data
// source, its keys the data source's attributes. The files are searched in this order, the first
// that defines the name wins: the file named by MERVANE_ODBCINI, the file named by ODBCINI,
// ~/.odbc.ini, /etc/odbc.ini, and last the file odbc.ini beside the program's libraries, which
// points the sample data sources at the databases the build made.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/connection_string.h"

namespace ado {

struct DataSource {
  std::string sName;
  std::string sDefinedIn;  // the file that defines it
  std::vector<ConnectionString::Entry> attributes;

  std::optional<std::string> Value(std::string_view key) const;
};

class DataSources {
 public:
  static constexpr const char* kOverrideVariable = "MERVANE_ODBCINI";

  // The files searched, in order; files that do not exist are listed too.
  static std::vector<std::string> Files();
  // The data source of that name (matched without case); nothing when no file defines it.
  static std::optional<DataSource> Find(std::string_view sName);
};

}  // namespace ado
