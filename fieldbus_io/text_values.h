#pragma once
// Small text helpers of the transfers.

#include <initializer_list>
#include <string>
#include <string_view>

namespace KVNMultiFluidWriteFB {

// The text without its trailing blanks.
inline std::string TrimEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The first text that is not empty; empty when all are.
inline std::string FirstOf(std::initializer_list<std::string> asTexts) {
  for (const std::string& sText : asTexts) {
    if (!sText.empty()) return sText;
  }
  return {};
}

}  // namespace KVNMultiFluidWriteFB
