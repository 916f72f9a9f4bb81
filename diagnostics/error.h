#pragma once
// The error record of the diagnostics object: the error it holds for a raising call chain,
// and what its members take in place of the caught failure.

#include <cstdint>
#include <string>
#include <utility>

#include "automation/runtime_error.h"

namespace KVNDebugDLL {

class Error {
 public:
  Error() = default;
  Error(std::int32_t number, std::string source, std::string description);
  // A caught run-time error stands wherever an error record is taken.
  Error(const automation::RuntimeError& failure);  // NOLINT(google-explicit-constructor)

  std::int32_t Number() const { return number_; }
  void Number(std::int32_t number) { number_ = number; }
  const std::string& Description() const { return description_; }
  void Description(std::string description) { description_ = std::move(description); }
  const std::string& Source() const { return source_; }
  void Source(std::string source) { source_ = std::move(source); }

  void Clear();

  // The same number, source and description as a raisable run-time error.
  automation::RuntimeError ToRuntimeError() const;

 private:
  std::int32_t number_ = 0;
  std::string description_;
  std::string source_;
};

}  // namespace KVNDebugDLL
