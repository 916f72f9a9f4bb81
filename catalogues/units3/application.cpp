#include "catalogues/units3/application.h"

#include <utility>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/object_ref.h"
#include "automation/runtime_error.h"
#include "catalogues/conversion/unit_conversion.h"
#include "catalogues/records/catalogue_loading.h"
#include "catalogues/units3/library.h"
#include "db/compdb/application.h"
#include "db/compdb/components.h"
#include "db/compdb/register_classes.h"
#include "db/compdb/relations/application.h"
#include "diagnostics/application.h"
#include "framework/text_procedure.h"

namespace KVNUnit3 {
namespace {

const automation::LinkedLibrary kCompDBClasses(&KVNCompDB::RegisterClasses);

constexpr const char* kApplicationModule = "KVNUnit3_Application";
constexpr const char* kStandardsDataSource = "KVNStandardsODBC";
constexpr std::int32_t kStandardsDIV = 10;

template <typename Body>
std::string TracedSteps(KVNDebugDLL::Application* oDebug, const char* sProcedure, Body&& body) {
  const framework::TextProcedure procedure(oDebug, kApplicationModule, sProcedure);
  std::string sText;
  framework::Step(
      sText, [&] { body(sText); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

automation::RuntimeError Missing(const std::string& sWhat) {
  return {automation::error::kObjectNotSet, kApplicationModule, sWhat};
}

KVNCompDB::Components& Held(const std::shared_ptr<KVNCompDB::Components>& components) {
  if (!components) throw Missing("The unit catalogue is not loaded.");
  return *components;
}

// A text value written as an SQL text literal: the component database reads a doubled quote as
// one, so whatever the text holds is compared as it is and never ends the literal.
std::string TextLiteral(const std::string& sText) {
  std::string literal = "'";
  for (const char c : sText) {
    literal += c;
    if (c == '\'') literal += '\'';
  }
  return literal + "'";
}

// The record held under an object item of a record.
std::shared_ptr<ComponentType> RelatedRecord(const std::shared_ptr<catalogues::ComponentData>& item,
                                             const std::string& sKey) {
  const automation::Variant value = item ? item->vntValue() : automation::Variant();
  const auto* object = value.If<automation::ObjectRef>();
  auto record = object ? object->As<ComponentType>() : nullptr;
  if (!record) throw Missing("The record holds no " + sKey + ".");
  return record;
}

std::int32_t UnitTypeCodeOf(Component& unit) {
  const auto type = RelatedRecord(unit.oData(automation::Variant("cUnitType")), "cUnitType");
  const auto code = type->oData(automation::Variant("lCompCode"));
  if (!code) throw Missing("The unit type holds no lCompCode.");
  return automation::CLng(code->vntValue());
}

catalogues::UnitFactors FactorsOf(Component& unit) {
  const auto factor = [&](const char* sKey) {
    const auto item = unit.oData(automation::Variant(sKey));
    if (!item) throw Missing("The unit " + unit.sKey() + " holds no " + sKey + ".");
    return automation::CDbl(item->vntValue(), automation::InvariantSeparators());
  };
  return {factor("dMultiply"), factor("dDivide"), factor("dOffset")};
}

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "AppUnit3_") {}

// The last Application releases the catalogue.
Application::~Application() {
  if (ThisLibrary().lInstances() != 1) return;
  LibraryState& state = State();
  for (auto* components : {&state.colUnits, &state.colUnitTypes, &state.colFBSensorTypes}) {
    if (oCompDB_ && *components) (void)oCompDB_->TerminateComponents(*components);
    components->reset();
  }
  state.colTypeKeyByName.Clear();
  state.colUnitKeyByFBUnit.Clear();
  state.oRelations.reset();
}

std::string Application::CreateDependencies() {
  return TracedSteps(oDebug().get(), "ClassInitialize", [&](std::string& sText) {
    oCompDB_ = automation::CreateObject<KVNCompDB::Application>("KVNCompDB.Application");
    oDebug()->SetParentClass(lClassID());
    sText = oCompDB_->ClassInitialize(oDebug());
    if (sText.empty() && ThisLibrary().lInstances() == 1) sText = LoadCatalogue();
  });
}

std::string Application::LoadCatalogue() {
  LibraryState& state = State();
  state.bUseDBMS = catalogues::UseDBMS(ThisLibrary());
  state.colUnits.reset();
  std::string sText = SelectComponents(kUnit, state.colUnits, "");
  if (sText.empty()) sText = SelectComponents(kUnitType, state.colUnitTypes, "");
  if (sText.empty()) sText = SelectComponents(kFBSensorType, state.colFBSensorTypes, "");
  if (!sText.empty()) return sText;
  return TracedSteps(oDebug().get(), "ClassInitialize", [&](std::string& sStepText) {
    state.colUnitKeyByFBUnit.Clear();
    state.colTypeKeyByName.Clear();
    for (const auto& entry : Held(state.colUnitTypes)) {
      state.colTypeKeyByName.Add(entry.item->sKey(), entry.item->ItemText("sName"));
    }
    sStepText = catalogues::CreateRelations(oDebug(), lClassID(), state.oRelations);
  });
}

std::string Application::SelectComponents(std::int32_t lCompTypeCode,
                                          std::shared_ptr<KVNCompDB::Components>& oComponents,
                                          const std::string& sFilter) {
  return TracedSteps(oDebug().get(), "SelectComponents", [&](std::string& sText) {
    sText = oCompDB_->Logon(kStandardsDataSource, State().bUseDBMS, kStandardsDIV, lCompTypeCode);
    if (!sText.empty()) return;
    std::string sSelection =
        oCompDB_->sSqlCompActualComponents() + oCompDB_->sSqlAnd() + oCompDB_->sSqlCompLastRevision();
    // The units are read at start without their data; every later selection reads it at once.
    const bool bLoadData = !sFilter.empty() || State().colUnits != nullptr;
    if (!sFilter.empty()) sSelection += ";" + sFilter;
    sText = oCompDB_->CreateComponents(sSelection, oComponents, bLoadData);
  });
}

std::string Application::ResolveFBUnit(const std::string& sText, automation::Variant& vntKey) {
  LibraryState& state = State();
  if (state.colUnitKeyByFBUnit.Contains(sText)) {
    vntKey = automation::Variant(state.colUnitKeyByFBUnit.Item(sText));
    return "";
  }
  std::shared_ptr<KVNCompDB::Components> found;
  std::string sError = SelectComponents(kUnit, found, "sFBUnit = " + TextLiteral(sText));
  if (sError.empty()) {
    sError = TracedSteps(oDebug().get(), "Create", [&](std::string&) {
      const auto unit = Held(found).oComponent(automation::Variant(std::int16_t{1}));
      if (!unit) throw Missing("No unit has the fieldbus unit text.");
      const std::string sError2 = Held(state.colUnits).Add(*unit);
      if (!sError2.empty())
        throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kApplicationModule, sError2);
      state.colUnitKeyByFBUnit.Add(unit->sKey(), sText);
      vntKey = automation::Variant(unit->sKey());
    });
  }
  if (found && oCompDB_) (void)oCompDB_->TerminateComponents(found);
  return sError.empty() ? "" : "Could not find FBUnit '" + sText + "' - " + sError;
}

std::string Application::Create(const automation::Variant& vntKey, std::shared_ptr<Component>& oUnit) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Create");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  automation::Variant vntUnitKey = vntKey;
  framework::Step(
      sText,
      [&] {
        auto& units = Held(State().colUnits);
        if (!units.KeyExists(vntUnitKey)) sText = ResolveFBUnit(automation::CStr(vntKey), vntUnitKey);
        if (sText.empty() && units.KeyExists(vntUnitKey)) sText = units.oComponent(vntUnitKey)->Load();
      },
      onFailure);
  Terminate(oUnit);
  framework::GuardedStep(
      sText,
      [&] {
        auto record = std::make_shared<Component>();
        sText =
            catalogues::CreateInternal(oDebug(), lClassID(), vntUnitKey, "", *record, Held(State().colUnits));
        if (sText.empty()) oUnit = std::move(record);
      },
      onFailure);
  return sText;
}

void Application::Terminate(std::shared_ptr<Component>& oComp) {
  std::shared_ptr<catalogues::Component> record = std::move(oComp);
  oComp.reset();
  catalogues::Terminate(oDebug().get(), record);
}

void Application::Terminate(std::shared_ptr<ComponentType>& oComp) {
  std::shared_ptr<catalogues::Component> record = std::move(oComp);
  oComp.reset();
  catalogues::Terminate(oDebug().get(), record);
}

std::string Application::GetListUnitType(std::int32_t lFBSensorType, std::vector<std::string>& asUnitTypes) {
  return TracedSteps(oDebug().get(), "GetListUnitType", [&](std::string& sText) {
    LibraryState& state = State();
    const automation::Variant code(lFBSensorType);
    if (!Held(state.colFBSensorTypes).KeyExists(code)) {
      asUnitTypes.assign(1, std::string());
      // An empty list alone would pass for a sensor type without unit types.
      oDebug()->AddWarning(0, kWarnUnknownFBSensorType,
                           "Unknown fieldbus sensor type " + std::to_string(lFBSensorType) + ".");
      return;
    }
    const auto sensorType = state.colFBSensorTypes->oComponent(code);
    std::vector<std::string> keys;
    if (!state.oRelations) throw Missing("The relations are not open.");
    sText = state.oRelations->Get1DimArray(sensorType->ItemText("sCompTypeName"), kUnitTypeRelation,
                                           sensorType->sKey(), keys);
    if (!sText.empty()) return;
    std::vector<std::string> names;
    for (const std::string& sKey : keys) {
      const auto unitType = Held(state.colUnitTypes).oComponent(automation::Variant(sKey));
      if (!unitType) throw Missing("The catalogue holds no unit type " + sKey + ".");
      names.push_back(unitType->ItemText("sName"));
    }
    asUnitTypes = std::move(names);
  });
}

std::string Application::UnitsOfType(const char* sProcedure, const std::string& sUnitType,
                                     std::vector<std::shared_ptr<KVNCompDB::Component>>& units) {
  return TracedSteps(oDebug().get(), sProcedure, [&](std::string& sText) {
    LibraryState& state = State();
    std::vector<std::string> keys;
    if (!state.oRelations) throw Missing("The relations are not open.");
    sText = state.oRelations->Get1DimArray(kUnitTypeRelation, kUnitRelation,
                                           state.colTypeKeyByName.Item(sUnitType), keys);
    for (std::size_t i = 0; i < keys.size() && sText.empty(); ++i) {
      auto unit = Held(state.colUnits).oComponent(automation::Variant(keys[i]));
      if (!unit) throw Missing("The catalogue holds no unit " + keys[i] + ".");
      sText = unit->Load();
      units.push_back(std::move(unit));
    }
  });
}

std::string Application::GetListFBUnit(const std::string& sUnitType, std::vector<std::string>& asFBUnits) {
  std::vector<std::shared_ptr<KVNCompDB::Component>> units;
  std::string sText = UnitsOfType("GetListFBUnit", sUnitType, units);
  if (!sText.empty()) return sText;
  asFBUnits.clear();
  for (const auto& unit : units) asFBUnits.push_back(unit->ItemText("sFBUnit"));
  return "";
}

std::string Application::GetListUnit(const std::string& sUnitType, std::vector<std::string>& asUnits,
                                     std::vector<std::int32_t>& alUnits) {
  std::vector<std::shared_ptr<KVNCompDB::Component>> units;
  std::string sText = UnitsOfType("GetListUnit", sUnitType, units);
  if (!sText.empty()) return sText;
  asUnits.clear();
  alUnits.clear();
  for (const auto& unit : units) {
    asUnits.push_back(unit->ItemText("sName"));
    alUnits.push_back(automation::CLng(unit->oData(automation::Variant("lCompCode"))->vntValue()));
  }
  return "";
}

std::string Application::ReadUnitType(const char* sProcedure, const automation::Variant& vntUnit,
                                      const std::function<void(catalogues::Component&)>& read) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, sProcedure);
  std::shared_ptr<Component> unit;
  std::string sText = Create(vntUnit, unit);
  framework::GuardedStep(
      sText, [&] { read(*RelatedRecord(unit->oData(automation::Variant("cUnitType")), "cUnitType")); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  Terminate(unit);
  return sText;
}

std::string Application::GetUnitTypeCode(const automation::Variant& vntUnit, std::int32_t& lUnitTypeCode) {
  lUnitTypeCode = -1;
  return ReadUnitType("GetUnitTypeCode", vntUnit, [&](catalogues::Component& type) {
    lUnitTypeCode = automation::CLng(type.oData(automation::Variant("lCompCode"))->vntValue());
  });
}

std::string Application::GetUnitType(const automation::Variant& vntUnit, std::string& sUnitType) {
  sUnitType.clear();
  return ReadUnitType("GetUnitType", vntUnit, [&](catalogues::Component& type) {
    sUnitType = automation::CStr(type.oData(automation::Variant("sName"))->vntValue());
  });
}

std::string Application::ConvertUnit(double dValueFrom, const std::string& sUnitFrom,
                                     const std::string& sUnitTo, double& dValueTo, std::string& sWarning,
                                     double dConvValFrom, double dConvValTo) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "ConvertUnit");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::shared_ptr<Component> unitFrom;
  std::shared_ptr<Component> unitTo;
  std::string sText = Create(automation::Variant(sUnitFrom), unitFrom);
  if (sText.empty()) sText = Create(automation::Variant(sUnitTo), unitTo);
  framework::GuardedStep(
      sText,
      [&] {
        const catalogues::UnitSide from{sUnitFrom, UnitTypeCodeOf(*unitFrom),
                                        [&] { return FactorsOf(*unitFrom); }};
        const catalogues::UnitSide to{sUnitTo, UnitTypeCodeOf(*unitTo), [&] { return FactorsOf(*unitTo); }};
        if (const auto found = catalogues::CheckUnitTypes(from, to)) sWarning = found->sText;
        // A warning the caller brought counts as one: nothing is converted.
        if (!sWarning.empty()) return;
        const catalogues::UnitConversion conversion(catalogues::FactorComparison::Exact(), true,
                                                    kProductName);
        double dValue = dValueFrom;
        const auto found = conversion.Convert(dValue, from, to, dConvValFrom, dConvValTo);
        // Only a target that cannot be divided by leaves the base value behind.
        if (!found || found->lNumber == catalogues::finding::kTargetDividesByZero) dValueTo = dValue;
        if (found) sWarning = found->sText;
      },
      onFailure);
  Terminate(unitFrom);
  Terminate(unitTo);
  return sText;
}

}  // namespace KVNUnit3
