#pragma once
// One routine's frame in the diagnostics object's call trace: Push on entry, Pop on exit. A step
// run through Step that raises a run-time error has it logged as the routine's error, and the
// routine goes on with its next step. Without a diagnostics object the steps simply run.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "automation/runtime_error.h"
#include "diagnostics/application.h"

namespace Mervane {

class TraceFrame {
 public:
  TraceFrame(std::shared_ptr<KVNDebugDLL::Application> debug, const char* sModule, const char* sRoutine)
      : debug_(std::move(debug)), lID_(debug_ ? debug_->Push(sModule, sRoutine) : -1) {}
  ~TraceFrame() {
    if (debug_) debug_->Pop(lID_);
  }
  TraceFrame(const TraceFrame&) = delete;
  TraceFrame& operator=(const TraceFrame&) = delete;

  // True when the step ran without a run-time error.
  template <typename Statement>
  bool Step(Statement&& statement) {
    const auto failure = automation::Attempt(std::forward<Statement>(statement));
    if (failure && debug_) debug_->Error(lID_, *failure);
    return !failure;
  }

  // As Step, and the error's text as the diagnostics object gives it becomes sError.
  template <typename Statement>
  bool Step(std::string& sError, Statement&& statement) {
    const auto failure = automation::Attempt(std::forward<Statement>(statement));
    if (failure) sError = debug_ ? debug_->Error(lID_, *failure) : failure->Description();
    return !failure;
  }

 private:
  std::shared_ptr<KVNDebugDLL::Application> debug_;
  std::int32_t lID_;
};

}  // namespace Mervane
