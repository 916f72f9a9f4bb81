#pragma once
// What a member of the older fluid-object component answers when it is asked of an object of
// a component that lacks it, as a late-bound call of a missing member does.

#include "automation/runtime_error.h"

namespace FluidObject {

[[noreturn]] inline void RaiseMemberNotFound(const char* sSource) {
  throw automation::RuntimeError(automation::error::kMemberNotFound, sSource);
}

}  // namespace FluidObject
