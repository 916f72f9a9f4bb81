// The unit lists of the fluidset editor, passed on to the unit catalogue, which exists only in
// the variant that converts fluidsets.
#include <string>

#include "automation/runtime_error.h"
#include "config/application.h"
#include "config/library.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

// The fieldbus keeps the sensor type's own bits below bit 7.
constexpr std::int32_t kSensorTypeBits = 127;

KVNUnit3::Application& Catalogue(const std::shared_ptr<KVNUnit3::Application>& oUnitComp) {
  if (!oUnitComp) throw automation::RuntimeError(automation::error::kObjectNotSet, kDeliverable);
  return *oUnitComp;
}

std::string WithoutTrailingBlanks(const std::string& sText) {
  return sText.substr(0, sText.find_last_not_of(' ') + 1);
}

}  // namespace

std::string Application::GetListUnitType(std::int32_t lSensorType, std::vector<std::string>& asUnitTypes,
                                         std::string& /*sWarning*/) {
  return Catalogue(oUnitComp_).GetListUnitType(lSensorType & kSensorTypeBits, asUnitTypes);
}

std::string Application::GetListFBUnit(const std::string& sUnitType, std::vector<std::string>& asFBUnits,
                                       std::string& /*sWarning*/) {
  const framework::TextProcedure procedure(oDebug().get(), "Application", "GetListFBUnit");
  std::string sText;
  framework::Step(
      sText,
      [&] { sText = Catalogue(oUnitComp_).GetListFBUnit(WithoutTrailingBlanks(sUnitType), asFBUnits); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::GetUnitType(const automation::Variant& sUnit, std::string& sUnitType) {
  return Catalogue(oUnitComp_).GetUnitType(sUnit, sUnitType);
}

}  // namespace KVNFluidConfigDLL
