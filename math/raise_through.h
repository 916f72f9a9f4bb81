#pragma once
// How the calculations of this library end on a failure: the diagnostics object holds the error
// (only the first of a chain is held, so an error already held is the one that travels on) and
// raises it again with the procedure's name put in front of its source. A calculation without a
// diagnostics object cannot do that and fails with error 91 instead.

#include <string>

#include "automation/runtime_error.h"
#include "diagnostics/application.h"

namespace KVNMath {

[[noreturn]] void RaiseThrough(KVNDebugDLL::Application* oDebug, const std::string& sProcName,
                               const automation::RuntimeError& failure);

}  // namespace KVNMath
