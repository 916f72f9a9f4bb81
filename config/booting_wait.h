#pragma once
// The wait for an instrument that may be booting: one whose power dipped or that was plugged in
// again answers "InitReset" 73 until it has booted. The connection, the connection check before an
// action and the window's poll give it the same time before they take an open "InitReset" for
// anything else.

#include <chrono>

#include "bus/messaging/i_conversation.h"

namespace KVNFluidConfigDLL {

// Long enough for an instrument that boots to answer otherwise, short enough to wait at connect
// and before an action.
inline constexpr std::chrono::seconds kBootingWait{3};

// Lets kBootingWait pass on the program's clock, the window's events handled all the while: the
// window keeps drawing and answering, and the guard of whatever waits (the connect, an action)
// holds every other action, the poll and a close off. The conversation's listener is told of the
// wait meanwhile, so that the window says what it waits for.
void WaitForBooting(KVNBusComTalnetDLL::IConversation& oCom);

}  // namespace KVNFluidConfigDLL
