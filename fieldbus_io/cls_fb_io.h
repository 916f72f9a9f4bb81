#pragma once
// The worker that moves the analog IO channels with their configurations and capacity sets between the data
// tree and the instrument.

#include "fieldbus_io/fieldbus_worker.h"

namespace KVNMultiFluidWriteFB {

class clsFBIO : public FieldbusWorker {
 public:
  clsFBIO() : FieldbusWorker("clsFBIO") {}
};

}  // namespace KVNMultiFluidWriteFB
