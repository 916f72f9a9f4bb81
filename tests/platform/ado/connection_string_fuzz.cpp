// Any text must read as a list of entries or be refused as malformed without quoting it; the
// entries read, written again with their values quoted where needed, read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "automation/runtime_error.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/error_numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ado::ConnectionString parsed;
  try {
    parsed = ado::ConnectionString::Parse(text);
  } catch (const automation::RuntimeError& failure) {
    if (failure.Number() != ado::error::kInvalidArgument) std::abort();
    if (!failure.Description().starts_with("The connection string is malformed: entry ")) std::abort();
    return 0;
  }
  std::string written;
  for (const auto& [key, value] : parsed.Entries()) {
    if (key.empty() || !parsed.Value(key)) std::abort();
    written += key + "=" + ado::QuotedConnectionValue(value) + ";";
  }
  if (ado::ConnectionString::Parse(written).Entries() != parsed.Entries()) std::abort();
  return 0;
}
