/*
 * Judges the rows and volume conditions of a mixture, words the reasons for a refusal and prepares
 * the components to write. Nearly everything about the rows rests on AcceptedPercent and
 * IsUsedRow, so the total, the count, the enabled controls and the search for repeated fluids
 * agree on which rows count. MixtureRefusal gives the first reason and decides over OK, while
 * MixtureRefusalLines collects the reasons for display; both draw on the same helpers. The
 * functions keep no state: each call works from the rows, limits and sealing result passed in. The
 * components are meant to be built after IsMixtureAcceptable has passed.
 */
#include "app/core/mixture_rules.h"

#include <cmath>
#include <string>
#include <string_view>

#include "app/core/custom_fluid_rules.h"
#include "app/core/main_window_rules.h"
#include "app/core/number_texts.h"
#include "automation/conversions.h"
#include "automation/number_mask.h"
#include "automation/regional_settings.h"
#include "automation/text.h"

namespace Mervane {
namespace {

// A stored fraction wins over the text and is scaled from a part of 1 to percent: 0.25 gives 25.
// The typed text is in percent already.
std::optional<double> PercentOf(const MixtureRow& row) {
  return row.dStoredFraction ? std::optional(100 * *row.dStoredFraction) : TypedNumber(row.sFraction);
}

// A tip as a line, with its full stop; a text of sentences keeps the one it ends with.
std::string Sentence(const std::string& sTip) {
  return sTip.empty() || sTip.ends_with('.') ? sTip : sTip + ".";
}

std::string RepeatedComponentText(const RepeatedFluid& repeated) {
  return repeated.sFluid + " is chosen in rows " + std::to_string(repeated.iFirstRow) + " and " +
         std::to_string(repeated.iSecondRow) + ": each fluid can be one component only";
}

// The refusals of the rows as a whole: the total, then the number of components.
std::string TotalRefusal(const MixtureRows& rows) {
  // The total comes first, so empty rows (total 0) are refused for the total; a single row of 100
  // % gets as far as the component count.
  if (!IsCompleteTotal(CalcTotalFraction(rows))) return "The fractions must add up to 100 %";
  if (NumberOfUsedMixComponents(rows) < 2) return "A mixture needs two components or more";
  return "";
}

// Whole numbers in the tool tips round halves to the even number.
std::string EvenRoundedWholeText(double dValue) {
  // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
  // gives 4.
  return std::to_string(static_cast<long long>(std::nearbyint(dValue)));
}

// Shared by the pressure and temperature boxes. The tests run from the text to the value, and the
// first that fails supplies the tool tip.
ConditionCheck CheckCondition(MixFractionType type, const std::string& sText, double dStored, double dLowest,
                              double dHighest, const char* sName, const std::string& sBelow,
                              const std::string& sAbove) {
  // Mass and mole fractions need no conditions, so whatever the boxes hold is valid and cannot
  // close OK.
  if (type != MixFractionType::kVolume) return ConditionCheck{};
  const std::optional<double> typed = TypedNumber(sText);
  if (!typed) return ConditionCheck{false, 2, NoNumberTip(sName, sText)};
  if (std::string sRefusal = TooManyDigitsTip(sName, sText); !sRefusal.empty())
    return ConditionCheck{false, 2, sRefusal};
  const double dValue = *typed;
  // Both limits belong to the allowed range: a value equal to one of them passes.
  if (dValue > dHighest) return ConditionCheck{false, 2, sAbove};
  if (dValue < dLowest) return ConditionCheck{false, 2, sBelow};
  // Colour state 1 marks a valid value that IsHeldAsShown does not match with the stored one.
  return ConditionCheck{true, IsHeldAsShown(dValue, dStored) ? 0 : 1, ""};
}

}  // namespace

std::optional<double> AcceptedPercent(const MixtureRow& row) {
  const std::optional<double> dPercent = PercentOf(row);
  if (!dPercent || *dPercent < 0) return std::nullopt;
  return dPercent;
}

// The test is whether a percentage is present, not whether it differs from zero: a row of 0 % with
// a fluid is used and counts as a component.
bool IsUsedRow(const MixtureRow& row) { return AcceptedPercent(row) && !row.sFluid.empty(); }

ConditionCheck CheckFraction(const MixtureRow& row) {
  // This comes before the number check, since an empty box would otherwise be refused as no
  // number.
  if (!row.dStoredFraction && row.sFraction.empty()) return ConditionCheck{};
  const std::optional<double> dPercent = PercentOf(row);
  if (!dPercent) return ConditionCheck{false, 2, NoNumberTip("Fraction", row.sFraction)};
  // The digit limit is for typed text; a stored fraction is used at its full precision, whatever
  // the box shows.
  if (!row.dStoredFraction) {
    if (std::string sRefusal = TooManyDigitsTip("Fraction", row.sFraction); !sRefusal.empty())
      return ConditionCheck{false, 2, sRefusal};
  }
  if (*dPercent < 0) return ConditionCheck{false, 2, "Fraction cannot be below zero"};
  return ConditionCheck{};
}

std::optional<RepeatedFluid> RepeatedComponent(const MixtureRows& rows) {
  for (int i = 0; i < kMixtureRows; ++i) {
    if (!IsUsedRow(rows[i])) continue;
    // Starting at i + 1 compares each pair once and never a row with itself. The first pair found
    // is returned with the later row's spelling: the same fluid in the second and fourth rows
    // gives 2 and 4.
    for (int k = i + 1; k < kMixtureRows; ++k) {
      if (IsUsedRow(rows[k]) && automation::EqualsNoCase(rows[i].sFluid, rows[k].sFluid))
        return RepeatedFluid{rows[k].sFluid, i + 1, k + 1};
    }
  }
  return std::nullopt;
}

std::string MixtureRefusal(const MixtureRows& rows) {
  // Fractions are checked first because a refused one drops out of the total and the count, and
  // the user would then be told of a wrong total instead of the real cause.
  for (const MixtureRow& row : rows) {
    if (!CheckFraction(row).bValid) return "Every fraction must be a number of zero or above";
  }
  if (const auto repeated = RepeatedComponent(rows)) return RepeatedComponentText(*repeated);
  return TotalRefusal(rows);
}

namespace {

// The seals a row names as refusing its fluid, in the words of the check's own refusal: the plunger's
// alone where only it refuses the fluid, else the instrument's sealing materials.
std::string_view RefusingSeals(const std::string& sWarning) {
  // The choice hangs on this exact phrase in the warning text; if the check words it differently,
  // the general "sealing materials" is shown.
  constexpr std::string_view kPlungerSeal = "plunger sealing material";
  return sWarning.find(kPlungerSeal) != std::string::npos ? kPlungerSeal : "sealing materials";
}

}  // namespace

std::string SealingRowText(const SealingCheck& sealing) {
  if (sealing.iRow < 0) return {};
  // A failed check says nothing about the fluid, so the error goes before the incompatibility and
  // the limit is left out.
  if (!sealing.sError.empty()) return "The sealing material check of " + sealing.sFluid + " failed";
  std::string sIncompatible = sealing.sFluid + " is incompatible with the instrument's " +
                              std::string(RefusingSeals(sealing.sWarning));
  if (sealing.sLimit.empty()) return sIncompatible;
  // Two sentences: each ends with its full stop, the last as well as the first.
  return Sentence(sIncompatible) + " " + Sentence(sealing.sLimit);
}

std::string ComponentsRefusal(const MixtureRows& rows, const SealingCheck& sealing) {
  std::string sLines = MixtureRefusal(rows);
  // iRow counts from 0, the user's rows from 1.
  if (sealing.iRow >= 0)
    AppendLine(sLines, "Row " + std::to_string(sealing.iRow + 1) + ": " + SealingRowText(sealing));
  return sLines;
}

// Even before any row is used OK is closed for the total, and says so.
std::string MixtureRefusalLines(const MixtureRows& rows, const ConditionCheck& temperature,
                                const ConditionCheck& pressure, const SealingCheck& sealing) {
  std::string sLines;
  // A condition that passed has an empty tool tip, and Sentence leaves it empty rather than making
  // a lone full stop of it.
  AppendLine(sLines, Sentence(temperature.sToolTip));
  AppendLine(sLines, Sentence(pressure.sToolTip));
  // The fraction and sealing lines of one row stand together, so the text follows the rows from
  // top to bottom.
  for (int i = 0; i < kMixtureRows; ++i) {
    const std::string sRow = "Row " + std::to_string(i + 1) + ": ";
    const std::string sTip = CheckFraction(rows[i]).sToolTip;
    if (!sTip.empty()) AppendLine(sLines, sRow + Sentence(sTip));
    if (sealing.iRow == i) AppendLine(sLines, sRow + Sentence(SealingRowText(sealing)));
  }
  if (const auto repeated = RepeatedComponent(rows))
    AppendLine(sLines, Sentence(RepeatedComponentText(*repeated)));
  AppendLine(sLines, Sentence(TotalRefusal(rows)));
  return sLines;
}

std::string FractionTypeRefusal(MixFractionType type) {
  return type == MixFractionType::kNone ? "Choose the fraction type: Volume %, Mass % or Mole %." : "";
}

bool AreVolumeConditionsSet(double dTemperatureC, double dPressureBara) {
  // Both values must be -1 to mean "not set": -1 °C together with 1 bar (a) is a real condition.
  return !(dTemperatureC == -1 && dPressureBara == -1);
}

int NumberOfUsedMixComponents(const MixtureRows& rows) {
  int n = 0;
  for (const MixtureRow& row : rows) n += IsUsedRow(row) ? 1 : 0;
  return n;
}

double CalcTotalFraction(const MixtureRows& rows) {
  double dTotal = 0;
  for (const MixtureRow& row : rows) {
    // IsUsedRow has already required an accepted percentage, so the optional holds a value here.
    if (IsUsedRow(row)) dTotal += *AcceptedPercent(row);
  }
  return dTotal;
}

std::string TotalFractionText(double dTotal) { return Var2Str4GUI(automation::Variant(dTotal)) + " %"; }

// The tolerance is in percent and covers rounding errors only: three stored thirds are complete,
// but 33.33 typed three times gives 99.99 and is refused.
bool IsCompleteTotal(double dTotal) { return std::fabs(dTotal - 100.0) <= 1e-9; }

MixtureControlsState ControlsStateFor(MixFractionType type, const MixtureRows& rows) {
  MixtureControlsState state;
  state.bConditionsEnabled = type == MixFractionType::kVolume;
  state.abRowEnabled[0] = type != MixFractionType::kNone;
  // Only the row directly before counts: with rows 1 and 3 used and row 2 empty, rows 2 and 4 are
  // enabled and row 3 is not.
  for (int k = 1; k < kMixtureRows; ++k) state.abRowEnabled[k] = IsUsedRow(rows[k - 1]);
  return state;
}

ConditionCheck CheckVolumeFractionPressure(MixFractionType type, const std::string& sText, double dStoredBara,
                                           const InstrumentLimits& limits) {
  // The lowest pressure keeps one decimal, as rounding to a whole number would show a limit of 0.5
  // as 0.
  const std::string sLowest =
      automation::FormatWithMask(limits.dMinPressureBara, "0.0", automation::RegionalSettings::User());
  return CheckCondition(
      type, sText, dStoredBara, limits.dMinPressureBara, limits.dMaxPressureBara, "Pressure",
      "Pressure inlet must be " + sLowest + " bar(a) or above",
      "Pressure inlet cannot exceed " + EvenRoundedWholeText(limits.dMaxPressureBara) + " bar(a)");
}

ConditionCheck CheckVolumeFractionTemperature(MixFractionType type, const std::string& sText, double dStoredC,
                                              const InstrumentLimits& limits) {
  // The tool tips round the limits, but the check compares with the exact values.
  return CheckCondition(
      type, sText, dStoredC, limits.dMinTemperatureC, limits.dMaxTemperatureC, "Temperature",
      "Minimum temperature must be " + EvenRoundedWholeText(limits.dMinTemperatureC) + " °C",
      "Temperature cannot exceed " + EvenRoundedWholeText(limits.dMaxTemperatureC) + " °C");
}

bool IsMixtureAcceptable(const MixtureRows& rows, bool bConditionsValid, const SealingCheck& sealing) {
  // A refused fluid closes OK unless the sealing check brought an offer. The fraction type is not
  // looked at here; FractionTypeRefusal covers it.
  return MixtureRefusal(rows).empty() && bConditionsValid && (sealing.iRow < 0 || sealing.offer);
}

std::array<MixComponentValue, kMixtureRows> MixComponentsToWrite(const MixtureRows& rows) {
  std::array<MixComponentValue, kMixtureRows> components;
  for (int i = 0; i < kMixtureRows; ++i) {
    // The index is set for empty rows too, so a gap between rows stays a gap and no component
    // moves up.
    components[i].lMixComponentIndex = i;
    if (!rows[i].sFraction.empty() && !rows[i].sFluid.empty()) {
      // Typed percent becomes a part of 1: "25" gives 0.25. A text that is no number would become
      // 0 here, so the rows must have been accepted before.
      components[i].dMixComponentFraction = rows[i].dStoredFraction
                                                ? *rows[i].dStoredFraction
                                                : TypedNumber(rows[i].sFraction).value_or(0) / 100.0;
      components[i].sMixComponentFluidName = rows[i].sFluid;
    }
  }
  return components;
}

std::string SealingMessageText(const std::string& sWarning, const std::string& sError) {
  // Passes the short sentence, so an error without a warning does not bring the main window's
  // advice about default settings. The report's status and style are dropped.
  return ReportOf(sWarning, sError, kUnexpectedErrorText).sMessage;
}

}  // namespace Mervane
