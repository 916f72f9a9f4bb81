#include "fieldbus_io/fluidset_activation.h"

#include "automation/conversions.h"
#include "fieldbus_io/bus_steps.h"
#include "fieldbus_io/fluidset_messages.h"
#include "fieldbus_io/safe_state.h"
#include "fieldbus_io/safe_state_word.h"

namespace KVNMultiFluidWriteFB {

namespace {

using automation::Variant;
using KVNBusComTalnetDLL::IConversation;

constexpr const char* kFluidsetActivationModule = "clsFBFluidSet";
// The fluid number is written and read back at most this often, with no pause between.
constexpr int kActivationTries = 2;

}  // namespace

std::string FluidsetActivation::ActivateFluidset(IConversation* oCommunication, std::int32_t lFluidNr,
                                                 std::string& sWarning) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug_, kFluidsetActivationModule, "ActivateFluidset");
  sWarning.clear();
  BusSteps steps(oCommunication, frame);
  std::string sInitResetError;  // the "InitReset" transfers
  std::string sError;           // the "FluidNr" transfers
  SafeState safeState(steps, "InitReset");
  safeState.ReadFound(sInitResetError);
  if (safeState.lFound() && !AllowsActivation(*safeState.lFound()))
    safeState.Write(kSafeState, sInitResetError);

  std::int32_t lFluidNrRead = -1;  // also when a transfer failed
  for (int iTry = 0; iTry < kActivationTries && sError.empty() && sInitResetError.empty(); ++iTry) {
    lFluidNrRead = -1;
    steps.Write("FluidNr", Variant(lFluidNr), sError);
    const Variant read = steps.Read("FluidNr", sError);
    steps.Run(sError, [&] { lFluidNrRead = automation::CLng(read); });
    if (lFluidNrRead == lFluidNr) break;
  }

  if (safeState.lFound()) safeState.Restore(ActivationRestoreWrites(*safeState.lFound()), sInitResetError);

  if (sError.empty()) sError = sInitResetError;
  if (lFluidNrRead != lFluidNr) sWarning = FluidsetNotActivated(lFluidNr);
  return sError;
}

}  // namespace KVNMultiFluidWriteFB
