// The actions that write into one fluidset themselves: the fluidset with its in-instrument
// conversion switched off around the write, a borrowed fluidset given back as it was read, and the
// controller speed. None writes anything unless the instrument made the target fluidset its active
// one.
#include "config/application_write_actions.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "automation/conversions.h"
#include "config/application.h"
#include "config/engine_numbers.h"
#include "config/required_object.h"
#include "datamodel/fluid_set_comparison.h"
#include "datamodel/fluid_set_copy.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/fluidset_messages.h"
#include "fieldbus_io/fluidset_parameters.h"
#include "fieldbus_io/given_back_value.h"
#include "fieldbus_io/range_words.h"
#include "framework/mod_main.h"

namespace KVNFluidConfigDLL {

namespace {

using automation::Variant;
using KVNBusComTalnetDLL::IConversation;

constexpr std::int32_t kSafeStateWordNr = 7;  // "Initreset"
constexpr std::int32_t kFormulaTypeNr = 249;
// The safe-state word opens the protected group around a formula-type write and the kept rows.
using KVNMultiFluidWriteFB::kProtectedGroupClosed;
using KVNMultiFluidWriteFB::kProtectedGroupOpen;
using W = KVNMultiFluidWriteFB::CapabilityWord;

// The formula type written between 73 and 82; 82 follows whenever 73 was taken. bTaken says the
// instrument accepted the formula type.
std::string WriteFormulaType(IConversation& oCom, std::int32_t lFormulaType, bool& bTaken) {
  bTaken = false;
  std::string sWordError = oCom.WriteParameterDirect(kSafeStateWordNr, Variant(kProtectedGroupOpen));
  if (!sWordError.empty()) return sWordError;
  const std::string sError = oCom.WriteParameterDirect(kFormulaTypeNr, Variant(lFormulaType));
  bTaken = sError.empty();
  sWordError = oCom.WriteParameterDirect(kSafeStateWordNr, Variant(kProtectedGroupClosed));
  return sError.empty() ? sWordError : sError;
}

}  // namespace

// The switch of the instrument's own conversion starts a conversion only where the active fluidset n
// does not hold it yet; only then is it noted, before it goes out. The instrument's fluidset is asked:
// neither this run's copy nor a record tells what an earlier run's cut left in it. The read's failure
// is returned, and nothing is noted then.
std::string Application::NoteWhereTheSwitchStartsAConversion(IConversation& oCom, std::int32_t lFluidNr) {
  std::string sError;
  const Variant vntHeld = oCom.ReadParameterDirect(kFormulaTypeNr, sError);
  if (!sError.empty()) return sError;
  if ((automation::CLng(vntHeld) & kInInstrumentConversion) == 0) NoteConversionSwitchedOn(lFluidNr);
  return {};
}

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
    std::string sRestoreText = NoteWhereTheSwitchStartsAConversion(*oCom, lFluidNr);
    bool bSwitchedOn = false;
    if (sRestoreText.empty()) sRestoreText = WriteFormulaType(*oCom, lFlagged, bSwitchedOn);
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

// The raw words of the fluidset n about to be lent, read while it is active.
std::string Application::KeepFluidsetWordsAction(IConversation* oCom, std::int32_t lFluidNr,
                                                 std::string& sWarning) {
  keptWords_.Clear();
  auto& oConversation = Required(oCom);
  std::string sText = ActivateForWriting(oConversation, lFluidNr, sWarning);
  if (sText.empty()) sText = keptWords_.Read(oConversation, lInstrProp_);
  return sText;
}

// A borrowed fluidset given back exactly as it was read: written as read (every value, its
// properties word, its formula type with the in-instrument conversion flag as it was), then the
// sensor and valve limits that the writer leaves to the instrument (only an instrument with the
// calculation index has them) and the raw words the fluidset's record does not hold as the
// instrument keeps them, and read again to show that the instrument holds it. An instrument
// converts a fluidset when that flag is switched on; still holding it from the borrowed use, it takes
// the formula type again without converting, and the program notes no conversion of its own. Had the
// flag been lost on the way, the formula type goes first, so that the rest is written over whatever
// that conversion changed. A value the instrument does not take stops none of the others nor the
// check: each comes back in sWarning, one line each naming it, with the values the instrument holds
// otherwise. Only a fluidset that cannot be made the active one, or an instrument that no longer
// answers (its formula type not read before the flag goes out among them), ends the give-back.
std::string Application::RestoreFluidsetAction(IConversation* oCom, std::int32_t lFluidNr,
                                               std::string& sWarning) {
  auto& oKept = Slot(lFluidNr);
  auto& oConversation = Required(oCom);
  std::vector<std::string> asNotTaken;
  const auto notTaken = [&](const std::string& sWhat, const std::string& sError) {
    return sError.empty() ? sError
                          : KVNMultiFluidWriteFB::ValueNotTaken(oConversation, sWhat, sError, asNotTaken);
  };
  std::string sText;
  if (IsInstrumentConversion(oKept)) {
    sText = ActivateForWriting(oConversation, lFluidNr, sWarning);
    if (sText.empty()) sText = NoteWhereTheSwitchStartsAConversion(oConversation, lFluidNr);
    bool bTaken = false;
    if (sText.empty())
      sText = notTaken("FormulaType", WriteFormulaType(oConversation, oKept.lFormulaType, bTaken));
  }
  if (sText.empty()) {
    sText = NotActivatedAsFailure(WriteFB().WriteFluidsetAsRead(oCom, lInstrProp_, &oKept, sWarning),
                                  sWarning, lFluidNr);
    // The writer's warning: the values it could not write, a line each.
    if (!sWarning.empty()) asNotTaken.push_back(std::exchange(sWarning, {}));
  }
  if (sText.empty() && (lInstrProp_ & W::kParameter345) != 0) {
    sText = WriteProtected(oConversation, lFluidNr, sWarning, [&] {
      std::string sFailure;
      for (const auto& word : KVNMultiFluidWriteFB::kRangeWords) {
        if (sFailure.empty())
          sFailure = notTaken(std::to_string(word.lNumber),
                              oConversation.WriteParameterDirect(word.lNumber, Variant(oKept.*word.field)));
      }
      return sFailure;
    });
  }
  // The curve's rows go in under the open group, as the curve does.
  if (sText.empty()) {
    sText = WriteProtected(oConversation, lFluidNr, sWarning,
                           [&] { return keptWords_.Write(oConversation, asNotTaken); },
                           {kProtectedGroupOpen, kProtectedGroupClosed});
  }
  if (sText.empty()) sText = CheckGivenBack(oCom, oKept, asNotTaken);
  for (const std::string& sLine : asNotTaken) sWarning = framework::JoinWithNewLine(sWarning, sLine);
  return sText;
}

// The fluidset read again into a whole copy of the kept one, so that only what the read brings can
// differ, and the kept raw words read again; the values the instrument holds otherwise are named in
// one line, each by its parameter.
std::string Application::CheckGivenBack(IConversation* oCom, const KVNDataClassic::FluidSet& oKept,
                                        std::vector<std::string>& asNotTaken) {
  KVNDataClassic::FluidSet oRead;
  std::string sWarning;
  KVNDataClassic::CopyWholeFluidSet(oKept, oRead, sWarning);
  std::string sText;
  if (sWarning.empty()) sText = WriteFB().ReadFluidsetWhateverState(oCom, lInstrProp_, &oRead, sWarning);
  std::vector<std::string> asDiffering;
  if (sText.empty() && sWarning.empty()) {
    // What a give-back that switched the instrument's own conversion on left is the program's own.
    NoteConversionReadBack(oKept.lFluidNr, oRead);
    // Named by the parameters they are read from, as the instrument's parameter list has them.
    for (const std::string& sValue : KVNDataClassic::DifferingFluidSetValues(oKept, oRead))
      asDiffering.push_back(KVNMultiFluidWriteFB::ParametersOfValue(sValue));
    sText = keptWords_.Differing(Required(oCom), asDiffering);
  }
  if (!sWarning.empty()) asNotTaken.push_back(sWarning);
  std::string sDiffering;
  for (const std::string& sName : asDiffering) sDiffering += (sDiffering.empty() ? "" : ", ") + sName;
  if (!sDiffering.empty()) asNotTaken.push_back("the instrument holds other values in " + sDiffering + ".");
  return sText;
}

// The writes go into fluidset n between "Initreset" at the opening and the closing value (64 and 0
// unless said otherwise); the closing value follows whenever the opening one was taken.
std::string Application::WriteProtected(IConversation& oCom, std::int32_t lFluidNr, std::string& sWarning,
                                        const std::function<std::string()>& writes, WriteWords words) {
  std::string sText = ActivateForWriting(oCom, lFluidNr, sWarning);
  if (!sText.empty()) return sText;
  std::string sWordError = oCom.WriteDataDirect("Initreset", Variant(words.lOpen));
  if (!sWordError.empty()) return sWordError;
  sText = writes();
  sWordError = oCom.WriteDataDirect("Initreset", Variant(words.lClose));
  return sText.empty() ? sWordError : sText;
}

}  // namespace KVNFluidConfigDLL
