#include "db/connection/gen2/library.h"

#include "db/connection/gen2/connection_table.h"

namespace KVNCommonDB2 {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName,
                                                               [] { Connections().CloseAll(); });
  return *library;
}

}  // namespace KVNCommonDB2
