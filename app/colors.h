#pragma once
// Colours as the system's settings give them, one Long &HBBGGRR (blue in the high byte).

#include <QColor>
#include <cstdint>

namespace Mervane {

inline QColor ColorFromBgr(std::int32_t lColor) {
  return QColor(lColor & 0xFF, (lColor >> 8) & 0xFF, (lColor >> 16) & 0xFF);
}

}  // namespace Mervane
