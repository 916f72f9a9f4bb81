#include "app/core/calculation_refusal.h"

#include <algorithm>
#include <cctype>

namespace Mervane {

namespace {

// The characters of a source: names joined by "." (and "::" or ":" between the levels of a
// nested source).
bool IsSourceCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.' || c == ':';
}

}  // namespace

bool IsMessageToTheUser(std::string_view sError) {
  if (sError.empty()) return false;
  const auto end = std::find_if_not(sError.begin(), sError.end(), IsSourceCharacter);
  const std::string_view sHead(sError.data(), static_cast<std::size_t>(end - sError.begin()));
  const bool bSourceHead =
      sHead.size() > 1 && sHead.back() == ':' && sHead.find('.') != std::string_view::npos;
  const bool bHeadEnds = end == sError.end() || *end == ' ' || *end == '\r' || *end == '\n';
  return !(bSourceHead && bHeadEnds);
}

}  // namespace Mervane
