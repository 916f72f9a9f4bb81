#pragma once
// The worker that moves the instrument record (identity, controller, valve, sensor and fieldbus settings)
// between the data tree and the instrument.

#include "fieldbus_io/fieldbus_worker.h"

namespace KVNMultiFluidWriteFB {

class clsFBInstrData : public FieldbusWorker {
 public:
  clsFBInstrData() : FieldbusWorker("clsFBInstrData") {}
};

}  // namespace KVNMultiFluidWriteFB
