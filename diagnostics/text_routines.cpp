#include "diagnostics/text_routines.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "automation/text.h"

namespace KVNDebugDLL {

namespace {
constexpr char kSeparator = '/';
using automation::kCrLf;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Widths count characters, not bytes, so a cut never splits a UTF-8 sequence.
std::size_t CharacterCount(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); }));
}

std::string_view FirstCharacters(std::string_view s, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < s.size(); ++end) {
    if (!IsContinuationByte(s[end]) && seen++ == count) break;
  }
  return s.substr(0, end);
}
}  // namespace

std::string AddBackslash(std::string_view sPath) {
  std::string path(sPath.substr(0, sPath.find_last_not_of(' ') + 1));
  if (path.empty() || path.back() != kSeparator) path += kSeparator;
  return path;
}

std::string InternalErrorText(std::string_view sProcName, const std::string& sText, const Error& failure) {
  if (!sText.empty()) return sText;
  std::string text(sProcName);
  text += "(Error " + DecimalText(failure.Number()) + "): ";
  text += kCrLf;
  text += failure.Description();
  return text;
}

std::string CheckDirectory(const std::string& sPath) {
  std::error_code ignored;
  if (!sPath.empty() && std::filesystem::exists(sPath, ignored)) return {};
  return "Pathname, " + sPath + ", is not found.";
}

std::string FixWidth(std::string_view s, int lWidth, int lLead, int lTrail, int lMax) {
  const auto width = static_cast<std::size_t>(std::max(lWidth, 0));
  const auto max = static_cast<std::size_t>(std::max({lMax, lWidth, 0}));
  std::string result(static_cast<std::size_t>(std::max(lLead, 0)), ' ');
  result += FirstCharacters(s, width);
  const std::size_t length = CharacterCount(s);
  if (length < width) result.append(width - length, ' ');
  result.append(static_cast<std::size_t>(std::max(lTrail, 0)), ' ');
  return std::string(FirstCharacters(result, max));
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += kCrLf;
    text += lines[i];
  }
  return text;
}

std::string DecimalText(std::int64_t number) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
  return std::string(buffer, end);
}

}  // namespace KVNDebugDLL
