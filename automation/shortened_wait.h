#pragma once
// A wait of the program's own that a test whose subject is something else may shorten through the
// environment, so that it does not sit out the real length at every lost answer and every close.

#include <chrono>

namespace automation {

// The wait `variable` names: its value when it is a whole number of milliseconds from 1 up to
// `real`, otherwise `real`. A variable can only shorten a wait, never lengthen or remove it.
std::chrono::milliseconds ShortenedWait(const char* variable, std::chrono::milliseconds real);

}  // namespace automation
