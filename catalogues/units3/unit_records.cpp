#include "catalogues/units3/unit_records.h"

#include "automation/object_ref.h"
#include "automation/runtime_error.h"
#include "catalogues/records/catalogue_loading.h"
#include "catalogues/units3/library.h"
#include "db/compdb/components.h"
#include "db/compdb/relations/application.h"
#include "framework/text_procedure.h"

namespace KVNUnit3 {
namespace {

constexpr catalogues::RecordBuild kUnitBuild{"CompUnit3", "oUnit3", true};
constexpr catalogues::RecordBuild kTypeBuild{"CompUnitType", "oUnitType", true};

// Adds under sItemKey the record of the record's parent of type sParentType, made from
// colParents; a record without such a parent gets nothing and no error.
std::string AddParentRecord(catalogues::Component& record, const char* sModule, const char* sProcedure,
                            const char* sParentType, const std::shared_ptr<KVNCompDB::Components>& colParents,
                            const std::string& sItemKey) {
  framework::TextProcedure procedure(record.oDebug().get(), sModule, sProcedure);
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (!State().oRelations || !colParents) {
          throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
        }
        std::string sParentKey;
        sText = State().oRelations->GetParentKey(sParentType, sParentKey, record);
        if (!sText.empty() || sParentKey.empty()) return;
        auto parent = std::make_shared<ComponentType>();
        sText = catalogues::CreateInternal(record.oDebug(), record.lClassID(),
                                           automation::Variant(sParentKey), "", *parent, *colParents);
        if (!sText.empty()) return;
        automation::Variant value(automation::ObjectRef(parent, "ComponentType"));
        sText = record.AddInternal(sItemKey, value, 0, "", 0, false);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// The item under the key; the parent's item is added first when it is the one asked for (the key
// compared with case) and the record does not hold it yet.
template <typename AddParent>
std::shared_ptr<catalogues::ComponentData> DataAddingParent(const catalogues::Component& record,
                                                            const char* sModule,
                                                            const automation::Variant& vntDataKey,
                                                            const char* sParentItem, AddParent addParent) {
  const framework::TextProcedure procedure(record.oDebug().get(), sModule, "Data");
  const auto* sKey = vntDataKey.If<std::string>();
  if (sKey != nullptr && *sKey == sParentItem && !record.catalogues::Component::oData(vntDataKey)) {
    (void)addParent();
  }
  return record.catalogues::Component::oData(vntDataKey);
}

}  // namespace

Component::Component() : catalogues::Component(kUnitBuild) {}

std::shared_ptr<catalogues::ComponentData> Component::oData(const automation::Variant& vntDataKey) {
  return DataAddingParent(*this, kUnitBuild.sModule, vntDataKey, "cUnitType",
                          [this] { return AddUnitType(); });
}

std::string Component::AddUnitType() {
  return AddParentRecord(*this, kUnitBuild.sModule, "AddUnitType", kUnitTypeRelation, State().colUnitTypes,
                         "cUnitType");
}

ComponentType::ComponentType() : catalogues::ComponentType(kTypeBuild) {}

std::shared_ptr<catalogues::ComponentData> ComponentType::oData(const automation::Variant& vntDataKey) {
  return DataAddingParent(*this, kTypeBuild.sModule, vntDataKey, "cFBSensorType",
                          [this] { return AddFBSensorType(); });
}

std::string ComponentType::AddFBSensorType() {
  return AddParentRecord(*this, kTypeBuild.sModule, "AddFBSensorType", kFBSensorTypeRelation,
                         State().colFBSensorTypes, "cFBSensorType");
}

}  // namespace KVNUnit3
