#include "sensor/classic/model_object.h"

#include "automation/runtime_error.h"
#include "framework/text_procedure.h"

namespace KVNSensor {

ModelObject::~ModelObject() {
  if (oDebug_) (void)automation::Attempt([&] { oDebug_->LogClassTerm(lClassID_); });
}

std::string ModelObject::Initialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  framework::TextProcedure procedure(oDebug_.get(), sModule_, "ClassInitialize");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (!oDebug_) throw automation::RuntimeError(automation::error::kObjectNotSet, sModule_);
        lClassID_ = oDebug_->LogClassInit(sTreeKey_);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNSensor
