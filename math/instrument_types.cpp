#include "math/instrument_types.h"

#include <string>

#include "math/library_source.h"

namespace KVNMath {

void RaiseUnknownInstrumentType(KVNDebugDLL::Application& oDebug, std::int32_t lInstrumentType) {
  oDebug.RaiseUserError(kUnknownInput, std::string(kSource),
                        "Unknown instrumenttype [" + std::to_string(lInstrumentType) + "]");
}

}  // namespace KVNMath
