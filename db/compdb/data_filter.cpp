#include "db/compdb/data_filter.h"

#include <charconv>
#include <cmath>
#include <regex>
#include <string_view>
#include <vector>

#include "automation/runtime_error.h"
#include "automation/text.h"
#include "db/compdb/data_kinds.h"
#include "db/compdb/mod_regional_options.h"
#include "framework/text_procedure.h"

namespace KVNCompDB {
namespace {

constexpr const char* kDataFilterModule = "clsDatabase";
constexpr const char* kTooLessSpaces =
    "Too less spaces used in data filter. Use spaces to seperate any operator, column name or value.";
constexpr const char* kTypeNotRecognized = "Data type is not recognized in data filter.";

std::string Trimmed(std::string_view text) { return std::string(automation::Trim(text)); }

std::string DoubledQuotes(std::string_view text) {
  std::string doubled;
  for (const char c : text) {
    doubled += c;
    if (c == '\'') doubled += '\'';
  }
  return doubled;
}

[[noreturn]] void Refuse(const std::string& sWhy) {
  throw automation::RuntimeError(automation::error::kInvalidProcedureCall, "", sWhy);
}

bool IsOperator(const std::string& sOperator) {
  static const std::array<const char*, 7> kOperators{"=", "<>", "<", ">", "<=", ">=", "LIKE"};
  for (const char* known : kOperators) {
    if (automation::EqualsNoCase(sOperator, known)) return true;
  }
  return false;
}

bool IsWholeNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsQuoted(std::string_view text, char open, char close) {
  return text.size() >= 2 && text.front() == open && text.back() == close;
}

// A text value between single quotes, written again so that no quote inside ends it: the text
// between the outer quotes, where a doubled quote stands for one, with every quote doubled.
std::string QuotedText(const std::string& sValue) {
  if (!IsQuoted(sValue, '\'', '\'')) Refuse("The value " + sValue + " in data filter must be quoted.");
  std::string inner = sValue.substr(1, sValue.size() - 2);
  std::string single;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    single += inner[i];
    if (inner[i] == '\'' && i + 1 < inner.size() && inner[i + 1] == '\'') ++i;
  }
  return "'" + DoubledQuotes(single) + "'";
}

// A date between number signs holds only digits, separators, blanks and AM or PM, and never two
// "-" in a row: where the number sign does not delimit a date (SQLite reads "#1" as a parameter
// name), "--" would begin a comment that hides the rest of the statement.
std::string DateValue(const std::string& sValue) {
  if (!IsQuoted(sValue, '#', '#')) return QuotedText(sValue);
  const std::string_view inner = std::string_view(sValue).substr(1, sValue.size() - 2);
  const bool bForeign = inner.find_first_not_of("0123456789/-:. APMapm") != std::string_view::npos;
  if (bForeign || inner.find("--") != std::string_view::npos) {
    Refuse("The date " + sValue + " in data filter is not valid.");
  }
  return sValue;
}

std::string BooleanValue(const std::string& sValue) {
  if (automation::EqualsNoCase(sValue, "True") || automation::EqualsNoCase(sValue, "False") ||
      IsWholeNumber(sValue)) {
    return sValue;
  }
  Refuse("The value " + sValue + " in data filter is not a Boolean.");
}

std::string NumberValue(const std::string& sValue) {
  if (!IsWholeNumber(sValue)) Refuse("The value " + sValue + " in data filter is not a whole number.");
  return sValue;
}

// An SQL number with up to 15 significant digits and a point.
std::string SqlNumber(double value) {
  std::array<char, 40> text{};
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 15);
  return std::string(text.data(), result.ptr);
}

// The stored pair of a Double: mantissa with 1 <= |m| < 10 and its power of ten (1000 is 1 and 3).
void Normalise(double value, double& mantissa, std::int32_t& exponent) {
  exponent = static_cast<std::int32_t>(std::floor(std::log10(std::fabs(value))));
  mantissa = value / std::pow(10.0, exponent);
  if (std::fabs(mantissa) >= 10.0) {
    ++exponent;
    mantissa = value / std::pow(10.0, exponent);
  } else if (std::fabs(mantissa) < 1.0) {
    --exponent;
    mantissa = value / std::pow(10.0, exponent);
  }
}

// Where a condition's value ends and the next condition begins: at "and ", "And " or "AND " after
// a blank, when the text before is a whole condition (a quoted value has its closing quote) and the
// text after begins like one.
bool IsWholeCondition(const std::string& sCondition) {
  const std::string sText = Trimmed(sCondition);
  const std::size_t first = sText.find(' ');
  if (first == std::string::npos) return false;
  const std::size_t second = sText.find(' ', first + 1);
  if (second == std::string::npos) return false;
  const std::string sValue = Trimmed(std::string_view(sText).substr(second));
  if (sValue.empty()) return false;
  if (sValue.front() == '\'') return IsQuoted(sValue, '\'', '\'');
  if (sValue.front() == '#') return IsQuoted(sValue, '#', '#');
  return true;
}

bool BeginsCondition(std::string_view text) {
  static const std::regex kStart(R"(^\s*(dt|d|l|s|b)\S*\s+(=|<>|<=|>=|<|>|like)\s)", std::regex::icase);
  return std::regex_search(text.begin(), text.end(), kStart);
}

