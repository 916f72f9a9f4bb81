#pragma once
// One frame of the call trace around an operation of this library: pushed on the diagnostics
// object when the operation starts and popped when it ends. A failure caught inside the frame
// becomes the error text the diagnostics object logs and returns.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/runtime_error.h"
#include "diagnostics/application.h"

namespace KVNBusComTalnetDLL {

class TraceFrame {
 public:
  // Without a diagnostics object (not initialised yet) nothing is traced.
  TraceFrame(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::string sModName, std::string sSubName);
  ~TraceFrame();
  TraceFrame(const TraceFrame&) = delete;
  TraceFrame& operator=(const TraceFrame&) = delete;

  // The error text of a failure inside this frame; without a diagnostics object the text is
  // built here: module, ".", operation, "(Error ", number, "): ", CR LF, description.
  std::string Error(const automation::RuntimeError& failure);

 private:
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::string sModName_;
  std::string sSubName_;
  std::int32_t lID_ = -1;
};

}  // namespace KVNBusComTalnetDLL
