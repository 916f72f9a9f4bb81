#include "catalogues/flowconversion/application.h"

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "catalogues/flowconversion/library.h"
#include "catalogues/records/catalogue_loading.h"
#include "db/compdb/application.h"
#include "db/compdb/components.h"
#include "db/compdb/relations/application.h"
#include "framework/text_procedure.h"

namespace KVNFlowConversion {
namespace {

constexpr const char* kApplicationModule = "Application";

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "FlowConvApp") {}

Application::~Application() { oRelations_.reset(); }

std::string Application::CreateDependencies() {
  return catalogues::LoadCatalogueAndCreateRelations(
      FlowConversions() != nullptr, [this] { return LoadCatalogue(); }, [] { FlowConversions().reset(); },
      oDebug(), lClassID(), oRelations_);
}

std::string Application::LoadCatalogue() {
  return catalogues::LoadCatalogue(
      oDebug(), lClassID(), ThisLibrary(), [&](KVNCompDB::Application& oCompDB, bool bUseDBMS) {
        // The actual formula types, each in its latest revision.
        const std::string sFilter =
            oCompDB.sSqlCompActualComponents() + oCompDB.sSqlAnd() + oCompDB.sSqlCompLastRevision();
        return catalogues::SelectComponents(oDebug().get(), oCompDB, bUseDBMS, kFormulaType, sFilter,
                                            FlowConversions());
      });
}

std::string Application::Create(const std::string& sKey,
                                std::shared_ptr<catalogues::Component>& oFlowConversion) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Create");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (!FlowConversions()) {
          throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule,
                                         "The catalogue is not loaded.");
        }
        if (sKey.empty()) {
          throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kApplicationModule,
                                         "No formula type was given.");
        }
        auto oRecord = std::make_shared<catalogues::Component>(kFlowConversionBuild);
        sText = catalogues::CreateInternal(oDebug(), lClassID(), automation::Variant(sKey), sKey, *oRecord,
                                           *FlowConversions());
        if (!sText.empty()) return;
        Terminate(oFlowConversion);
        oFlowConversion = std::move(oRecord);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

void Application::Terminate(std::shared_ptr<catalogues::Component>& oComp) {
  catalogues::Terminate(oDebug().get(), oComp);
}

// The formula type depends on the sensor and on the restriction's type, not on the restriction.
std::string Application::GetFormulaType(const KVNRelations::RelationChild& oSensor,
                                        const catalogues::Component& oRestriction,
                                        std::shared_ptr<catalogues::Component>& oFormulaType) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "GetFormulatype");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const auto item = oRestriction.oData(automation::Variant("cRestrictionType"));
        if (!item || !item->vntValue().IsObject()) {
          throw automation::RuntimeError(
              automation::error::kObjectNotSet, kApplicationModule,
              "The restriction " + oRestriction.sKey() + " has no restriction type.");
        }
        const auto oRestrictionType =
            item->vntValue().If<automation::ObjectRef>()->As<catalogues::Component>();
        if (!oRelations_)
          throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule);
        std::string sParentKey;
        sText = oRelations_->GetParentKey("FormulaType", sParentKey, oSensor, {oRestrictionType.get()});
        if (sText.empty() && sParentKey.empty()) {
          throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kApplicationModule,
                                         "No formula type is related to the sensor " + oSensor.sKey() +
                                             " with the restriction type " + oRestrictionType->sKey() + ".");
        }
        if (sText.empty()) sText = Create(sParentKey, oFormulaType);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNFlowConversion
