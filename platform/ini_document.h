#pragma once
// One INI file held as its lines, read and changed with the rules of the Windows private-profile
// functions: sections and keys match without regard to letter case, the first occurrence wins,
// values are trimmed and lose one pair of enclosing quotes, ';' lines are comments. A change
// touches only the lines it must; every other line, comment and line ending is kept byte for byte.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
 public:
  static IniDocument Parse(std::string_view sText);
  // The file's text, exactly as parsed plus the changes made since.
  std::string Text() const;

  // Names of all sections in file order, each name once.
  std::vector<std::string> SectionNames() const;
  // Names of the keys of the first section of that name, each once; std::nullopt without it.
  std::optional<std::vector<std::string>> KeyNames(std::string_view sSection) const;
  // The value of the first such key in the first such section; std::nullopt when absent.
  std::optional<std::string> Value(std::string_view sSection, std::string_view sKey) const;

  // Why a section, key and value cannot be stored so that they read back unchanged ("" when they
  // can): a line break or a character that would make the line mean something else.
  static std::string WhyNotStorable(std::string_view sSection, std::string_view sKey,
                                    std::string_view sValue);
  // Sets a key, adding the key or the section when missing. The names must be storable.
  void SetValue(std::string_view sSection, std::string_view sKey, std::string_view sValue);
  // Removes every line of that key from the first section of that name; false when none was there.
  bool DeleteKey(std::string_view sSection, std::string_view sKey);
  // Removes every section of that name with its lines; false when none was there.
  bool DeleteSection(std::string_view sSection);

 private:
  enum class LineKind { kOther, kSection, kEntry };
  struct Line {
    std::string sText;    // the line without its ending
    std::string sEnding;  // "\r\n", "\n" or "" for a last line without one
    LineKind kind = LineKind::kOther;
    std::string sName;      // section or key name, trimmed
    std::string sRawValue;  // text after the first '=' of an entry
  };

  static Line Classified(std::string sText, std::string sEnding);
  std::optional<std::size_t> FindSection(std::string_view sSection) const;
  std::size_t SectionEnd(std::size_t header) const;
  void EndLastLine();
  Line NewLine(std::string sText) const;

  std::string sPrefix_;  // a byte-order mark, kept in front of the first line
  std::vector<Line> lines_;
  std::string sNewline_ = "\n";
};

}  // namespace platform
