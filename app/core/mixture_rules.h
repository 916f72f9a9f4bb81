#pragma once
// The mixture editor's rules that need no window: which rows count, the total of their fractions,
// which controls are enabled, the checks of the volume conditions against the instrument's limits
// and the five components that OK writes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/core/editor_texts.h"

namespace Mervane {

inline constexpr int kMixtureRows = 5;

// The fraction types as the dialog numbers its option buttons; the mixture stores the number - 1.
enum class MixFractionType : std::int32_t { kNone = 0, kVolume = 1, kMass = 2, kMole = 3 };

// What one row holds: the fraction box's text (percent, as typed) and the chosen fluid.
struct MixtureRow {
  std::string sFraction;
  std::string sFluid;
  // The stored fraction (a part of 1) while the box still shows what the dialog put there, so a
  // stored 1/3 counts and is written as 1/3, not as the digits shown.
  std::optional<double> dStoredFraction;
};
using MixtureRows = std::array<MixtureRow, kMixtureRows>;

// The highest and lowest inlet pressure (bar (a)) and temperature (°C) of the instrument.
struct InstrumentLimits {
  double dMaxTemperatureC = 0;
  double dMinTemperatureC = 0;
  double dMaxPressureBara = 0;
  double dMinPressureBara = 0;
};

// The row's fraction in percent when the mixture can take it: a number of zero or above.
std::optional<double> AcceptedPercent(const MixtureRow& row);
// A row counts when its fraction is accepted and it has a fluid; a refused fraction counts for
// nothing.
bool IsUsedRow(const MixtureRow& row);
int NumberOfUsedMixComponents(const MixtureRows& rows);
// The sum of the used rows' fractions in row order.
double CalcTotalFraction(const MixtureRows& rows);
// The total as the label shows it: the number and " %".
std::string TotalFractionText(double dTotal);
// A sum of decimal fractions rarely lands on 100 exactly (33.4 + 33.3 + 33.3 does not), so a total
// within 1e-9 of 100 counts as complete, for its colour and for OK alike.
bool IsCompleteTotal(double dTotal);
// The fluid of a used row that an earlier used row holds already (letter case ignored), with both
// rows' numbers from 1; nothing when every component is a fluid of its own.
struct RepeatedFluid {
  std::string sFluid;
  int iFirstRow = 0;
  int iSecondRow = 0;
};
std::optional<RepeatedFluid> RepeatedComponent(const MixtureRows& rows);

// The enabled state of the condition boxes and of each row's fraction box and fluid list.
struct MixtureControlsState {
  bool bConditionsEnabled = false;
  std::array<bool, kMixtureRows> abRowEnabled{};
};
// The fraction type decides the condition boxes and row 0; each later row is enabled exactly when
// the row before it is used.
MixtureControlsState ControlsStateFor(MixFractionType type, const MixtureRows& rows);

// One condition box's check: valid or not, its colour state (0 normal, 1 changed, 2 refused) and its
// tool tip.
struct ConditionCheck {
  bool bValid = true;
  int iColorState = 0;
  std::string sToolTip;
};
ConditionCheck CheckVolumeFractionPressure(MixFractionType type, const std::string& sText, double dStoredBara,
                                           const InstrumentLimits& limits);
ConditionCheck CheckVolumeFractionTemperature(MixFractionType type, const std::string& sText, double dStoredC,
                                              const InstrumentLimits& limits);

// One fraction box's check: an empty box (an unused row) and a number of zero or above pass; a
// text that is no number and a negative number are refused, with the reason as tool tip.
ConditionCheck CheckFraction(const MixtureRow& row);
// Why the rows make no mixture OK may write, for the total's tool tip; "" when they make one: every
// fraction a number of zero or above, each fluid once, a total of 100 % and two used rows or more.
std::string MixtureRefusal(const MixtureRows& rows);
// What the sealing check found: the row (from 0) whose fluid it refused, or -1 when it refused
// none, with the engine's warning and error texts, where the seals withstand that fluid, and the
// conditions OK offers the mixture at where the seals withstand every component there.
struct SealingCheck {
  int iRow = -1;
  std::string sFluid;
  std::string sWarning;
  std::string sError;
  std::string sLimit = {};
  std::optional<SealedChoice> offer = std::nullopt;
};
// What the row the sealing check refused says beside its fluid: the fluid is incompatible with the
// sealing material, and where the seals withstand it, or the check itself failed; "" when no row
// was refused. One phrase stands without a full stop, as a tool tip does; two sentences end with
// theirs, the last as well as the first.
std::string SealingRowText(const SealingCheck& sealing);
// Why the total shows in the refusal colour, for its tool tip: the rows make no mixture OK may
// write (MixtureRefusal), and the row whose fluid the sealing check refused, one line each (CR LF
// between); "" when the components make a mixture OK may write.
std::string ComponentsRefusal(const MixtureRows& rows, const SealingCheck& sealing);
// Every reason why OK is closed, in words, one line each (CR LF between), for the dialog's own line: each
// refused condition box, fraction box and fluid the sealing check refused (by its row), a fluid chosen
// twice, and the total or the number of components. "" when nothing is refused.
std::string MixtureRefusalLines(const MixtureRows& rows, const ConditionCheck& temperature,
                                const ConditionCheck& pressure, const SealingCheck& sealing);

// The cleared record's volume conditions, -1 °C and -1 bar (a), are no conditions: a mixture by
// mass or by moles, or none at all.
bool AreVolumeConditionsSet(double dTemperatureC, double dPressureBara);
// What an empty condition box says: no condition is stored or typed.
inline constexpr const char* kNotSetText = "not set";

// Why no mixture can be written while no fraction type is chosen (a stored mixture of a type the
// dialog does not know shows its rows without one); "" once one is.
std::string FractionTypeRefusal(MixFractionType type);

// Whether OK may be pressed: rows that make a mixture, valid conditions, and a passed sealing check or
// conditions it offers the mixture at.
bool IsMixtureAcceptable(const MixtureRows& rows, bool bConditionsValid, const SealingCheck& sealing);

// One component as OK writes it: every row becomes a component, a row with an empty fraction or
// an empty fluid an empty one.
struct MixComponentValue {
  std::int32_t lMixComponentIndex = 0;
  std::string sMixComponentFluidName;
  double dMixComponentFraction = 0;  // a part of 1
};
std::array<MixComponentValue, kMixtureRows> MixComponentsToWrite(const MixtureRows& rows);

// The text a sealing check or an error of it shows; "" when there is nothing to show.
std::string SealingMessageText(const std::string& sWarning, const std::string& sError);

}  // namespace Mervane
