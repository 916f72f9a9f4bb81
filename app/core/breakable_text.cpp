#include "app/core/breakable_text.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>
#include <vector>

namespace Mervane {

namespace {

constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
// A run of characters without a blank that any box shows whole on one line: it keeps its text as
// it is (a formula type's "(sensor beside ...)" gains nothing between "(" and its word).
constexpr std::size_t kLongestRunShownWhole = 40;
// A phrase in parentheses this short reads as one term ("(read back)", "(at actual conditions)");
// a longer one ("(sensor beside parallel restriction elements)") wraps as any sentence does.
constexpr std::size_t kLongestPhraseKeptTogether = 24;

bool IsBreakAfter(char c) { return c == ':' || c == '('; }
// Where a box would break a word that it shows whole: after the slash of a unit ("ln/min") and the
// hyphen of a name ("MAC-ID"); a sign before a number ("-5") is no such place.
bool IsBreakInsideWord(std::string_view sRun, std::size_t i) {
  return (sRun[i] == '/' || sRun[i] == '-') && i > 0 && std::isalnum(static_cast<unsigned char>(sRun[i - 1]));
}
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlankOrLineEnd(char c) { return IsBlank(c) || IsLineEnd(c); }

// The run with a break opportunity after every ':' and '(' but its last character when it is too
// long to show whole; a run shown whole is never broken inside.
std::string BreakableRun(std::string_view sRun) {
  const bool bShownWhole = sRun.size() <= kLongestRunShownWhole;
  std::string sBreakable;
  for (std::size_t i = 0; i < sRun.size(); ++i) {
    sBreakable += sRun[i];
    if (i + 1 == sRun.size()) break;
    if (!bShownWhole && IsBreakAfter(sRun[i])) sBreakable += kZeroWidthSpace;
    if (bShownWhole && IsBreakInsideWord(sRun, i)) sBreakable += kWordJoiner;
  }
  return sBreakable;
}

// For each character, whether it is a blank inside a short phrase in parentheses on one line.
std::vector<bool> BlanksKeptTogether(std::string_view sText) {
  std::vector<bool> abKept(sText.size(), false);
  for (std::size_t iOpen = sText.find('('); iOpen != std::string_view::npos;
       iOpen = sText.find('(', iOpen + 1)) {
    const std::size_t iClose = sText.find_first_of("()\r\n", iOpen + 1);
    if (iClose == std::string_view::npos || sText[iClose] != ')') continue;
    if (iClose + 1 - iOpen > kLongestPhraseKeptTogether) continue;
    for (std::size_t i = iOpen + 1; i < iClose; ++i) abKept[i] = IsBlank(sText[i]);
  }
  return abKept;
}

}  // namespace

std::string WithoutBreakMarks(std::string_view sShown) {
  // Each mark and what the user reads in its place.
  constexpr std::pair<std::string_view, std::string_view> kMarksRead[] = {
      {kZeroWidthSpace, ""}, {kWordJoiner, ""}, {kNoBreakSpace, " "}};
  std::string sRead;
  sRead.reserve(sShown.size());
  std::size_t i = 0;
  while (i < sShown.size()) {
    const std::string_view sRest = sShown.substr(i);
    const auto mark =
        std::ranges::find_if(kMarksRead, [&](const auto& m) { return sRest.starts_with(m.first); });
    if (mark == std::end(kMarksRead)) {
      sRead += sShown[i++];
      continue;
    }
    sRead += mark->second;
    i += mark->first.size();
  }
  return sRead;
}

std::string WithBreakOpportunities(std::string_view sText) {
  const std::vector<bool> abKept = BlanksKeptTogether(sText);
  std::string sBreakable;
  sBreakable.reserve(sText.size());
  std::size_t i = 0;
  while (i < sText.size()) {
    if (IsBlankOrLineEnd(sText[i])) {
      // A line may end after a hyphen even before a no-break space ("(1.195 - 49.7 ln/h)").
      if (abKept[i] && i > 0 && sText[i - 1] == '-') sBreakable += kWordJoiner;
      sBreakable += abKept[i] ? kNoBreakSpace : sText.substr(i, 1);
      ++i;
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
