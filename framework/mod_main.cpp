#include "framework/mod_main.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "automation/runtime_error.h"

namespace framework {

namespace {

constexpr std::string_view kNewLine = "\r\n";

}  // namespace

std::string ErrorInformationText(ErrorInformationLayout layout, std::int32_t lNumber,
                                 std::string_view sDescription, std::string_view sModule,
                                 std::string_view sProcedure, std::string_view sSource,
                                 std::string_view sLibrary) {
  std::string text = "Error Information:";
  const auto line = [&text](std::string_view label, std::string_view value) {
    text.append(kNewLine).append(label).append(value);
  };
  line("Number:\t\t", std::to_string(lNumber));
  if (layout == ErrorInformationLayout::kNewer) line("Descr.:\t\t", sDescription);
  line("Module:\t\t", sModule);
  line("Procedure:\t", sProcedure);
  line("Source:\t\t", sSource);
  if (!sLibrary.empty()) line("Library:\t\t", sLibrary);
  return text;
}

modMain::modMain(const LibraryProfile& profile, std::string sSource)
    : comparison_(profile.comparison),
      dTolerance_(profile.dTolerance),
      layout_(profile.errorInformation),
      sSource_(std::move(sSource)) {}

double modMain::DoubleDifference(double a, double b) const {
  switch (comparison_) {
    case DoubleComparison::kTolerance: {
      const double difference = a - b;
      return std::fabs(difference) < dTolerance_ ? 0.0 : difference;
    }
    case DoubleComparison::kFifteenDigits:
      return RoundToSignificantDigits(a, 15) - RoundToSignificantDigits(b, 15);
    case DoubleComparison::kNone:
      break;
  }
  return a - b;
}

std::string modMain::FormatErrorInformation(std::int32_t lNumber, std::string_view sModule,
                                            std::string_view sProcedure, std::string_view sLibrary) const {
  return ErrorInformationText(layout_, lNumber, automation::StandardDescription(lNumber), sModule, sProcedure,
                              sSource_, sLibrary);
}

std::int32_t GetUpperBound(const automation::Variant& vntValue) {
  const auto* array = vntValue.Array();
  return array == nullptr || array->elements.empty() ? -1 : array->UpperBound();
}

std::string JoinWithNewLine(std::string_view sFirst, std::string_view sSecond) {
  if (sFirst.empty()) return std::string(sSecond);
  if (sSecond.empty()) return std::string(sFirst);
  return std::string(sFirst).append(kNewLine).append(sSecond);
}

double RoundToSignificantDigits(double x, int digits) {
  if (!std::isfinite(x)) return x;
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, digits - 1);
  double rounded = x;
  std::from_chars(text, written.ptr, rounded);
  return rounded;
}

bool IsDoubleEqual14Digits(double a, double b) {
  return RoundToSignificantDigits(a, 14) - RoundToSignificantDigits(b, 14) == 0.0;
}

double ToTenSignificantDigits(double x) {
  constexpr double kCeiling = 1e99;
  return x > kCeiling ? kCeiling : RoundToSignificantDigits(x, 10);
}

bool IsDoubleEqualTenDigits(double a, double b) {
  return ToTenSignificantDigits(a) == ToTenSignificantDigits(b);
}

}  // namespace framework
