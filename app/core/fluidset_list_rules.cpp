/*
 * Turns property words, fluid names and instrument fields into the captions and message texts of
 * the fluidset list. The functions return what they build and keep nothing between calls. Only the
 * running number passes from row to row, in the caller's variable, so RunningNumberText has to be
 * called once for each row and in the order of the rows.
 */
#include "app/core/fluidset_list_rules.h"

#include <algorithm>
#include <string_view>

#include "app/core/safe_state_texts.h"
#include "automation/text.h"

namespace Mervane {

namespace {

using automation::kCrLf;

}  // namespace

FluidsetKind FluidsetKindOf(std::int32_t lFluidSetProp) {
  // The mask leaves out the in-use bit and other bits, so 7 is treated as 6 (factory and actual)
  // and 1 falls to the default, with no picture and an empty caption.
  switch (lFluidSetProp & (kFluidsetFactorySet | kFluidsetActualCalibration)) {
    case kFluidsetFactorySet:
      return {kPictureFactorySet, "Factory set"};
    case kFluidsetActualCalibration:
      return {kPictureActual, "Actual fluid calibration"};
    case kFluidsetFactorySet | kFluidsetActualCalibration:
      return {kPictureFactoryActual, "Factory actual fluid calibration"};
    default:
      return {};
  }
}

// With n at 1, a fluid "A/B/C" takes 2 as its first number, adds its two separators and returns
// "2..4". n is then 4, and the next row starts at 5.
std::string RunningNumberText(const std::string& sFluid, bool bShowsValues, std::int32_t& n) {
  ++n;
  const std::int32_t first = n;
  // A row that shows no values still uses up one number, however many components its name has.
  if (!bShowsValues) return std::to_string(first);
  const auto separators = static_cast<std::int32_t>(std::count(sFluid.begin(), sFluid.end(), '/'));
  if (separators == 0) return std::to_string(first);
  n += separators;
  return std::to_string(first) + ".." + std::to_string(n);
}

std::string InstrumentInfoText(const InstrumentLine& line) {
  const std::string sSerialNr(automation::TrimEnd(line.sSerialNr));
  // No serial number: no instrument was read (a connect that failed before it), and nothing is named.
  if (sSerialNr.empty()) return {};
  // The prefix is added only where it is lacking, and the test minds letter case: "M123" becomes
  // "SNM123", "SN123" stays.
  std::string sInfo = sSerialNr.starts_with("SN") ? sSerialNr : "SN" + sSerialNr;
  const std::string sDeviceType(automation::TrimEnd(line.sDeviceType));
  if (!sDeviceType.empty()) sInfo += " (" + sDeviceType + ")";
  const std::string sCustomerModel(automation::TrimEnd(line.sCustomerModel));
  const std::string sKVNModel(automation::TrimEnd(line.sKVNModel));
  // A model is named only when both fields are filled. The customer's own name for it wins unless
  // it reads "standard" in whatever letter case.
  if (!sCustomerModel.empty() && !sKVNModel.empty()) {
    sInfo += ", " + (automation::ToUpper(sCustomerModel) == "STANDARD" ? sKVNModel : sCustomerModel);
  }
  const std::string sFieldbus(automation::TrimEnd(line.sFieldbus));
  if (!sFieldbus.empty()) {
    sInfo += ", " + sFieldbus;
    // "nobus" is itself shown, but without an address.
    if (automation::ToLower(sFieldbus) != "nobus")
      sInfo += " address " + std::to_string(line.lFieldbusAddress);
  }
  return sInfo;
}

std::string CautionSkipLabel(const std::string& sProductName) {
  return "Don't show this again until " + sProductName + " closes";
}

std::string CautionText(const std::string& sProductName) {
  const std::string& p = sProductName;
  return "Making changes in " + p + " will affect the current settings of the instrument." + kCrLf +
         "Unless you are fully aware of the effect of the changes you are going to make, we recommend you do "
         "NOT "
         "use " +
         p + "." + kCrLf + kCrLf + InstrumentLimitsCaution() + kCrLf + kCrLf +
         "Are you sure you want to continue?";
}

std::string DisabledFluidsetText(std::int32_t iRow) {
  return "Fluidset " + std::to_string(iRow) + " is disabled and cannot be activated.";
}

// The verb follows "cannot be", so it has to be a participle such as "changed".
// ActualCalibrationQuestion puts its verb after "want to" and needs the plain form, "change", so
// the two cannot share one argument.
std::string FactorySetText(const std::string& sVerb) {
  return "The selected fluidset is factory set and cannot be " + sVerb + ".";
}

std::string ActualCalibrationQuestion(const std::string& sVerb) {
  return "The selected fluidset contains an actual fluid calibration. Are you sure you want to " + sVerb +
         " it?";
}

std::string DiagnosedProblemText(std::int32_t iRow, const std::string& sDiagnostic) {
  return "Fluidset " + std::to_string(iRow) +
         " is activated, but the instrument diagnosed a problem:" + kCrLf + sDiagnostic;
}

namespace {

// Ends without a full stop, because one caller continues the sentence with a comma and the other
// closes it.
std::string MeasuresWithoutFluid(std::int32_t iRow) {
  return "The instrument measures with fluidset " + std::to_string(iRow) +
         ", which holds no fluid the program can show: it may be partly written";
}

}  // namespace

std::string ActiveWithoutFluidText(std::int32_t iRow, bool bMayWrite) {
  const std::string sFluidset = "fluidset " + std::to_string(iRow);
  return MeasuresWithoutFluid(iRow) +
         ", for example by a write cut short at another computer or by another program." + kCrLf +
         (bMayWrite ? "Write " + sFluidset + " (select it and press Edit), or activate another fluidset."
                    : std::string("Activate another fluidset."));
}

// sFluidset stands in the middle of a sentence, so it must read as a phrase there and bring no
// full stop.
std::string ActiveNotListedText(const std::string& sFluidset) {
  return "The instrument measures with " + sFluidset +
         ". A program may have left it active while it read or wrote it, and it may hold a fluidset partly "
         "written, for example by work cut short at another computer or by another program." +
         kCrLf + "To measure with a fluidset of the list, select it and press Activate.";
}

std::string ActiveWithoutFluidWriteQuestion(std::int32_t iRow) {
  return MeasuresWithoutFluid(iRow) + "." + kCrLf +
         "What you write into it is what the instrument measures with, from the first value written." +
         kCrLf + kCrLf + "Do you want to write fluidset " + std::to_string(iRow) + "?";
}

}  // namespace Mervane
