#pragma once
// The failure handler of a procedure in the raising error style: a run-time error from the body
// is handed to the diagnostics object and raised again through RaiseError with the procedure's
// source, so it reaches the caller with the names of the procedures it passed in front of its
// source and is logged once, where it arose. Without a diagnostics object the error passes as it is.

#include <exception>
#include <string>

#include "automation/runtime_error.h"
#include "diagnostics/application.h"

namespace framework {

template <typename Body>
auto RaisingProcedure(KVNDebugDLL::Application* oDebug, const std::string& sProcedure, Body&& body)
    -> decltype(body()) {
  try {
    return body();
  } catch (...) {
    const automation::RuntimeError failure = automation::ToRuntimeError(std::current_exception());
    if (oDebug == nullptr || !oDebug->IsErrorNow(failure)) throw failure;
    oDebug->RaiseError(sProcedure);
  }
}

}  // namespace framework
