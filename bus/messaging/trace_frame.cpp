#include "bus/messaging/trace_frame.h"

#include <utility>

namespace KVNBusComTalnetDLL {

TraceFrame::TraceFrame(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::string sModName,
                       std::string sSubName)
    : oDebug_(std::move(oDebug)), sModName_(std::move(sModName)), sSubName_(std::move(sSubName)) {
  if (oDebug_) lID_ = oDebug_->Push(sModName_, sSubName_);
}

TraceFrame::~TraceFrame() {
  if (oDebug_) oDebug_->Pop(lID_);
}

std::string TraceFrame::Error(const automation::RuntimeError& failure) {
  if (oDebug_) return oDebug_->Error(lID_, failure);
  return sModName_ + "." + sSubName_ + "(Error " + std::to_string(failure.Number()) + "): \r\n" +
         failure.Description();
}

}  // namespace KVNBusComTalnetDLL
