#pragma once
// The exports of the talnet32 driver library that the bus component's message queue calls, as one
// interface: the loaded library stands behind it in the program, a double in tests. The members
// are the message rows of the driver's export table (bus/driver/talnet32_table.h), which tells
// what each does; every result is the driver's 16-bit code (0 success) unless said there. Nothing
// here raises.

#include <cstdint>

#include "bus/driver/talnet32_table.h"

// Declares one export of the table as a member: pure here, an override in what implements it.
#define KVN_TALNET_PURE(name, parameters, arguments) virtual std::int16_t name parameters = 0;
#define KVN_TALNET_OVERRIDE(name, parameters, arguments) std::int16_t name parameters override;

namespace KVNBusComTalnetDLL {

class TalnetExports {
 public:
  virtual ~TalnetExports() = default;

  TALNET32_MESSAGE_EXPORTS(KVN_TALNET_PURE)
};

}  // namespace KVNBusComTalnetDLL
