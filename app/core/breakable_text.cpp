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

// Units written without a slash, a per cent or a degree sign, which a number before them reads with
// as one quantity ("5 bar", "2 s").
constexpr std::string_view kUnitWords[] = {"bar", "mbar", "psi", "Pa",  "kPa",  "hPa",  "MPa",
                                           "K",   "s",    "ms",  "min", "h",    "W",    "mW",
                                           "V",   "mA",   "Hz",  "kHz", "baud", "kbaud"};
// What a pressure's unit says of its zero ("bar (a)", "psi (g)"), part of the unit.
constexpr std::string_view kUnitQualifiers[] = {"(a)", "(g)"};
constexpr std::string_view kPerCent = "%";
constexpr std::string_view kDegree = "\xC2\xB0";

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

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A run as a word: without the punctuation that ends a sentence or a phrase after it, nor the
// parenthesis that opens one before it.
std::string_view WordOf(std::string_view sRun) {
  const auto strip = [&] {
    while (!sRun.empty() && std::string_view(".,;:!?").find(sRun.back()) != std::string_view::npos)
      sRun.remove_suffix(1);
  };
  strip();
  // A parenthesis closes a phrase around the word only where the word does not open it ("(a)").
  if (sRun.ends_with(')') && sRun.find('(') == std::string_view::npos) {
    sRun.remove_suffix(1);
    strip();
  }
  if (sRun.starts_with('(') && !sRun.ends_with(')')) sRun.remove_prefix(1);
  return sRun;
}

// "50", "-10", "1.5", "3.38582E-1", "1,5": a sign, digits with one separator, an exponent.
bool IsNumber(std::string_view sWord) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t iFrom = i;
    while (i < sWord.size() && IsDigit(sWord[i])) ++i;
    return i > iFrom;
  };
  if (i < sWord.size() && (sWord[i] == '-' || sWord[i] == '+')) ++i;
  bool bDigits = digits();
  if (i < sWord.size() && (sWord[i] == '.' || sWord[i] == ',')) {
    ++i;
    bDigits = digits() || bDigits;
  }
  if (!bDigits) return false;
  if (i < sWord.size() && (sWord[i] == 'E' || sWord[i] == 'e')) {
    ++i;
    if (i < sWord.size() && (sWord[i] == '-' || sWord[i] == '+')) ++i;
    if (!digits()) return false;
  }
  return i == sWord.size();
}

// "#1": the number that tells apart fluids of one formula ("C4H10 #1"), part of the fluid's name.
bool IsFluidNumber(std::string_view sWord) {
  return sWord.size() > 1 && sWord.front() == '#' && std::ranges::all_of(sWord.substr(1), IsDigit);
}

// A run that is a word as written, letters with a hyphen inside ("output", "MAC-ID"), with no
// punctuation that would end a phrase before what follows it.
bool IsPlainWord(std::string_view sRun) {
  return !sRun.empty() && std::isalpha(static_cast<unsigned char>(sRun.front())) != 0 &&
         std::ranges::all_of(
             sRun, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '-'; });
}

bool IsUnit(std::string_view sWord) {
  return sWord.find('/') != std::string_view::npos || sWord.starts_with(kPerCent) ||
         sWord.starts_with(kDegree) || std::ranges::find(kUnitWords, sWord) != std::end(kUnitWords);
}

// Whether a line may not end at the single blank between two runs: a number and its unit ("50 °C",
// "3.38582E-1 ln/min", "5 bar"), a unit and its qualifier ("bar (a)"), a word and the number it
// names ("valve output 0", "fluidset 2"), a fluid and its number ("C4H10 #1"), and anything before a
// per cent or a degree sign, which never starts a line ("Mole %").
bool IsQuantityBlank(std::string_view sBefore, std::string_view sAfter) {
  const std::string_view sWordAfter = WordOf(sAfter);
  if (sWordAfter.starts_with(kPerCent) || sWordAfter.starts_with(kDegree) || IsFluidNumber(sWordAfter))
    return true;
  if (IsPlainWord(sBefore) && IsNumber(sWordAfter)) return true;
  const std::string_view sWordBefore = WordOf(sBefore);
  if (IsNumber(sWordBefore) && IsUnit(sWordAfter)) return true;
  return IsUnit(sWordBefore) && std::ranges::find(kUnitQualifiers, sWordAfter) != std::end(kUnitQualifiers);
}

// For each character, whether it is a blank a line may not end at, as IsQuantityBlank.
std::vector<bool> BlanksInsideQuantities(std::string_view sText) {
  std::vector<bool> abKept(sText.size(), false);
  const auto runEnd = [&](std::size_t i) {
    while (i < sText.size() && !IsBlankOrLineEnd(sText[i])) ++i;
    return i;
  };
  std::size_t iRun = 0;
  while (iRun < sText.size()) {
    const std::size_t iEnd = runEnd(iRun);
    if (iEnd + 1 < sText.size() && IsBlank(sText[iEnd]) && !IsBlankOrLineEnd(sText[iEnd + 1])) {
      const std::size_t iNextEnd = runEnd(iEnd + 1);
      abKept[iEnd] = iEnd > iRun && IsQuantityBlank(sText.substr(iRun, iEnd - iRun),
                                                    sText.substr(iEnd + 1, iNextEnd - iEnd - 1));
    }
    iRun = iEnd + 1;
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
  std::vector<bool> abKept = BlanksKeptTogether(sText);
  const std::vector<bool> abInsideQuantities = BlanksInsideQuantities(sText);
  for (std::size_t i = 0; i < abKept.size(); ++i) abKept[i] = abKept[i] || abInsideQuantities[i];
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
