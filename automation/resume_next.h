#pragma once
// The statements of a procedure that must go on with the next statement after a run-time error,
// written out one by one: each step runs in order; a failing step hands its error to the handler
// and the following steps still run. Only the steps given here behave so; nothing else is caught.

#include <functional>
#include <utility>

#include "automation/runtime_error.h"

namespace automation {

class ResumeNext {
 public:
  using ErrorHandler = std::function<void(const RuntimeError&)>;

  explicit ResumeNext(ErrorHandler onError) : onError_(std::move(onError)) {}

  // Runs one statement; a run-time error it raises goes to the handler, then execution goes on.
  template <typename Statement>
  ResumeNext& Run(Statement&& statement) {
    if (auto failure = Attempt(std::forward<Statement>(statement))) {
      ++failures_;
      onError_(*failure);
    }
    return *this;
  }

  // How many steps failed so far.
  int Failures() const { return failures_; }

 private:
  ErrorHandler onError_;
  int failures_ = 0;
};

}  // namespace automation
