// The building of components: a component's own items from the database object and, chosen by the
// relation types of its type, the arrays of its related components; every request answered from
// the cache once it has been built.
#include <cstdlib>

#include "automation/conversions.h"
#include "automation/keyed_collection.h"
#include "db/lookup/application.h"
#include "db/lookup/library.h"
#include "db/lookup/library_state.h"
#include "db/lookup/relation_rules.h"
#include "framework/raising_procedure.h"

namespace KVNLookupDB {

// The requested related types in the order given, each with whether a load has marked it. A type
// given twice is refused with the collection's duplicate-key error.
class RequestedTypes {
 public:
  void Add(std::int32_t lCode) { types_.Add({lCode, false}, Key(lCode)); }
  bool ContainsKey(std::int32_t lCode) const { return types_.Contains(Key(lCode)); }
  void MarkLoaded(std::int32_t lCode) {
    if (ContainsKey(lCode)) types_.Item(Key(lCode)).second = true;
  }
  // The first type no load marked.
  std::optional<std::int32_t> FirstNotLoaded() const {
    for (const auto& entry : types_) {
      if (!entry.item.second) return entry.item.first;
    }
    return std::nullopt;
  }

 private:
  static std::string Key(std::int32_t lCode) { return "I" + std::to_string(lCode); }

