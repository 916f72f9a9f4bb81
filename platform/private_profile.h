#pragma once
// Reading and writing keys of INI files with the contract of the Windows private-profile string
// functions: a caller-sized buffer with its truncation rules, lists of section or key names for a
// null section or key, the default for anything missing, and writes that create the file and the
// section but never a folder. Every call reads the file anew; nothing is cached or locked.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A name that may be absent altogether (a null pointer), which is not the same as empty.
using NullableText = std::optional<std::string_view>;

class PrivateProfile {
 public:
  // What a buffer of nSize characters receives, up to the count the call returns:
  // - section and key given: the value, else the default without trailing blanks; when it does
  //   not fit, its first nSize - 1 characters (the count is then nSize - 1);
  // - null section: every section name, null key: every key name of the section, each followed
  //   by a NUL; when they do not fit, the first nSize - 2 characters (the count is then nSize - 2).
  // A file that is missing or cannot be read reads as an empty one.
  static std::string GetString(NullableText sSection, NullableText sKey, std::string_view sDefault,
                               std::size_t nSize, const std::string& sPath);

  // Writes sValue under sKey of sSection; a null value deletes the key, a null key deletes the
  // section. Returns "" on success, else the reason. Deleting what is not there succeeds and
  // creates no file.
  static std::string WriteString(NullableText sSection, NullableText sKey, NullableText sValue,
                                 const std::string& sPath);
};

}  // namespace platform
