#pragma once
// SQLite database files made from SQL text in a fresh temporary folder, and an odbc.ini file in
// that folder naming them under data source names; MERVANE_ODBCINI points at that file for the
// object's life, so those names are found before any the machine defines.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/platform/temp_folder.h"

namespace mervane_test {

class DatabaseFolder {
 public:
  // Creates the file (or adds to it) by running the SQL; gives its path.
  std::string CreateDatabase(const std::string& sFileName, const std::string& sSql) const {
    const std::string path = folder_.Path(sFileName);
    sqlite3* db = nullptr;
    const int opened = sqlite3_open(path.c_str(), &db);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, &sqlite3_close);
    char* message = nullptr;
    if (opened != SQLITE_OK || sqlite3_exec(db, sSql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string reason = message != nullptr ? message : sqlite3_errmsg(db);
      sqlite3_free(message);
      throw std::runtime_error("Cannot make test database " + path + ": " + reason);
    }
    return path;
  }

  // The number a query of one row and one column gives on a database of the folder.
  std::int64_t QueryNumber(const std::string& sFileName, const std::string& sSql) const {
    const std::string path = folder_.Path(sFileName);
    sqlite3* db = nullptr;
    const int opened = sqlite3_open(path.c_str(), &db);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, &sqlite3_close);
    sqlite3_stmt* statement = nullptr;
    if (opened != SQLITE_OK || sqlite3_prepare_v2(db, sSql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      throw std::runtime_error("Cannot query test database " + path + ": " + sqlite3_errmsg(db));
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, &sqlite3_finalize);
    if (sqlite3_step(statement) != SQLITE_ROW) throw std::runtime_error("No row: " + sSql);
    return sqlite3_column_int64(statement, 0);
  }

  // Copies a database file into the folder; gives the copy's path.
  std::string CopyDatabase(const std::string& sSource, const std::string& sFileName) const {
    const std::string path = folder_.Path(sFileName);
    std::filesystem::copy_file(sSource, path, std::filesystem::copy_options::overwrite_existing);
    return path;
  }

  // Adds a data source to the odbc.ini file: with an empty driver it opens through SQLite.
  void AddDataSource(const std::string& sName, const std::string& sFile, const std::string& sDriver = "") {
    sIni_ += "[" + sName + "]\n";
    if (!sDriver.empty()) sIni_ += "Driver=" + sDriver + "\n";
    sIni_ += "Database=" + sFile + "\n";
    folder_.Write("odbc.ini", sIni_);
  }

  std::string Path(const std::string& relative = "") const { return folder_.Path(relative); }
  void Write(const std::string& relative, const std::string& text) const { folder_.Write(relative, text); }

 private:
  TempFolder folder_;
  ScopedEnvironment odbcIni_{"MERVANE_ODBCINI", folder_.Path("odbc.ini")};
  std::string sIni_;
};

}  // namespace mervane_test
