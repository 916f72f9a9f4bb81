#include "catalogues/restriction/application.h"

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "catalogues/records/catalogue_loading.h"
#include "catalogues/restriction/library.h"
#include "db/compdb/application.h"
#include "db/compdb/components.h"
#include "db/compdb/relations/application.h"
#include "framework/text_procedure.h"

namespace KVNRestriction {
namespace {

constexpr const char* kApplicationModule = "Application";

// The value of a component's item "sName".
std::string NameOf(const KVNCompDB::Component& oComp) {
  const auto item = oComp.oData(automation::Variant("sName"));
  if (!item) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule,
                                   "The component " + oComp.sKey() + " has no item sName.");
  }
  return automation::CStr(item->vntValue());
}

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "RestrApp") {}

Application::~Application() { oRelations_.reset(); }

std::string Application::CreateDependencies() {
  return catalogues::LoadCatalogueAndCreateRelations(
      TheCatalogue().bLoaded, [this] { return LoadCatalogue(); }, [] { TheCatalogue() = Catalogue(); },
      oDebug(), lClassID(), oRelations_);
}

std::string Application::LoadCatalogue() {
  return catalogues::LoadCatalogue(
      oDebug(), lClassID(), ThisLibrary(), [&](KVNCompDB::Application& oCompDB, bool bUseDBMS) {
        Catalogue& catalogue = TheCatalogue();
        const std::string sFilter = oCompDB.sSqlCompActualComponents();
        std::string sText = catalogues::SelectComponents(oDebug().get(), oCompDB, bUseDBMS, kRestriction,
                                                         sFilter, catalogue.colRestrictions);
        if (sText.empty()) {
          sText = catalogues::SelectComponents(oDebug().get(), oCompDB, bUseDBMS, kRestrictionType, sFilter,
                                               catalogue.colRestrictionTypes);
        }
        if (!sText.empty()) return sText;
        for (const auto& entry : *catalogue.colRestrictionTypes) {
          const std::string sName = NameOf(*entry.item);
          if (!catalogue.colTypeKeyByName.try_emplace(sName, entry.item->sKey()).second) {
            throw automation::RuntimeError(automation::error::kDuplicateKey, kApplicationModule,
                                           "The restriction type name '" + sName + "' is listed twice.");
          }
        }
        catalogue.bLoaded = true;
        return sText;
      });
}

std::string Application::Create(const automation::Variant& vntKey,
                                std::shared_ptr<catalogues::Component>& oRestriction) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Create");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const Catalogue& catalogue = TheCatalogue();
        if (!catalogue.bLoaded) {
          throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule,
                                         "The catalogue is not loaded.");
        }
        auto oRecord = std::make_shared<catalogues::Component>(kRestrictionBuild);
        sText = catalogues::CreateInternal(oDebug(), lClassID(), vntKey, "", *oRecord,
                                           *catalogue.colRestrictions);
        if (sText.empty()) sText = SetRelation("RestrictionType", *catalogue.colRestrictionTypes, *oRecord);
        if (!sText.empty()) return;
        Terminate(oRestriction);
        oRestriction = std::move(oRecord);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// A record whose relations name no parent gets no related record and no error.
std::string Application::SetRelation(const std::string& sRelation, KVNCompDB::Components& oParents,
                                     catalogues::Component& oRecord) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "SetRelation");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (!oRelations_)
          throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule);
        std::string sParentKey;
        sText = oRelations_->GetParentKey(sRelation, sParentKey, oRecord);
        if (!sText.empty() || sParentKey.empty()) return;
        auto oParent = std::make_shared<catalogues::ComponentType>(kRestrictionTypeBuild);
        sText = catalogues::CreateInternal(oDebug(), lClassID(), automation::Variant(sParentKey), "",
                                           *oParent, oParents);
        if (!sText.empty()) return;
        automation::Variant vntParent(automation::ObjectRef(oParent, "ComponentType"));
        sText = oRecord.AddInternal("c" + sRelation, vntParent, 0, "", 0, false);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::GetListRestriction(const std::string& sRestrictionType,
                                            std::vector<std::string>& asRestrictions) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "GetListFBRestriction");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const Catalogue& catalogue = TheCatalogue();
        const auto type = catalogue.colTypeKeyByName.find(sRestrictionType);
        if (type == catalogue.colTypeKeyByName.end()) {
          throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kApplicationModule,
                                         "'" + sRestrictionType + "' is no restriction type.");
        }
        if (!oRelations_)
          throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule);
        std::vector<std::string> asKeys;
        sText = oRelations_->Get1DimArray("RestrictionType", "Restriction", type->second, asKeys);
        if (!sText.empty()) return;
        std::vector<std::string> asNames;
        for (const auto& sKey : asKeys) {
          const auto restriction = catalogue.colRestrictions->oComponent(automation::Variant(sKey));
          if (!restriction) {
            throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule,
                                           "The catalogue holds no restriction " + sKey + ".");
          }
          asNames.push_back(NameOf(*restriction));
        }
        asRestrictions = std::move(asNames);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

void Application::Terminate(std::shared_ptr<catalogues::Component>& oComp) {
  catalogues::Terminate(oDebug().get(), oComp);
}

}  // namespace KVNRestriction
