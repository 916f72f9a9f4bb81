// What a fluidset prepared for conversion receives before the PC or the instrument converts it: the
// source's formula type, the in-instrument conversion of the sensors whose instrument converts
// fluidsets itself (a rule the fluidset editor applies too), and the stamp of the new fluid, unit,
// date and certificate. Also the bit tests of a fluidset that the conversion asks.
#include <array>
#include <cstdio>
#include <string>

#include "automation/bindings.h"
#include "automation/calendar.h"
#include "automation/text.h"
#include "config/application.h"
#include "config/engine_numbers.h"
#include "config/fluid_lists.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr std::int32_t kInInstrumentConversionFlag = 32768;  // bit 15 of the formula type
constexpr std::int32_t kFactorySet = 2;                      // bit 1 of lFluidSetProp

// The sensors whose instrument converts the fluidset itself, with the formula type and range
// method it then takes; some only in the models whose code begins with "ZJ".
struct SensorCodeRule {
  std::int32_t lSensorCode;
  bool bZJModelsOnly;
  std::int32_t lFormulaType;
  std::int32_t lRangeMethod;
};
constexpr std::array<SensorCodeRule, 3> kSensorCodeRules{{
    {463, true, 19, 0},
    {557, true, 19, 0},
    {559, false, 11, 32768},
}};

bool IsZJModel(const std::string& sKVNModel) {
  return sKVNModel.size() >= 2 && automation::ToUpper(sKVNModel.substr(0, 2)) == "ZJ";
}

std::string CalendarDateText(const automation::Date& date) {
  const automation::DateParts parts = date.Parts();
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%04d%02d%02d", parts.year, parts.month, parts.day);
  return text.data();
}

}  // namespace

bool Application::IsInstrumentConversion(const KVNDataClassic::FluidSet& oFluidSet) {
  return (oFluidSet.lFormulaType & kInInstrumentConversionFlag) == kInInstrumentConversionFlag;
}

bool Application::IsFluidsetEnabled(const KVNDataClassic::FluidSet& oFluidSet) {
  return (oFluidSet.lFluidSetProp & kEnabled) == kEnabled;
}

bool Application::IsFactorySet(const KVNDataClassic::FluidSet& oFluidSet) {
  return (oFluidSet.lFluidSetProp & kFactorySet) == kFactorySet;
}

// The rule holds for the fluidset whether or not its values were the rule's already.
bool Application::ApplyInstrumentConversionRule(KVNDataClassic::FluidSet& oFluidSet) const {
  if (oFluidSet.lFluidNr == kPrimaryFluidNr || (lInstrProp_ & kConvertsInInstrument) == 0) return false;
  const auto& oInstrData = InstrData();
  for (const SensorCodeRule& rule : kSensorCodeRules) {
    if (rule.lSensorCode != oInstrData.lSensorCode) continue;
    if (rule.bZJModelsOnly && !IsZJModel(oInstrData.sKVNModel)) return false;
    oFluidSet.lFormulaType = rule.lFormulaType | kInInstrumentConversionFlag;
    oFluidSet.lRangeMethod = rule.lRangeMethod;
    return true;
  }
  return false;
}

// The date comes from the bound calendar; the certificate number marks a fluidset made here.
void Application::StampPreparedFluidset(const KVNDataClassic::FluidSet& oSource,
                                        KVNDataClassic::FluidSet& oTarget, const std::string& sFluidTo,
                                        const std::string& sCapUnitTo) const {
  oTarget.lFormulaType = oSource.lFormulaType;
  ApplyInstrumentConversionRule(oTarget);
  // The target keeps the mixture it holds, whatever its fluid is called (a blend the factory named
  // is no "Mix"): only the user's choice of a fluid drops or replaces it, where the choice is made.
  oTarget.sFluid = sFluidTo;
  oTarget.sCapUnit = sCapUnitTo;
  oTarget.dCapacity = 0;
  oTarget.dSpecifiedFactor = 1;
  oTarget.sCalDate = CalendarDateText(automation::Current<automation::Calendar>()->Now());
  oTarget.sCalCertNr = std::string(automation::Trim(sCalCertString_)) + "/CL9";
  oTarget.lFluidNrPrimary = kPrimaryFluidNr;
}

}  // namespace KVNFluidConfigDLL
