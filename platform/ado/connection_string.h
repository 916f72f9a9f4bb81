#pragma once
// A connection string as ODBC writes them: "key=value" entries separated by ";", keys compared
// without case, a value in braces ({...}, "}}" standing for one "}") free to hold ";" and "=".
// Empty entries (";;") are skipped. Error texts never quote a value, which may be a password.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ado {

class ConnectionString {
 public:
  using Entry = std::pair<std::string, std::string>;

  // Raises 3001 for text that is not a list of entries.
  static ConnectionString Parse(std::string_view text);

  // The value of the first entry with that key; nothing without one.
  std::optional<std::string> Value(std::string_view key) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// A value as it must stand in a connection string: in braces when it holds a character that
// would end or split it.
std::string QuotedConnectionValue(std::string_view value);

}  // namespace ado
