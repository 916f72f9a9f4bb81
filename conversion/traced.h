#pragma once
// A procedure of the text-returning style whose statements stop at the first failure: it runs
// under its frame of the call trace, and a run-time error becomes its result, the standard error
// text of that frame. The body receives the result text and may set it itself.

#include <string>
#include <utility>

#include "framework/text_procedure.h"

namespace KVNMultiFluidDLL {

template <typename Body>
std::string Traced(KVNDebugDLL::Application* oDebug, const char* sModName, const char* sSubName,
                   Body&& body) {
  const framework::TextProcedure procedure(oDebug, sModName, sSubName);
  std::string sText;
  framework::Step(
      sText, [&] { std::forward<Body>(body)(sText); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNMultiFluidDLL
