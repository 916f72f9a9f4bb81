#include "fluidobject/flow_element.h"

#include <utility>

#include "fluidobject/application.h"
#include "fluidobject/unit.h"

namespace Oxal3 {

FlowElement::~FlowElement() {
  TerminateUnit();
  oApplication_.reset();
}

void FlowElement::TerminateUnit() {
  if (oUnit_ && oApplication_) oApplication_->TerminateUnit(oUnit_);
  oUnit_.reset();
}

void FlowElement::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  Register(std::move(oDebug), sKey_);
}

void FlowElement::SetApplication(const std::shared_ptr<Application>& oApplication) {
  oApplication_ = oApplication;
  if (bHasUnit_ && oApplication_) oUnit_ = oApplication_->NewUnit();
}

}  // namespace Oxal3
