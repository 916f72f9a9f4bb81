#include "datamodel/number_text.h"

#include <algorithm>
#include <charconv>

namespace KVNDataClassic {

std::string NumberText(double value) {
  char text[32];
  const auto result = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::general, 15);
  std::string number(text, result.ptr);
  std::replace(number.begin(), number.end(), 'e', 'E');
  return number;
}

}  // namespace KVNDataClassic
