#pragma once
// What the catalogue libraries share of loading and handing out records: selecting one component
// type of the model database into a collection, filling a record with the items of one component,
// emptying a record a caller hands back, and the use-DBMS setting. Each returns "" or an error text.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "catalogues/records/component.h"

namespace KVNCompDB {
class Application;
class Components;
}  // namespace KVNCompDB
namespace KVNDebugDLL {
class Application;
}
namespace KVNRelations {
class Application;
}
namespace framework {
class Library;
}

namespace catalogues {

// The data source and DIV of the model database.
inline constexpr const char* kModelDataSource = "KVNModelODBC";
inline constexpr std::int32_t kModelDIV = 20;

// The dependencies of a catalogue library's Application: the shared catalogue, read by `load`
// unless bLoaded (a load that fails is undone by `drop`, so the next Application loads it again,
// also while this one lives), then the Application's own relations object.
std::string LoadCatalogueAndCreateRelations(bool bLoaded, const std::function<std::string()>& load,
                                            const std::function<void()>& drop,
                                            const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
                                            std::int32_t lParentID,
                                            std::shared_ptr<KVNRelations::Application>& oRelations);

// Reads a catalogue, traced as the Application's ClassInitialize: `select` gets a component
// database object of the catalogue's own and the library's use-DBMS setting.
std::string LoadCatalogue(
    const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lParentID,
    const framework::Library& library,
    const std::function<std::string(KVNCompDB::Application& oCompDB, bool bUseDBMS)>& select);

// A component database object of the catalogue's own, registered below lParentID.
std::string CreateCompDB(const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lParentID,
                         std::shared_ptr<KVNCompDB::Application>& oCompDB);

// Logs the component database on to the type and selects the components the filter names, with
// their data unless bLoadData is False (each record then reads its data on its Load).
std::string SelectComponents(KVNDebugDLL::Application* oDebug, KVNCompDB::Application& oCompDB, bool bUseDBMS,
                             std::int32_t lCompTypeCode, const std::string& sFilter,
                             std::shared_ptr<KVNCompDB::Components>& oComponents, bool bLoadData = true);

// Registers the record below lParentID and adds every item of the component the collection gives
// for vntKey; sRecordKey is the record's key (empty: the key of the component found).
std::string CreateInternal(const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lParentID,
                           const automation::Variant& vntKey, const std::string& sRecordKey,
                           Component& oRecord, KVNCompDB::Components& oComponents);

// A catalogue Application's own relations object, registered below lParentID.
std::string CreateRelations(const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lParentID,
                            std::shared_ptr<KVNRelations::Application>& oRelations);

// Empties the record and lets the caller's reference go; nothing for an empty one.
void Terminate(KVNDebugDLL::Application* oDebug, std::shared_ptr<Component>& oComp);

// Program setting "Database settings"/"UseDBMS" of the library's own settings: True when it
// reads "TRUE" in any letter case.
bool UseDBMS(const framework::Library& library);

}  // namespace catalogues
