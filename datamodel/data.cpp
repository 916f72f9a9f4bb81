#include "datamodel/data.h"

#include "automation/runtime_error.h"
#include "datamodel/fixed_slots.h"

namespace KVNDataClassic {

namespace {

// A slot a caller left empty cannot be cleared: the missing-object error of a call on it.
template <typename Element>
void ClearSlot(const std::shared_ptr<Element>& element) {
  if (!element) throw automation::RuntimeError(automation::error::kObjectNotSet, "KVNDataClassic");
  element->Clear();
}

template <typename Element>
void ClearSlotIfHeld(const std::shared_ptr<Element>& element) {
  if (element) element->Clear();
}

}  // namespace

Data::Data()
    : orderDetails_(std::make_shared<OrderDetails>()),
      instrData_(std::make_shared<InstrData>()),
      flowBaseData_(std::make_shared<FlowBaseData>()),
      sensorData_(std::make_shared<SensorData>()),
      report_(std::make_shared<Report>()) {
  for (std::size_t slot = 0; slot < kCoriSlots; ++slot) {
    cori_[slot] = std::make_shared<Cori>();
    coriCal_[slot] = std::make_shared<Cori>();
  }
  for (std::size_t slot = 0; slot < kFluidsetSlots; ++slot) {
    fluidSets_[slot] = std::make_shared<FluidSet>();
    calData_[slot] = std::make_shared<CalData>();
    calDataCal_[slot] = std::make_shared<CalData>();
    endTestData_[slot] = std::make_shared<EndTestData>();
  }
}

void Data::Clear() {
  orderDetails_->Clear();
  instrData_->Clear();
  flowBaseData_->Clear();
  for (std::size_t slot = 0; slot < kCoriSlots; ++slot) {
    ClearSlot(cori_[slot]);
    ClearSlot(coriCal_[slot]);
  }
  for (std::size_t slot = 0; slot <= kFluidsetIndexMax; ++slot) {
    ClearSlot(calData_[slot]);
    ClearSlot(calDataCal_[slot]);
    ClearSlot(fluidSets_[slot]);
    ClearSlot(endTestData_[slot]);
  }
  ClearSlotIfHeld(calData_[kFluidsetIndexTmp]);
  ClearSlotIfHeld(calDataCal_[kFluidsetIndexTmp]);
  ClearSlotIfHeld(fluidSets_[kFluidsetIndexTmp]);
  ClearSlotIfHeld(endTestData_[kFluidsetIndexTmp]);
  bRvAvalidation = false;
  bCalibration = false;
}

std::shared_ptr<Cori> Data::aoCori(std::int32_t lIndex) const { return SlotAt(cori_, lIndex); }
void Data::aoCori(std::int32_t lIndex, std::shared_ptr<Cori> cori) {
  SetSlotAt(cori_, lIndex, std::move(cori));
}

std::shared_ptr<Cori> Data::aoCoriCal(std::int32_t lIndex) const { return SlotAt(coriCal_, lIndex); }
void Data::aoCoriCal(std::int32_t lIndex, std::shared_ptr<Cori> cori) {
  SetSlotAt(coriCal_, lIndex, std::move(cori));
}

std::shared_ptr<CalData> Data::aoCalData(std::int32_t lIndex) const { return SlotAt(calData_, lIndex); }
void Data::aoCalData(std::int32_t lIndex, std::shared_ptr<CalData> calData) {
  SetSlotAt(calData_, lIndex, std::move(calData));
}

std::shared_ptr<CalData> Data::aoCalDataCal(std::int32_t lIndex) const { return SlotAt(calDataCal_, lIndex); }
void Data::aoCalDataCal(std::int32_t lIndex, std::shared_ptr<CalData> calData) {
  SetSlotAt(calDataCal_, lIndex, std::move(calData));
}

std::shared_ptr<FluidSet> Data::aoFluidSets(std::int32_t lIndex) const { return SlotAt(fluidSets_, lIndex); }
void Data::aoFluidSets(std::int32_t lIndex, std::shared_ptr<FluidSet> fluidSet) {
  SetSlotAt(fluidSets_, lIndex, std::move(fluidSet));
}

std::shared_ptr<EndTestData> Data::aoEndTestData(std::int32_t lIndex) const {
  return SlotAt(endTestData_, lIndex);
}
void Data::aoEndTestData(std::int32_t lIndex, std::shared_ptr<EndTestData> endTestData) {
  SetSlotAt(endTestData_, lIndex, std::move(endTestData));
}

}  // namespace KVNDataClassic
