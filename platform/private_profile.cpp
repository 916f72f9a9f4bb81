#include "platform/private_profile.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/ini_document.h"
#include "platform/system_error.h"

namespace platform {

namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(" \t");
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += name + '\0';
  return list;
}

std::string Truncated(std::string text, std::size_t nSize, std::size_t reserved) {
  if (text.size() + 1 <= nSize) return text;
  text.resize(nSize > reserved ? nSize - reserved : 0);
  return text;
}

// The file's bytes; std::nullopt when it does not exist, else the reason it cannot be read.
struct FileContent {
  std::optional<std::string> sText;
  std::string sError;
};

FileContent ReadFile(const std::string& sPath) {
  errno = 0;
  std::ifstream file(sPath, std::ios::binary);
  if (!file) {
    if (errno == ENOENT) return {};
    return {std::nullopt, SystemErrorText(errno)};
  }
  std::ostringstream text;
  text << file.rdbuf();
  return {text.str(), ""};
}

std::string WriteFile(const std::string& sPath, const std::string& sText) {
  errno = 0;
  std::ofstream file(sPath, std::ios::binary | std::ios::trunc);
  if (!file) return SystemErrorText(errno);
  file << sText;
  file.flush();
  if (!file) return SystemErrorText(errno);
  return "";
}

}  // namespace

std::string PrivateProfile::GetString(NullableText sSection, NullableText sKey, std::string_view sDefault,
                                      std::size_t nSize, const std::string& sPath) {
  if (nSize == 0) return "";
  const FileContent content = ReadFile(sPath);
  const IniDocument document = IniDocument::Parse(content.sText.value_or(""));
  if (!sSection) return Truncated(NameList(document.SectionNames()), nSize, 2);
  if (!sKey)
    return Truncated(NameList(document.KeyNames(*sSection).value_or(std::vector<std::string>{})), nSize, 2);
  const auto value = document.Value(*sSection, *sKey);
  return Truncated(value ? *value : std::string(WithoutTrailingBlanks(sDefault)), nSize, 1);
}

std::string PrivateProfile::WriteString(NullableText sSection, NullableText sKey, NullableText sValue,
                                        const std::string& sPath) {
  if (!sSection) return "A section name must be given to write to an INI file.";
  const bool deletion = !sKey || !sValue;
  if (!deletion) {
    std::string why = IniDocument::WhyNotStorable(*sSection, *sKey, *sValue);
    if (!why.empty()) return why;
  }
  const FileContent content = ReadFile(sPath);
  if (!content.sError.empty()) return content.sError;
  if (deletion && !content.sText) return "";
  IniDocument document = IniDocument::Parse(content.sText.value_or(""));
  if (!sKey) {
    if (!document.DeleteSection(*sSection)) return "";
  } else if (!sValue) {
    if (!document.DeleteKey(*sSection, *sKey)) return "";
  } else {
    document.SetValue(*sSection, *sKey, *sValue);
  }
  return WriteFile(sPath, document.Text());
}

}  // namespace platform
