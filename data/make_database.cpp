// Builds one SQLite database file from SQL scripts: make_database <database file> <script>...
// The scripts run in order inside one transaction on a new file, which replaces the old one only
// when every script ran, so a failed build leaves no half-made database behind.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "make_database: %s\n", message.c_str());
  return 1;
}

bool Run(sqlite3* db, const std::string& sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message != nullptr ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: make_database <database file> <script>...");
  const std::filesystem::path target(argv[1]);
  const std::filesystem::path building(target.string() + ".building");
  std::error_code ignored;
  std::filesystem::remove(building, ignored);

  sqlite3* opened = nullptr;
  if (sqlite3_open(building.c_str(), &opened) != SQLITE_OK) {
    sqlite3_close(opened);
    return Fail("cannot create " + building.string());
  }
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(opened, &sqlite3_close);
  std::string error;
  if (!Run(db.get(), "BEGIN", error)) return Fail(error);
  for (int i = 2; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) return Fail(std::string("cannot read ") + argv[i]);
    std::ostringstream sql;
    sql << file.rdbuf();
    if (!Run(db.get(), sql.str(), error)) return Fail(std::string(argv[i]) + ": " + error);
  }
  if (!Run(db.get(), "COMMIT", error)) return Fail(error);
  db.reset();
  std::filesystem::rename(building, target);
  return 0;
}
