#include "fieldbus_io/cls_fb_fluidset.h"

#include "fieldbus_io/fluidset_activation.h"
#include "fieldbus_io/fluidset_reader.h"
#include "fieldbus_io/fluidset_writer.h"

namespace KVNMultiFluidWriteFB {

clsFBFluidset::clsFBFluidset() : FieldbusWorker("clsFBFluidSet") {}

std::string clsFBFluidset::ActivateFluidset(KVNBusComTalnetDLL::IConversation* oCommunication,
                                            std::int32_t lFluidNr, std::string& sWarning) const {
  return FluidsetActivation(oDebug()).ActivateFluidset(oCommunication, lFluidNr, sWarning);
}

std::string clsFBFluidset::ReadFluidset(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lMode,
                                        std::int32_t lInstrProp, KVNDataClassic::FluidSet& oFluidSet,
                                        std::string& sWarning) const {
  return FluidsetReader(oDebug()).ReadFluidset(oCommunication, lMode, lInstrProp, oFluidSet, sWarning);
}

std::string clsFBFluidset::WriteFluidset(KVNBusComTalnetDLL::IConversation* oCommunication,
                                         std::int32_t lMode, std::int32_t lInstrProp,
                                         const KVNDataClassic::FluidSet& oFluidSet,
                                         std::string& sWarning) const {
  return FluidsetWriter(oDebug()).WriteFluidset(oCommunication, lMode, lInstrProp, oFluidSet, sWarning);
}

}  // namespace KVNMultiFluidWriteFB
