#include "diagnostics/tagged_text.h"

#include "automation/text.h"

namespace KVNDebugDLL {

std::optional<std::string> FindTaggedItem(std::size_t& position, const std::string& sText,
                                          std::string_view tag) {
  if (position < 1) return std::nullopt;
  const std::string lower = automation::ToLower(sText);
  const std::string opening = "<" + std::string(tag) + ">";
  const std::size_t found =
      position - 1 <= lower.size() ? lower.find(opening, position - 1) : std::string::npos;
  if (found == std::string::npos) {
    position = 0;
    return std::nullopt;
  }
  position = found + opening.size() + 1;
  const std::size_t closing = lower.find("</" + std::string(tag) + ">", position - 1);
  if (closing == std::string::npos) {
    position = 0;
    return std::nullopt;
  }
  return sText.substr(position - 1, closing - (position - 1));
}

std::optional<std::ptrdiff_t> ReplaceTaggedContent(std::string& sText, std::size_t at,
                                                   const std::string& replacement) {
  if (at < 1 || at - 1 > sText.size()) return std::nullopt;
  const std::size_t start = at - 1;
  const std::size_t end = sText.find("</", start);
  if (end == std::string::npos) return std::nullopt;
  sText.replace(start, end - start, replacement);
  return static_cast<std::ptrdiff_t>(replacement.size()) - static_cast<std::ptrdiff_t>(end - start);
}

std::string DifferenceUnitOf(std::string sPressUnit) {
  for (std::string_view from : {"(g)", "(a)"})
    for (std::size_t at = sPressUnit.find(from); at != std::string::npos; at = sPressUnit.find(from, at + 3))
      sPressUnit.replace(at, from.size(), "(d)");
  return sPressUnit;
}

void RemoveItemTags(std::string& sText, TagCase tagCase) {
  const auto searched = [&] { return tagCase == TagCase::kAny ? automation::ToLower(sText) : sText; };
  for (std::string_view tag : {"<value>", "</value>", "<unit>", "</unit>"}) {
    for (std::size_t at = searched().find(tag); at != std::string::npos; at = searched().find(tag, at))
      sText.erase(at, tag.size());
  }
}

void PairEdits::Apply(std::size_t& position) const {
  for (const TextEdit& edit : {value, unit})
    if (position != 0 && edit.at != 0 && position > edit.at)
      position = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(position) + edit.delta);
}

}  // namespace KVNDebugDLL
