#include "valve/valveassy/application.h"

#include <algorithm>
#include <map>
#include <utility>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "catalogues/records/catalogue_loading.h"
#include "db/compdb/application.h"
#include "db/compdb/components.h"
#include "db/compdb/relations/application.h"
#include "framework/text_procedure.h"
#include "valve/valveassy/catalogue_items.h"
#include "valve/valveassy/library.h"

namespace KVNValveAssy {
namespace {

constexpr const char* kApplicationModule = "Application";

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "AppVA") {}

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
        // A valve assembly's data are read when its record is first asked for.
        std::string sText = catalogues::SelectComponents(oDebug().get(), oCompDB, bUseDBMS, kValveAssy,
                                                         sFilter, catalogue.colValveAssies, false);
        if (sText.empty()) {
          sText = catalogues::SelectComponents(oDebug().get(), oCompDB, bUseDBMS, kOrifice, sFilter,
                                               catalogue.colOrifices);
        }
        if (sText.empty()) {
          sText = catalogues::SelectComponents(oDebug().get(), oCompDB, bUseDBMS, kDeltaPMax, sFilter,
                                               catalogue.colDeltaPMax);
        }
        if (!sText.empty()) return sText;
        const auto first = catalogue.colValveAssies->oComponent(automation::Variant(std::int16_t{1}));
        if (!first) {
          throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kApplicationModule,
                                         "The model database holds no valve assembly.");
        }
        const std::string sDBVersion = automation::CStr(ItemValue(*first, "sDBVersion"));
        catalogue.bConfigListSupported = ConfigListSupported(sDBVersion);
        catalogue.sConfigListMessage = ConfigListMessage(sDBVersion);
        catalogue.bLoaded = true;
        return sText;
      });
}

std::string Application::Create(const automation::Variant& vntKey, std::shared_ptr<Component>& oValveAssy) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Create");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        auto oRecord = std::make_shared<Component>();
        sText = CreateInternal(vntKey, *oRecord);
        if (!sText.empty()) return;
        Terminate(oValveAssy);
        oValveAssy = std::move(oRecord);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// The record is filled only after its component's data were read.
std::string Application::CreateInternal(const automation::Variant& vntKey, Component& oRecord) {
  KVNCompDB::Components* colValveAssies = nullptr;
  std::string sText;
  {
    framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "CreateInternal");
    framework::Step(
        sText,
        [&] {
          colValveAssies = LoadedCatalogue().colValveAssies.get();
          if (colValveAssies->KeyExists(vntKey)) {
            sText = colValveAssies->oComponent(vntKey)->Load();
            return;
          }
          sText = "Valve Assy '" + automation::CStr(vntKey) + "' does not exist.";
          if (oDebug()) oDebug()->LogMsg("Error", "KVNValveAssy.Application.CreateInternal: " + sText);
        },
        [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  }
  if (sText.empty())
    sText = catalogues::CreateInternal(oDebug(), lClassID(), vntKey, "", oRecord, *colValveAssies);
  return sText;
}

std::string Application::GetListValveAssy(const std::string& sPhase, const std::string& sFunction,
                                          std::vector<std::string>& asValveAssies) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "GetListValveAssy");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  // By sort order; a multimap keeps the catalogue's order among equal sort orders.
  std::multimap<std::int32_t, std::string> listed;
  framework::Step(
      sText,
      [&] {
        const Catalogue& catalogue = LoadedCatalogue();
        if (sPhase.empty() || sFunction.empty()) return;
        const std::string sSearch = "," + sPhase + "," + sFunction;
        for (const auto& entry : *catalogue.colValveAssies) {
          KVNCompDB::Component& oComp = *entry.item;
          if (automation::CLng(ItemValue(oComp, "lCompHistIndex")) != 0) continue;
          if (automation::CStr(ItemValue(oComp, "sCompName")).find(sSearch) == std::string::npos) continue;
          // One that fails is left out; the first failure stays the result.
          std::string sLoad;
          framework::Step(
              sLoad,
              [&] {
                sLoad = oComp.Load();
                if (!sLoad.empty()) return;
                listed.emplace(automation::CLng(ItemValue(oComp, "lSortOrder")),
                               automation::CStr(ItemValue(oComp, "sName")));
              },
              onFailure);
          if (sText.empty()) sText = sLoad;
        }
      },
      onFailure);
  if (listed.empty()) {
    if (sText.empty())
      sText =
          onFailure(automation::RuntimeError(automation::error::kSubscriptOutOfRange, kApplicationModule));
    return sText;
  }
  asValveAssies.clear();
  for (auto& entry : listed) asValveAssies.push_back(std::move(entry.second));
  return sText;
}

std::string Application::GetListValveAssyConfig(const automation::Variant& vntKey,
                                                std::vector<std::string>& asConfig) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "GetListValveAssyConfig");
  const std::string sProcedure = "GetListValveAssyConfig";
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const Catalogue& catalogue = LoadedCatalogue();
        if (!catalogue.bConfigListSupported) {
          sText = sProcedure + ": " + catalogue.sConfigListMessage;
        } else if (!catalogue.colValveAssies->KeyExists(vntKey)) {
          sText = sProcedure + ": Unknown valve assy key.";
        }
        if (!sText.empty()) {
          if (oDebug()) oDebug()->LogMsg("Error", sText);
          return;
        }
        KVNCompDB::Components& colValveAssies = *catalogue.colValveAssies;
        const std::string sCompName =
            automation::CStr(ItemValue(*colValveAssies.oComponent(vntKey), "sCompName"));
        std::vector<std::string> asFound;
        for (std::int32_t i = 0; sText.empty(); ++i) {
          const automation::Variant vntRevision(sCompName + ";" + std::to_string(i));
          if (!colValveAssies.KeyExists(vntRevision)) break;
          const auto oComp = colValveAssies.oComponent(vntRevision);
          sText = oComp->Load();
          asFound.push_back(sText.empty() ? automation::CStr(ItemValue(*oComp, "sConfiguration")) : "");
        }
        asConfig = std::move(asFound);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

void Application::Terminate(std::shared_ptr<Component>& oComp) {
  // Moving leaves the caller's reference empty.
  std::shared_ptr<catalogues::Component> oRecord = std::move(oComp);
  catalogues::Terminate(oDebug().get(), oRecord);
}

}  // namespace KVNValveAssy
