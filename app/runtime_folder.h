#pragma once
// The folder for what lives only while the program runs (the single-instance lock): the session's
// runtime folder, XDG_RUNTIME_DIR. A program started without one (from a plain terminal, a
// service, a display server of its own) makes its own, "mervane-runtime-" and the user's number
// in the temporary folder, private to the user, and names it in XDG_RUNTIME_DIR for the rest of
// the process, the toolkit included: the toolkit would otherwise say twice on every start that the
// variable is not set. Every copy of the program the user starts so finds the same lock.

#include <string>

namespace Mervane {

// Run before the toolkit starts. The folder used from now on; empty when XDG_RUNTIME_DIR is unset
// and no private folder could be made, in which case the toolkit's own choice stands.
std::string EnsureRuntimeFolder();

}  // namespace Mervane
