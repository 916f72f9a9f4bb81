#pragma once
// The About box's legal line.

#include <string>
#include <string_view>

namespace Mervane {

// The program's legal notice, or, when it has none, the notice that the program is licensed from
// the maker named in full.
std::string AboutLegalNotice(std::string_view sLegalCopyright, std::string_view sCompanyFullName);

}  // namespace Mervane
