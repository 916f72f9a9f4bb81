#pragma once
// A text made ready for a box that wraps only at blanks: a call chain such as
// "Application.ClassInitialize(Application.ClassInitialize:KVNLookupDB_Application...:ado.SQLite):"
// has none and would run off the box's edge, hiding its end.

#include <string>
#include <string_view>

namespace Mervane {

// The text with a zero-width space after every ':' and '(' inside a run of characters without a
// blank too long for a box to show on one line, where a character of the run follows, so the box
// may wrap there; every other run stays as it is.
std::string WithBreakOpportunities(std::string_view sText);

}  // namespace Mervane
