#pragma once
// What is library-wide in KVNRestriction: its framework library object and the catalogue that all
// its Application objects share: every revision of the actual restrictions (type 300) and
// restriction types (type 310), and the key of each restriction type by its name. The catalogue
// counts as loaded only when all of it was read; until then the next Application loads it again.

#include <map>
#include <memory>
#include <string>

#include "automation/text.h"
#include "catalogues/records/component.h"
#include "framework/library.h"

namespace KVNCompDB {
class Components;
}

namespace KVNRestriction {

inline constexpr const char* kProductName = "KVNRestriction";

inline constexpr std::int32_t kRestriction = 300;
inline constexpr std::int32_t kRestrictionType = 310;

// The builds of the records this library hands out: loaded restriction values stay writable.
inline constexpr catalogues::RecordBuild kRestrictionBuild{"CompRestriction", "oRestriction", false};
inline constexpr catalogues::RecordBuild kRestrictionTypeBuild{"CompRestrictionType", "oRestrictionType",
                                                               true};

struct Catalogue {
  std::shared_ptr<KVNCompDB::Components> colRestrictions;
  std::shared_ptr<KVNCompDB::Components> colRestrictionTypes;
  std::map<std::string, std::string, automation::LessNoCase> colTypeKeyByName;
  bool bLoaded = false;
};

framework::Library& ThisLibrary();
Catalogue& TheCatalogue();

}  // namespace KVNRestriction
