#include "catalogues/flowconversion/library.h"

#include "db/compdb/components.h"

namespace KVNFlowConversion {

std::shared_ptr<KVNCompDB::Components>& FlowConversions() {
  static std::shared_ptr<KVNCompDB::Components> components;
  return components;
}

framework::Library& ThisLibrary() {
  static framework::Library library(kProductName, [] { FlowConversions().reset(); });
  return library;
}

}  // namespace KVNFlowConversion
