#pragma once
// The Oxal3 object inside one of the stand-in's own objects. Nothing stays
// nothing; an object of another component cannot be unwrapped and raises error
// 13, as a late-bound call with an object of the wrong class does.

#include <memory>

#include "automation/runtime_error.h"

namespace Oxal2 {

template <typename Wrapper, typename Interface>
auto InnerOf(Interface* oObject) -> std::remove_cvref_t<decltype(std::declval<Wrapper&>().Inner())> {
  if (oObject == nullptr) return nullptr;
  auto* own = dynamic_cast<Wrapper*>(oObject);
  if (own == nullptr) throw automation::RuntimeError(automation::error::kTypeMismatch, "Oxal2.Application");
  return own->Inner();
}

}  // namespace Oxal2
