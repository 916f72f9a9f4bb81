#pragma once
// The object behind a shared-interface reference as this component's own class. Nothing stays
// nothing; an object of another component raises error 13, as a late-bound call with an object
// of the wrong class does.

#include <memory>

#include "automation/runtime_error.h"

namespace Oxal3 {

template <typename Own, typename Interface>
std::shared_ptr<Own> OwnObject(const std::shared_ptr<Interface>& oObject, const char* sSource) {
  if (!oObject) return nullptr;
  auto own = std::dynamic_pointer_cast<Own>(oObject);
  if (!own) throw automation::RuntimeError(automation::error::kTypeMismatch, sSource);
  return own;
}

}  // namespace Oxal3
