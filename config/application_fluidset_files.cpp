// Fluidset files: the instrument's data saved through the fluidset file component, and a fluidset
// loaded from such a file into the scratch slot once the file is known to belong to the connected
// instrument in its present calibration state.
#include <memory>
#include <string>

#include "automation/runtime_error.h"
#include "automation/text.h"
#include "config/application.h"
#include "config/engine_numbers.h"
#include "config/required_object.h"
#include "datamodel/fluid_set_copy.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr const char* kApplicationFluidsetFilesModule = "Application";

std::string MismatchText(const std::string& sSerialNr) {
  return "The fluidset in the file does not match this instrument (" + sSerialNr + ").";
}

std::string ReadErrorText(const std::string& sSerialNr) {
  return "An error occured while reading the file. Most likely the fluidset in the file does not match this "
         "instrument (" +
         sSerialNr + ").";
}

// Trimming and upper-casing both sides makes " ab12" and "AB12" the same identity; two blank
// values count as equal as well.
bool SameIdentity(const std::string& sOne, const std::string& sOther) {
  return automation::ToUpper(automation::Trim(sOne)) == automation::ToUpper(automation::Trim(sOther));
}

// The fluidset's settings and its curve; its mixture is not taken, nor its phase: a fluidset's phase
// follows the instrument it is loaded into.
void CopyFluidsetFromFileData(const KVNDataClassic::Data& oFileData, KVNDataClassic::Data& oData,
                              std::int32_t lSourceSlot, std::int32_t lTargetSlot, std::string& sWarning) {
  const auto& source = Required(oFileData.aoFluidSets(lSourceSlot).get());
  auto& target = Required(oData.aoFluidSets(lTargetSlot).get());
  // From here on the warning holds only what the curve copy says.
  sWarning.clear();
  // Cleared first, so that nothing an earlier load left in the slot survives where the two copies
  // below set no value.
  target.Clear();
  KVNDataClassic::CopyFluidSetSettings(source, target, lTargetSlot);
  KVNDataClassic::CopyCalibrationCurve(source, target, sWarning);
}

}  // namespace

// A failure comes back as the returned text, a file that does not belong here as sWarning. The
// comparison and the copy each run only while both are empty, so a mismatch leaves the scratch
// slot as it was. sWarning has to come in empty: it is not cleared at the start, and text already
// in it would skip both stages.
std::string Application::ReadFile(const std::string& sPath, const std::string& sKey, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationFluidsetFilesModule, "ReadFile");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  std::shared_ptr<KVNDataClassic::Data> oFileData;
  // Fetched outside the steps because the release at the end needs it too; a null engine is turned
  // down inside the first step.
  EngineComponent* oEngine = components_.Engine();
  framework::Step(
      sText, [&] { sText = Required(oEngine).CreateData(oFileData); }, onFailure);
  if (sText.empty()) {
    framework::Step(
        sText,
        [&] {
          sText = Required(components_.FileComp()).ReadData(sPath, automation::ToUpper(sKey), oFileData);
        },
        onFailure);
    // The read's own error text stays the result; the warning is added beside it and names the
    // connected instrument's serial number, not the file's.
    if (!sText.empty()) {
      framework::Step(
          sText,
          [&] { sWarning = ReadErrorText(Required(Required(oData_.get()).oInstrData().get()).sSerialNr); },
          onFailure);
    }
  }
  if (sText.empty() && sWarning.empty()) {
    framework::Step(
        sText,
        [&] {
          const auto& oFile = Required(oFileData.get());
          const auto& oOwn = Required(oData_.get());
          const std::string& sSerialNr = Required(oOwn.oInstrData().get()).sSerialNr;
          if (!SameIdentity(Required(oFile.oInstrData().get()).sSerialNr, sSerialNr)) {
            sWarning = MismatchText(sSerialNr);
          }
          // This comparison also runs after a serial number mismatch and then replaces its
          // warning: a file that differs in both numbers gets the longer text with the hint about
          // servicing.
          if (!SameIdentity(Required(oFile.aoFluidSets(kPrimaryFluidNr).get()).sCalCertNr,
                            Required(oOwn.aoFluidSets(kPrimaryFluidNr).get()).sCalCertNr)) {
            sWarning = MismatchText(sSerialNr) +
                       " If the instrument has been serviced, please obtain a new fluidset file.";
          }
        },
        onFailure);
  }
  if (sText.empty() && sWarning.empty()) {
    framework::Step(
        sText,
        [&] {
          auto& oOwn = Required(oData_.get());
          CopyFluidsetFromFileData(Required(oFileData.get()), oOwn, 0, oOwn.lFluidsetIndexTmp(), sWarning);
          // Set after the copy, which begins by clearing the slot. The slot takes the
          // application's own certificate string, trimmed, even when the curve copy ended with a
          // warning.
          Required(oOwn.aoFluidSets(oOwn.lFluidsetIndexTmp()).get()).sCalCertNr =
              std::string(automation::Trim(sCalCertString_));
        },
        onFailure);
  }
  // Reached on success, failure and mismatch alike, since no stage returns early. It has to stay
  // behind the copy, which still reads from the file's data.
  if (oEngine != nullptr && oFileData) oEngine->TerminateData(oFileData);
  return sText;
}

// Hands over the whole data object, not a single slot. The caller's warning is left untouched, so
// a failure shows only in the returned text.
std::string Application::WriteFile(const std::string& sPath, const std::string& sKey,
                                   std::string& /*sWarning*/) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationFluidsetFilesModule, "WriteFile");
  std::string sText;
  framework::Step(
      sText, [&] { sText = Required(components_.FileComp()).WriteData(oData_, sPath, sKey); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNFluidConfigDLL
