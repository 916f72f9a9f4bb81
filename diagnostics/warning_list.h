#pragma once
// The numbered warnings a diagnostics object holds, in the order they were added.
// A number or level of -1 in a query means any.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/runtime_error.h"

namespace KVNDebugDLL {

struct HeldWarning {
  std::int32_t lLevel;
  std::int32_t lWarning;
  std::string sWarning;
};

class WarningList {
 public:
  // Raises user error 520 for a number outside 513 to 65535; ignores an exact duplicate.
  void Store(std::int32_t lLevel, std::int32_t lWarning, const std::string& sWarning);
  // Removes every warning that matches; with both -1 removes all.
  void Remove(std::int32_t lLevel, std::int32_t lWarning);
  // Removes the one warning of that level, number and text.
  void Remove(std::int32_t lLevel, std::int32_t lWarning, const std::string& sWarning);
  // The first warning with that number (and level, unless -1).
  std::optional<HeldWarning> Find(std::int32_t lLevel, std::int32_t lWarning) const;
  bool IsWarning(std::int32_t lLevel, std::int32_t lWarning) const;

  const std::vector<HeldWarning>& Items() const { return items_; }

 private:
  bool Matches(const HeldWarning& warning, std::int32_t lLevel, std::int32_t lWarning) const;

  std::vector<HeldWarning> items_;
};

// The error a warning number outside 513 to 65535 raises.
automation::RuntimeError WarningNumberError(std::int32_t lWarning);

}  // namespace KVNDebugDLL
