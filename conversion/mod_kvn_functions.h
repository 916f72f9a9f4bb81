#pragma once
// modKVNFunctions: the small sums several calculation steps share: ordering of Doubles at 14
// significant digits, the slope through two points and the test for a certificate of the "/JST"
// kind. They keep no state and trace nothing; a run-time error (a zero divisor, an overflow) goes
// to the caller's handler.

#include <string>
#include <string_view>

#include "automation/variant.h"

namespace KVNMultiFluidDLL::modKVNFunctions {

// The 14-digit form of a minus that of b is above (IsGreater) or below (IsLess) 0; a difference
// beyond the Double range raises error 6.
bool IsGreater(double a, double b);
bool IsLess(double a, double b);

// (dY2 - dY1) / (dX2 - dX1); equal x values raise error 11, never an infinity.
double CalcSlope(double dY1, double dX1, double dY2, double dX2);

// The certificate number contains "/JST" in any letter case.
bool IsJSTCertificate(std::string_view sCertNr);

// One line of a comparison report: sName with the source value A and the other value B, both as
// text; numbers call B the calculated value, Booleans and texts the destination value. A value of
// any other type gives a line that names its type as unsupported.
std::string FormatCompareDifference(const std::string& sName, const automation::Variant& vntA,
                                    const automation::Variant& vntB);

}  // namespace KVNMultiFluidDLL::modKVNFunctions
