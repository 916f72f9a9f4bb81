// The in-instrument conversion of the sensors whose instrument converts fluidsets itself, which a
// fluidset prepared for conversion takes whoever prepares it.
#include <array>
#include <string>

#include "automation/text.h"
#include "config/application.h"
#include "config/fluid_lists.h"

namespace KVNFluidConfigDLL {

namespace {

// The primary fluidset: a prepared fluidset records it as its origin, and a fluidset of this
// number is never converted in the instrument.
constexpr std::int32_t kPrimaryFluidNr = 8;
constexpr std::int32_t kInInstrumentConversionFlag = 32768;  // bit 15 of the formula type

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

}  // namespace

void Application::ApplyInstrumentConversionRule(KVNDataClassic::FluidSet& oFluidSet) const {
  if (oFluidSet.lFluidNr == kPrimaryFluidNr || (lInstrProp_ & kConvertsInInstrument) == 0) return;
  const auto& oInstrData = InstrData();
  for (const SensorCodeRule& rule : kSensorCodeRules) {
    if (rule.lSensorCode != oInstrData.lSensorCode) continue;
    if (rule.bZJModelsOnly && !IsZJModel(oInstrData.sKVNModel)) return;
    oFluidSet.lFormulaType = rule.lFormulaType | kInInstrumentConversionFlag;
    oFluidSet.lRangeMethod = rule.lRangeMethod;
    return;
  }
}

}  // namespace KVNFluidConfigDLL
