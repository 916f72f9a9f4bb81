#include "fieldbus_io/application.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "automation/runtime_error.h"
#include "bus/messaging/trace_frame.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/parameter_rules.h"
#include "framework/library.h"

namespace KVNMultiFluidWriteFB {

namespace {

constexpr const char* kApplicationModule = "Application";

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library("KVNMultiFluidWriteFB");
  return *library;
}

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "App") {}

std::string Application::CreateDependencies() {
  std::optional<automation::RuntimeError> lastFailure;
  const auto make = [&](auto& oWorker) {
    using Worker = typename std::remove_reference_t<decltype(oWorker)>::element_type;
    if (auto failure = automation::Attempt([&] {
          oDebug()->SetParentClass(lClassID());
          oWorker = std::make_unique<Worker>();
          oWorker->ClassInitialize(oDebug());
        })) {
      lastFailure = std::move(failure);
    }
  };
  make(oFluidset_);
  make(oInstrData_);
  make(oCori_);
  make(oIO_);
  // The framework turns it into the text of this ClassInitialize.
  if (lastFailure) throw *lastFailure;
  return {};
}

template <typename Worker>
Worker& Application::Bound(const std::unique_ptr<Worker>& oWorker) {
  if (!oWorker) throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule);
  return *oWorker;
}

template <typename Call>
std::string Application::Forward(const char* sTraceName, std::string& sWarning, Call&& call) {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug(), kApplicationModule, sTraceName);
  std::string sResult;
  if (auto failure = automation::Attempt([&] {
        sWarning.clear();
        sResult = call();
      })) {
    sResult = frame.Error(*failure);
  }
  return sResult;
}

std::string Application::DetermineInstrumentProperties(KVNBusComTalnetDLL::IConversation* oCommunication,
                                                       std::int32_t& lInstrProp, std::string& sWarning,
                                                       CapabilityWord::TextProbe textProbe,
                                                       const CapabilityWord::TextProbeNotes& notes) {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug(), kApplicationModule, "DetermineInstrumentProperties");
  sWarning.clear();
  lInstrProp = CapabilityWord::Determine(oCommunication, textProbe, notes);
  return {};
}

automation::Variant Application::ActivateFluidset(KVNBusComTalnetDLL::IConversation* oCommunication,
                                                  std::int32_t lFluidNr, std::string& sWarning) {
  return automation::Variant(Forward("ActivateFluidset", sWarning, [&] {
    return Bound(oFluidset_).ActivateFluidset(oCommunication, lFluidNr, sWarning);
  }));
}

namespace {

KVNDataClassic::FluidSet& BoundFluidSet(KVNDataClassic::FluidSet* oFluidSet) {
  if (!oFluidSet) throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule);
  return *oFluidSet;
}

}  // namespace

std::string Application::Read(const char* sTraceName, std::int32_t lMode,
                              KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                              KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning) {
  return Forward(sTraceName, sWarning, [&] {
    return Bound(oFluidset_)
        .ReadFluidset(oCommunication, lMode, lInstrProp, BoundFluidSet(oFluidSet), sWarning);
  });
}

std::string Application::Write(const char* sTraceName, std::int32_t lMode,
                               KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                               KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning) {
  return Forward(sTraceName, sWarning, [&] {
    if (lMode == kWriteClear) BoundFluidSet(oFluidSet).lFluidSetProp = 0;
    return Bound(oFluidset_)
        .WriteFluidset(oCommunication, lMode, lInstrProp, BoundFluidSet(oFluidSet), sWarning);
  });
}

std::string Application::ReadFluidset(KVNBusComTalnetDLL::IConversation* oCommunication,
                                      std::int32_t lInstrProp, KVNDataClassic::FluidSet* oFluidSet,
                                      std::string& sWarning) {
  return Read("ReadFluidSet", kReadAll, oCommunication, lInstrProp, oFluidSet, sWarning);
}

std::string Application::ReadFluidsetBasic(KVNBusComTalnetDLL::IConversation* oCommunication,
                                           std::int32_t lInstrProp, KVNDataClassic::FluidSet* oFluidSet,
                                           std::string& sWarning) {
  return Read("ReadFluidsetBasic", kReadBasic, oCommunication, lInstrProp, oFluidSet, sWarning);
}

std::string Application::ReadFluidsetCapUnitTypes(KVNBusComTalnetDLL::IConversation* oCommunication,
                                                  std::int32_t lInstrProp,
                                                  KVNDataClassic::FluidSet* oFluidSet,
                                                  std::string& sWarning) {
  return Read("ReadFluidsetCapUnitTypes", kReadCapUnitTypes, oCommunication, lInstrProp, oFluidSet, sWarning);
}

std::string Application::ReadFluidsetWhateverState(KVNBusComTalnetDLL::IConversation* oCommunication,
                                                   std::int32_t lInstrProp,
                                                   KVNDataClassic::FluidSet* oFluidSet,
                                                   std::string& sWarning) {
  return Read("ReadFluidsetWhateverState", kReadWhateverState, oCommunication, lInstrProp, oFluidSet,
              sWarning);
}

