#include "platform/system_error.h"

#include <cstring>

namespace platform {

std::string SystemErrorText(int errorNumber) {
  const char* text = strerrordesc_np(errorNumber);
  return text != nullptr ? text : "Unknown error " + std::to_string(errorNumber);
}

}  // namespace platform
