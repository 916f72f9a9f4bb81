#include "db/connection/gen2/connection_table.h"

#include "automation/runtime_error.h"
#include "db/connection/gen2/library.h"
#include "framework/never_destroyed.h"

namespace KVNCommonDB2 {

ConnectionSlot& ConnectionTable::At(std::int32_t lDIV) {
  if (lDIV < 0 || lDIV >= kDivisions) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
  }
  return slots_[static_cast<std::size_t>(lDIV)];
}

void ConnectionTable::CloseAll() {
  for (auto& slot : slots_) {
    if (slot.bReady && slot.connection->State() != ado::adStateClosed) {
      // Ending the library cannot report anything.
      automation::Attempt([&] { slot.connection->Close(); });
    }
    slot = ConnectionSlot{};
  }
}

ConnectionTable& Connections() {
  static framework::NeverDestroyed<ConnectionTable> table;
  return *table;
}

}  // namespace KVNCommonDB2
