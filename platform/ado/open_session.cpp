#include "platform/ado/open_session.h"

#include <filesystem>

#include "automation/text.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/data_source.h"
#include "platform/ado/error_numbers.h"
#include "platform/ado/odbc_session.h"
#include "platform/ado/sqlite_session.h"

namespace ado {

namespace {

[[noreturn]] void Fail(std::int32_t number, const std::string& description) {
  throw automation::RuntimeError(number, source::kConnection, description);
}

bool IsAccessDriver(std::string_view driver) {
  return automation::ToLower(automation::Trim(driver)).starts_with("microsoft access driver");
}

bool NamesRealDriver(const std::optional<std::string>& driver) {
  return driver && !automation::Trim(*driver).empty() && !IsAccessDriver(*driver);
}

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> names) {
  for (const auto name : names) {
    if (automation::EqualsNoCase(key, name)) return true;
  }
  return false;
}

// "key=value;" for each entry, values quoted where needed.
void Append(std::string& text, std::string_view key, std::string_view value) {
  text += std::string(key) + "=" + QuotedConnectionValue(value) + ";";
}

// The caller's entries, with the explicit user and password in place of its own.
void AppendCallerEntries(std::string& text, const ConnectionString& parsed, const std::string& sUser,
                         const std::string& sPassword) {
  for (const auto& [key, value] : parsed.Entries()) {
    if (IsOneOf(key, {"DSN", "Driver"})) continue;
    if (IsOneOf(key, {"uid"}) && !sUser.empty()) continue;
    if (IsOneOf(key, {"pwd"}) && !sPassword.empty()) continue;
    Append(text, key, value);
  }
  if (!sUser.empty()) Append(text, "UID", sUser);
  if (!sPassword.empty()) Append(text, "PWD", sPassword);
}

std::unique_ptr<Session> OpenDataSource(const std::string& sName, const ConnectionString& parsed,
                                        const std::string& sUser, const std::string& sPassword) {
  const auto dataSource = DataSources::Find(sName);
  if (!dataSource) {
    std::string searched;
    for (const auto& file : DataSources::Files()) searched += (searched.empty() ? "" : ", ") + file;
    Fail(error::kProviderFailure, "Data source name '" + sName +
                                      "' not found and no default driver specified (searched " + searched +
                                      ").");
  }
  const auto driver = dataSource->Value("Driver");
  if (NamesRealDriver(driver)) {
    std::string text;
    Append(text, "DRIVER", *driver);
    for (const auto& [key, value] : dataSource->attributes) {
      if (IsOneOf(key, {"Driver", "Description"}) || parsed.Value(key)) continue;
      Append(text, key, value);
    }
    AppendCallerEntries(text, parsed, sUser, sPassword);
    return std::make_unique<OdbcSession>(text);
  }
  auto file = dataSource->Value("Database");
  if (!file || file->empty()) file = dataSource->Value("DBQ");
  if (!file || file->empty()) {
    Fail(error::kProviderFailure, "Data source '" + sName + "' in " + dataSource->sDefinedIn +
                                      " names neither a driver nor a database file (Database=).");
  }
  return std::make_unique<SqliteSession>(*file);
}

std::unique_ptr<Session> OpenAccessFile(const ConnectionString& parsed) {
  const auto file = parsed.Value("DBQ");
  if (!file || file->empty())
    Fail(error::kProviderFailure, "The connection string names no database file (Dbq=).");
  if (const auto workgroup = parsed.Value("SystemDB"); workgroup && !workgroup->empty()) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(*workgroup, ignored)) {
      Fail(error::kProviderFailure, "The workgroup information file '" + *workgroup + "' does not exist.");
    }
  }
  return std::make_unique<SqliteSession>(*file);
}

}  // namespace

std::unique_ptr<Session> OpenSession(const std::string& sConnectionString, const std::string& sUser,
                                     const std::string& sPassword) {
  const ConnectionString parsed = ConnectionString::Parse(sConnectionString);
  if (const auto dsn = parsed.Value("DSN"); dsn && !automation::Trim(*dsn).empty()) {
    return OpenDataSource(*dsn, parsed, sUser, sPassword);
  }
  const auto driver = parsed.Value("Driver");
  if (!driver || automation::Trim(*driver).empty()) {
    Fail(error::kInvalidArgument,
         "The connection string names neither a data source (DSN=) nor a driver (Driver=).");
  }
  if (IsAccessDriver(*driver)) return OpenAccessFile(parsed);
  std::string text;
  Append(text, "DRIVER", *driver);
  AppendCallerEntries(text, parsed, sUser, sPassword);
  return std::make_unique<OdbcSession>(text);
}

}  // namespace ado
