#include "app/core/breakable_text.h"

namespace Mervane {

namespace {

constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

bool IsBreakAfter(char c) { return c == ':' || c == '('; }
bool IsBlankOrLineEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string WithBreakOpportunities(std::string_view sText) {
  std::string sBreakable;
  sBreakable.reserve(sText.size());
  for (std::size_t i = 0; i < sText.size(); ++i) {
    sBreakable += sText[i];
    if (IsBreakAfter(sText[i]) && i + 1 < sText.size() && !IsBlankOrLineEnd(sText[i + 1]))
      sBreakable += kZeroWidthSpace;
  }
  return sBreakable;
}

}  // namespace Mervane
