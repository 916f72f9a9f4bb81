#pragma once
// What the connection check tells the user where the instrument answers "InitReset" 64 or 73 and
// this program did not leave it so in this run: another program may be writing into it.

#include <cstdint>
#include <string>

namespace KVNFluidConfigDLL {

// The value that closes what lOpen holds open: 0 after 64, 82 after 73.
std::int32_t InitResetClosingValue(std::int32_t lOpen);
// Asked before an action of the user's: close it (Yes) or leave it and do not go on (No).
std::string InitResetNotOwnQuestion(std::int32_t lOpen);
// Where the user answered No: nothing was written and the action was not carried out.
std::string InitResetLeftAsFoundText(std::int32_t lOpen);
// Where the user answered Yes but the instrument, asked again just before, answered lNow.
std::string InitResetChangedMeanwhileText(std::int32_t lOpen, std::int32_t lNow);
// Said once at the window's poll, where no action of the user's is under way: nothing is written.
std::string InitResetNotOwnAtPollText(std::int32_t lOpen);

}  // namespace KVNFluidConfigDLL
