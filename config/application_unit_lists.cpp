// The unit lists of the fluidset editor, passed on to the unit catalogue, which exists only in
// the variant that converts fluidsets.
#include <string>

#include "automation/runtime_error.h"
#include "config/application.h"
#include "config/library.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

// Hands the fluidset editor's requests for unit types and units to the unit catalogue held in
// components_. The three methods reach it through Catalogue, which throws a RuntimeError when
// there is none. GetListFBUnit turns that error into its returned text, whereas the other two let
// it pass to their caller.
KVNUnit3::Application& Catalogue(const std::shared_ptr<KVNUnit3::Application>& oUnitComp) {
  if (!oUnitComp) throw automation::RuntimeError(automation::error::kObjectNotSet, kDeliverable);
  return *oUnitComp;
}

// Cuts trailing spaces only. For a text of nothing but spaces the search gives npos, which wraps
// to 0 when 1 is added, so the result is empty.
std::string UnitListEntry(const std::string& sText) {
  return sText.substr(0, sText.find_last_not_of(' ') + 1);
}

}  // namespace

std::string Application::GetListUnitType(std::int32_t lSensorType, std::vector<std::string>& asUnitTypes,
                                         std::string& /*sWarning*/) {
  std::int32_t lSensorTypeCode = 0;
  // The flag in bit 7 is masked off first: a sensor type of 131 reaches the catalogue as 3.
  GetSensorTypeCode(lSensorType, lSensorTypeCode);
  return Catalogue(components_.UnitComp()).GetListUnitType(lSensorTypeCode, asUnitTypes);
}

std::string Application::GetListFBUnit(const std::string& sUnitType, std::vector<std::string>& asFBUnits,
                                       std::string& /*sWarning*/) {
  const framework::TextProcedure procedure(oDebug().get(), "Application", "GetListFBUnit");
  std::string sText;
  framework::Step(
      sText,
      [&] { sText = Catalogue(components_.UnitComp()).GetListFBUnit(UnitListEntry(sUnitType), asFBUnits); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::GetUnitType(const automation::Variant& sUnit, std::string& sUnitType) {
  return Catalogue(components_.UnitComp()).GetUnitType(sUnit, sUnitType);
}

}  // namespace KVNFluidConfigDLL
