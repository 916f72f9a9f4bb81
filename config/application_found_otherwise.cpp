// An action's pass that found the instrument other than the program's own transfers left its
// "InitReset" (73 where the program left 0, 64 or 82, or a write refused after which it answers so):
// its power may have dipped, and the instrument booted meanwhile. The conversation wrote nothing more
// from there; the instrument is given the time a booting instrument needs, asked what "InitReset"
// holds, and put back into its safe state, before anything is written again.
#include <string>

#include "config/application.h"
#include "config/booting_wait.h"
#include "config/found_otherwise_texts.h"
#include "framework/mod_main.h"

namespace KVNFluidConfigDLL {

// The action runs once more after a check that found nothing held open and the controller back in
// its safe state: whatever the first pass wrote before the dip, the instrument then holds what the
// action writes. Found so again, the action stops.
std::string Application::WatchedPass(const framework::TextProcedure& procedure,
                                     KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                     const std::string& sAction, std::string& sWarning, bool bReactivate) {
  for (bool bFirst = true;; bFirst = false) {
    std::string sText;
    {
      const KVNBusComTalnetDLL::InitResetWatchScope watch(oCom);
      sText = ActionPass(procedure, oCom, lFluidNr, sAction, sWarning, bReactivate);
    }
    const auto found = oCom != nullptr ? oCom->FoundOtherwise() : std::nullopt;
    if (!found) return sText;
    std::string sCheckWarning;
    if (!CheckFoundOtherwise(*oCom, *found, sAction, lFluidNr, bFirst, sCheckWarning)) {
      sWarning = framework::JoinWithNewLine(sWarning, sCheckWarning);
      return sText;
    }
    // What the first pass said of its failed steps no longer holds.
    sWarning.clear();
  }
}

// "InitReset" still held open after the wait is no boot's: the connection check after the failed
// action tells of it, and nothing runs again. The user learns with the put-back what the action wrote.
bool Application::CheckFoundOtherwise(KVNBusComTalnetDLL::IConversation& oCom,
                                      const KVNBusComTalnetDLL::InitResetFoundOtherwise& found,
                                      const std::string& sAction, std::int32_t lFluidNr, bool bMayRunAgain,
                                      std::string& sWarning) {
  oCom.InstrumentChecked();
  WaitForBooting(oCom);
  const InitResetRead read = ReadInitResetHeldOpen(oCom);
  if (!read.sError.empty() || read.lOpen) return false;
  if (safeStateHold_.bHeld()) {
    const std::string sText = KeepInstrInSafeState(oCom, true, sWarning);
    if (!sText.empty() || !sWarning.empty()) return false;
  }
  safeStateHold_.NotePutBack(
      FoundOtherwiseText(found, sAction, lFluidNr, safeStateHold_.bHeld(), bMayRunAgain));
  return bMayRunAgain;
}

}  // namespace KVNFluidConfigDLL
