#pragma once
// An object the engine must hold to go on: a missing one fails as a late-bound call on Nothing
// does, with the missing-object error that the calling member turns into its error text.

#include "automation/runtime_error.h"
#include "config/library.h"

namespace KVNFluidConfigDLL {

template <typename T>
T& Required(T* oObject) {
  if (oObject == nullptr) throw automation::RuntimeError(automation::error::kObjectNotSet, kDeliverable);
  return *oObject;
}

}  // namespace KVNFluidConfigDLL
