#include "framework/version_text.h"

#include "framework/mod_regional.h"
#include "settings/library_version.h"

namespace framework {

namespace {

std::string WithComments(std::string text, std::string_view sComments) {
  if (sComments.size() > 1) text += ' ';
  return text.append(sComments);
}

}  // namespace

std::string LibraryShortVersion(const automation::ProductVersion& version) {
  const long long hundredths = 100LL * version.lMajor + version.lMinor;
  const std::string decimals = std::to_string(hundredths % 100 + 100).substr(1);
  return "V" + std::to_string(hundredths / 100) + GetDecimalSeparator() + decimals;
}

std::string ProgramShortVersion(const automation::ProductVersion& version) {
  return WithComments(KVNSettings::ShortVersionText(version.lMajor, version.lMinor), version.sComments);
}

std::string ProgramFullVersion(const automation::ProductVersion& version) {
  return WithComments(FullVersion(version), version.sComments);
}

std::string FullVersion(const automation::ProductVersion& version) {
  return KVNSettings::FullVersionText(version.lMajor, version.lMinor, version.lRevision);
}

}  // namespace framework
