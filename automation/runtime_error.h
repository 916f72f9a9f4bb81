#pragma once
// The one exception type of the component libraries: a run-time error with VB's
// Number, Source and Description.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace automation {

// Run-time error numbers the system raises and tests for.
namespace error {
constexpr std::int32_t kInvalidProcedureCall = 5;
constexpr std::int32_t kOverflow = 6;
constexpr std::int32_t kOutOfMemory = 7;
constexpr std::int32_t kSubscriptOutOfRange = 9;
constexpr std::int32_t kDivisionByZero = 11;
constexpr std::int32_t kTypeMismatch = 13;
constexpr std::int32_t kInternalError = 51;
constexpr std::int32_t kFileNotFound = 53;
constexpr std::int32_t kPathNotFound = 76;
constexpr std::int32_t kObjectNotSet = 91;
constexpr std::int32_t kInvalidUseOfNull = 94;
constexpr std::int32_t kCannotCreateObject = 429;
constexpr std::int32_t kMemberNotFound = 438;
constexpr std::int32_t kDuplicateKey = 457;
// User errors are numbered from here (VB's vbObjectError, 0x80040000 as a signed 32-bit value).
constexpr std::int32_t kUserErrorBase = static_cast<std::int32_t>(0x80040000u);
}  // namespace error

// The standard description of a run-time error number ("Type mismatch" for 13);
// "Application-defined or object-defined error" for numbers without one.
std::string StandardDescription(std::int32_t number);

class RuntimeError : public std::exception {
 public:
  RuntimeError(std::int32_t number, std::string source, std::string description);
  // A standard error with its standard description.
  RuntimeError(std::int32_t number, std::string source);

  std::int32_t Number() const { return number_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  std::int32_t number_;
  std::string source_;
  std::string description_;
};

// The run-time error a caught exception stands for: a RuntimeError as it is; std::bad_alloc as
// "Out of memory"; any other exception as "Internal error" carrying its message.
RuntimeError ToRuntimeError(const std::exception_ptr& caught);

// Runs one statement and hands back the run-time error it failed with, if any.
template <typename Statement>
std::optional<RuntimeError> Attempt(Statement&& statement) noexcept {
  try {
    statement();
  } catch (...) {
    return ToRuntimeError(std::current_exception());
  }
  return std::nullopt;
}

}  // namespace automation
