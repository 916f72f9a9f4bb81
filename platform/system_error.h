#pragma once
// The operating system's own text for an error number, in English whatever the locale.

#include <string>

namespace platform {

std::string SystemErrorText(int errorNumber);

}  // namespace platform
