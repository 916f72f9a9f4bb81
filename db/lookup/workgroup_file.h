#pragma once
// Where an installation keeps the workgroup file that the add-on databases are opened with: in the
// folder "ODBC" of the company's common data folder, beside the folder of the add-ons.

namespace KVNLookupDB {

inline constexpr const char* kOdbcFolder = "ODBC/";
inline constexpr const char* kWorkgroupFile = "KVNCommonDB.mdw";

}  // namespace KVNLookupDB
