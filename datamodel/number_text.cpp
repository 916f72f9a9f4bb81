#include "datamodel/number_text.h"

#include <algorithm>
#include <charconv>

#include "platform/regional_settings.h"

namespace KVNDataClassic {

std::string NumberText(double value) {
  char digits[32];
  const auto result =
      std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::general, 15);
  std::string text;
  for (const char* c = digits; c != result.ptr; ++c) {
    if (*c == '.') {
      text += platform::RegionalSettings::User().sDecimal;
    } else {
      text += *c == 'e' ? 'E' : *c;
    }
  }
  return text;
}

}  // namespace KVNDataClassic
