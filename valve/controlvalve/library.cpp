/*
 * Creates the library object on first use and lends its Main() to the formulas for comparisons.
 */
#include "valve/controlvalve/library.h"

namespace KVNControlValve {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName);
  return *library;
}

const framework::modMain& Compare() { return ThisLibrary().Main(); }

}  // namespace KVNControlValve
