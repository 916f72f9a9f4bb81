#pragma once
// The two numberings of restrictions: the old single restriction code of older data, and the
// restriction code with revision of the look-up database, converted both ways with fixed tables,
// and the old restriction type of an old code.

#include <cstdint>

namespace KVNSensor2 {

// An old combined code becomes its new restriction code and revision; any other code leaves both
// arguments as they are.
void ConvertToNewRestrictionCode(std::int32_t& lRestrCode, std::int32_t& lRestrRevCode);
// The old code of a restriction on a sensor (chosen by sensor code and restriction revision; the
// sensor revision takes no part), or the restriction code itself when no row gives one.
std::int32_t OldRestrictionCode(std::int32_t lSensCode, std::int32_t lRestrCode, std::int32_t lRestrRev);
// The old restriction type (0 to 19) of an old code; 0 for every code the table does not name.
std::int32_t OldRestrictionType(std::int32_t lOldCode);

}  // namespace KVNSensor2
