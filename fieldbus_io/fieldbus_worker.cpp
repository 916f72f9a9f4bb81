#include "fieldbus_io/fieldbus_worker.h"

#include <utility>

#include "automation/runtime_error.h"

namespace KVNMultiFluidWriteFB {

FieldbusWorker::FieldbusWorker(std::string sClassKey) : sClassKey_(std::move(sClassKey)) {}

FieldbusWorker::~FieldbusWorker() {
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

void FieldbusWorker::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  if (!oDebug_) throw automation::RuntimeError(automation::error::kObjectNotSet, sClassKey_);
  lClassID_ = oDebug_->LogClassInit(sClassKey_);
}

}  // namespace KVNMultiFluidWriteFB