std::vector<std::string> SplitConditions(const std::string& sData) {
  std::vector<std::string> conditions;
  std::size_t start = 0;
  for (std::size_t i = 0; i < sData.size(); ++i) {
    const std::string_view rest = std::string_view(sData).substr(i);
    const bool bSeparator = rest.starts_with("and ") || rest.starts_with("And ") || rest.starts_with("AND ");
    if (!bSeparator || (i > 0 && sData[i - 1] != ' ')) continue;
    const std::string sBefore = sData.substr(start, i - start);
    if (i != start && !IsWholeCondition(sBefore)) continue;
    if (i != start && !BeginsCondition(rest.substr(4))) continue;
    conditions.push_back(sBefore);
    start = i + 4;
    i += 3;
  }
  conditions.push_back(sData.substr(start));
  return conditions;
}

void AppendCondition(std::size_t index, std::int32_t lDataType, const std::string& sDataName,
                     const std::array<std::string, 2>& asValue, std::string& sDataWhere,
                     std::string& sDataFrom) {
  const std::string sKind = kDataKinds[static_cast<std::size_t>(lDataType - 1)].sName;
  // The first condition joins its tables as FD and FDT; further ones number their aliases.
  const std::string sSuffix = index == 0 ? "" : std::to_string(index + 1);
  const std::string sFD = "FD" + sSuffix;
  const std::string sFDT = "FDT" + sSuffix;
  sDataFrom += ", comp_tbl" + sKind + " " + sFD + ", comp_tbl" + sKind + "Type " + sFDT + " ";
  sDataWhere += "AND " + sFD + ".CompTypeCode = C.CompTypeCode ";
  sDataWhere += "AND " + sFD + ".CompCode = CH.CompCode ";
  sDataWhere += "AND " + sFD + ".CompHistIndex = CH.CompHistIndex ";
  sDataWhere += "AND " + sFD + "." + sKind + "TypeCode = " + sFDT + "." + sKind + "TypeCode ";
  sDataWhere += "AND " + sFDT + "." + sKind + "TypeName = '" + DoubledQuotes(sDataName) + "' ";
  sDataWhere += "AND " + sFD + "." + sKind + "Value " + asValue[0] + " ";
  if (lDataType == kDouble && !asValue[1].empty()) {
    sDataWhere += "AND " + sFD + "." + sKind + "Exponent " + asValue[1] + " ";
  }
}

}  // namespace

std::string SplitDataFilter(KVNDebugDLL::Application* oDebug, const std::string& sFilter,
                            std::string& sCompWhere, std::string& sDataWhere, std::string& sDataFrom) {
  framework::TextProcedure procedure(oDebug, kDataFilterModule, "SplitDataFilter");
  if (sFilter.empty()) return "";
  const std::size_t separator = sFilter.find(';');
  const std::string sComp = sFilter.substr(0, separator);
  if (!sComp.empty()) sCompWhere = "AND " + sComp;
  if (separator == std::string::npos || separator + 1 == sFilter.size()) return "";

  std::string sText;
  sDataWhere.clear();
  const std::vector<std::string> conditions = SplitConditions(sFilter.substr(separator + 1));
  for (std::size_t i = 0; i < conditions.size() && sText.empty(); ++i) {
    std::int32_t lDataType = 0;
    std::string sDataName;
    std::array<std::string, 2> asValue;
    sText = SplitDataKey(oDebug, conditions[i], lDataType, sDataName, asValue);
    if (sText.empty()) AppendCondition(i, lDataType, sDataName, asValue, sDataWhere, sDataFrom);
  }
  return sText;
}

std::string SplitDataKey(KVNDebugDLL::Application* oDebug, const std::string& sCondition,
                         std::int32_t& lDataType, std::string& sDataName,
                         std::array<std::string, 2>& asValue) {
  framework::TextProcedure procedure(oDebug, kDataFilterModule, "SplitDataKey");
  const std::string sText = Trimmed(sCondition);
  const std::size_t first = sText.find(' ');
  if (first == std::string::npos) return kTooLessSpaces;
  const std::string sPrefix = DataKeyPrefix(sText);
  if (sPrefix.empty()) return kTypeNotRecognized;
  lDataType = KindOfPrefix(sPrefix);
  sDataName = sText.substr(sPrefix.size(), first - sPrefix.size());

  std::string sError;
  framework::Step(
      sError,
      [&] {
        const std::size_t second = sText.find(' ', first + 1);
        if (second == std::string::npos) Refuse("The data filter condition " + sText + " has no value.");
        const std::string sOperator = sText.substr(first + 1, second - first - 1);
        if (!IsOperator(sOperator)) Refuse("The operator " + sOperator + " is not supported in data filter.");
        const std::string sValue = Trimmed(std::string_view(sText).substr(second));
        switch (lDataType) {
          case kDouble: {
            const double value = ParseNumber(automation::Variant(sValue));
            // A number beyond the Double range has no mantissa and exponent to compare with.
            if (!std::isfinite(value)) Refuse("The value " + sValue + " in data filter is out of range.");
            if (value == 0.0) {
              asValue[0] = " " + sOperator + " 0";
              asValue[1].clear();
              return;
            }
            double mantissa = 0.0;
            std::int32_t exponent = 0;
            Normalise(value, mantissa, exponent);
            asValue[0] = " " + sOperator + " " + SqlNumber(mantissa);
            asValue[1] = " " + sOperator + " " + std::to_string(exponent);
            return;
          }
          case kNumber:
            asValue[0] = " " + sOperator + " " + NumberValue(sValue);
            return;
          case kString:
            asValue[0] = " " + sOperator + " " + QuotedText(sValue);
            return;
          case kBoolean:
            asValue[0] = " " + sOperator + " " + BooleanValue(sValue);
            return;
          default:
            asValue[0] = " " + sOperator + " " + DateValue(sValue);
            return;
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sError;
}

}  // namespace KVNCompDB
