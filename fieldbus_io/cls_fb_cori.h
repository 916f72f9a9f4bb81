#pragma once
// The worker that moves one row of a Coriolis instrument's frequency table (frequency,
// temperature, density, span adjustment) between a Cori record and the instrument: "LookFreqI"
// selects the row, with "Initreset" at 64 meanwhile.

#include <cstdint>
#include <string>

#include "bus/messaging/i_conversation.h"
#include "datamodel/cori.h"
#include "fieldbus_io/fieldbus_worker.h"

namespace KVNMultiFluidWriteFB {

class clsFBCori : public FieldbusWorker {
 public:
  clsFBCori() : FieldbusWorker("clsFBCori") {}

  // Row lFreqIndex into oCori; a row the instrument does not select is a warning and nothing is
  // read. lInstrProp is taken and not used.
  std::string ReadFreqPars(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                           std::int32_t lFreqIndex, KVNDataClassic::Cori* oCori, std::string& sWarning) const;
  // oCori into row lFreqIndex.
  std::string WriteFreqPars(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                            std::int32_t lFreqIndex, const KVNDataClassic::Cori* oCori,
                            std::string& sWarning) const;

 private:
  std::string ActivateFreqIndex(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lFreqIndex,
                                std::string& sWarning) const;
};

}  // namespace KVNMultiFluidWriteFB
