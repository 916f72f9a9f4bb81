#include "diagnostics/warning_list.h"

#include <algorithm>

#include "diagnostics/any_number.h"
#include "diagnostics/error_type.h"
#include "diagnostics/text_routines.h"

namespace KVNDebugDLL {

namespace {
constexpr std::int32_t kLowestNumber = 513;
constexpr std::int32_t kHighestNumber = 65535;
constexpr std::int32_t kWarningNumberCode = 520;
}  // namespace

automation::RuntimeError WarningNumberError(std::int32_t lWarning) {
  return {UserErrorNumber(kWarningNumberCode), "KVNDebug",
          "Warning number (" + DecimalText(lWarning) + ") must be between 513 and 65535."};
}

void WarningList::Store(std::int32_t lLevel, std::int32_t lWarning, const std::string& sWarning) {
  if (lWarning < kLowestNumber || lWarning > kHighestNumber) throw WarningNumberError(lWarning);
  const bool duplicate = std::any_of(items_.begin(), items_.end(), [&](const HeldWarning& held) {
    return held.lLevel == lLevel && held.lWarning == lWarning && held.sWarning == sWarning;
  });
  if (!duplicate) items_.push_back({lLevel, lWarning, sWarning});
}

bool WarningList::Matches(const HeldWarning& warning, std::int32_t lLevel, std::int32_t lWarning) const {
  const bool levelMatches = lLevel == kAny || warning.lLevel == lLevel;
  const bool numberMatches = lWarning == kAny || warning.lWarning == lWarning;
  return levelMatches && numberMatches;
}

void WarningList::Remove(std::int32_t lLevel, std::int32_t lWarning) {
  std::erase_if(items_, [&](const HeldWarning& held) { return Matches(held, lLevel, lWarning); });
}

void WarningList::Remove(std::int32_t lLevel, std::int32_t lWarning, const std::string& sWarning) {
  std::erase_if(items_, [&](const HeldWarning& held) {
    return held.lLevel == lLevel && held.lWarning == lWarning && held.sWarning == sWarning;
  });
}

std::optional<HeldWarning> WarningList::Find(std::int32_t lLevel, std::int32_t lWarning) const {
  // A number of -1 finds nothing: held numbers are 513 or above.
  for (const auto& held : items_) {
    if (held.lWarning == lWarning && (lLevel == kAny || held.lLevel == lLevel)) return held;
  }
  return std::nullopt;
}

bool WarningList::IsWarning(std::int32_t lLevel, std::int32_t lWarning) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const HeldWarning& held) { return Matches(held, lLevel, lWarning); });
}

}  // namespace KVNDebugDLL
