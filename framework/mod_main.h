#pragma once
// The small routines every library carries in its modMain: the collection key test, the safe upper
// bound, Double comparisons with the library's own tolerance and the "Error Information:" text.
// A library holds one modMain made from its profile; the routines that are the same in every
// library are free functions.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "automation/variant.h"
#include "framework/library_profile.h"

namespace framework {

// The "Error Information:" text, lines joined by CR LF: number, description (newer layout only),
// module, procedure, source and, when it is not empty, the library.
std::string ErrorInformationText(ErrorInformationLayout layout, std::int32_t lNumber,
                                 std::string_view sDescription, std::string_view sModule,
                                 std::string_view sProcedure, std::string_view sSource,
                                 std::string_view sLibrary);

class modMain {
 public:
  // sSource: the library's own name, the source of the errors FormatErrorInformation describes.
  modMain(const LibraryProfile& profile, std::string sSource);

  // a - b, or 0 when the two count as equal under the library's rule.
  double DoubleDifference(double a, double b) const;
  bool IsDoubleEqual(double a, double b) const { return DoubleDifference(a, b) == 0.0; }
  bool IsDoubleGreater(double a, double b) const { return DoubleDifference(a, b) > 0.0; }
  bool IsDoubleLess(double a, double b) const { return DoubleDifference(a, b) < 0.0; }
  bool IsDoubleLessOrEqual(double a, double b) const { return DoubleDifference(a, b) <= 0.0; }
  bool IsDoubleGreaterOrEqual(double a, double b) const { return DoubleDifference(a, b) >= 0.0; }

  // The error information of an error number, with its standard description and the library as
  // source; sLibrary may be empty.
  std::string FormatErrorInformation(std::int32_t lNumber, std::string_view sModule,
                                     std::string_view sProcedure, std::string_view sLibrary) const;

 private:
  DoubleComparison comparison_;
  double dTolerance_;
  ErrorInformationLayout layout_;
  std::string sSource_;
};

// True when the collection already holds the key: a probe item is added under the key and removed
// again; any failure of the addition (a missing collection included) counts as a held key.
template <typename Collection>
bool CollectionKeyExists(std::string_view sKey, Collection* collection) {
  try {
    if (collection == nullptr) return true;
    collection->Add({}, std::string(sKey));
  } catch (...) {
    return true;
  }
  collection->Remove(sKey);
  return false;
}

// The upper bound of the array a value holds; -1 for an empty array or a value that is no array.
std::int32_t GetUpperBound(const automation::Variant& vntValue);
template <typename T>
std::int32_t GetUpperBound(const std::vector<T>& values) {
  return static_cast<std::int32_t>(values.size()) - 1;
}

// first, CR LF, second; either alone when the other is empty.
std::string JoinWithNewLine(std::string_view sFirst, std::string_view sSecond);
// Both rounded to 14 significant digits are exactly equal.
bool IsDoubleEqual14Digits(double a, double b);
// At most 10 significant digits; values above 1e99 become 1e99.
double ToTenSignificantDigits(double x);
bool IsDoubleEqualTenDigits(double a, double b);

// Rounds to the given number of significant digits, as writing the value with a scientific mask
// of that many digits and reading it back does.
double RoundToSignificantDigits(double x, int digits);

}  // namespace framework
