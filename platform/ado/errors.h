#pragma once
// The provider errors of a connection's last operation (ADO's Errors collection): each with its
// number, description and source. An operation that can fail at the provider empties the
// collection first; a failure adds its error and is raised as a run-time error as well.

#include <cstdint>
#include <string>
#include <vector>

#include "automation/runtime_error.h"

namespace ado {

class Error {
 public:
  explicit Error(const automation::RuntimeError& failure)
      : number_(failure.Number()), description_(failure.Description()), source_(failure.Source()) {}

  std::int32_t Number() const { return number_; }
  const std::string& Description() const { return description_; }
  const std::string& Source() const { return source_; }

 private:
  std::int32_t number_;
  std::string description_;
  std::string source_;
};

class Errors {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(errors_.size()); }
  // Positions from 0; another raises 3265.
  const Error& Item(std::int32_t index) const;
  void Clear() { errors_.clear(); }
  void Add(const automation::RuntimeError& failure) { errors_.emplace_back(failure); }

  auto begin() const { return errors_.begin(); }
  auto end() const { return errors_.end(); }

 private:
  std::vector<Error> errors_;
};

// Runs a provider operation: a run-time error it raises is added to `errors`, then raised on.
template <typename Operation>
auto RecordingFailure(Errors& errors, Operation&& operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (const automation::RuntimeError& failure) {
    errors.Add(failure);
    throw;
  }
}

}  // namespace ado
