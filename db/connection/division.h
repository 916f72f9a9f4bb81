#pragma once
// The divisions of the company's databases that both connection libraries know: each division's
// name (the data source name in a database server, and the key under which a library's INI file
// may name another data source), where its data source name comes from without a server, and the
// default user names and passwords of its connections (settings, credentials.h).

#include <cstdint>
#include <string>
#include <string_view>

namespace db_connection {

// Where a division's data source name comes from when the databases have no server.
enum class DataSourceRule {
  kCallersDataSource,  // the data source the caller logged on with
  kNameAndSuffix,      // the division name followed by kDataSourceSuffix
  kPrefixAndName,      // kLocalPrefix followed by the division name
};

inline constexpr std::string_view kDataSourceSuffix = "ODBC";
inline constexpr std::string_view kLocalPrefix = "Local";

struct Division {
  std::int32_t lNumber;
  std::string_view sName;
  DataSourceRule dataSource;
  // Defaults of the settings, without and with a database server.
  std::string_view sUser;
  std::string_view sPassword;
  std::string_view sDbmsUser;
  std::string_view sDbmsPassword;
};

// The division of that number; nullptr for a number without one.
const Division* FindDivision(std::int32_t lNumber);

// The data source name of a division before a library's INI file has its say: with a database
// server the division name; without one by the division's rule. A number without a division takes
// the caller's data source without a server and none with one.
std::string DivisionDataSource(const Division* division, bool bUseDBMS, const std::string& sCompDB);

}  // namespace db_connection
