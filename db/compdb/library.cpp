#include "db/compdb/library.h"

namespace KVNCompDB {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName);
  return *library;
}

}  // namespace KVNCompDB
