#include "catalogues/flowconversion/library.h"

#include "db/compdb/components.h"

namespace KVNFlowConversion {

std::shared_ptr<KVNCompDB::Components>& FlowConversions() {
  static framework::NeverDestroyed<std::shared_ptr<KVNCompDB::Components>> components;
  return *components;
}

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName,
                                                               [] { FlowConversions().reset(); });
  return *library;
}

}  // namespace KVNFlowConversion
