#pragma once
// The sensor key of the older interfaces: a Long sensor code, or a text of the code alone or of
// the code, ";" and the revision. A part that is no number leaves the code -1 (not recognised) or
// the revision 0.

#include <cstdint>
#include <string>

#include "automation/variant.h"

namespace KVNSensorDB {

// The error text for a key that names no sensor code; empty when it does.
std::string SplitKey(const automation::Variant& vntKey, std::int32_t& lCode, std::int32_t& lRevision);

}  // namespace KVNSensorDB
