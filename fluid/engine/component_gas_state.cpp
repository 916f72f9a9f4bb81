// Whether the fluid is gas at a temperature and pressure with the margin its records keep below
// where it condenses, as the fluid-property library's phase says, and where it is not, why, in
// words the user can act on: a pure fluid's vapour pressure there, a mixture's dew point.
#include <string>

#include "automation/conversions.h"
#include "fluid/engine/component.h"
#include "fluid/engine/condensing_margin.h"

namespace KVNFluid2 {

namespace {

constexpr const char* kMarginKey = "dCondensingMargin";

std::string Tagged(double dValue, const char* sUnit) {
  return "<value>" + automation::CStr(dValue) + "</value> <unit>" + sUnit + "</unit>";
}

bool IsGas(const std::string& sPhase) { return sPhase.find('g') != std::string::npos; }

}  // namespace

double Component::CondensingMargin() const {
  return data_.Contains(kMarginKey) ? DoubleItem(kMarginKey) : kLeastCondensingMargin;
}

std::string Component::NotGasReason(double dTempK, double dPressPa) {
  return Procedure("NotGasReason", [&]() -> std::string {
    const double dMargin = CondensingMargin();
    // Gas with the margin is gas still at the pressure raised by it.
    std::string sMethod = "F";
    if (IsGas(CalculatePhase(dTempK, dPressPa / (1.0 - dMargin), sMethod)) || sMethod == "N") return {};
    sMethod = "F";
    const bool bGas = IsGas(CalculatePhase(dTempK, dPressPa, sMethod)) && sMethod != "N";
    const std::string sWhere = Tagged(dTempK, "K") + " and " + Tagged(dPressPa, "Pa (a)");
    const std::string sPercent = automation::CStr(dMargin * 100) + " %";
    if (mixture_) {
      if (bGas) {
        return "The mixture is too close to its dew point at " + sWhere +
               ": it is calculated as gas only up to " + sPercent + " below its dew pressure.";
      }
      return "The mixture is not gas at " + sWhere + ": these conditions are at or below its dew point.";
    }
    std::string sVaporMethod = "F";
    const double dVaporPressPa = CalculateVaporPressPa(dTempK, sVaporMethod);
    const bool bVaporPress = sVaporMethod == "F" && dVaporPressPa > 0;
    if (bGas) {
      if (!bVaporPress) return sName() + " is too close to where it condenses at " + sWhere + ".";
      return sName() + " is too close to where it condenses at " + sWhere + ": it condenses above " +
             Tagged(dVaporPressPa, "Pa (a)") + " at this temperature and is calculated as gas up to " +
             Tagged(dVaporPressPa * (1.0 - dMargin), "Pa (a)") + ", " + sPercent + " below.";
    }
    const std::string sNotGas = sName() + " is not gas at " + sWhere;
    if (bVaporPress && dVaporPressPa < dPressPa)
      return sNotGas + ": it condenses above " + Tagged(dVaporPressPa, "Pa (a)") + " at this temperature.";
    return sNotGas + ".";
  });
}

}  // namespace KVNFluid2
