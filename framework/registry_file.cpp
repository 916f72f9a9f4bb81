#include "framework/registry_file.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "automation/text.h"
#include "platform/known_folders.h"
#include "platform/private_profile.h"
#include "settings/folder.h"

namespace framework {
namespace {

constexpr std::size_t kLineSize = 4096;

// A name an INI line can hold as its key: no "=", no line break, nothing a reader would take
// for a comment or a section, no blanks it would trim.
bool IsStorableName(const std::string& sName) {
  return !sName.empty() && sName.find_first_of("=\r\n") == std::string::npos && sName.front() != ';' &&
         sName.front() != '[' && automation::Trim(sName).size() == sName.size();
}

bool ParseHex(std::string_view sText, std::uint32_t& uNumber) {
  const auto [end, error] = std::from_chars(sText.data(), sText.data() + sText.size(), uNumber, 16);
  return error == std::errc() && end == sText.data() + sText.size() && !sText.empty();
}

}  // namespace

std::string RegistryFile::Path() {
  const platform::KnownFolder folder =
      platform::KnownFolders::Resolve(platform::KnownFolders::kCommonAppData);
  if (folder.status != platform::KnownFolderStatus::kFound) return "";
  return folder.sPath + "/" + KVNSettings::Folder::kDefaultCompany + "/Registry.ini";
}

std::string RegistryFile::CreateKey(const std::string& sKeyPath) {
  const std::string sPath = Path();
  if (sPath.empty()) return "The common application data folder cannot be found.";
  if (sKeyPath.empty()) return "A key needs a path.";
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(sPath).parent_path(), error);
  return error ? error.message() : std::string();
}

RegistryFile::Value RegistryFile::Read(const std::string& sKeyPath, const std::string& sName) {
  Value value;
  const std::string sPath = Path();
  if (sPath.empty() || !IsStorableName(sName)) return value;
  // A default no line can hold tells an absent value from an empty one.
  const std::string sAbsent = "\n";
  const std::string sText = platform::PrivateProfile::GetString(sKeyPath, sName, sAbsent, kLineSize, sPath);
  if (sText == sAbsent) return value;
  const std::string_view text(sText);
  if (text.starts_with("dword:") && ParseHex(text.substr(6), value.uNumber)) {
    value.type = Type::kDword;
  } else if (text.starts_with("hex:")) {
    value.type = Type::kBinary;
    std::vector<std::uint8_t> bytes;
    std::string_view rest = text.substr(4);
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      std::uint32_t byte = 0;
      if (!ParseHex(rest.substr(0, comma), byte) || byte > 0xFF) return Value{Type::kText, 0, 0, sText};
      bytes.push_back(static_cast<std::uint8_t>(byte));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    value.lBytes = bytes.size();
    // Four bytes as the platform keeps them: the lowest first.
    for (std::size_t i = bytes.size(); bytes.size() == 4 && i > 0; --i)
      value.uNumber = (value.uNumber << 8U) | bytes[i - 1];
  } else {
    value.type = Type::kText;
    value.sText = sText;
  }
  return value;
}

std::string RegistryFile::WriteNumber(const std::string& sKeyPath, const std::string& sName,
                                      std::uint32_t uNumber) {
  if (!IsStorableName(sName)) return "The value name '" + sName + "' cannot be stored.";
  const std::string sPath = Path();
  if (sPath.empty()) return "The common application data folder cannot be found.";
  char text[16];
  std::snprintf(text, sizeof text, "dword:%08x", uNumber);
  return platform::PrivateProfile::WriteString(sKeyPath, sName, std::string(text), sPath);
}

}  // namespace framework
