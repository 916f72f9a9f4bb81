#pragma once
// The run-time error number a call raises, 0 when it raises none.

#include "automation/runtime_error.h"

namespace automation {

template <typename Call>
int ErrorNumberOf(Call&& call) {
  try {
    call();
  } catch (const RuntimeError& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace automation
