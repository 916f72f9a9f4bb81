#include "sensor/sensor2/cls_kx.h"

#include <utility>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/cls_medium.h"
#include "sensor/sensor2/kx_formulas.h"
#include "sensor/sensor2/library.h"
#include "sensor/sensor2/numbers.h"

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

double clsKX::RecordDouble(const char* sKey) const { return automation::CDbl(ItemValue(Record(), sKey)); }

std::int32_t clsKX::SensorCode() const {
  return automation::CLng(RelatedItemValue(Record(), "aoSensor", "lCompCode"));
}

std::int32_t clsKX::SensorRevCode() const {
  return automation::CLng(RelatedItemValue(Record(), "aoSensor", "lCompRevCode"));
}

std::int32_t clsKX::RestrictionCode() const {
  return automation::CLng(RelatedItemValue(Record(), "aoRestriction", "lCompCode"));
}

void clsKX::CalcGasProperties(clsMedium& oMedium, const std::shared_ptr<SensorFluid>& oFluid, double dTempK,
                              double dPressPa) const {
  oMedium.ClassInitialize(oDebug_, lID_, oRecord_, oFluid);
  std::string sCalcInfo = "QQQQQQQQ";
  oMedium.CalcFluidProperties(dTempK, dPressPa, "g", sCalcInfo);
}

double clsKX::FlowArea(std::int32_t lSensorCode, double dRestrictionLength) const {
  const double dDiameter = lSensorCode == kTubeSensor ? RecordDouble("dDinner") : dRestrictionLength;
  return kVb.Multiply(kx::QuarterPi(), kVb.Power(dDiameter, 2));
}

void clsKX::RaiseUserError(std::int32_t lErr, const std::string& sText) const {
  Debug().RaiseUserError(lErr, kProductName, sText);
}

}  // namespace KVNSensor2
