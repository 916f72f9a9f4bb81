#pragma once
// An object the fluidset file component must hold to go on: a missing one fails with the
// missing-object error, as a late-bound call on Nothing does.

#include <memory>

#include "automation/runtime_error.h"
#include "config/multifluidfile/library.h"

namespace KVNMultiFluidFile {

template <typename T>
T& Required(const std::shared_ptr<T>& oObject) {
  if (!oObject) throw automation::RuntimeError(automation::error::kObjectNotSet, kDeliverable);
  return *oObject;
}

}  // namespace KVNMultiFluidFile
