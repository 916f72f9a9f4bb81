#pragma once
// What the user is told where the instrument answers "InitReset" 73 at connect, the group of
// protected parameters open.

namespace KVNFluidConfigDLL {

// What the connection wrote, said where the user declines the safe state afterwards: the group
// closed because a record of the instrument explains it.
inline constexpr const char* kGroupClosedByRecord =
    "It set \"InitReset\" from 73 to 82: it closed the group of protected parameters (certificate number, "
    "calibration date, fluidset properties, formula type) that its own work cut short had left open, as it "
    "closes it when it finishes such a write.";

}  // namespace KVNFluidConfigDLL
