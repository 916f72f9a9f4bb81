#pragma once
// One procedure in the text-returning error style: it enters a frame of the call trace (Push of
// module and procedure name) and leaves it when it ends (Pop); a failure inside becomes the error
// text the diagnostics object logs and returns for that frame. Without a diagnostics object (a
// library not initialised yet) nothing is traced and the text is built here: module, ".",
// procedure, "(Error ", number, "): ", CR LF and the description.

#include <cstdint>
#include <string>
#include <utility>

#include "automation/runtime_error.h"
#include "diagnostics/application.h"

namespace framework {

class TextProcedure {
 public:
  TextProcedure(KVNDebugDLL::Application* oDebug, std::string sModName, std::string sSubName)
      : oDebug_(oDebug), sModName_(std::move(sModName)), sSubName_(std::move(sSubName)) {
    if (oDebug_ != nullptr) lID_ = oDebug_->Push(sModName_, sSubName_);
  }
  ~TextProcedure() {
    if (oDebug_ != nullptr) oDebug_->Pop(lID_);
  }
  TextProcedure(const TextProcedure&) = delete;
  TextProcedure& operator=(const TextProcedure&) = delete;

  std::string Error(const automation::RuntimeError& failure) const {
    if (oDebug_ != nullptr) return oDebug_->Error(lID_, failure);
    return sModName_ + "." + sSubName_ + "(Error " + std::to_string(failure.Number()) + "): \r\n" +
           failure.Description();
  }

 private:
  KVNDebugDLL::Application* oDebug_;
  std::string sModName_;
  std::string sSubName_;
  std::int32_t lID_ = -1;
};

// Runs one statement of a procedure that goes on after a failure: a run-time error it raises
// becomes the procedure's text through `onFailure`. Guarded statements run only while the text
// is still empty.
template <typename Statement, typename OnFailure>
void Step(std::string& sText, Statement&& statement, OnFailure&& onFailure) {
  if (auto failure = automation::Attempt(std::forward<Statement>(statement))) sText = onFailure(*failure);
}

template <typename Statement, typename OnFailure>
void GuardedStep(std::string& sText, Statement&& statement, OnFailure&& onFailure) {
  if (sText.empty()) Step(sText, std::forward<Statement>(statement), std::forward<OnFailure>(onFailure));
}

}  // namespace framework
