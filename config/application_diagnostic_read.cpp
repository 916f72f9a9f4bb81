// The diagnostic read: the instrument's warning and error words of one fluidset turned into lines
// of text, read once the instrument no longer reports that it is busy.
#include <chrono>
#include <string>

#include "automation/bindings.h"
#include "automation/conversions.h"
#include "bus/messaging/ansi_text.h"
#include "config/application.h"
#include "config/diagnostic_words.h"
#include "config/required_object.h"
#include "fieldbus_io/capability_word.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr std::int32_t kWarningWordNr = 61;  // "AlarmReg1"
constexpr std::int32_t kErrorWordNr = 62;    // "AlarmReg2"
constexpr int kMostBusyReads = 50;
// The instrument gets this long to finish between two reads of a busy word.
constexpr std::chrono::milliseconds kBusyPause{100};

// The word's bytes as the instrument sent them: the conversation hands a register's bytes through
// as Latin-1 characters, NULs included.
std::int32_t ReadWord(KVNBusComTalnetDLL::IConversation& oCom, std::int32_t lParameter, std::string& sError) {
  const automation::Variant vntValue = oCom.ReadParameterDirect(lParameter, sError);
  if (!sError.empty()) return 0;
  return diagnostic_words::BytesToLong(KVNBusComTalnetDLL::ToAnsi(automation::CStr(vntValue)));
}

void PauseWhileBusy() {
  automation::Current<automation::Clock>()->SleepFor(kBusyPause);
  automation::ProcessPendingEvents();
}

}  // namespace

// Failures are raised to the caller's handler. The fluidset's diagnostic mark is left alone when
// the activation or a read failed.
std::string Application::ReadDiagnosticWords(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                             std::string& sWarning, bool bActivate) {
  sWarning.clear();
  std::string sText;
  if (bActivate) sText = automation::CStr(WriteFB().ActivateFluidset(oCom, lFluidNr, sWarning));
  sDiagnosticText_.clear();
  if (sText.empty() && sWarning.empty() &&
      (lInstrProp_ & KVNMultiFluidWriteFB::CapabilityWord::kParameter345) != 0) {
    auto& oConversation = Required(oCom);
    std::int32_t lWarningWord = 0;
    for (int iRead = 1;; ++iRead) {
      const std::int32_t lRead = ReadWord(oConversation, kWarningWordNr, sText);
      if (!sText.empty()) break;
      lWarningWord = lRead;
      if (!diagnostic_words::IsBitSet(lWarningWord, diagnostic_words::kBusyBit) || iRead >= kMostBusyReads)
        break;
      PauseWhileBusy();
    }
    std::int32_t lErrorWord = 0;
    if (sText.empty()) lErrorWord = ReadWord(oConversation, kErrorWordNr, sText);
    if (sText.empty()) sDiagnosticText_ = diagnostic_words::DiagnosticLines(lWarningWord, lErrorWord);
  }
  if (sText.empty()) Slot(lFluidNr).bDiagnosticBitPresent = !sDiagnosticText_.empty();
  return sText;
}

}  // namespace KVNFluidConfigDLL
