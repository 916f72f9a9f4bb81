#pragma once
// VB's own arithmetic never makes a NaN or an infinity, so a number that is one came from outside
// (a caller, a file, a fluid property given by hand). A member refuses it where it enters, as a
// run-time error of its own, before any sum uses it and a NaN comes back as a result.

#include <string_view>

namespace automation {

// Error 5 (Invalid procedure call or argument) with the text "<sWhat> is not a finite number."
// from sSource when dValue is a NaN or an infinity.
void RequireFinite(std::string_view sSource, std::string_view sWhat, double dValue);

}  // namespace automation
