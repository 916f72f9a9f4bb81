#pragma once
// A database of units for the data-access tests, reachable under one data source name through
// either back-end: SQLite directly, or unixODBC with Debian's SQLite ODBC driver.

#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "platform/ado/command.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "tests/platform/ado/database_folder.h"

namespace ado::testing {

enum class Backend { kSQLite, kODBC };

inline std::string BackendName(Backend backend) { return backend == Backend::kSQLite ? "SQLite" : "ODBC"; }

// 25 units; unit 1 holds a whole number too large for a Long, unit 2 a Null note.
inline constexpr const char* kUnitsSql = R"sql(
CREATE TABLE Units (Code INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Factor DOUBLE, Big INTEGER,
                    Active BOOLEAN, Since DATE, Note TEXT);
INSERT INTO Units VALUES (1, 'mbar', 0.001, 3000000000, 1, '2005-01-01', 'milli');
INSERT INTO Units VALUES (2, 'bar', 1.0, -7, 0, '2010-06-30', NULL);
WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 25)
INSERT INTO Units SELECT i, 'unit' || i, i * 0.5, i, i % 2, '2020-01-01', 'u' FROM n;
)sql";

inline constexpr const char* kOdbcDriver = "SQLite3";

class UnitsDatabase {
 public:
  explicit UnitsDatabase(Backend backend) {
    sFile = folder.CreateDatabase("units.sqlite", kUnitsSql);
    folder.AddDataSource("UnitsDSN", sFile, backend == Backend::kODBC ? kOdbcDriver : "");
  }

  std::shared_ptr<Connection> Open() const {
    auto connection = std::make_shared<Connection>();
    connection->CursorLocation(adUseClient);
    connection->ConnectionString("DSN=UnitsDSN;uid=someone;pwd=secret;");
    connection->Open();
    return connection;
  }

  mervane_test::DatabaseFolder folder;
  std::string sFile;
};

inline std::shared_ptr<Command> TextCommand(const std::shared_ptr<Connection>& connection,
                                            const std::string& sText,
                                            const std::vector<automation::Variant>& inputs = {}) {
  auto command = std::make_shared<Command>();
  command->ActiveConnection(connection);
  command->CommandType(adCmdText);
  command->CommandText(sText);
  for (const auto& value : inputs) {
    command->Parameters().Append(Command::CreateParameter("", adEmpty, adParamInput, 0, value));
  }
  return command;
}

inline std::shared_ptr<Recordset> Query(const std::shared_ptr<Connection>& connection,
                                        const std::string& sText,
                                        const std::vector<automation::Variant>& inputs = {},
                                        std::int32_t lMaxRecords = 0) {
  auto recordset = std::make_shared<Recordset>();
  recordset->MaxRecords(lMaxRecords);
  recordset->Open(TextCommand(connection, sText, inputs));
  return recordset;
}

}  // namespace ado::testing
