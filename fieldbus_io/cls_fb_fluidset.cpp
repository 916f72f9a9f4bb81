#include "fieldbus_io/cls_fb_fluidset.h"

#include <optional>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "bus/messaging/trace_frame.h"
#include "fieldbus_io/safe_state_word.h"

namespace KVNMultiFluidWriteFB {

namespace {

using automation::Variant;
using KVNBusComTalnetDLL::IConversation;

constexpr const char* kModule = "clsFBFluidSet";
// The fluid number is written and read back at most this often, with no pause between.
constexpr int kActivationTries = 2;

std::string WriteInitReset(IConversation& conversation, std::int32_t lValue) {
  return conversation.WriteDataDirect("InitReset", Variant(lValue));
}

}  // namespace

clsFBFluidset::clsFBFluidset() : FieldbusWorker("clsFBFluidSet") {}

std::string clsFBFluidset::ActivateFluidset(IConversation* oCommunication, std::int32_t lFluidNr,
                                            std::string& sWarning) {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug(), kModule, "ActivateFluidset");
  sWarning.clear();
  // A failure raised inside a step becomes the error text of its stage; the next steps still run.
  const auto step = [&frame](std::string& sStageError, auto&& statement) {
    if (auto failure = automation::Attempt(statement)) sStageError = frame.Error(*failure);
  };
  std::string sInitResetError;  // the "InitReset" transfers
  std::string sError;           // the "FluidNr" transfers
  std::optional<std::int32_t> lInitResetOld;

  step(sInitResetError, [&] {
    const Variant found = Bound(oCommunication).ReadDataDirect("InitReset", sInitResetError);
    if (sInitResetError.empty()) lInitResetOld = automation::CLng(found);
  });
  if (lInitResetOld && !AllowsActivation(*lInitResetOld)) {
    step(sInitResetError, [&] { sInitResetError = WriteInitReset(Bound(oCommunication), kSafeState); });
  }

  std::int32_t lFluidNrRead = -1;  // also when a transfer failed
  for (int iTry = 0; iTry < kActivationTries && sError.empty() && sInitResetError.empty(); ++iTry) {
    lFluidNrRead = -1;
    step(sError, [&] { sError = Bound(oCommunication).WriteDataDirect("FluidNr", Variant(lFluidNr)); });
    if (!sError.empty()) break;
    step(sError, [&] {
      const Variant read = Bound(oCommunication).ReadDataDirect("FluidNr", sError);
      if (sError.empty()) lFluidNrRead = automation::CLng(read);
    });
    if (lFluidNrRead == lFluidNr) break;
  }

  // The write-back runs under its own guard, whatever failed before it.
  if (lInitResetOld) {
    std::string sRestoreError;
    for (const std::int32_t lValue : ActivationRestoreWrites(*lInitResetOld)) {
      std::string sWriteError;
      step(sWriteError, [&] { sWriteError = WriteInitReset(Bound(oCommunication), lValue); });
      if (sRestoreError.empty()) sRestoreError = sWriteError;
    }
    if (sInitResetError.empty()) sInitResetError = sRestoreError;
  }

  if (sError.empty()) sError = sInitResetError;
  if (lFluidNrRead != lFluidNr)
    sWarning = "Fluidset " + std::to_string(lFluidNr + 1) + " cannot be activated.";
  return sError;
}

}  // namespace KVNMultiFluidWriteFB
