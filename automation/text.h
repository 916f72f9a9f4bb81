#pragma once
// Text comparison as the system's names are compared: without regard to letter case.

#include <string>
#include <string_view>

namespace automation {

// The line break of the system's texts, as the instruments' and the user's texts carry it.
inline constexpr const char* kCrLf = "\r\n";

char ToUpperAscii(char c);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// VB's Trim: the text without leading and trailing blanks.
std::string_view Trim(std::string_view text);
// VB's RTrim: the text without trailing blanks.
std::string_view TrimEnd(std::string_view text);

// VB's text compare: equal when equal without regard to letter case.
bool EqualsNoCase(std::string_view a, std::string_view b);
// Negative, zero or positive like strcmp, without regard to letter case.
int CompareNoCase(std::string_view a, std::string_view b);

// 8-bit text of ISO 8859-1 (Latin-1), as C interfaces hand it out, in UTF-8.
std::string Latin1ToUtf8(std::string_view text);

// Ordering for maps keyed by names that match without case.
struct LessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

}  // namespace automation
