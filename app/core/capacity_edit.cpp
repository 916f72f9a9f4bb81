/*
 * Judges, converts and words a full scale capacity against the range its fluid and unit allow.
 * Comparisons use values rounded to the digits a box keeps, while the value handed back is, where
 * possible, the exact one behind the shown text. On leaving a box, the held-capacity check builds
 * on the capacity check, which builds on the general range check. The notices return an empty
 * string where the user would see no difference, and nothing here keeps state between calls.
 */
#include "app/core/capacity_edit.h"

#include <algorithm>
#include <utility>

#include "app/core/main_window_rules.h"
#include "app/core/number_texts.h"
#include "automation/conversions.h"
#include "automation/prompter.h"
#include "automation/text.h"

namespace Mervane {

// Both sides are rounded alike, so a capacity that reads the same as an end counts as inside even
// if its unshown digits lie just beyond it.
bool OutsideRange(double dCapacity, CapacityRange range) {
  const double dKept = RoundSignificant(dCapacity);
  return dKept < RoundSignificant(range.dCapMin) || dKept > RoundSignificant(range.dCapMax);
}

// Needs dCapMin <= dCapMax, as std::clamp is undefined otherwise; IsCapacityRange tests for that.
double CapacityWithin(double dCapacity, CapacityRange range) {
  return std::clamp(dCapacity, range.dCapMin, range.dCapMax);
}

// Keeps a capacity that stood at an end of its range at that end after a change of unit or fluid.
// With 50 in 1 - 50 and a converted range up to 3000, a dConverted of 2999 gives 3000.
double ConvertedCapacity(double dCapacity, CapacityRange range, double dConverted, CapacityRange converted) {
  const double dKept = RoundSignificant(dCapacity);
  for (const auto& [dEnd, dConvertedEnd] :
       {std::pair{range.dCapMin, converted.dCapMin}, std::pair{range.dCapMax, converted.dCapMax}}) {
    // Where both already round to the same number, dConverted passes through with its own digits.
    if (dKept == RoundSignificant(dEnd) && RoundSignificant(dConverted) != RoundSignificant(dConvertedEnd))
      return dConvertedEnd;
  }
  return dConverted;
}

std::string RangeEndText(double dEnd) { return KeptNumberText(dEnd); }

// The index counts from 0 and the caption from 1: index 0 reads "Edit fluidset 1".
std::string CapacityEditorCaption(std::int32_t lFluidsetIndex, CapacityRange range,
                                  const std::string& sCapUnit, const std::string& sFluid) {
  return "Edit fluidset " + std::to_string(lFluidsetIndex + 1) + " full scale capacity (" +
         RangeEndText(range.dCapMin) + " - " + RangeEndText(range.dCapMax) + " " + sCapUnit + " " + sFluid +
         ")";
}

// The checks run in order: no number, too many digits, beyond the maximum, below the minimum. The
// first two restore dLastAccepted, which is not itself checked against the range; the last two set
// the end. An empty message means the number was taken as typed.
LeftNumber LeaveRangeBox(const std::string& sText, double dLastAccepted, double dMin, double dMax,
                         const std::string& sQuantity, const std::string& sUnit, std::string (*shown)(double),
                         KeptDigits kept) {
  const std::optional<double> typed = TypedNumber(sText);
  if (!typed) return {dLastAccepted, shown(dLastAccepted), NoNumberLine(sQuantity, sText)};
  if (std::string sRefusal = TooManyDigitsLine(sQuantity, sText, kept); !sRefusal.empty())
    return {dLastAccepted, shown(dLastAccepted), sRefusal};
  // The end is set with the digits the box shows and OK writes, never beyond the end itself.
  const auto setTo = [&](const char* sEnd, double dEnd) {
    const double dSet = KeptWithin(dEnd, dMin, dMax, kept);
    const std::string sUnitText = sUnit.empty() ? "" : " " + std::string(automation::TrimEnd(sUnit));
    // The message quotes the number as typed beside the one set, such as "Full scale capacity 60
    // ln/min was set to the range's end 50 ln/min."
    return LeftNumber{dSet, shown(dSet),
                      sQuantity + " " + std::string(automation::Trim(NormalizeNumberText(sText))) +
                          sUnitText + " was set to the range's " + sEnd + " " + KeptNumberText(dSet) +
                          sUnitText + "."};
  };
  if (*typed > dMax) return setTo("end", dMax);
  if (*typed < dMin) return setTo("start", dMin);
  return {*typed, NormalizeNumberText(sText), ""};
}

namespace {
constexpr const char* kCapacityQuantity = "Full scale capacity";
std::string ShownCapacity(double dCapacity) { return KeptNumberText(dCapacity); }
}  // namespace

LeftNumber LeaveCapacityBox(const std::string& sText, double dLastAccepted, CapacityRange range,
                            const std::string& sUnit) {
  // The rounded ends are passed so that typing an end exactly as it is shown is accepted without a
  // message.
  LeftNumber left = LeaveRangeBox(sText, dLastAccepted, RoundSignificant(range.dCapMin),
                                  RoundSignificant(range.dCapMax), kCapacityQuantity, sUnit, &ShownCapacity);
  const std::optional<double> typed = TypedNumber(sText);
  // Brings the value back to the unrounded range while the text stays as shown: if a maximum of
  // 9.9999999 rounds to 10, a typed 10 is taken but dValue becomes 9.9999999. A refused text must
  // skip this, or it would replace the last accepted value.
  if (typed && TooManyDigitsLine(kCapacityQuantity, sText).empty())
    left.dValue = CapacityWithin(*typed, range);
  return left;
}

// Leaving the box with the held capacity's shown text returns dHeld itself, so digits the box does
// not show are not lost.
LeftNumber LeaveHeldCapacityBox(const std::string& sText, double dLastAccepted, std::optional<double> dHeld,
                                CapacityRange range, const std::string& sUnit) {
  LeftNumber left = LeaveCapacityBox(sText, dLastAccepted, range, sUnit);
  // Only a number taken as typed can stand for the held capacity: one refused or set into the range
  // is said as such.
  if (left.sMessage.empty() && dHeld && IsHeldAsShown(left.dValue, *dHeld) && !OutsideRange(*dHeld, range))
    return {*dHeld, KeptNumberText(*dHeld), ""};
  return left;
}

// A range of a single point passes, as does a minimum of 0; a maximum of 0 does not.
bool IsCapacityRange(CapacityRange range) { return range.dCapMax > 0 && range.dCapMax >= range.dCapMin; }

namespace {
// A capacity said in a notice has the digits the box shows of it.
std::string WithUnit(double dValue, const std::string& sUnit) {
  return KeptNumberText(dValue) + " " + std::string(automation::TrimEnd(sUnit));
}
// The range as the editor's range display shows it.
std::string RangeOf(CapacityRange range, const std::string& sUnit, const std::string& sFluid) {
  return "the range of " + std::string(automation::Trim(sFluid)) + " (" + RangeEndText(range.dCapMin) +
         " - " + RangeEndText(range.dCapMax) + " " + std::string(automation::TrimEnd(sUnit)) + ")";
}
}  // namespace

std::string CapacityClampedNotice(double dFrom, double dTo, CapacityRange range, const std::string& sUnit,
                                  const std::string& sFluid) {
  // Compares the texts, so a clamp that changes only digits the user never sees is not announced.
  if (KeptNumberText(dFrom) == KeptNumberText(dTo)) return "";
  return "Full scale capacity " + WithUnit(dFrom, sUnit) + " lies outside " + RangeOf(range, sUnit, sFluid) +
         "; set to " + WithUnit(dTo, sUnit) + ".";
}

std::string CapacityConvertedNotice(double dFrom, const std::string& sUnitFrom, double dTo,
                                    const std::string& sUnit) {
  const std::string sFrom = WithUnit(dFrom, sUnitFrom);
  const std::string sTo = WithUnit(dTo, sUnit);
  // The unit is part of the comparison, so the same number in another unit is still announced.
  if (sFrom == sTo) return "";
  return "Full scale capacity " + sFrom + " converted to " + sTo + ".";
}

std::string CapacityTakenNotice(double dTo, CapacityRange range, const std::string& sUnit,
                                const std::string& sFluid) {
  return "Full scale capacity set to " + WithUnit(dTo, sUnit) + ", in " + RangeOf(range, sUnit, sFluid) + ".";
}

std::string HeldCapacityOutsideNotice(double dHeld, CapacityRange range, const std::string& sUnit,
                                      const std::string& sFluid, OkOutsideRange ok) {
  return "The fluidset holds " + WithUnit(dHeld, sUnit) + ", outside " + RangeOf(range, sUnit, sFluid) +
         (ok == OkOutsideRange::kClosed ? ": type a capacity within it."
                                        : ": OK writes a capacity within it.");
}

// Units are compared without case or trailing blanks and nothing is converted: equal amounts in
// different units count as a change.
bool CapacityChanged(double dCapacity, const std::string& sCapUnit, double dStoredCapacity,
                     const std::string& sStoredCapUnit) {
  return !automation::EqualsNoCase(automation::TrimEnd(sCapUnit), automation::TrimEnd(sStoredCapUnit)) ||
         !IsHeldAsShown(dCapacity, dStoredCapacity);
}

EditorReport EditorReportOf(const std::string& sWarning, const std::string& sError, bool bFatal) {
  const Report report = ReportOf(sWarning, sError, kUnexpectedErrorText);
  // Without a message the report stays empty even when bFatal is set; bFatal only raises the style
  // of a message there is.
  if (report.sMessage.empty()) return {};
  return {report.sMessage, bFatal ? automation::msgbox::kCritical : report.lStyle};
}

}  // namespace Mervane
