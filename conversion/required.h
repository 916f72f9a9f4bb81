#pragma once
// The object a reference holds, or error 91 when it holds none: a call on a missing object fails
// as VB's does, so nothing here dereferences a missing record.

#include <memory>

#include "automation/runtime_error.h"
#include "conversion/library.h"

namespace KVNMultiFluidDLL {

template <typename T>
T& Required(const std::shared_ptr<T>& oObject) {
  if (!oObject) throw automation::RuntimeError(automation::error::kObjectNotSet, kDeliverable);
  return *oObject;
}

}  // namespace KVNMultiFluidDLL
