#include "db/connection/gen1/library.h"

namespace KVNCommonDB {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName);
  return *library;
}

}  // namespace KVNCommonDB
