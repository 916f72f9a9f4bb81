#pragma once
// The exports of the talnet32 driver library that the component's Application calls itself: the
// driver's list of interfaces and whether the current port is open (the port rows of
// bus/driver/talnet32_table.h). The loaded library stands behind it in the program, a double in
// tests. Nothing here raises.

#include "bus/messaging/talnet_exports.h"

namespace KVNBusComTalnetDLL {

class TalnetPorts {
 public:
  virtual ~TalnetPorts() = default;

  TALNET32_PORT_EXPORTS(KVN_TALNET_PURE)
};

}  // namespace KVNBusComTalnetDLL
