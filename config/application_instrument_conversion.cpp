// A fluidset the instrument converts itself: the prepared fluidset goes into the instrument's
// fluidset n, the instrument converts it, and the result is read back into the target slot. The
// instrument's fluidset n is only borrowed for that: it is kept as the instrument holds it before
// anything goes in (read in full first unless it was since the connect, and the words its record
// does not hold as the instrument keeps them read raw) and given back afterwards word for word,
// whatever happened in between, so the instrument changes only when the editor writes the accepted
// fluidset. A disabled fluidset is kept and given back with its values, still disabled.
#include <cstddef>
#include <memory>
#include <string>

#include "automation/runtime_error.h"
#include "config/application.h"
#include "config/required_object.h"
#include "framework/mod_main.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNDataClassic::Data;
using KVNDataClassic::FluidSet;

// An instrument given no capacities at all would refuse the fluidset: it gets these placeholders,
// which its own conversion replaces.
constexpr double kPlaceholderCapacity = 1;

void PutPlaceholderCapacities(FluidSet& oFluidSet) {
  if (oFluidSet.dCapMin == 0 && oFluidSet.dCapMax == 0 && oFluidSet.dCapacity == 0 &&
      oFluidSet.dCapacity0 == 0) {
    oFluidSet.dCapMin = kPlaceholderCapacity;
    oFluidSet.dCapMax = kPlaceholderCapacity;
    oFluidSet.dCapacity = kPlaceholderCapacity;
  }
}

std::string RestoreFailureText(std::int32_t lFluidNr, const std::string& sReason) {
  return "Fluidset " + std::to_string(lFluidNr + 1) + " of the instrument could not be restored: " + sReason;
}

}  // namespace

void Application::ConvertInInstrumentFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                              std::int32_t lFluidNrTo,
                                              const framework::TextProcedure& procedure, std::string& sText,
                                              std::string& sWarning, std::string& sDiagnostic) {
  const auto ok = [&] { return sText.empty() && sWarning.empty(); };
  const auto run = [&](auto&& statement) {
    if (ok())
      framework::Step(sText, statement,
                      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  };
  // A fluid number outside the instrument's fluidsets was never read; the read refuses it.
  const bool bInstrumentFluidset = lFluidNr >= 0 && lFluidNr <= Data::kFluidsetIndexMax;
  if (!bInstrumentFluidset || !abFluidsetRead_[static_cast<std::size_t>(lFluidNr)]) {
    sText = ReadFluidset(oCom, lFluidNr, sWarning);
    // The instrument keeps a disabled fluidset's values too, and they are given back with it.
    if (sText.empty() && bInstrumentFluidset && !IsFluidsetEnabled(Slot(lFluidNr))) {
      sWarning.clear();
      run([&] { sText = WriteFB().ReadFluidsetWhateverState(oCom, lInstrProp_, &Slot(lFluidNr), sWarning); });
    }
  }
  if (ok()) sText = Action("KeepInstrumentFluidset", oCom, lFluidNr, "KeepFluidsetWords", sWarning, true);
  if (!ok()) return;
  // The kept fluidset is slot n's own object; slot n gets a fresh one for the prepared fluidset.
  std::shared_ptr<FluidSet> oKept;
  run([&] {
    oKept = Required(oData_.get()).aoFluidSets(lFluidNr);
    Required(oKept.get());
    oData_->aoFluidSets(lFluidNr, std::make_shared<FluidSet>());
  });
  if (!ok()) return;
  run([&] {
    if (lFluidNrTo == Data::kFluidsetIndexTmp) CopyFluidSetData(lFluidNrTo, lFluidNr, sWarning);
  });
  run([&] { PutPlaceholderCapacities(Slot(lFluidNr)); });
  if (ok()) sText = WriteFluidset(oCom, lFluidNr, sWarning);
  if (ok()) sText = ReadDiagnostic(oCom, lFluidNr, sWarning, sDiagnostic);
  if (ok()) sText = ReadFluidsetWithoutLUT(oCom, lFluidNr, sWarning);
  run([&] {
    CopyFluidSetData(lFluidNr, lFluidNrTo, sWarning);
    if (sWarning.empty()) Slot(lFluidNrTo).lFluidNr = lFluidNr;
  });
  const std::string sRestoreText = RestoreInstrumentFluidset(oCom, lFluidNr, oKept);
  if (!sRestoreText.empty()) {
    sText = framework::JoinWithNewLine(sText, RestoreFailureText(lFluidNr, sRestoreText));
    lastConversionFailure_ = ConversionFailure::kNotGivenBack;
  }
}

// The kept fluidset goes back into slot n and into the instrument as it was read, a disabled one
// with its properties word as read. The slot is back whatever the instrument answers.
std::string Application::RestoreInstrumentFluidset(KVNBusComTalnetDLL::IConversation* oCom,
                                                   std::int32_t lFluidNr,
                                                   const std::shared_ptr<KVNDataClassic::FluidSet>& oKept) {
  oData_->aoFluidSets(lFluidNr, oKept);
  std::string sWarning;
  const std::string sText =
      Action("RestoreInstrumentFluidset", oCom, lFluidNr, "RestoreFluidset", sWarning, true);
  return framework::JoinWithNewLine(sText, sWarning);
}

}  // namespace KVNFluidConfigDLL
