#pragma once
// Names that become one part of a path (company, product and group names) must stay one part:
// a name from outside must not be able to reach another folder.

#include <string>
#include <string_view>

namespace KVNSettings {

// "" when sName can be one folder or file name; else the reason, naming sWhat ("group name").
std::string CheckPathPart(std::string_view sWhat, std::string_view sName);

}  // namespace KVNSettings
