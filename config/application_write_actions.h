#pragma once
// What the engine's writing actions share.

#include <cstdint>
#include <string>

namespace KVNFluidConfigDLL {

// The writer's warning that the instrument did not switch to fluidset lFluidNr, turned into the
// failure of an action that was to write into it; any other outcome is passed on.
std::string NotActivatedAsFailure(std::string sText, std::string& sWarning, std::int32_t lFluidNr);

}  // namespace KVNFluidConfigDLL
