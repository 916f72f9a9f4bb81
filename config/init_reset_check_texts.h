#pragma once
// What the connection check tells the user where the instrument answers "InitReset" 64 or 73, still
// after a wait, and this program did not leave it so: the instrument itself may still be booting or
// in the state it started up in (the ordinary cause, named first), or another program may be
// writing into it.

#include <cstdint>
#include <string>

namespace KVNFluidConfigDLL {

// Whether the value holds something open: 64 (a single protected write) or 73 (the protected group).
bool bInitResetHoldsOpen(std::int32_t lValue);
// The value that closes what lOpen holds open: 0 after 64, 82 after 73.
std::int32_t InitResetClosingValue(std::int32_t lOpen);
// bCameBack: the instrument answered again only after the user's Retry, so it may have started up
// meanwhile.
// Asked before an action of the user's: close it (Yes) or leave it (No); either way an instrument
// that no longer holds anything open when asked again lets the action go on.
std::string InitResetNotOwnQuestion(std::int32_t lOpen, bool bCameBack);
// Where the user answered No and the instrument still held it open: nothing was written and the
// action was not carried out.
std::string InitResetLeftAsFoundText(std::int32_t lOpen, bool bCameBack);
// Where the user answered Yes but the instrument, asked again just before, answered lNow, which holds
// something else open.
std::string InitResetChangedMeanwhileText(std::int32_t lOpen, std::int32_t lNow);
// Said once at the window's poll, where no action of the user's is under way: nothing is written.
std::string InitResetNotOwnAtPollText(std::int32_t lOpen, bool bCameBack);

}  // namespace KVNFluidConfigDLL
