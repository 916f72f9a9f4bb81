#pragma once
// The worker that moves one analog IO channel (its parameters, its configurations and their
// two hardware capacity sets) between an IO record and the instrument. The instrument shows one
// channel, configuration and capacity set at a time through "PIOChSel", "PIOCfgSel" and
// "PIOCapSel"; an instrument without such a selection (or a conversation whose parameter table
// lacks it) has nothing to transfer at that level.

#include <cstdint>
#include <string>

#include "bus/messaging/i_conversation.h"
#include "datamodel/io.h"
#include "fieldbus_io/fieldbus_worker.h"

namespace KVNMultiFluidWriteFB {

class clsFBIO : public FieldbusWorker {
 public:
  clsFBIO() : FieldbusWorker("clsFBIO") {}

  // Channel lIOChannelIndex (0 to 2) into oIOChannel; the instrument's configuration and
  // capacity-set selections are put back as they were.
  std::string ReadIOChannelPars(KVNBusComTalnetDLL::IConversation* oCommunication,
                                std::int32_t lIOChannelIndex, KVNDataClassic::IO* oIOChannel,
                                std::string& sWarning) const;
  // oIOChannel into channel lIOChannelIndex, with "Initreset" at 64 meanwhile; the selections
  // are left at the record's.
  std::string WriteIOChannelPars(KVNBusComTalnetDLL::IConversation* oCommunication,
                                 std::int32_t lIOChannelIndex, const KVNDataClassic::IO* oIOChannel,
                                 std::string& sWarning) const;
};

}  // namespace KVNMultiFluidWriteFB
