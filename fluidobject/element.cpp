#include "fluidobject/element.h"

#include <utility>

namespace Oxal3 {

void Element::SetID(const std::string& sID) {
  if (bIDSet_) return;
  sID_ = sID;
  bIDSet_ = true;
}

Element::~Element() {
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

void Element::Register(std::shared_ptr<KVNDebugDLL::Application> oDebug, const std::string& sKey) {
  oDebug_ = std::move(oDebug);
  lClassID_ = oDebug_ ? oDebug_->LogClassInit(sKey) : 0;
}

}  // namespace Oxal3
