#pragma once
// One member of the facade inside its trace frame: Push("Application", member) on entry, Pop on
// exit. The member's statements run one by one; a run-time failure in one becomes the member's
// error text and execution goes on with the next statement.

#include <cstdint>
#include <string>
#include <utility>

#include "automation/runtime_error.h"
#include "diagnostics/application.h"

namespace KVNBusCom {

class MethodFrame {
 public:
  // Raises "Object variable not set" when the facade has no diagnostics object yet.
  MethodFrame(KVNDebugDLL::Application* oDebug, const char* sProcedure, std::string& sText);
  ~MethodFrame();
  MethodFrame(const MethodFrame&) = delete;
  MethodFrame& operator=(const MethodFrame&) = delete;

  // Runs one statement; true when it did not fail.
  template <typename Statement>
  bool Run(Statement&& statement) {
    auto failure = automation::Attempt(std::forward<Statement>(statement));
    if (failure) sText_ = oDebug_.Error(lID_, *failure);
    return !failure;
  }

 private:
  KVNDebugDLL::Application& oDebug_;
  std::string& sText_;
  std::int32_t lID_;
};

}  // namespace KVNBusCom
