#include "math/object_tree_member.h"

#include "automation/runtime_error.h"
#include "math/library_source.h"

namespace KVNMath {

void RaiseObjectNotSet() {
  throw automation::RuntimeError(automation::error::kObjectNotSet, std::string(kSource));
}

ObjectTreeMember::~ObjectTreeMember() {
  if (oDebug_) automation::Attempt([&] { oDebug_->LogClassTerm(lClassID_); });
}

void ObjectTreeMember::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  lClassID_ = Debug().LogClassInit(sTreeKey_);
}

KVNDebugDLL::Application& ObjectTreeMember::Debug() const { return Required(oDebug_); }

}  // namespace KVNMath
