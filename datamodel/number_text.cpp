#include "datamodel/number_text.h"

#include <cstdio>

namespace KVNDataClassic {
std::string NumberText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  return buffer;
}
}  // namespace KVNDataClassic
