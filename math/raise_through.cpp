#include "math/raise_through.h"

#include "math/library_source.h"

namespace KVNMath {

void RaiseThrough(KVNDebugDLL::Application* oDebug, const std::string& sProcName,
                  const automation::RuntimeError& failure) {
  if (!oDebug) throw automation::RuntimeError(automation::error::kObjectNotSet, std::string(kSource));
  oDebug->SetError(failure);
  oDebug->RaiseError(sProcName);
}

}  // namespace KVNMath
