#include "platform/ado/connection_string.h"

#include "automation/runtime_error.h"
#include "automation/text.h"
#include "platform/ado/error_numbers.h"

namespace ado {

namespace {

[[noreturn]] void Malformed(const std::string& reason, std::size_t entry) {
  throw automation::RuntimeError(
      error::kInvalidArgument, source::kConnection,
      "The connection string is malformed: entry " + std::to_string(entry) + " " + reason + ".");
}

// Reads a braced value starting at `at` (the "{"); leaves `at` after the closing "}".
std::string BracedValue(std::string_view text, std::size_t& at, std::size_t entry) {
  std::string value;
  for (++at; at < text.size(); ++at) {
    if (text[at] != '}') {
      value += text[at];
    } else if (at + 1 < text.size() && text[at + 1] == '}') {
      value += '}';
      ++at;
    } else {
      ++at;
      return value;
    }
  }
  Malformed("has a value in braces that is not closed", entry);
}

}  // namespace

ConnectionString ConnectionString::Parse(std::string_view text) {
  ConnectionString parsed;
  std::size_t at = 0;
  std::size_t entry = 0;
  while (at < text.size()) {
    if (text[at] == ';') {
      ++at;
      continue;
    }
    ++entry;
    const std::size_t equals = text.find('=', at);
    const std::size_t semicolon = text.find(';', at);
    if (equals == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < equals)) {
      Malformed("has no '='", entry);
    }
    const std::string key(automation::Trim(text.substr(at, equals - at)));
    if (key.empty()) Malformed("has no key before '='", entry);
    at = equals + 1;
    while (at < text.size() && text[at] == ' ') ++at;
    std::string value;
    if (at < text.size() && text[at] == '{') {
      value = BracedValue(text, at, entry);
      while (at < text.size() && text[at] == ' ') ++at;
      if (at < text.size() && text[at] != ';') Malformed("has text after its value in braces", entry);
    } else {
      const std::size_t end = text.find(';', at);
      value = std::string(automation::Trim(text.substr(at, end == std::string_view::npos ? end : end - at)));
      at = end == std::string_view::npos ? text.size() : end;
    }
    parsed.entries_.emplace_back(key, std::move(value));
  }
  return parsed;
}

std::optional<std::string> ConnectionString::Value(std::string_view key) const {
  for (const auto& [name, value] : entries_) {
    if (automation::EqualsNoCase(name, key)) return value;
  }
  return std::nullopt;
}

std::string QuotedConnectionValue(std::string_view value) {
  if (value.find_first_of(";{}=") == std::string_view::npos && automation::Trim(value) == value) {
    return std::string(value);
  }
  std::string quoted = "{";
  for (const char c : value) {
    quoted += c;
    if (c == '}') quoted += '}';
  }
  return quoted + "}";
}

}  // namespace ado
