// The actions that write into one fluidset themselves: the fluidset with its in-instrument
// conversion switched off around the write, a borrowed fluidset given back as it was read, and the
// controller speed. None writes anything unless the instrument made the target fluidset its active
// one.
#include "config/application_write_actions.h"

#include <functional>
#include <string>
#include <utility>

#include "automation/conversions.h"
#include "config/application.h"
#include "config/required_object.h"
#include "datamodel/fluid_set_comparison.h"
#include "datamodel/fluid_set_copy.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/fluidset_messages.h"
#include "fieldbus_io/range_words.h"

namespace KVNFluidConfigDLL {

namespace {

using automation::Variant;
using KVNBusComTalnetDLL::IConversation;

constexpr std::int32_t kSafeStateWordNr = 7;  // "Initreset"
constexpr std::int32_t kFormulaTypeNr = 249;
// Bit 15 of the formula type: the instrument converts this fluidset itself.
constexpr std::int32_t kInInstrumentConversion = 0x8000;
// The safe-state word's values around a formula-type write, and around single protected writes.
constexpr std::int32_t kFormulaTypeOpen = 73;
constexpr std::int32_t kFormulaTypeClosed = 82;
constexpr std::int32_t kProtectedWrite = 64;
constexpr std::int32_t kNormalOperation = 0;
using W = KVNMultiFluidWriteFB::CapabilityWord;

// The formula type written between 73 and 82; 82 follows whenever 73 was taken. bTaken says the
// instrument accepted the formula type.
std::string WriteFormulaType(IConversation& oCom, std::int32_t lFormulaType, bool& bTaken) {
  bTaken = false;
  std::string sWordError = oCom.WriteParameterDirect(kSafeStateWordNr, Variant(kFormulaTypeOpen));
  if (!sWordError.empty()) return sWordError;
  const std::string sError = oCom.WriteParameterDirect(kFormulaTypeNr, Variant(lFormulaType));
  bTaken = sError.empty();
  sWordError = oCom.WriteParameterDirect(kSafeStateWordNr, Variant(kFormulaTypeClosed));
  return sError.empty() ? sWordError : sError;
}

}  // namespace

std::string Application::ActivateForWriting(IConversation& oCom, std::int32_t lFluidNr,
                                            std::string& sWarning) {
  std::string sActivationWarning;
  std::string sText =
      NotActivatedAsFailure(automation::CStr(WriteFB().ActivateFluidset(&oCom, lFluidNr, sActivationWarning)),
                            sActivationWarning, lFluidNr);
  if (!sActivationWarning.empty()) sWarning = std::move(sActivationWarning);
  return sText;
}

// The writer stops before its first write when the instrument did not switch to the fluidset and
// says so in its warning.
std::string NotActivatedAsFailure(std::string sText, std::string& sWarning, std::int32_t lFluidNr) {
  if (sText.empty() && sWarning == KVNMultiFluidWriteFB::FluidsetNotActivated(lFluidNr))
    sText = std::exchange(sWarning, {});
  return sText;
}

// A fluidset the instrument converts itself is written with that conversion switched off and gets
// it back afterwards, in the data object and, once the instrument took it off, in the instrument
// too, also when the write failed: the two then still agree.
std::string Application::WriteFluidsetAction(IConversation* oCom, std::int32_t lFluidNr,
                                             std::string& sWarning) {
  auto& oFluidSet = Slot(lFluidNr);
  const std::int32_t lFlagged = oFluidSet.lFormulaType;
  const bool bConvertsItself = (lFlagged & kInInstrumentConversion) != 0;
  // The data object gets the flag back however the write ends.
  struct FormulaTypeRestore {
    KVNDataClassic::FluidSet& oFluidSet;
    std::int32_t lFormulaType;
    ~FormulaTypeRestore() { oFluidSet.lFormulaType = lFormulaType; }
  } restore{oFluidSet, lFlagged};
  std::string sText;
  bool bSwitchedOff = false;
  if (bConvertsItself) {
    oFluidSet.lFormulaType = lFlagged & ~kInInstrumentConversion;
    sText = ActivateForWriting(Required(oCom), lFluidNr, sWarning);
    if (sText.empty()) sText = WriteFormulaType(*oCom, oFluidSet.lFormulaType, bSwitchedOff);
  }
  if (sText.empty())
    sText = NotActivatedAsFailure(WriteFB().WriteFluidset(oCom, lInstrProp_, &oFluidSet, sWarning), sWarning,
                                  lFluidNr);
  if (bConvertsItself && (sText.empty() || bSwitchedOff)) {
    bool bSwitchedOn = false;
    std::string sRestoreText = WriteFormulaType(*oCom, lFlagged, bSwitchedOn);
    if (sText.empty()) sText = std::move(sRestoreText);
  }
  return sText;
}

// Fluidset n's speed goes into fluidset n.
std::string Application::WriteControllerSpeedAction(IConversation* oCom, std::int32_t lFluidNr,
                                                    std::string& sWarning) {
  sWarning.clear();
  const double dKspeed = Slot(lFluidNr).dKspeed;
  auto& oConversation = Required(oCom);
  return WriteProtected(oConversation, lFluidNr, sWarning,
                        [&] { return oConversation.WriteDataDirect("Kspeed", Variant(dKspeed)); });
}

// A borrowed fluidset given back exactly as it was read: written as read (every value, its
// properties word, its formula type with the in-instrument conversion flag as it was), then the
// sensor and valve limits that the writer leaves to the instrument (only an instrument with the
// calculation index has them), and read again to show that the instrument holds it. An instrument
// converts a fluidset when that flag is switched on; still holding it from the borrowed use, it takes
// the formula type again without converting. Had the flag been lost on the way, the formula type
// goes first, so that the rest is written over whatever that conversion changed.
std::string Application::RestoreFluidsetAction(IConversation* oCom, std::int32_t lFluidNr,
                                               std::string& sWarning) {
  auto& oKept = Slot(lFluidNr);
  auto& oConversation = Required(oCom);
  std::string sText;
  if (IsInstrumentConversion(oKept)) {
    sText = ActivateForWriting(oConversation, lFluidNr, sWarning);
    bool bTaken = false;
    if (sText.empty()) sText = WriteFormulaType(oConversation, oKept.lFormulaType, bTaken);
  }
  if (sText.empty()) {
    sText = NotActivatedAsFailure(WriteFB().WriteFluidsetAsRead(oCom, lInstrProp_, &oKept, sWarning),
                                  sWarning, lFluidNr);
  }
  if (sText.empty() && sWarning.empty() && (lInstrProp_ & W::kParameter345) != 0) {
    sText = WriteProtected(oConversation, lFluidNr, sWarning, [&] {
      std::string sError;
      for (const auto& word : KVNMultiFluidWriteFB::kRangeWords) {
        if (sError.empty())
          sError = oConversation.WriteParameterDirect(word.lNumber, Variant(oKept.*word.field));
      }
      return sError;
    });
  }
  if (sText.empty() && sWarning.empty()) sText = CheckGivenBack(oCom, oKept, sWarning);
  return sText;
}

// The fluidset read again into a whole copy of the kept one, so that only what the read brings can
// differ; a value the instrument holds otherwise is the error, naming it.
std::string Application::CheckGivenBack(IConversation* oCom, const KVNDataClassic::FluidSet& oKept,
                                        std::string& sWarning) {
  KVNDataClassic::FluidSet oRead;
  KVNDataClassic::CopyWholeFluidSet(oKept, oRead, sWarning);
  std::string sText;
  if (sWarning.empty()) sText = WriteFB().ReadFluidsetWhateverState(oCom, lInstrProp_, &oRead, sWarning);
  if (!sText.empty() || !sWarning.empty()) return sText;
  std::string sDiffering;
  for (const std::string& sName : KVNDataClassic::DifferingFluidSetValues(oKept, oRead))
    sDiffering += (sDiffering.empty() ? "" : ", ") + sName;
  return sDiffering.empty() ? sText : "the instrument holds other values in " + sDiffering + ".";
}

// The writes go into fluidset n between "Initreset" 64 and 0; 0 follows whenever 64 was taken.
std::string Application::WriteProtected(IConversation& oCom, std::int32_t lFluidNr, std::string& sWarning,
                                        const std::function<std::string()>& writes) {
  std::string sText = ActivateForWriting(oCom, lFluidNr, sWarning);
  if (!sText.empty()) return sText;
  std::string sWordError = oCom.WriteDataDirect("Initreset", Variant(kProtectedWrite));
  if (!sWordError.empty()) return sWordError;
  sText = writes();
  sWordError = oCom.WriteDataDirect("Initreset", Variant(kNormalOperation));
  return sText.empty() ? sWordError : sText;
}

}  // namespace KVNFluidConfigDLL
