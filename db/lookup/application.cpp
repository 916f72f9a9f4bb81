// The entry class's life, the version check, the searches and the lists of related components.
#include "db/lookup/application.h"

#include "automation/conversions.h"
#include "db/lookup/comp_description.h"
#include "db/lookup/library.h"
#include "db/lookup/relation_rules.h"
#include "framework/raising_procedure.h"

namespace KVNLookupDB {

namespace {

std::string Source(const char* sProcedure) { return std::string("KVNLookupDB_Application.") + sProcedure; }

}  // namespace

Application::Application() : ApplicationBase(ThisLibrary(), "AppCompDB") {}

Application::~Application() = default;

KVNDebugDLL::Application& Application::Debug() const {
  if (!oDebug()) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oDebug();
}

clsDatabase& Application::Database() const {
  if (!database_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *database_;
}

void Application::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID) {
  lParentID_ = lParentID;
  try {
    ClassInitializeRaising(std::move(oDebug), lParentID, Source("ClassInitialize"));
  } catch (const automation::RuntimeError& failure) {
    if (ApplicationBase::oDebug()) throw;
    // Without a diagnostics object nothing puts this procedure in front of the source.
    throw automation::RuntimeError(failure.Number(), Source("ClassInitialize") + ":" + failure.Source(),
                                   failure.Description());
  }
}

// The database object logs on under the caller's parent, not under this object.
std::string Application::CreateDependencies() {
  database_ = std::make_unique<clsDatabase>();
  database_->ClassInitialize(oDebug(), lParentID_);
  CheckAddOnDBs();
  return {};
}

std::string Application::GetDBVersion() { return Database().GetDBVersion(); }

std::string Application::GetDBDate() { return Database().GetDBDate(); }

void Application::CheckDBVersion(const std::string& sAppNameAndVersion,
                                 const std::string& sCompatibleDBVersion) {
  framework::RaisingProcedure(oDebug().get(), Source("CheckDBVersion"), [&] {
    if (sCompatibleDBVersion == kCompatibleDBVersion) {
      Database().CheckDBVersion(sAppNameAndVersion, sCompatibleDBVersion);
    } else {
      Database().CheckDBVersion(std::string(kProductName) + " " + sFullVersion(), kCompatibleDBVersion);
    }
  });
}

automation::ObjectRef Application::NotSupported(const char* sMember) {
  return framework::RaisingProcedure(oDebug().get(), Source(sMember), [&]() -> automation::ObjectRef {
    Debug().RaiseUserError(kErrNotSupported, kProductName,
                           std::string(sMember) + " is not supported. Please update your software.");
  });
}

void Application::GetParentKey([[maybe_unused]] std::int32_t lParentCompTypeCode,
                               [[maybe_unused]] std::int32_t& lParentKeyCode,
                               [[maybe_unused]] std::int32_t& lParentKeyRevCode,
                               [[maybe_unused]] std::string& sParentKeyCompName,
                               [[maybe_unused]] automation::ObjectRef& oChild,
                               [[maybe_unused]] automation::Variant& avntChildren) {
  NotSupported("GetParentKey");
}

void Application::GetChildKeys([[maybe_unused]] std::int32_t lParentCompTypeCode,
                               [[maybe_unused]] std::int32_t lChildCompTypeCode,
                               [[maybe_unused]] std::int32_t lParentKeyCompCode,
                               [[maybe_unused]] std::int32_t lParentKeyCompRevCode,
                               [[maybe_unused]] std::vector<std::int32_t>& alChildKeyCompCode,
                               [[maybe_unused]] std::vector<std::int32_t>& alChildKeyCompRevCode,
                               [[maybe_unused]] std::vector<std::string>& asCompName) {
  NotSupported("GetChildKeys");
}

automation::ObjectRef Application::GetRelations([[maybe_unused]] std::int32_t lCompTypeCode,
                                                [[maybe_unused]] std::int32_t lCompCode,
                                                [[maybe_unused]] std::int32_t lCompRevCode,
                                                [[maybe_unused]] std::int32_t lRelationTypeFilter) {
  return NotSupported("GetRelations");
}

automation::ObjectRef Application::GetParent([[maybe_unused]] std::int32_t lCompTypeCode,
                                             [[maybe_unused]] std::int32_t lCompCode,
                                             [[maybe_unused]] std::int32_t lCompRevCode) {
  return NotSupported("GetParent");
}

void Application::FindName(const automation::Variant& lCompTypeCode, std::int32_t lDataNameCode,
                           const std::string& sFilter, bool bExactMatch, automation::Variant& avntValue,
                           std::vector<std::string>& asCompName) {
  framework::RaisingProcedure(oDebug().get(), Source("FindName"), [&] {
    Database().FindName(automation::CLng(lCompTypeCode, automation::InvariantSeparators()), lDataNameCode,
                        sFilter, bExactMatch, avntValue, asCompName);
  });
}

void Application::Find(const automation::Variant& lCompTypeCode, std::int32_t lDataNameCode,
                       const std::string& sFilter, bool bExactMatch, automation::Variant& avntValue,
                       std::vector<std::int32_t>& alCompCode) {
  framework::RaisingProcedure(oDebug().get(), Source("Find"), [&] {
    Database().Find(automation::CLng(lCompTypeCode, automation::InvariantSeparators()), lDataNameCode,
                    sFilter, bExactMatch, avntValue, alCompCode);
  });
}

void Application::GetListRevisions(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                   std::vector<std::string>& asCompRevName,
                                   std::vector<std::int32_t>& alCompRevCode) {
  framework::RaisingProcedure(oDebug().get(), Source("GetListRevisions"), [&] {
    Database().GetListRevisions(lCompTypeCode, lCompCode, alCompRevCode, asCompRevName);
  });
}

void Application::GetListRelated(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                 std::int32_t lCompRevCode, std::int32_t lRelCompTypeCode,
                                 std::vector<std::int32_t>& alRelCompCode,
                                 std::vector<std::string>& asRelCompName) {
  framework::RaisingProcedure(oDebug().get(), Source("GetListRelated"), [&] {
    GetList(lCompTypeCode, lCompCode, lCompRevCode, lRelCompTypeCode, alRelCompCode, asRelCompName, "");
  });
}

void Application::GetListNameRelated(std::int32_t lCompTypeCode, const std::string& sCompName,
                                     std::int32_t lRelCompTypeCode, std::vector<std::int32_t>& alRelCompCode,
                                     std::vector<std::string>& asRelCompName) {
  framework::RaisingProcedure(oDebug().get(), Source("GetListNameRelated"), [&] {
    GetList(lCompTypeCode, 0, 0, lRelCompTypeCode, alRelCompCode, asRelCompName, sCompName);
  });
}

// The first relation type of the component's type that lists lRelCompTypeCode decides the columns.
void Application::GetList(std::int32_t lCompTypeCode, std::int32_t lCompCode, std::int32_t lCompRevCode,
                          std::int32_t lRelCompTypeCode, std::vector<std::int32_t>& alRelCompCode,
                          std::vector<std::string>& asRelCompName, const std::string& sCompName) {
  framework::RaisingProcedure(oDebug().get(), Source("GetList"), [&] {
    const RelationTypeArray relationTypes = Database().GetArrayRelationType(lCompTypeCode);
    for (std::size_t i = 0; i < relationTypes.size(); ++i) {
      const clsRelationType& relationType = RelationTypeAt(relationTypes, i);
      const auto rules = ListRulesOf(relationType.lRelationType);
      if (rules.empty()) {
        RaiseUnknownRelationType(Debug(), relationType.lRelationType, lCompTypeCode, lCompCode, lCompRevCode,
                                 "");
      }
      for (const ListRule& rule : rules) {
        if (rule.ListedType(relationType) != lRelCompTypeCode) continue;
        Database().GetRelatedArrays(lCompTypeCode, lCompCode, lCompRevCode, sCompName, lRelCompTypeCode,
                                    rule.lFrom, rule.lTo, alRelCompCode, asRelCompName);
        return;
      }
    }
    RaiseRelationTypeNotFound(Debug(), lRelCompTypeCode, lCompTypeCode, lCompCode, lCompRevCode, "");
  });
}

void RaiseUnknownRelationType(KVNDebugDLL::Application& debug, std::int32_t lRelationType,
                              std::int32_t lCompTypeCode, std::int32_t lCompCode, std::int32_t lCompRevCode,
                              const std::string& sCompName) {
  debug.RaiseUserError(kErrUnknownRelationType, kProductName,
                       "Unknown relation type " + std::to_string(lRelationType) + " for " +
                           GetCompDescription(lCompTypeCode, lCompCode, lCompRevCode, sCompName));
}

void RaiseRelationTypeNotFound(KVNDebugDLL::Application& debug, std::int32_t lRelCompTypeCode,
                               std::int32_t lCompTypeCode, std::int32_t lCompCode, std::int32_t lCompRevCode,
                               const std::string& sCompName) {
  debug.RaiseUserError(kErrRelationTypeNotFound, kProductName,
                       "Relation type not found for " + GetCompDescription(lRelCompTypeCode) + " and " +
                           GetCompDescription(lCompTypeCode, lCompCode, lCompRevCode, sCompName));
}

}  // namespace KVNLookupDB
