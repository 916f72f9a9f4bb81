#pragma once
// How long a driver test waits for what is due (an answer, a node's write, a thread's end) before it
// gives up: a bound against hanging, not a measure of speed, so long that no load on the machine makes
// a due event miss it. A passing test never waits it out.

#include <chrono>

namespace talnet32::testing {

inline constexpr std::chrono::seconds kAwaitLimit{60};

}  // namespace talnet32::testing
