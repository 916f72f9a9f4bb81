#include "valve/valveassy/library.h"

#include "automation/runtime_error.h"
#include "db/compdb/components.h"

namespace KVNValveAssy {
namespace {

constexpr const char* kRequiredVersion = "V1.13";

}  // namespace

Catalogue& TheCatalogue() {
  static framework::NeverDestroyed<Catalogue> catalogue;
  return *catalogue;
}

const Catalogue& LoadedCatalogue() {
  const Catalogue& catalogue = TheCatalogue();
  if (!catalogue.bLoaded) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, "Application",
                                   "The catalogue is not loaded.");
  }
  return catalogue;
}

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName,
                                                               [] { TheCatalogue() = Catalogue(); });
  return *library;
}

// std::string compares by unsigned character codes, as the version rule wants.
bool ConfigListSupported(const std::string& sDBVersion) { return sDBVersion >= kRequiredVersion; }

std::string ConfigListMessage(const std::string& sDBVersion) {
  return "Valve assy lists are not supported in KVNModel.mdb " + sDBVersion + ". Required version is " +
         kRequiredVersion + " or higher.";
}

}  // namespace KVNValveAssy
