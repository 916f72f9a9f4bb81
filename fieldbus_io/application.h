#pragma once
// The library's public class, "KVNMultiFluidWriteFB.Application": a thin facade over its four
// workers (fluidsets, instrument record, Coriolis rows, IO channels). It probes the instrument's
// capabilities itself and forwards every other operation to one worker. It keeps no instrument
// state: the conversation and the data objects come with each call and stay the caller's.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "bus/messaging/i_conversation.h"
#include "datamodel/fluid_set.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/cls_fb_cori.h"
#include "fieldbus_io/cls_fb_fluidset.h"
#include "fieldbus_io/cls_fb_instr_data.h"
#include "fieldbus_io/cls_fb_io.h"
#include "framework/application_base.h"

namespace KVNMultiFluidWriteFB {

class Application : public framework::TextApplication {
 public:
  Application();

  // The capability word of the connected instrument (CapabilityWord), replacing what lInstrProp
  // held. Never fails: a probe that cannot be made leaves its bit clear.
  std::string DetermineInstrumentProperties(
      KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t& lInstrProp, std::string& sWarning,
      CapabilityWord::TextProbe textProbe = CapabilityWord::TextProbe::kWriteAndPutBack,
      const CapabilityWord::TextProbeNotes& notes = {});
  // Makes fluid number lFluidNr the instrument's active fluidset; the error text in a Variant.
  automation::Variant ActivateFluidset(KVNBusComTalnetDLL::IConversation* oCommunication,
                                       std::int32_t lFluidNr, std::string& sWarning);

  // The fluidset of oFluidSet's fluid number read into it: everything, the basic data (capacity,
  // unit, fluid, conditions), the capacity unit types with the fluid properties, or everything
  // but the curve.
  std::string ReadFluidset(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                           KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning);
  std::string ReadFluidsetBasic(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                                KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning);
  std::string ReadFluidsetCapUnitTypes(KVNBusComTalnetDLL::IConversation* oCommunication,
                                       std::int32_t lInstrProp, KVNDataClassic::FluidSet* oFluidSet,
                                       std::string& sWarning);
  std::string ReadFluidsetWithoutLUT(KVNBusComTalnetDLL::IConversation* oCommunication,
                                     std::int32_t lInstrProp, KVNDataClassic::FluidSet* oFluidSet,
                                     std::string& sWarning);
  // Everything of the fluidset, also when it is disabled: its values as the instrument keeps them,
  // so that a caller that borrows the fluidset can give it back whole.
  std::string ReadFluidsetWhateverState(KVNBusComTalnetDLL::IConversation* oCommunication,
                                        std::int32_t lInstrProp, KVNDataClassic::FluidSet* oFluidSet,
                                        std::string& sWarning);
  // oFluidSet written into the instrument: everything, the unit and capacity, the certificate
  // number and date, or the curve.
  std::string WriteFluidset(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                            KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning);
  // oFluidSet written back as it was read (kWriteAsRead): a caller that borrowed the fluidset gives
  // it back whole, disabled or carrying the in-instrument conversion flag as it was. Every value
  // goes in whatever another one did: sWarning names each one the instrument refused, a line each,
  // and the error is an instrument that no longer answers or a fluidset that was not made active.
  std::string WriteFluidsetAsRead(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                                  KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning);
  std::string WriteFluidsetBasic(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                                 KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning);
  std::string WriteCalCertNr(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                             KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning);
  std::string WriteLUT(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                       KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning);
  // The instrument record (clsFBInstrData).
  std::string ReadInstrData(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                            KVNDataClassic::InstrData* oInstrData, std::string& sWarning);
  std::string WriteInstrData(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                             KVNDataClassic::InstrData* oInstrData, std::string& sWarning);
  // Row lFreqIndex of a Coriolis instrument's frequency table, into or from oCori (clsFBCori).
  std::string ReadCoriFreqPars(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                               std::int32_t lFreqIndex, KVNDataClassic::Cori* oCori, std::string& sWarning);
  std::string WriteCoriFreqPars(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                                std::int32_t lFreqIndex, KVNDataClassic::Cori* oCori, std::string& sWarning);
  // Analog IO channel lIOChannelIndex (0 to 2) into or from oIOChannel (clsFBIO).
  std::string ReadIOChannelPars(KVNBusComTalnetDLL::IConversation* oCommunication,
                                std::int32_t lIOChannelIndex, KVNDataClassic::IO* oIOChannel,
                                std::string& sWarning);
  std::string WriteIOChannelPars(KVNBusComTalnetDLL::IConversation* oCommunication,
                                 std::int32_t lIOChannelIndex, KVNDataClassic::IO* oIOChannel,
                                 std::string& sWarning);
  // Sets oFluidSet's properties word to 0 and writes that word alone: the slot is free again.
  std::string ClearFluidset(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                            KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning);

 private:
  // The workers, in this order, each under this object in the object tree; a failure does not
  // stop the following ones, and the last failure is the result.
  std::string CreateDependencies() override;
  // A public member inside its trace frame: sWarning emptied, then the worker's result; a failure
  // raised on the way becomes the result.
  template <typename Call>
  std::string Forward(const char* sTraceName, std::string& sWarning, Call&& call);
  template <typename Worker>
  static Worker& Bound(const std::unique_ptr<Worker>& oWorker);
  std::string Read(const char* sTraceName, std::int32_t lMode,
                   KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                   KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning);
  std::string Write(const char* sTraceName, std::int32_t lMode,
                    KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                    KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning);

  // Released in the reverse order: IO channels first, fluidsets last.
  std::unique_ptr<clsFBFluidset> oFluidset_;
  std::unique_ptr<clsFBInstrData> oInstrData_;
  std::unique_ptr<clsFBCori> oCori_;
  std::unique_ptr<clsFBIO> oIO_;
};

}  // namespace KVNMultiFluidWriteFB
