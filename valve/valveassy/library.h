#pragma once
// What is library-wide in KVNValveAssy: its framework library object and the catalogue all its
// Application objects share: every revision of the actual valve assemblies (type 400, their data
// read when a record is first asked for), orifices (410) and maximum pressure drops (420), and
// whether the model database is new enough for configuration lists. The catalogue counts as
// loaded only when all of it was read; until then the next Application loads it again.

#include <cstdint>
#include <memory>
#include <string>

#include "catalogues/records/component.h"
#include "framework/library.h"

namespace KVNCompDB {
class Components;
}

namespace KVNValveAssy {

inline constexpr const char* kProductName = "KVNValveAssy";

inline constexpr std::int32_t kValveAssy = 400;
inline constexpr std::int32_t kOrifice = 410;
inline constexpr std::int32_t kDeltaPMax = 420;

// Loaded values of a valve-assembly record are read-only.
inline constexpr catalogues::RecordBuild kValveAssyBuild{"CompVA", "oVA", true};

struct Catalogue {
  std::shared_ptr<KVNCompDB::Components> colValveAssies;
  std::shared_ptr<KVNCompDB::Components> colOrifices;
  std::shared_ptr<KVNCompDB::Components> colDeltaPMax;
  bool bConfigListSupported = false;
  std::string sConfigListMessage;
  bool bLoaded = false;
};

framework::Library& ThisLibrary();
Catalogue& TheCatalogue();
// The catalogue once loaded; error 91 before.
const Catalogue& LoadedCatalogue();

// Configuration lists need a model database of version "V1.13" or later, compared character by
// character by their codes (so "V1.2" passes and "V1.10" does not).
bool ConfigListSupported(const std::string& sDBVersion);
// Why configuration lists are refused on a database of that version.
std::string ConfigListMessage(const std::string& sDBVersion);

}  // namespace KVNValveAssy
