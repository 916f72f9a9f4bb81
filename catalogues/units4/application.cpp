#include "catalogues/units4/application.h"

#include <utility>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "catalogues/conversion/unit_conversion.h"
#include "catalogues/units4/library.h"
#include "db/lookup/application.h"
#include "db/lookup/component.h"
#include "db/lookup/library.h"
#include "db/lookup/register_classes.h"
#include "framework/cls_general.h"
#include "framework/mod_main.h"
#include "framework/raising_procedure.h"

namespace KVNUnit4 {
namespace {

const automation::LinkedLibrary kLookupDBClasses(&KVNLookupDB::RegisterClasses);

constexpr std::int32_t kUnit = 500;
constexpr std::int32_t kUnitType = 510;
constexpr std::int32_t kFBSensorType = 520;
constexpr std::int32_t kDataFBUnit = 28;
constexpr const char* kCompatibleDBVersion = "V2.00";

std::string Source(const char* sProcedure) { return std::string("KVNUnit4_Application.") + sProcedure; }

// A unit's related types: its unit type.
const std::vector<automation::Variant>& WithUnitType() {
  static const std::vector<automation::Variant> related{automation::Variant(kUnitType)};
  return related;
}

// The value of an item of a look-up component; a missing item fails as reading a member of
// Nothing does.
automation::Variant Value(const KVNLookupDB::Component& component, const std::string& sDataKey,
                          std::int32_t lIndex = -1) {
  const auto item = component.oData(sDataKey);
  if (!item) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return item->vntValue(lIndex);
}

catalogues::UnitFactors FactorsOf(const KVNLookupDB::Component& unit) {
  return {automation::CDbl(Value(unit, "dMultiply"), automation::InvariantSeparators()),
          automation::CDbl(Value(unit, "dDivide"), automation::InvariantSeparators()),
          automation::CDbl(Value(unit, "dOffset"), automation::InvariantSeparators())};
}

}  // namespace

Application::Application() : ApplicationBase(ThisLibrary(), "AppUnit4_") {}

// The last Application object takes the units out of the cache before the general object goes.
// Removing position 1 while the count is above 0 cannot raise.
Application::~Application() {  // NOLINT(bugprone-exception-escape)
  oLookupDB_.reset();
  if (ThisLibrary().lInstances() == 1) {
    auto& cache = State().colUnitCache;
    while (cache.Count() > 0) cache.Remove(1);
    State().colUnitNameByText.Clear();
  }
}

KVNDebugDLL::Application& Application::Debug() const {
  if (!oDebug()) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oDebug();
}

KVNLookupDB::Application& Application::LookupDB() const {
  if (!oLookupDB_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oLookupDB_;
}

void Application::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentId) {
  try {
    ClassInitializeRaising(std::move(oDebug), lParentId, Source("ClassInitialize"));
  } catch (const automation::RuntimeError& failure) {
    if (ApplicationBase::oDebug()) throw;
    // Without a diagnostics object nothing puts this procedure in front of the source.
    throw automation::RuntimeError(failure.Number(), Source("ClassInitialize") + ":" + failure.Source(),
                                   failure.Description());
  }
}

std::string Application::CreateDependencies() {
  oLookupDB_ = automation::CreateObject<KVNLookupDB::Application>("KVNLookupDB.Application");
  oLookupDB_->ClassInitialize(oDebug(), lClassID());
  oLookupDB_->CheckDBVersion(std::string(kProductName) + " " + sFullVersion(), kCompatibleDBVersion);
  if (ThisLibrary().lInstances() == 1) {
    State().colUnitCache.Clear();
    State().colUnitNameByText.Clear();
  }
  return {};
}

void Application::CreateDebugObject(const std::string& sProductName, const std::string& sAppPath) {
  CreateDebugObjectRaising(sProductName, sAppPath, [this](std::shared_ptr<KVNDebugDLL::Application> oDebug) {
    ClassInitialize(std::move(oDebug), lClassID());
  });
}

std::shared_ptr<KVNLookupDB::Component> Application::CreateUnitByName(std::string sName) {
  return framework::RaisingProcedure(oDebug().get(), Source("CreateUnitByName"), [&] {
    LibraryState& state = State();
    if (state.colUnitNameByText.Contains(sName)) sName = state.colUnitNameByText.Item(sName);
    if (state.colUnitCache.Contains(sName)) return state.colUnitCache.Item(sName);

    std::shared_ptr<KVNLookupDB::Component> unit;
    try {
      unit = LookupDB().CreateName(kUnit, sName, WithUnitType());
    } catch (const automation::RuntimeError&) {
      if (!Debug().IsUserError(KVNLookupDB::kErrCannotLoadData)) throw;
      Debug().ClearError();
    }
    if (!unit) {
      unit = CreateUnitByFind(sName);
      if (unit) {
        const std::string sText = sName;
        sName = automation::CStr(Value(*unit, "sName"), automation::InvariantSeparators());
        if (!state.colUnitNameByText.Contains(sText)) state.colUnitNameByText.Add(sName, sText);
      }
    }
    if (!unit) Debug().RaiseUserError(kErrUnitNotFound, kProductName, "Could not find Unit '" + sName + "'.");
    if (!state.colUnitCache.Contains(sName)) state.colUnitCache.Add(unit, sName);
    return unit;
  });
}

std::shared_ptr<KVNLookupDB::Component> Application::CreateUnitByFind(const std::string& sText) {
  return framework::RaisingProcedure(oDebug().get(), Source("CreateUnitByFind"), [&] {
    automation::Variant avntValues;
    std::vector<std::int32_t> alCodes;
    LookupDB().Find(automation::Variant(kUnit), kDataFBUnit, sText, true, avntValues, alCodes);
    if (framework::GetUpperBound(avntValues) > 0) {
      Debug().RaiseUserError(kErrMoreThanOneUnit, kProductName,
                             "More than one unit found with filter '" + sText + "'");
    }
    if (alCodes.empty() || alCodes.front() <= -1) {
      Debug().RaiseUserError(kErrNoUnitForFilter, kProductName,
                             "Could not find unit with filter '" + sText + "'");
    }
    return CreateUnitByCode(alCodes.front());
  });
}

std::shared_ptr<KVNLookupDB::Component> Application::CreateUnitByCode(std::int32_t lCode) {
  return LookupDB().Create(kUnit, lCode, 0, WithUnitType());
}

std::shared_ptr<KVNLookupDB::Component> Application::DeprecatedCreate(const automation::Variant& vntUnit) {
  return framework::RaisingProcedure(oDebug().get(), Source("DeprecatedCreate"), [&] {
    if (automation::TypeName(vntUnit) == "Long") return CreateUnitByCode(*vntUnit.If<std::int32_t>());
    return CreateUnitByName(automation::CStr(vntUnit));
  });
}

std::vector<std::string> Application::GetListUnitType(const std::string& sFBSensorType) {
  return framework::RaisingProcedure(oDebug().get(), Source("GetListUnitType"), [&] {
    std::vector<std::int32_t> alCodes;
    std::vector<std::string> asNames;
    LookupDB().GetListNameRelated(kFBSensorType, sFBSensorType, kUnitType, alCodes, asNames);
    return asNames;
  });
}

std::vector<std::string> Application::GetListUnit(const std::string& sUnitTypeName) {
  return framework::RaisingProcedure(oDebug().get(), Source("GetListUnit"), [&] {
    std::vector<std::int32_t> alCodes;
    std::vector<std::string> asNames;
    LookupDB().GetListNameRelated(kUnitType, sUnitTypeName, kUnit, alCodes, asNames);
    return asNames;
  });
}

std::vector<std::string> Application::GetListFBUnit(const std::string& sUnitTypeName) {
  return framework::RaisingProcedure(oDebug().get(), Source("GetListFBUnit"), [&] {
    const std::vector<std::string> asUnits = GetListUnit(sUnitTypeName);
    std::vector<std::string> asFBUnits(asUnits.size());
    for (std::size_t i = 0; i < asUnits.size(); ++i) {
      asFBUnits[i] = automation::CStr(Value(*CreateUnitByName(asUnits[i]), "sFBUnit"),
                                      automation::InvariantSeparators());
    }
    return asFBUnits;
  });
}

std::int32_t Application::GetUnitCode(const std::string& sUnitName) {
  return framework::RaisingProcedure(oDebug().get(), Source("GetUnitCode"), [&] {
    return automation::CLng(Value(*CreateUnitByName(sUnitName), "lCompCode"),
                            automation::InvariantSeparators());
  });
}

std::shared_ptr<KVNLookupDB::Component> Application::UnitTypeOf(const std::string& sUnitName) {
  const automation::Variant unitType = Value(*CreateUnitByName(sUnitName), "aoUnitType", 0);
  const auto* object = unitType.If<automation::ObjectRef>();
  auto component = object ? object->As<KVNLookupDB::Component>() : nullptr;
  if (!component) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return component;
}

std::int32_t Application::GetUnitTypeCode(const std::string& sUnitName) {
  return framework::RaisingProcedure(oDebug().get(), Source("GetUnitTypeCode"), [&] {
    return automation::CLng(Value(*UnitTypeOf(sUnitName), "lCompCode"), automation::InvariantSeparators());
  });
}

std::string Application::GetUnitType(const std::string& sUnitName) {
  return framework::RaisingProcedure(oDebug().get(), Source("GetUnitType"), [&] {
    return automation::CStr(Value(*UnitTypeOf(sUnitName), "sName"), automation::InvariantSeparators());
  });
}

double Application::ConvertUnit(double dValueFrom, const std::string& sUnitFrom, const std::string& sUnitTo,
                                double dConvFactorFrom, double dConvFactorTo) {
  return framework::RaisingProcedure(oDebug().get(), Source("ConvertUnit"), [&] {
    const auto unitFrom = CreateUnitByName(sUnitFrom);
    const auto unitTo = CreateUnitByName(sUnitTo);
    const catalogues::UnitSide from{sUnitFrom, GetUnitTypeCode(sUnitFrom),
                                    [&] { return FactorsOf(*unitFrom); }};
    const catalogues::UnitSide to{sUnitTo, GetUnitTypeCode(sUnitTo), [&] { return FactorsOf(*unitTo); }};
    const catalogues::UnitConversion conversion(catalogues::FactorComparison::Tolerant(ThisLibrary().Main()),
                                                false, kProductName);
    double dValue = dValueFrom;
    if (const auto found = conversion.Convert(dValue, from, to, dConvFactorFrom, dConvFactorTo)) {
      Debug().RaiseUserError(found->lNumber, kProductName, found->sText);
    }
    return dValue;
  });
}

}  // namespace KVNUnit4
