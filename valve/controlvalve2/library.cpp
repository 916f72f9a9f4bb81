#include "valve/controlvalve2/library.h"

namespace KVNControlValve2 {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName);
  return *library;
}

const framework::modMain& Compare() { return ThisLibrary().Main(); }

}  // namespace KVNControlValve2
