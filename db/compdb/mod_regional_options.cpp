#include "db/compdb/mod_regional_options.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "automation/conversions.h"
#include "automation/number_text.h"
#include "automation/regional_settings.h"
#include "automation/text.h"

namespace KVNCompDB {
namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// The characters of the text up to the first one that can belong to no number, with the user's
// decimal separators turned into "." and the grouping separators dropped.
std::string NumberCharacters(const std::string& sText, const automation::NumberSeparators& separators) {
  // The monetary separators of the user's settings are those of numbers here.
  const std::string sDecimal = Upper(separators.sDecimal);
  const std::string sGrouping = Upper(separators.sThousands);
  std::string taken;
  for (std::size_t i = 0; i < sText.size();) {
    const char c = sText[i];
    if (std::string_view("0123456789+-E").find(c) != std::string_view::npos || IsBlank(c)) {
      taken += c;
      ++i;
    } else if (!sDecimal.empty() && sText.compare(i, sDecimal.size(), sDecimal) == 0) {
      taken += '.';
      i += sDecimal.size();
    } else if (!sGrouping.empty() && sText.compare(i, sGrouping.size(), sGrouping) == 0) {
      i += sGrouping.size();
    } else {
      break;
    }
  }
  return taken;
}

// The number at the start of the text, read with a point; blanks inside are passed over.
double LeadingNumber(const std::string& sTaken) {
  std::string compact;
  for (const char c : sTaken) {
    if (!IsBlank(c)) compact += c;
  }
  std::string_view text(compact);
  bool bNegative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    bNegative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.front() == '+' || text.front() == '-') return 0.0;
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc()) return 0.0;
  return bNegative ? -value : value;
}

}  // namespace

double ParseNumber(const automation::Variant& vntText) {
  const automation::NumberSeparators separators = automation::RegionalSettings::User();
  const std::string sText = Upper(automation::Trim(automation::CStr(vntText, separators)));
  if (const auto value = automation::ParseNumber(sText, separators)) return *value;
  return LeadingNumber(NumberCharacters(sText, separators));
}

}  // namespace KVNCompDB