  automation::KeyedCollection<std::pair<std::int32_t, bool>> types_;
};

namespace {

constexpr std::int32_t kNoRelatedTypes = -1;

std::string CreateSource(const char* sProcedure) {
  return std::string("KVNLookupDB_Application.") + sProcedure;
}

std::int32_t LongItem(const Component& component, const std::string& sKey) {
  const auto item = component.oData(sKey);
  if (!item) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return automation::CLng(item->vntValue(), automation::InvariantSeparators());
}

CompRevision RevisionOf(const Component& component) {
  return {LongItem(component, "lCompTypeCode"), LongItem(component, "lCompCode"),
          LongItem(component, "lCompRevCode")};
}

automation::Variant ComponentArray(const std::vector<std::shared_ptr<Component>>& components) {
  automation::VariantArray array;
  for (const auto& component : components) array.elements.emplace_back(Component::AsObject(component));
  return array;
}

// The components of an "ao" item; the item missing raises error 91.
std::vector<std::shared_ptr<Component>> ComponentsOf(const std::shared_ptr<ComponentData>& item) {
  if (!item) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  const automation::Variant array = item->vntValue();
  std::vector<std::shared_ptr<Component>> components;
  for (const automation::Variant& element : array.Array()->elements) {
    const auto* object = element.If<automation::ObjectRef>();
    if (object == nullptr) throw automation::RuntimeError(automation::error::kTypeMismatch, kProductName);
    components.push_back(object->As<Component>());
  }
  return components;
}

bool IsMarker(const std::vector<std::int32_t>& alRelated) {
  return alRelated.size() == 1 && alRelated.front() == kNoRelatedTypes;
}

// The related codes with more appended; the appended replace the marker of an empty list.
std::vector<std::int32_t> Appended(std::vector<std::int32_t> alRelated,
                                   std::initializer_list<std::int32_t> more) {
  if (IsMarker(alRelated)) alRelated.clear();
  alRelated.insert(alRelated.end(), more);
  return alRelated;
}

}  // namespace

std::vector<std::int32_t> Application::ConvertParamArrayToLongArray(
    const std::vector<automation::Variant>& alRelCompTypeCode) {
  return framework::RaisingProcedure(oDebug().get(), CreateSource("ConvertParamArrayToLongArray"), [&] {
    if (alRelCompTypeCode.empty()) return std::vector<std::int32_t>{kNoRelatedTypes};
    std::vector<std::int32_t> alRelated;
    alRelated.reserve(alRelCompTypeCode.size());
    for (const auto& code : alRelCompTypeCode) {
      alRelated.push_back(automation::CLng(code, automation::InvariantSeparators()));
    }
    return alRelated;
  });
}

std::shared_ptr<Component> Application::CachedOrBuilt(
    const std::string& sKey, const std::function<std::shared_ptr<Component>()>& build) {
  if (auto cached = State().cache.Find(sKey)) return cached;
  auto component = build();
  CacheResults(sKey, component);
  return component;
}

std::shared_ptr<Component> Application::Create(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                               std::int32_t lCompRevCode,
                                               const std::vector<automation::Variant>& alRelCompTypeCode) {
  return framework::RaisingProcedure(oDebug().get(), CreateSource("Create"), [&] {
    const auto alRelated = ConvertParamArrayToLongArray(alRelCompTypeCode);
    return CachedOrBuilt(
        ComponentCache::GetCacheKey(alRelated, {"Create", lCompTypeCode, lCompCode, lCompRevCode}),
        [&] { return CreateComponent(lCompTypeCode, lCompCode, lCompRevCode, alRelated, ""); });
  });
}

std::shared_ptr<Component> Application::CreateName(
    std::int32_t lCompTypeCode, const std::string& sName,
    const std::vector<automation::Variant>& alRelCompTypeCode) {
  return framework::RaisingProcedure(oDebug().get(), CreateSource("CreateName"), [&] {
    const auto alRelated = ConvertParamArrayToLongArray(alRelCompTypeCode);
    return CachedOrBuilt(ComponentCache::GetCacheKey(alRelated, {"CreateName", lCompTypeCode, sName}),
                         [&] { return CreateComponent(lCompTypeCode, 0, 0, alRelated, sName); });
  });
}

std::shared_ptr<Component> Application::Create2(std::int32_t lCompTypeCode1, std::int32_t lCompCode1,
                                                std::int32_t lCompRevCode1, std::int32_t lCompTypeCode2,
                                                std::int32_t lCompCode2, std::int32_t lCompRevCode2,
                                                const std::vector<automation::Variant>& alRelCompTypeCode) {
  return framework::RaisingProcedure(oDebug().get(), CreateSource("Create2"), [&] {
    const auto alRelated = ConvertParamArrayToLongArray(alRelCompTypeCode);
    const std::string sKey = ComponentCache::GetCacheKey(
        alRelated,
        {"Create2", lCompTypeCode1, lCompCode1, lCompRevCode1, lCompTypeCode2, lCompCode2, lCompRevCode2});
    return CachedOrBuilt(sKey, [&] {
      const CompRevision common = Database().GetCommonComponent(
          {lCompTypeCode1, lCompCode1, lCompRevCode1}, {lCompTypeCode2, lCompCode2, lCompRevCode2}, false);
      if (common.lCompTypeCode != 0 && common.lCompTypeCode != lCompTypeCode1 &&
          common.lCompTypeCode != lCompTypeCode2) {
        return CreateComponent(common.lCompTypeCode, common.lCompCode, common.lCompRevCode,
                               Appended(alRelated, {lCompTypeCode1, lCompTypeCode2}), "");
      }
      return CreateComponent(lCompTypeCode1, lCompCode1, lCompRevCode1, Appended(alRelated, {lCompTypeCode2}),
                             "");
    });
  });
}

void Application::Terminate(std::shared_ptr<Component>& oComp) { oComp.reset(); }

std::shared_ptr<Component> Application::CreateComponent(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                                        std::int32_t lCompRevCode,
                                                        const std::vector<std::int32_t>& alRelated,
                                                        const std::string& sName) {
  return framework::RaisingProcedure(oDebug().get(), CreateSource("CreateComponent"), [&] {
    auto component = Database().LoadData(lCompTypeCode, lCompCode, lCompRevCode, sName);
    if (IsMarker(alRelated)) return component;
    const RelationTypeArray relationTypes = Database().GetArrayRelationType(lCompTypeCode);
    RequestedTypes requested;
    for (const std::int32_t lCode : alRelated) requested.Add(lCode);
    for (std::size_t i = 0; i < relationTypes.size(); ++i) {
      const clsRelationType& relationType = RelationTypeAt(relationTypes, i);
      if (LoadRulesOf(std::abs(relationType.lRelationType)).empty()) {
        RaiseUnknownRelationType(Debug(), relationType.lRelationType, lCompTypeCode, lCompCode, lCompRevCode,
                                 "");
      }
      LoadRelated(*component, relationType, requested);
    }
    if (const auto lMissing = requested.FirstNotLoaded()) {
      RaiseRelationTypeNotFound(Debug(), *lMissing, lCompTypeCode, lCompCode, lCompRevCode, "");
    }
    return component;
  });
}

// A positive relation code requires its related data, a negative one loads them when present.
void Application::LoadRelated(Component& component, const clsRelationType& relationType,
                              RequestedTypes& requested) {
  const bool bRequired = relationType.lRelationType > 0;
  for (const LoadRule& rule : LoadRulesOf(std::abs(relationType.lRelationType))) {
    if (rule.bMulti) {
      LoadMultiRelatedData(component, relationType.lCompType2, relationType.lCompType3, rule.lFrom,
                           rule.lMiddle, rule.lTo, bRequired, requested);
    } else {
      LoadSingleRelatedData(component, rule.bSecondType ? relationType.lCompType2 : relationType.lCompType3,
                            rule.lFrom, rule.lTo, bRequired, requested);
    }
  }
}

bool Application::RelationContainsAllRequiredRelatedComponentTypes(std::int32_t lRelCompTypeCode,
                                                                   bool bRequired,
                                                                   const RequestedTypes& requested) {
  return framework::RaisingProcedure(oDebug().get(),
                                     CreateSource("RelationContainsAllRequiredRelatedComponentTypes"),
                                     [&] { return !bRequired || requested.ContainsKey(lRelCompTypeCode); });
}

void Application::LoadSingleRelatedData(Component& component, std::int32_t lRelCompTypeCode,
                                        std::int32_t lFrom, std::int32_t lTo, bool bRequired,
                                        RequestedTypes& requested) {
  framework::RaisingProcedure(oDebug().get(), CreateSource("LoadSingleRelatedData"), [&] {
    if (!RelationContainsAllRequiredRelatedComponentTypes(lRelCompTypeCode, bRequired, requested)) return;
    std::vector<std::shared_ptr<Component>> related;
    if (!Database().LoadSingleRelatedData(RevisionOf(component), lRelCompTypeCode, lFrom, lTo, bRequired,
                                          related)) {
      return;
    }
    component.AddData("ao" + Database().GetCompTypeName(lRelCompTypeCode), ComponentArray(related));
    requested.MarkLoaded(lRelCompTypeCode);
  });
}

// Each second-level component carries the code and revision of the first-level component it hangs
// from; a first-level component gets those that name it, one without any gets none.
void Application::LoadMultiRelatedData(Component& component, std::int32_t lFirstLevelType,
                                       std::int32_t lSecondLevelType, std::int32_t lFrom,
                                       std::int32_t lMiddle, std::int32_t lTo, bool bRequired,
                                       RequestedTypes& requested) {
  framework::RaisingProcedure(oDebug().get(), CreateSource("LoadMultiRelatedData"), [&] {
    if (!RelationContainsAllRequiredRelatedComponentTypes(lSecondLevelType, bRequired, requested)) return;
    std::vector<std::shared_ptr<Component>> secondLevel;
    if (!Database().LoadMultiRelatedData(RevisionOf(component), lFirstLevelType, lSecondLevelType, lFrom,
                                         lMiddle, lTo, bRequired, secondLevel)) {
      return;
    }
    const auto firstLevel = ComponentsOf(component.oData("ao" + Database().GetCompTypeName(lFirstLevelType)));
    const std::string sSecondKey = "ao" + Database().GetCompTypeName(lSecondLevelType);
    for (const auto& owner : firstLevel) {
      const CompRevision ownerRevision = RevisionOf(*owner);
      std::vector<std::shared_ptr<Component>> group;
      for (const auto& related : secondLevel) {
        if (LongItem(*related, "lRelatedCompCode") == ownerRevision.lCompCode &&
            LongItem(*related, "lRelatedCompRevCode") == ownerRevision.lCompRevCode) {
          group.push_back(related);
        }
      }
      if (!group.empty()) owner->AddData(sSecondKey, ComponentArray(group));
    }
    requested.MarkLoaded(lSecondLevelType);
  });
}

void Application::CacheResults(const std::string& sKey, const std::shared_ptr<Component>& oComp) {
  framework::RaisingProcedure(oDebug().get(), CreateSource("CacheResults"), [&] {
    State().cache.Add(sKey, Database().GetCompTypeName(LongItem(*oComp, "lCompTypeCode")), oComp);
  });
}

}  // namespace KVNLookupDB
