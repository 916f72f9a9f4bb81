#pragma once
// The entry class of the look-up database library (KVNLookupDB.Application): checks the database
// version, finds components, lists revisions and related components, and builds read-only
// components with the arrays of their related components, kept in a cache that every Application
// of the process shares. At its first initialisation in the process it merges the add-on databases
// into the look-up database. Every failure is raised through the diagnostics object, with
// "KVNLookupDB_Application." and the procedure names of the chain in front of its source.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "db/lookup/add_on_structure.h"
#include "db/lookup/cls_database.h"
#include "db/lookup/component.h"
#include "db/lookup/i_lookup_database.h"
#include "framework/application_base.h"

namespace KVNLookupDB {

class clsAddOnDB;

// The related types a build was asked for, each marked once its related data were loaded.
class RequestedTypes;

class Application : public framework::ApplicationBase, public ILookupDatabase {
 public:
  Application();
  ~Application() override;

  // First call after creation: registers ("AppCompDB" under lParentID), makes the database object
  // (which logs on under lParentID) and merges the add-on databases once per process.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID) override;

  std::string GetDBVersion();
  std::string GetDBDate();
  // A version other than "V2.00" is checked as "V2.00" under this library's own name and version.
  void CheckDBVersion(const std::string& sAppNameAndVersion,
                      const std::string& sCompatibleDBVersion) override;

  // Not supported: each raises user error 541 and changes none of its arguments.
  void GetParentKey(std::int32_t lParentCompTypeCode, std::int32_t& lParentKeyCode,
                    std::int32_t& lParentKeyRevCode, std::string& sParentKeyCompName,
                    automation::ObjectRef& oChild, automation::Variant& avntChildren);
  void GetChildKeys(std::int32_t lParentCompTypeCode, std::int32_t lChildCompTypeCode,
                    std::int32_t lParentKeyCompCode, std::int32_t lParentKeyCompRevCode,
                    std::vector<std::int32_t>& alChildKeyCompCode,
                    std::vector<std::int32_t>& alChildKeyCompRevCode, std::vector<std::string>& asCompName);
  automation::ObjectRef GetRelations(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                     std::int32_t lCompRevCode, std::int32_t lRelationTypeFilter);
  automation::ObjectRef GetParent(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                  std::int32_t lCompRevCode);

  // Components whose data item lDataNameCode (0: the component's name or code) matches sFilter
  // ("=" or LIKE); the type code may be given as a number or as numeric text.
  void FindName(const automation::Variant& lCompTypeCode, std::int32_t lDataNameCode,
                const std::string& sFilter, bool bExactMatch, automation::Variant& avntValue,
                std::vector<std::string>& asCompName);
  void Find(const automation::Variant& lCompTypeCode, std::int32_t lDataNameCode, const std::string& sFilter,
            bool bExactMatch, automation::Variant& avntValue, std::vector<std::int32_t>& alCompCode) override;
  void GetListRevisions(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                        std::vector<std::string>& asCompRevName,
                        std::vector<std::int32_t>& alCompRevCode) override;
  // A component with, for each related type listed, the array "ao" & type name of its related
  // components; built once per request and then answered from the cache.
  std::shared_ptr<Component> Create(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                    std::int32_t lCompRevCode,
                                    const std::vector<automation::Variant>& alRelCompTypeCode = {}) override;
  std::shared_ptr<Component> CreateName(std::int32_t lCompTypeCode, const std::string& sName,
                                        const std::vector<automation::Variant>& alRelCompTypeCode = {});
  // The component that a relation row joins to the two given ones, or the first one when the row
  // names no third.
  std::shared_ptr<Component> Create2(std::int32_t lCompTypeCode1, std::int32_t lCompCode1,
                                     std::int32_t lCompRevCode1, std::int32_t lCompTypeCode2,
                                     std::int32_t lCompCode2, std::int32_t lCompRevCode2,
                                     const std::vector<automation::Variant>& alRelCompTypeCode = {}) override;
  // Drops the caller's reference; the cache keeps the component.
  void Terminate(std::shared_ptr<Component>& oComp);

  // The components of lRelCompTypeCode related to a component, by code and revision or by name.
  void GetListRelated(std::int32_t lCompTypeCode, std::int32_t lCompCode, std::int32_t lCompRevCode,
                      std::int32_t lRelCompTypeCode, std::vector<std::int32_t>& alRelCompCode,
                      std::vector<std::string>& asRelCompName) override;
  void GetListNameRelated(std::int32_t lCompTypeCode, const std::string& sCompName,
                          std::int32_t lRelCompTypeCode, std::vector<std::int32_t>& alRelCompCode,
                          std::vector<std::string>& asRelCompName);

 private:
  KVNDebugDLL::Application& Debug() const;
  clsDatabase& Database() const;
  std::string CreateDependencies() override;
  void GetList(std::int32_t lCompTypeCode, std::int32_t lCompCode, std::int32_t lCompRevCode,
               std::int32_t lRelCompTypeCode, std::vector<std::int32_t>& alRelCompCode,
               std::vector<std::string>& asRelCompName, const std::string& sCompName);
  automation::ObjectRef NotSupported(const char* sMember);

  std::vector<std::int32_t> ConvertParamArrayToLongArray(
      const std::vector<automation::Variant>& alRelCompTypeCode);
  // The cached component of the request, or the one `build` makes, then cached.
  std::shared_ptr<Component> CachedOrBuilt(const std::string& sKey,
                                           const std::function<std::shared_ptr<Component>()>& build);
  std::shared_ptr<Component> CreateComponent(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                             std::int32_t lCompRevCode,
                                             const std::vector<std::int32_t>& alRelated,
                                             const std::string& sName);
  void LoadRelated(Component& component, const clsRelationType& relationType, RequestedTypes& requested);
  void LoadSingleRelatedData(Component& component, std::int32_t lRelCompTypeCode, std::int32_t lFrom,
                             std::int32_t lTo, bool bRequired, RequestedTypes& requested);
  void LoadMultiRelatedData(Component& component, std::int32_t lFirstLevelType, std::int32_t lSecondLevelType,
                            std::int32_t lFrom, std::int32_t lMiddle, std::int32_t lTo, bool bRequired,
                            RequestedTypes& requested);
  bool RelationContainsAllRequiredRelatedComponentTypes(std::int32_t lRelCompTypeCode, bool bRequired,
                                                        const RequestedTypes& requested);
  void CacheResults(const std::string& sKey, const std::shared_ptr<Component>& oComp);

  // The add-on merge: one run, then the add-on files found, then one file.
  void CheckAddOnDBs();
  AddOnFiles ReadAddOnDBFiles();
  void ReadAddOnDB(const std::string& sFile, const std::string& sConnection, AddOnStructure& structure,
                   clsAddOnDB& reader);

  std::int32_t lParentID_ = 0;
  std::unique_ptr<clsDatabase> database_;
};

// Raisers shared by the lists and the building of components.
[[noreturn]] void RaiseUnknownRelationType(KVNDebugDLL::Application& debug, std::int32_t lRelationType,
                                           std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                           std::int32_t lCompRevCode, const std::string& sCompName);
[[noreturn]] void RaiseRelationTypeNotFound(KVNDebugDLL::Application& debug, std::int32_t lRelCompTypeCode,
                                            std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                            std::int32_t lCompRevCode, const std::string& sCompName);

}  // namespace KVNLookupDB
