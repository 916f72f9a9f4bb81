#pragma once
// The fluidset editor's rules that need no window: the controller speed
// scale and its text, the captions of the fluidset kind and of the
// instrument's model, which entry a choice list selects, and the caution text.

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/capacity_edit.h"
#include "app/core/fluidset_list_rules.h"

namespace Mervane {

// The controller speed factor k and the slider position p: k = 5^(p - 1), p from 0 to 2.
inline constexpr double kMinSpeed = 0.2;
inline constexpr double kMaxSpeed = 5;
double SpeedFromPosition(double dPosition);
double PositionFromSpeed(double dKspeed);
double ClampSpeed(double dKspeed);
// The speed as shown: "#0.0##" in the user's decimal separator.
std::string SpeedText(double dKspeed);
// The speed box shows three decimals and keeps no more.
inline constexpr KeptDigits kSpeedDigits{3, true};
// Leaving the speed box (or Enter): a speed outside the scale is set to its nearer end and a text
// that is no number, or a speed with more decimals than the box shows, gives the last speed back,
// each with the message that says so.
LeftNumber LeaveSpeedBox(const std::string& sText, double dLastAccepted);
// True when the speed, as its box shows it, lies outside the scale, as a speed the fluidset holds
// may.
bool SpeedOutsideScale(double dKspeed);
// What the speed box's tool tip and the status line say of a held speed outside the scale, which
// the box shows as held and OK leaves as it is: "The fluidset holds speed 7, outside the speed's
// range (0.2 - 5): OK keeps it unless another speed is given."
std::string HeldSpeedOutsideNotice(double dKspeed);

// The editor's caption of a fluidset's kind by its property word, and the kind picture's resource
// (0: none).
FluidsetKind KindOf(std::int32_t lFluidSetProp);

// The model shown: the maker's code where the customer's model says "standard".
std::string ModelCaption(const std::string& sCustomerModel, const std::string& sKVNModel);

// A choice list filled with items and the entry wanted: the entries in order (the wanted text
// appended when no item matches it, ignoring case and trailing blanks), the selected index (-1
// only for an empty list) and whether an item matched.
struct ChoiceList {
  std::vector<std::string> asEntries;
  int iSelected = -1;
  bool bFound = false;
};
ChoiceList ChooseEntry(const std::vector<std::string>& asItems, const std::string& sWanted);

// Which of the editor's controls are open after a load or a calculation (bEnable: it succeeded).
struct ControlState {
  bool bFluid = false;     // cboFluid
  bool bUnitType = false;  // cboUnitType
  bool bAdvanced = false;  // cmdAdvanced
  bool bMixture = false;   // cmdEditMix
  bool bValues = false;    // capacity, unit and speed controls
  bool bOK = false;
  bool bCancel = false;
  bool bFlowInstrument = false;  // the sensor type measures a flow
};
ControlState ControlStateFor(bool bEnable, std::int32_t lFluidSetProp, std::int32_t lSensorType,
                             bool bMultiFluid, bool bFamilyPrefix, bool bInstrumentConversion);

// Why OK is closed while a condition box holds a value typed but not calculated with yet, and what
// OK pressed then says.
inline constexpr const char* kCalculateRangeFirst =
    "Calculate range first: the actual conditions typed are not calculated yet.";

// A fluid the seals refuse at the fluidset's conditions (or those typed) but withstand at others is
// offered at those in one step, as the fluid still chosen may not take them in its boxes: the
// conditions the seals' advice names, the outlet pressure lowered to the inlet pressure where it would
// lie above it, and the words that name them all ("50 °C and 5 bar (a)").
struct SealedChoice {
  double dTemperatureC = 0;
  double dPupBara = 0;
  double dPdownBara = 0;
  std::string sConditions;
};
SealedChoice SealedChoiceOf(double dTemperatureC, double dPupBara, double dPdownBara);

// The caution behind the editor's "Details" label.
std::string CautionText();

}  // namespace Mervane
