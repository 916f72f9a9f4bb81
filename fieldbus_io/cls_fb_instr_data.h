#pragma once
// The worker that moves the instrument record (identity, model strings, IO status, controller,
// fieldbus, valve, sensor and restriction codes) between the data tree and the instrument. Which
// optional groups it touches follows the capability word.

#include <cstddef>
#include <cstdint>
#include <string>

#include "bus/messaging/i_conversation.h"
#include "datamodel/instr_data.h"
#include "fieldbus_io/fieldbus_worker.h"

namespace KVNMultiFluidWriteFB {

class clsFBInstrData : public FieldbusWorker {
 public:
  clsFBInstrData() : FieldbusWorker("clsFBInstrData") {}

  // The length an older instrument (a polynomial, no curve unit) keeps its model string in.
  static constexpr std::size_t kShortModel = 14;

  // Fills the record. The identity, valve and sensor groups are required (their failure is the
  // result); the IO status, controller, fieldbus and measured restriction fall back to defaults.
  std::string ReadAll(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                      KVNDataClassic::InstrData* oInstrData, std::string& sWarning) const;
  // Writes the record with "Initreset" at 73, then 82 and the value found. A parameter the
  // conversation's table does not hold is skipped with a log line.
  std::string WriteAll(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                       const KVNDataClassic::InstrData* oInstrData, std::string& sWarning) const;
};

}  // namespace KVNMultiFluidWriteFB
