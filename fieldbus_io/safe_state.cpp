#include "fieldbus_io/safe_state.h"

#include <utility>

#include "automation/conversions.h"

namespace KVNMultiFluidWriteFB {

namespace {

// A write-back that fails is sent again as often as the driver sends a telegram again after its
// time-outs: one telegram lost on the line must not leave the instrument in its safe state.
constexpr int kRestoreRetries = 3;

}  // namespace

SafeState::SafeState(BusSteps& steps, std::string sName) : steps_(steps), sName_(std::move(sName)) {}

void SafeState::ReadFound(std::string& sError) {
  const automation::Variant found = steps_.Read(sName_, sError);
  steps_.Run(sError, [&] { lFound_ = automation::CLng(found); });
}

void SafeState::Enter(std::int32_t lValue, std::string& sError) {
  ReadFound(sError);
  Write(lValue, sError);
}

void SafeState::Write(std::int32_t lValue, std::string& sError) {
  steps_.Write(sName_, automation::Variant(lValue), sError);
}

void SafeState::Restore(const std::vector<std::int32_t>& alValues, std::string& sError) {
  if (!lFound_) return;
  for (const std::int32_t lValue : alValues) {
    std::string sWriteError;
    Write(lValue, sWriteError);
    for (int iRetry = 0; iRetry < kRestoreRetries && !sWriteError.empty(); ++iRetry) {
      sWriteError.clear();
      Write(lValue, sWriteError);
    }
    if (sError.empty()) sError = sWriteError;
  }
}

void SafeState::RestoreFound(std::string& sError) {
  if (lFound_) Restore({*lFound_}, sError);
}

}  // namespace KVNMultiFluidWriteFB
