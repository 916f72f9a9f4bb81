#include "settings/private_setting.h"

namespace KVNSettings {

namespace {

constexpr std::size_t kBufferStep = 128;
// Buffers grow while they are no larger than this; the next one is the last tried.
constexpr std::size_t kLastGrowingBuffer = 2048;

bool IsEmpty(platform::NullableText text) { return !text || text->empty(); }

}  // namespace

std::string GetPrivateSetting(const std::string& sFullPath, platform::NullableText sSection,
                              platform::NullableText sKey, std::string& sValue, std::string_view sDefault) {
  if (sFullPath.empty()) return kMissingFullPath;
  const bool listMode = IsEmpty(sSection) || IsEmpty(sKey);
  // A list is cut two characters short of the buffer (for its closing NULs), a value one.
  const std::size_t cutShortBy = listMode ? 2 : 1;
  for (std::size_t size = kBufferStep;; size += kBufferStep) {
    sValue = platform::PrivateProfile::GetString(sSection, sKey, sDefault, size, sFullPath);
    if (sValue.empty() || sValue.size() != size - cutShortBy) return "";
    if (size > kLastGrowingBuffer) return listMode ? kListCut : kValueCut;
  }
}

std::string SavePrivateSetting(const std::string& sFullPath, platform::NullableText sSection,
                               platform::NullableText sKey, std::string_view sValue, bool bDelete) {
  if (sFullPath.empty()) return kMissingFullPath;
  if (IsEmpty(sSection)) return kMissingKeySection;
  if (IsEmpty(sKey) && !bDelete) return kMissingKeyName;
  const platform::NullableText value = bDelete ? platform::NullableText() : platform::NullableText(sValue);
  const std::string sFailure = platform::PrivateProfile::WriteString(sSection, sKey, value, sFullPath);
  // The system's text alone ("Is a directory") does not say which of the settings files failed.
  return sFailure.empty() ? "" : sFullPath + ": " + sFailure;
}

std::string AddBackslash(const std::string& sPath) {
  const auto last = sPath.find_last_not_of(' ');
  const std::string trimmed = last == std::string::npos ? std::string() : sPath.substr(0, last + 1);
  return !trimmed.empty() && trimmed.back() == '/' ? trimmed : trimmed + "/";
}

std::int32_t DeSerialize(std::string_view sList, std::vector<std::string>& sValues) {
  sValues.clear();
  std::int32_t count = 0;
  for (auto end = sList.find('\0'); sList.size() > 1 && end != std::string_view::npos;
       end = sList.find('\0')) {
    sValues.emplace_back(sList.substr(0, end));
    sList.remove_prefix(end + 1);
    ++count;
  }
  if (count == 0) sValues.emplace_back();
  return count;
}

}  // namespace KVNSettings
