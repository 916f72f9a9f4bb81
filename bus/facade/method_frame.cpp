#include "bus/facade/method_frame.h"

namespace KVNBusCom {

namespace {

KVNDebugDLL::Application& Bound(KVNDebugDLL::Application* oDebug) {
  if (!oDebug) throw automation::RuntimeError(automation::error::kObjectNotSet, "Application");
  return *oDebug;
}

}  // namespace

MethodFrame::MethodFrame(KVNDebugDLL::Application* oDebug, const char* sProcedure, std::string& sText)
    : oDebug_(Bound(oDebug)), sText_(sText), lID_(oDebug_.Push("Application", sProcedure)) {}

MethodFrame::~MethodFrame() { oDebug_.Pop(lID_); }

}  // namespace KVNBusCom
