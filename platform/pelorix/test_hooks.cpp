#include "platform/pelorix/test_hooks.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/pelorix/version_text.h"

namespace pelorix {
namespace {

constexpr int32_t kHighestFirstHandle = 1000000;

std::optional<int32_t> Integer(const char* variable) {
  const char* text = std::getenv(variable);
  if (text == nullptr) return std::nullopt;
  const std::string_view view(text);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (error != std::errc() || end != view.data() + view.size()) return std::nullopt;
  return value;
}

}  // namespace

TestHooks TestHooks::FromEnvironment() {
  TestHooks hooks;
  if (const auto first = Integer("PELORIX_TEST_FIRST_HANDLE");
      first && *first >= 0 && *first <= kHighestFirstHandle) {
    hooks.firstHandle = *first;
  }
  if (const char* version = std::getenv("PELORIX_TEST_VERSION");
      version != nullptr && *version != '\0' && std::string_view(version).size() <= kMaxVersionLength) {
    hooks.version = version;
  }
  if (const auto failure = Integer("PELORIX_TEST_CREATION_FAILURE"); failure && *failure < 0) {
    hooks.creationFailure = *failure;
  }
  return hooks;
}

}  // namespace pelorix
