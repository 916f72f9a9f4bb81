#pragma once
// A text made ready for a box that wraps only at blanks: a call chain such as
// "Application.ClassInitialize(Application.ClassInitialize:KVNLookupDB_Application...:ado.SQLite):"
// has none and would run off the box's edge, hiding its end; a unit ("ln/min") or a short phrase in
// parentheses ("(read back)") broken across two lines no longer reads as one term, nor a number
// above its unit ("50" / "°C") or below the word that names it ("valve output" / "0)."), nor a
// fluid's name above its number ("C4H10" / "#1").

#include <string>
#include <string_view>

namespace Mervane {

// The text as a box that wraps at blanks is to break it: a zero-width space after every ':' and '('
// inside a run of characters without a blank too long for a box to show on one line, where a
// character of the run follows, so the box may wrap there; a run it shows whole is never broken
// inside (a word joiner after the slash of "ln/min" and the hyphen of "MAC-ID"), nor a short phrase
// in parentheses ("(read back)": its blanks become no-break spaces), nor a number and its unit
// ("50 °C", "3.38582E-1 ln/min", "5 bar (a)"), nor a word and the number it names ("valve
// output 0)."), nor a fluid's name and its number ("C4H10 #1"), nor a quantity's name and its per
// cent sign ("Mole %"). What shows is unchanged.
std::string WithBreakOpportunities(std::string_view sText);

// A text as WithBreakOpportunities made it, as the user reads and copies it: without the invisible
// marks, the no-break spaces read as blanks.
std::string WithoutBreakMarks(std::string_view sShown);

}  // namespace Mervane
