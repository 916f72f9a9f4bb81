#include "conversion/registered_method.h"

#include "conversion/required.h"

namespace KVNMultiFluidDLL {

std::string RegisteredMethod::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  return Traced("ClassInitialize",
                [&](std::string&) { lClassID_ = Required(oDebug_).LogClassInit(sTreeKey_); });
}

void RegisteredMethod::LogMsg(const std::string& sKey, const std::string& sMsg) const {
  Required(oDebug_).LogMsg(sKey, sMsg);
}

RegisteredMethod::~RegisteredMethod() {
  UnloadMe();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  oDebug_.reset();
}

}  // namespace KVNMultiFluidDLL
