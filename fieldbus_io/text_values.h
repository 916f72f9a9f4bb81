#pragma once
// Small text helpers of the transfers.

#include <initializer_list>
#include <string>
#include <string_view>

#include "automation/text.h"

namespace KVNMultiFluidWriteFB {

// The text without its trailing blanks, as a text of its own (the instrument's texts come padded).
inline std::string TrimEnd(std::string_view text) { return std::string(automation::TrimEnd(text)); }

// The first text that is not empty; empty when all are.
inline std::string FirstOf(std::initializer_list<std::string> asTexts) {
  for (const std::string& sText : asTexts) {
    if (!sText.empty()) return sText;
  }
  return {};
}

}  // namespace KVNMultiFluidWriteFB
