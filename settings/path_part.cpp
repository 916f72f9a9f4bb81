#include "settings/path_part.h"

namespace KVNSettings {

std::string CheckPathPart(std::string_view sWhat, std::string_view sName) {
  const bool separator = sName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
  if (!separator && sName != "." && sName != "..") return "";
  return "Invalid " + std::string(sWhat) + " \"" + std::string(sName) +
         "\": it becomes part of a file path, so it must not contain \"/\", \"\\\" or a NUL character "
         "and must not be \".\" or \"..\".";
}

}  // namespace KVNSettings
