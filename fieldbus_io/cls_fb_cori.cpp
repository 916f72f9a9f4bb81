#include "fieldbus_io/cls_fb_cori.h"

#include "automation/conversions.h"
#include "fieldbus_io/bus_steps.h"
#include "fieldbus_io/safe_state.h"
#include "fieldbus_io/safe_state_word.h"
#include "fieldbus_io/ten_digits.h"
#include "framework/mod_main.h"

namespace KVNMultiFluidWriteFB {

namespace {

using automation::Variant;

constexpr const char* kClsFbCoriModule = "clsFBCori";
constexpr int kSelectionTries = 2;

}  // namespace

std::string clsFBCori::ActivateFreqIndex(KVNBusComTalnetDLL::IConversation* oCommunication,
                                         std::int32_t lFreqIndex, std::string& sWarning) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug(), kClsFbCoriModule, "ActivateFreqIndex");
  BusSteps steps(oCommunication, frame);
  std::string sError;
  std::int32_t lIndexRead = 0;  // stays the previous attempt's value when the attempt cannot start
  sWarning.clear();
  for (int iTry = 0; iTry < kSelectionTries && sError.empty() && lIndexRead != lFreqIndex; ++iTry) {
    SafeState safeState(steps);
    safeState.Enter(kSafeState, sError);
    if (sError.empty()) {
      // The row is selected by writing its index twice.
      std::string sSelectError;
      steps.Write("LookFreqI", Variant(lFreqIndex), sSelectError);
      steps.Write("LookFreqI", Variant(lFreqIndex), sSelectError);
      if (sSelectError.empty()) {
        const Variant indexRead = steps.Read("LookFreqI", sSelectError);
        lIndexRead = 0;
        steps.Run(sSelectError, [&] { lIndexRead = automation::CLng(indexRead); });
      } else {
        lIndexRead = -1;
      }
      sError = sSelectError;
    }
    safeState.RestoreFound(sError);
  }
  if (lIndexRead != lFreqIndex)
    sWarning = "CORI Frequency index " + std::to_string(lFreqIndex) + " cannot be activated.";
  return sError;
}

std::string clsFBCori::ReadFreqPars(KVNBusComTalnetDLL::IConversation* oCommunication,
                                    std::int32_t /*lInstrProp*/, std::int32_t lFreqIndex,
                                    KVNDataClassic::Cori* oCori, std::string& sWarning) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug(), kClsFbCoriModule, "ReadFreqPars");
  BusSteps steps(oCommunication, frame);
  std::string sError = ActivateFreqIndex(oCommunication, lFreqIndex, sWarning);
  if (!sError.empty() || !sWarning.empty()) return sError;
  const auto values = steps.ReadMultiple(
      {"LookFreqFrequency", "LookFreqTemperature", "LookFreqDensity", "LookFreqSpanAdjust"}, sError);
  steps.Run(sError, [&] {
    if (!oCori) throw automation::RuntimeError(automation::error::kObjectNotSet, kClsFbCoriModule);
    oCori->dFrequency = TenDigits(values[0]);
    oCori->dTemperature = TenDigits(values[1]);
    oCori->dDensity = TenDigits(values[2]);
    oCori->dSpanAdjust = TenDigits(values[3]);
  });
  return sError;
}

std::string clsFBCori::WriteFreqPars(KVNBusComTalnetDLL::IConversation* oCommunication,
                                     std::int32_t /*lInstrProp*/, std::int32_t lFreqIndex,
                                     const KVNDataClassic::Cori* oCori, std::string& sWarning) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug(), kClsFbCoriModule, "WriteFreqPars");
  BusSteps steps(oCommunication, frame);
  std::string sError = ActivateFreqIndex(oCommunication, lFreqIndex, sWarning);
  if (!sError.empty() || !sWarning.empty()) return sError;
  steps.Run(sError, [&] {
    if (!oCori) throw automation::RuntimeError(automation::error::kObjectNotSet, kClsFbCoriModule);
  });
  SafeState safeState(steps);
  safeState.Enter(kSafeState, sError);
  if (sError.empty()) {
    steps.Write("LookFreqFrequency", Variant(oCori->dFrequency), sError);
    steps.Write("LookFreqTemperature", Variant(oCori->dTemperature), sError);
    steps.Write("LookFreqDensity", Variant(oCori->dDensity), sError);
    steps.Write("LookFreqSpanAdjust", Variant(oCori->dSpanAdjust), sError);
  }
  safeState.RestoreFound(sError);
  return sError;
}

}  // namespace KVNMultiFluidWriteFB
