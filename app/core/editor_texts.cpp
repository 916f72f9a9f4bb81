#include "app/core/editor_texts.h"

#include <algorithm>
#include <cmath>

#include "app/core/adv_msg_box.h"
#include "app/core/number_texts.h"
#include "app/core/safe_state_texts.h"
#include "automation/number_mask.h"
#include "automation/regional_settings.h"
#include "automation/text.h"

namespace Mervane {

double SpeedFromPosition(double dPosition) { return std::exp((dPosition - 1) * std::log(5.0)); }

double PositionFromSpeed(double dKspeed) { return std::log(dKspeed) / std::log(5.0) + 1; }

double ClampSpeed(double dKspeed) {
  if (dKspeed < kMinSpeed) dKspeed = kMinSpeed;
  if (dKspeed > kMaxSpeed) dKspeed = kMaxSpeed;
  return dKspeed;
}

std::string SpeedText(double dKspeed) {
  return automation::FormatWithMask(dKspeed, "#0.0##", automation::RegionalSettings::User());
}

LeftNumber LeaveSpeedBox(const std::string& sText, double dLastAccepted) {
  // The speed keeps the digits its box shows, as the slider's does: a typed speed with more is
  // refused, so the box never shows a speed other than the one OK writes or leaves alone.
  return LeaveRangeBox(sText, dLastAccepted, kMinSpeed, kMaxSpeed, "Speed", "", &SpeedText, kSpeedDigits);
}

bool SpeedOutsideScale(double dKspeed) {
  const double dShown = StrToDbl(SpeedText(dKspeed));
  return dShown < kMinSpeed || dShown > kMaxSpeed;
}

std::string HeldSpeedOutsideNotice(double dKspeed) {
  return "The fluidset holds speed " + Var2Str4GUI(dKspeed) + ", outside the speed's range (" +
         Var2Str4GUI(kMinSpeed) + " - " + Var2Str4GUI(kMaxSpeed) +
         "): OK keeps it unless another speed is given.";
}

FluidsetKind KindOf(std::int32_t lFluidSetProp) {
  switch (lFluidSetProp & 7) {
    case 3:
      return {kPictureFactorySet, "Factory set fluidset"};
    case 5:
      return {kPictureActual, "Actual fluid calibration"};
    case 7:
      return {kPictureFactoryActual, "Factory actual fluid calibration"};
    default:
      return {0, "Fluidset set by customer"};
  }
}

std::string ModelCaption(const std::string& sCustomerModel, const std::string& sKVNModel) {
  const std::string_view customer = automation::TrimEnd(sCustomerModel);
  const std::string_view maker = automation::TrimEnd(sKVNModel);
  if (customer.empty() || maker.empty()) return "";
  return std::string(automation::EqualsNoCase(customer, "STANDARD") ? maker : customer);
}

ChoiceList ChooseEntry(const std::vector<std::string>& asItems, const std::string& sWanted) {
  ChoiceList list;
  const std::string_view wanted = automation::TrimEnd(sWanted);
  for (const std::string& item : asItems) {
    list.asEntries.push_back(item);
    if (automation::EqualsNoCase(automation::TrimEnd(item), wanted)) {
      list.iSelected = static_cast<int>(list.asEntries.size()) - 1;
      list.bFound = true;
    }
  }
  if (!sWanted.empty() && !list.bFound) {
    list.asEntries.push_back(sWanted);
    list.iSelected = static_cast<int>(list.asEntries.size()) - 1;
  }
  if (list.iSelected < 0 && !list.asEntries.empty()) list.iSelected = 0;
  return list;
}

ControlState ControlStateFor(bool bEnable, std::int32_t lFluidSetProp, std::int32_t lSensorType,
                             bool bMultiFluid, bool bFamilyPrefix, bool bInstrumentConversion) {
  ControlState state{true, bEnable, true, true, bEnable, bEnable, true, false};
  if ((lFluidSetProp & 1) == 0 || (lFluidSetProp & 4) == 4 || (lFluidSetProp & 2) == 2) {
    state.bFluid = state.bUnitType = state.bAdvanced = state.bMixture = false;
  }
  const std::int32_t s = lSensorType & 127;
  state.bFlowInstrument = s == 1 || s == 2 || s == 3;
  if (!state.bFlowInstrument) state.bUnitType = state.bAdvanced = state.bMixture = false;
  if (!bMultiFluid) state.bFluid = state.bUnitType = state.bAdvanced = state.bMixture = false;
  if (!bFamilyPrefix) {
    state.bAdvanced = false;
    state.bMixture = state.bMixture && bInstrumentConversion;
  }
  // The engine puts the instrument's own fluidset back after a conversion the instrument made, so
  // nothing is written before OK: Cancel stays possible, and OK is offered only for a calculation
  // whose result it can write, as for any other fluidset. An OK that closed after a failed
  // calculation would leave the instrument as it was while looking as if it had written.
  state.bCancel = true;
  return state;
}

std::string CautionText() {
  const std::string p = AdvMsgBox::kProductName;
  return "Making changes in " + p + " will affect the current settings of the instrument.\r\n" +
         "Unless you are fully aware of the effect of the changes you are going to make, we recommend you "
         "NOT to use " +
         p + ".\r\n\r\n" + InstrumentLimitsCaution();
}

SealedChoice SealedChoiceOf(double dTemperatureC, double dPupBara, double dPdownBara) {
  SealedChoice choice{dTemperatureC, dPupBara, std::min(dPdownBara, dPupBara), {}};
  choice.sConditions = KeptNumberText(dTemperatureC) + " °C and " + KeptNumberText(dPupBara) + " bar (a)";
  if (choice.dPdownBara != dPdownBara)
    choice.sConditions +=
        ", the outlet pressure lowered to " + KeptNumberText(choice.dPdownBara) + " bar (a)";
  return choice;
}

}  // namespace Mervane
