#pragma once
// The worker that moves the frequency rows of a Coriolis instrument between the data tree and the instrument.

#include "fieldbus_io/fieldbus_worker.h"

namespace KVNMultiFluidWriteFB {

class clsFBCori : public FieldbusWorker {
 public:
  clsFBCori() : FieldbusWorker("clsFBCori") {}
};

}  // namespace KVNMultiFluidWriteFB
