#pragma once
// modMain's number texts: every number the program shows, and every number it reads back from
// what the user typed, goes through these routines, in the user's regional separators. They keep
// no state; a failure (a whole number outside the 32-bit range) is raised to the caller.

#include <optional>
#include <string>

#include "automation/display_number.h"
#include "automation/variant.h"

namespace Mervane {

// The text as typed, before it is read as a number, shown and said: as typed, but a negative zero
// ("-0", "-0.0") is zero, "0", so that every box reads, shows and names it as the 0 it is.
std::string NormalizeNumberText(const std::string& sText);
// The number in a text by the regional rules; 0 for a text that is no number.
double StrToDbl(const std::string& sText);
// The number the user typed into a box, by the regional rules; nothing for an empty box or a text
// that is no number, which a box refuses rather than reading it as 0.
std::optional<double> TypedNumber(const std::string& sText);
// The refusal of a box that is empty or holds a text that is no number, by what the box holds
// ("Pressure outlet must be a number."): read as 0, it would pass the checks and be written. A
// number too large for the program is a number all the same, and is told so ("Pressure outlet
// 1e999 is a number beyond range.").
std::string NoNumberLine(const std::string& sQuantity, const std::string& sText);
// The same as a refused box's tool tip, which stands without a full stop.
std::string NoNumberTip(const std::string& sQuantity, const std::string& sText);
// A value as the user sees it: whole numbers plainly from 1 to 10000 in magnitude, scientific
// otherwise; floating values with digits chosen by their magnitude; texts unchanged; "" for
// Empty, Null, objects and errors.
std::string Var2Str4GUI(const automation::Variant& vntValue);
// Var2Str4GUI for callers that hand over a value they keep: it is only read, never touched.
std::string Var2Str4GUIByVal(const automation::Variant& vntValue);
// True when the two numbers show the same number.
bool IsEqualAsDisplayed(double dFirst, double dSecond);
// The number to six significant digits.
double RoundSignificant(double dValue);

// The digits a box keeps of a number typed into it: six significant digits, as many as a
// floating-point parameter of the instrument holds to the digit, or the decimals a box shows where
// it shows a fixed number of them. A number typed with more cannot be written as typed, and
// rounding it where the user does not look would write another number than the box shows.
struct KeptDigits {
  int iDigits = automation::kKeptSignificantDigits;
  bool bDecimals = false;
};
// The refusal of a number typed with more digits than its box keeps ("Temperature 20.1234567 has
// more digits than the fluidset keeps: at most 6 significant digits"); "" for a text that can be
// taken as typed, and for one that is no number, which its box refuses as such.
std::string TooManyDigitsTip(const std::string& sQuantity, const std::string& sText, KeptDigits kept = {});
// The same as a line of a refusal, with its full stop.
std::string TooManyDigitsLine(const std::string& sQuantity, const std::string& sText, KeptDigits kept = {});
// True when a number the window holds is the held one to every digit kept: a box shows the held
// number with all of them, so a number typed that differs from it in any kept digit is another
// number, however alike the two look with fewer digits.
bool IsHeldAsShown(double dValue, double dHeld, KeptDigits kept = {});

// A number as a box or the fluidset list shows it: with every digit the fluidset keeps of it, so
// that what is shown is what OK writes and what reads back. The form is Var2Str4GUI's where that
// shows them all ("1.5"), else six significant digits ("1.5001", "47.7184", "1.48457E-5").
std::string KeptNumberText(double dValue);
// A number the program sets itself (a range's end, a converted capacity) to the digits it is shown
// and written with. Where the rounding would carry a number lying within dMin to dMax out of it,
// it is the next number kept inward instead: a range's end is never written beyond itself.
double KeptWithin(double dValue, double dMin, double dMax, KeptDigits kept = {});

}  // namespace Mervane
