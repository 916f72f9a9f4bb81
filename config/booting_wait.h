#pragma once
// The wait for an instrument that may be booting: one whose power dipped or that was plugged in
// again answers "InitReset" 73 until it has booted. The connection, the connection check before an
// action and the window's poll give it the same time before they take an open "InitReset" for
// anything else.

#include <chrono>

namespace KVNFluidConfigDLL {

// Long enough for an instrument that boots to answer otherwise, short enough to wait at connect
// and before an action.
inline constexpr std::chrono::seconds kBootingWait{3};

// Lets kBootingWait pass on the program's clock, the window's events handled meanwhile.
void WaitForBooting();

}  // namespace KVNFluidConfigDLL
