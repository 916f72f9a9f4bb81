#include "catalogues/records/catalogue_loading.h"

#include <vector>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "db/compdb/application.h"
#include "db/compdb/components.h"
#include "db/compdb/register_classes.h"
#include "db/compdb/relations/application.h"
#include "db/compdb/relations/register_classes.h"
#include "diagnostics/application.h"
#include "framework/cls_general.h"
#include "framework/library.h"
#include "framework/text_procedure.h"

namespace catalogues {
namespace {

const automation::LinkedLibrary kCompDBClasses(&KVNCompDB::RegisterClasses);
const automation::LinkedLibrary kRelationsClasses(&KVNRelations::RegisterClasses);

constexpr const char* kCatalogueLoadingModule = "Application";

}  // namespace

std::string LoadCatalogueAndCreateRelations(bool bLoaded, const std::function<std::string()>& load,
                                            const std::function<void()>& drop,
                                            const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
                                            std::int32_t lParentID,
                                            std::shared_ptr<KVNRelations::Application>& oRelations) {
  if (!bLoaded) {
    std::string sText = load();
    if (!sText.empty()) {
      drop();
      return sText;
    }
  }
  return CreateRelations(oDebug, lParentID, oRelations);
}

std::string LoadCatalogue(
    const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lParentID,
    const framework::Library& library,
    const std::function<std::string(KVNCompDB::Application& oCompDB, bool bUseDBMS)>& select) {
  framework::TextProcedure procedure(oDebug.get(), kCatalogueLoadingModule, "ClassInitialize");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const bool bUseDBMS = UseDBMS(library);
        std::shared_ptr<KVNCompDB::Application> oCompDB;
        sText = CreateCompDB(oDebug, lParentID, oCompDB);
        if (sText.empty()) sText = select(*oCompDB, bUseDBMS);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string CreateCompDB(const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lParentID,
                         std::shared_ptr<KVNCompDB::Application>& oCompDB) {
  framework::TextProcedure procedure(oDebug.get(), kCatalogueLoadingModule, "ClassInitialize");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        oCompDB = automation::CreateObject<KVNCompDB::Application>("KVNCompDB.Application");
        if (oDebug) oDebug->SetParentClass(lParentID);
        sText = oCompDB->ClassInitialize(oDebug);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string SelectComponents(KVNDebugDLL::Application* oDebug, KVNCompDB::Application& oCompDB, bool bUseDBMS,
                             std::int32_t lCompTypeCode, const std::string& sFilter,
                             std::shared_ptr<KVNCompDB::Components>& oComponents, bool bLoadData) {
  framework::TextProcedure procedure(oDebug, kCatalogueLoadingModule, "SelectComponents");
  std::string sText = oCompDB.Logon(kModelDataSource, bUseDBMS, kModelDIV, lCompTypeCode);
  if (sText.empty()) sText = oCompDB.CreateComponents(sFilter, oComponents, bLoadData);
  return sText;
}

std::string CreateInternal(const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lParentID,
                           const automation::Variant& vntKey, const std::string& sRecordKey,
                           Component& oRecord, KVNCompDB::Components& oComponents) {
  framework::TextProcedure procedure(oDebug.get(), kCatalogueLoadingModule, "CreateInternal");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const auto component = oComponents.oComponent(vntKey);
        if (!component) {
          throw automation::RuntimeError(
              automation::error::kObjectNotSet, kCatalogueLoadingModule,
              "The catalogue holds no component " + automation::CStr(vntKey) + ".");
        }
        if (oDebug) oDebug->SetParentClass(lParentID);
        oRecord.ClassInitialize(oDebug);
        oRecord.sKey(sRecordKey.empty() ? component->sKey() : sRecordKey);
        for (const auto& entry : *component) {
          if (!sText.empty()) break;
          const KVNCompDB::ComponentData& item = *entry.item;
          automation::Variant vntValue = item.vntValue();
          sText = oRecord.AddInternal(item.sKey(), vntValue, item.lStringLength(), item.sDescription(),
                                      item.lDataTypeCode(), item.bComp());
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string CreateRelations(const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lParentID,
                            std::shared_ptr<KVNRelations::Application>& oRelations) {
  framework::TextProcedure procedure(oDebug.get(), kCatalogueLoadingModule, "ClassInitialize");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        oRelations = automation::CreateObject<KVNRelations::Application>("KVNRelations.Application");
        if (oDebug) oDebug->SetParentClass(lParentID);
        sText = oRelations->ClassInitialize(oDebug);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

void Terminate(KVNDebugDLL::Application* oDebug, std::shared_ptr<Component>& oComp) {
  framework::TextProcedure procedure(oDebug, kCatalogueLoadingModule, "Terminate");
  if (!oComp) return;
  std::vector<std::string> keys;
  for (const auto& entry : *oComp) keys.push_back(entry.item->sKey());
  for (const auto& sKey : keys) {
    if (!oComp->Remove(automation::Variant(sKey)).empty()) break;
  }
  oComp.reset();
}

bool UseDBMS(const framework::Library& library) {
  const auto& general = library.General();
  if (!general || !general->oSetting()) return false;
  return automation::ToUpper(general->oSetting()->GetProgramSetting("Database settings", "UseDBMS", "")) ==
         "TRUE";
}

}  // namespace catalogues
