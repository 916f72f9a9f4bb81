#include "app/core/breakable_text.h"

namespace Mervane {

namespace {

constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
// A run of characters without a blank that any box shows whole on one line: it keeps its text as
// it is (a formula type's "(sensor beside ...)" gains nothing between "(" and its word).
constexpr std::size_t kLongestRunShownWhole = 40;

bool IsBreakAfter(char c) { return c == ':' || c == '('; }
bool IsBlankOrLineEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The run with a break opportunity after every ':' and '(' but its last character.
std::string BreakableRun(std::string_view sRun) {
  if (sRun.size() <= kLongestRunShownWhole) return std::string(sRun);
  std::string sBreakable;
  for (std::size_t i = 0; i < sRun.size(); ++i) {
    sBreakable += sRun[i];
    if (IsBreakAfter(sRun[i]) && i + 1 < sRun.size()) sBreakable += kZeroWidthSpace;
  }
  return sBreakable;
}

}  // namespace

std::string WithBreakOpportunities(std::string_view sText) {
  std::string sBreakable;
  sBreakable.reserve(sText.size());
  std::size_t i = 0;
  while (i < sText.size()) {
    if (IsBlankOrLineEnd(sText[i])) {
      sBreakable += sText[i++];
      continue;
    }
    std::size_t iEnd = i;
    while (iEnd < sText.size() && !IsBlankOrLineEnd(sText[iEnd])) ++iEnd;
    sBreakable += BreakableRun(sText.substr(i, iEnd - i));
    i = iEnd;
  }
  return sBreakable;
}

}  // namespace Mervane
