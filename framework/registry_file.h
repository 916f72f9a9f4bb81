#pragma once
// The registry keys of the local machine that the setup routines read and write, kept in the INI
// file "Registry.ini" of the company's folder in the common application data: nothing
// machine-wide is written. A key is the section named by its path below the root
// ("SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs"); a value is one line of it. A number is
// written "dword:" and eight hexadecimal digits, four bytes "hex:" and four pairs of hexadecimal
// digits joined by ",", as a registry export shows them; any other line is a text.

#include <cstdint>
#include <string>

namespace framework {

class RegistryFile {
 public:
  enum class Type { kNone, kText, kDword, kBinary };
  struct Value {
    Type type = Type::kNone;
    std::uint32_t uNumber = 0;  // kDword, and kBinary of exactly four bytes
    std::size_t lBytes = 0;     // kBinary
    std::string sText;          // kText
  };

  // "" or why the key cannot be kept (its folder cannot be made).
  static std::string CreateKey(const std::string& sKeyPath);
  static Value Read(const std::string& sKeyPath, const std::string& sName);
  // "" or why it was not written; a name that an INI line cannot hold is refused.
  static std::string WriteNumber(const std::string& sKeyPath, const std::string& sName,
                                 std::uint32_t uNumber);
  static std::string Path();
};

}  // namespace framework
