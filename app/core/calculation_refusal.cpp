#include "app/core/calculation_refusal.h"

#include <algorithm>
#include <cctype>

#include "app/core/number_texts.h"

namespace Mervane {

namespace {

// The characters of a source: names joined by "." (and "::" or ":" between the levels of a
// nested source).
bool IsSourceCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.' || c == ':';
}

}  // namespace

bool IsMessageToTheUser(std::string_view sError) {
  if (sError.empty()) return false;
  const auto end = std::find_if_not(sError.begin(), sError.end(), IsSourceCharacter);
  const std::string_view sHead(sError.data(), static_cast<std::size_t>(end - sError.begin()));
  const bool bSourceHead =
      sHead.size() > 1 && sHead.back() == ':' && sHead.find('.') != std::string_view::npos;
  const bool bHeadEnds = end == sError.end() || *end == ' ' || *end == '\r' || *end == '\n';
  return !(bSourceHead && bHeadEnds);
}

std::string WithTypableTemperature(const std::string& sRefusal, double dMinC, double dMaxC) {
  constexpr double kKelvinAtZeroCelsius = 273.15;
  const std::string sAdvice = "type a fluid temperature ";
  const std::size_t at = sRefusal.find(sAdvice);
  if (at == std::string::npos) return sRefusal;
  const std::size_t valueAt = sRefusal.find("<value>", at);
  const std::size_t valueEnd = sRefusal.find("</value>", valueAt);
  const std::size_t end = sRefusal.find('.', sRefusal.find("</unit>", valueEnd));
  if (valueAt == std::string::npos || valueEnd == std::string::npos || end == std::string::npos)
    return sRefusal;
  const bool bBelow = sRefusal.compare(at + sAdvice.size(), 6, "below ") == 0;
  const std::string sValue = sRefusal.substr(valueAt + 7, valueEnd - valueAt - 7);
  const double dTypableC = StrToDbl(sValue) - kKelvinAtZeroCelsius;
  if (bBelow ? dTypableC > dMinC : dTypableC < dMaxC) return sRefusal;
  return sRefusal.substr(0, at) + "no temperature the box takes (" + Var2Str4GUI(dMinC) + " - " +
         Var2Str4GUI(dMaxC) + " °C) can be calculated" + sRefusal.substr(end);
}

}  // namespace Mervane
