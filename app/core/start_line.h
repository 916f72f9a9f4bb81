#pragma once
// The log's start line of the program: product name, version and the local date and time in the
// mask "dd-mmm-yyyy hh:mm:ss", the month in English whatever the user's language.

#include <ctime>
#include <string>

namespace Mervane {

std::string StartLine(const std::string& sProductName, const std::string& sVersion, const std::tm& now);

}  // namespace Mervane
