#pragma once
// Warning texts with tagged items: a number between "<value>" and "</value>", a unit name between
// "<unit>" and "</unit>". Positions count characters from 1; 0 stands for none. The renderers of
// such texts find their items and replace their contents through these routines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace KVNDebugDLL {

// Searches the item `tag` ("value", "unit"; tags in any letter case) from `position`: `position`
// becomes the start of its content and the content is returned. Without the opening tag, or
// without a closing tag behind it, `position` becomes 0 and nothing is returned. A position of 0
// or less finds nothing.
std::optional<std::string> FindTaggedItem(std::size_t& position, const std::string& sText,
                                          std::string_view tag);

// Puts `replacement` in place of the content that starts at `at` (up to the next "</"); the
// change in length, or nothing when there is no "</" behind it.
std::optional<std::ptrdiff_t> ReplaceTaggedContent(std::string& sText, std::size_t at,
                                                   const std::string& replacement);

// The pressure-difference unit beside a pressure unit: every "(g)", then every "(a)", made "(d)".
std::string DifferenceUnitOf(std::string sPressUnit);

// Removes every "<value>", "</value>", "<unit>" and "</unit>": only as written, or in any letter
// case.
enum class TagCase { kAsWritten, kAny };
void RemoveItemTags(std::string& sText, TagCase tagCase);

// Where replacements changed a text's length: a position behind an edit moves with it.
struct TextEdit {
  std::size_t at = 0;
  std::ptrdiff_t delta = 0;
};
struct PairEdits {
  TextEdit value;
  TextEdit unit;
  void Apply(std::size_t& position) const;
};

}  // namespace KVNDebugDLL