std::string Application::ReadFluidsetWithoutLUT(KVNBusComTalnetDLL::IConversation* oCommunication,
                                                std::int32_t lInstrProp, KVNDataClassic::FluidSet* oFluidSet,
                                                std::string& sWarning) {
  return Read("ReadFluidsetWithoutLUT", kReadWithoutCurve, oCommunication, lInstrProp, oFluidSet, sWarning);
}

std::string Application::WriteFluidset(KVNBusComTalnetDLL::IConversation* oCommunication,
                                       std::int32_t lInstrProp, KVNDataClassic::FluidSet* oFluidSet,
                                       std::string& sWarning) {
  return Write("WriteFluidSet", kWriteAll, oCommunication, lInstrProp, oFluidSet, sWarning);
}

std::string Application::WriteFluidsetAsRead(KVNBusComTalnetDLL::IConversation* oCommunication,
                                             std::int32_t lInstrProp, KVNDataClassic::FluidSet* oFluidSet,
                                             std::string& sWarning) {
  return Write("WriteFluidsetAsRead", kWriteAsRead, oCommunication, lInstrProp, oFluidSet, sWarning);
}

std::string Application::WriteFluidsetBasic(KVNBusComTalnetDLL::IConversation* oCommunication,
                                            std::int32_t lInstrProp, KVNDataClassic::FluidSet* oFluidSet,
                                            std::string& sWarning) {
  return Write("WriteFluidsetBasic", kWriteBasic, oCommunication, lInstrProp, oFluidSet, sWarning);
}

std::string Application::WriteCalCertNr(KVNBusComTalnetDLL::IConversation* oCommunication,
                                        std::int32_t lInstrProp, KVNDataClassic::FluidSet* oFluidSet,
                                        std::string& sWarning) {
  return Write("WriteCalCertNr", kWriteCertificate, oCommunication, lInstrProp, oFluidSet, sWarning);
}

std::string Application::WriteLUT(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                                  KVNDataClassic::FluidSet* oFluidSet, std::string& sWarning) {
  return Write("WriteLUT", kWriteCurve, oCommunication, lInstrProp, oFluidSet, sWarning);
}

std::string Application::ClearFluidset(KVNBusComTalnetDLL::IConversation* oCommunication,
                                       std::int32_t lInstrProp, KVNDataClassic::FluidSet* oFluidSet,
                                       std::string& sWarning) {
  return Write("ClearFluidset", kWriteClear, oCommunication, lInstrProp, oFluidSet, sWarning);
}

std::string Application::ReadInstrData(KVNBusComTalnetDLL::IConversation* oCommunication,
                                       std::int32_t lInstrProp, KVNDataClassic::InstrData* oInstrData,
                                       std::string& sWarning) {
  return Forward("ReadInstrData", sWarning, [&] {
    return Bound(oInstrData_).ReadAll(oCommunication, lInstrProp, oInstrData, sWarning);
  });
}

std::string Application::WriteInstrData(KVNBusComTalnetDLL::IConversation* oCommunication,
                                        std::int32_t lInstrProp, KVNDataClassic::InstrData* oInstrData,
                                        std::string& sWarning) {
  return Forward("WriteInstrData", sWarning, [&] {
    return Bound(oInstrData_).WriteAll(oCommunication, lInstrProp, oInstrData, sWarning);
  });
}

std::string Application::ReadCoriFreqPars(KVNBusComTalnetDLL::IConversation* oCommunication,
                                          std::int32_t lInstrProp, std::int32_t lFreqIndex,
                                          KVNDataClassic::Cori* oCori, std::string& sWarning) {
  return Forward("ReadCoriFreqPars", sWarning, [&] {
    return Bound(oCori_).ReadFreqPars(oCommunication, lInstrProp, lFreqIndex, oCori, sWarning);
  });
}

std::string Application::WriteCoriFreqPars(KVNBusComTalnetDLL::IConversation* oCommunication,
                                           std::int32_t lInstrProp, std::int32_t lFreqIndex,
                                           KVNDataClassic::Cori* oCori, std::string& sWarning) {
  return Forward("WriteCoriFreqPars", sWarning, [&] {
    return Bound(oCori_).WriteFreqPars(oCommunication, lInstrProp, lFreqIndex, oCori, sWarning);
  });
}

std::string Application::ReadIOChannelPars(KVNBusComTalnetDLL::IConversation* oCommunication,
                                           std::int32_t lIOChannelIndex, KVNDataClassic::IO* oIOChannel,
                                           std::string& sWarning) {
  return Forward("ReadIOChannelPars", sWarning, [&] {
    return Bound(oIO_).ReadIOChannelPars(oCommunication, lIOChannelIndex, oIOChannel, sWarning);
  });
}

std::string Application::WriteIOChannelPars(KVNBusComTalnetDLL::IConversation* oCommunication,
                                            std::int32_t lIOChannelIndex, KVNDataClassic::IO* oIOChannel,
                                            std::string& sWarning) {
  return Forward("WriteIOChannelPars", sWarning, [&] {
    return Bound(oIO_).WriteIOChannelPars(oCommunication, lIOChannelIndex, oIOChannel, sWarning);
  });
}

}  // namespace KVNMultiFluidWriteFB
