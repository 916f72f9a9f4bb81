#include "sensor/sensor2/cls_kx.h"

#include <utility>

#include "automation/runtime_error.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/library.h"

namespace KVNSensor2 {

clsKX::~clsKX() {
  if (oDebug_) oDebug_->LogClassTerm(lID_);
  oDebug_.reset();
  oRecord_.reset();
}

automation::Variant clsKX::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                                           std::int32_t lParentID,
                                           std::shared_ptr<const SensorRecord> oRecord) {
  framework::RaisingProcedure(oDebug.get(), "clsKX.ClassInitialize", [&] {
    oDebug_ = std::move(oDebug);
    oRecord_ = std::move(oRecord);
    lID_ = Debug().LogClassInit2("clsKX", lParentID);
  });
  return {};
}

KVNDebugDLL::Application& clsKX::Debug() const {
  if (!oDebug_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oDebug_;
}

const SensorRecord& clsKX::Record() const {
  if (!oRecord_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oRecord_;
}

void clsKX::RaiseUserError(std::int32_t lErr, const std::string& sText) const {
  Debug().RaiseUserError(lErr, kProductName, sText);
}

}  // namespace KVNSensor2
