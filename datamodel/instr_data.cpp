#include "datamodel/instr_data.h"

#include <utility>

#include "datamodel/fixed_slots.h"

namespace KVNDataClassic {

// The new IO channels and interfaces keep 0 in their selections and settings until the
// record's first Clear gives them -1.
InstrData::InstrData() {
  lActiveFluidNr = -1;
  FillSlots(io_);
  FillSlots(interfaces_);
}

void InstrData::Clear() {
  std::string serviceDate = std::move(sServiceDate);
  const bool showOverview = bShowOverview;

  KVN_DATA_INSTR_DATA_PROPERTIES(KVN_DATA_RESET_PROPERTY)
  dTempInSa = -1;
  dTempInZa = -1;
  lHardwareId = -1;
  lFirmwareId = -1;

  sServiceDate = std::move(serviceDate);
  bShowOverview = showOverview;

  for (const auto& io : io_) io->Clear();
  for (const auto& interface : interfaces_) interface->Clear();
}

std::shared_ptr<IO> InstrData::aoIO(std::int32_t lIndex) const { return SlotAt(io_, lIndex); }

std::shared_ptr<Interface> InstrData::aoInterface(std::int32_t lIndex) const {
  return SlotAt(interfaces_, lIndex);
}

const PropertyTable<InstrData>& InstrData::Properties() {
  using Record = InstrData;
  static const PropertyTable<Record> table{KVN_DATA_INSTR_DATA_PROPERTIES(KVN_DATA_PROPERTY_ROW)};
  return table;
}

}  // namespace KVNDataClassic
