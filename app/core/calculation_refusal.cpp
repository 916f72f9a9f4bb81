#include "app/core/calculation_refusal.h"

#include <algorithm>
#include <cctype>

#include "app/core/number_texts.h"
#include "diagnostics/tagged_text.h"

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

namespace {

constexpr double kKelvinAtZeroCelsius = 273.15;
constexpr std::string_view kAdvice = "type a fluid temperature ";

// Where the advice of a refusal at the sensor stands: from its start to its full stop, with the
// temperature it names in kelvin.
struct Advice {
  std::size_t at = 0;
  std::size_t end = 0;
  bool bBelow = true;
  double dTypableK = 0;
};

// The number tagged first from (0-based) place at on; none without one.
std::optional<double> TaggedAfter(const std::string& sText, std::size_t at) {
  std::size_t position = at + 1;
  const std::optional<std::string> sValue = KVNDebugDLL::FindTaggedItem(position, sText, "value");
  return sValue ? TypedNumber(*sValue) : std::nullopt;
}

std::optional<Advice> AdviceOf(const std::string& sRefusal) {
  const std::size_t at = sRefusal.find(kAdvice);
  if (at == std::string::npos) return std::nullopt;
  const std::optional<double> dTypableK = TaggedAfter(sRefusal, at);
  const std::size_t end = sRefusal.find('.', sRefusal.find("</unit>", at));
  if (!dTypableK || end == std::string::npos) return std::nullopt;
  return Advice{at, end, sRefusal.compare(at + kAdvice.size(), 6, "below ") == 0, *dTypableK};
}

}  // namespace

std::string WithTypableTemperature(const std::string& sRefusal, double dMinC, double dMaxC) {
  const std::optional<Advice> advice = AdviceOf(sRefusal);
  if (!advice) return sRefusal;
  const double dTypableC = advice->dTypableK - kKelvinAtZeroCelsius;
  if (advice->bBelow ? dTypableC > dMinC : dTypableC < dMaxC) return sRefusal;
  return sRefusal.substr(0, advice->at) + "no temperature the box takes (" + Var2Str4GUI(dMinC) + " - " +
         Var2Str4GUI(dMaxC) + " °C) can be calculated" + sRefusal.substr(advice->end);
}

std::optional<SensorTemperatureLimit> SensorTemperatureLimitOf(const std::string& sRefusal) {
  constexpr std::string_view kHead = "Temperature at the sensor (";
  constexpr std::string_view kHeating = "The sensor heats the fluid by ";
  const std::size_t head = sRefusal.find(kHead);
  const std::optional<Advice> advice = AdviceOf(sRefusal);
  if (head == std::string::npos || !advice) return std::nullopt;
  // The sensor's limit is the second number tagged: the first is the temperature it was asked at.
  std::size_t asked = head + 1;
  const bool bAsked = KVNDebugDLL::FindTaggedItem(asked, sRefusal, "value").has_value();
  const std::optional<double> dLimitK = bAsked ? TaggedAfter(sRefusal, asked - 1) : std::nullopt;
  const std::size_t heating = sRefusal.find(kHeating, head);
  if (!dLimitK || heating == std::string::npos || heating > advice->at) return std::nullopt;
  const std::size_t heatingFrom = heating + kHeating.size();
  const std::optional<double> dHeatingK =
      TypedNumber(sRefusal.substr(heatingFrom, sRefusal.find(" K", heatingFrom) - heatingFrom));
  if (!dHeatingK) return std::nullopt;
  return SensorTemperatureLimit{advice->bBelow, *dLimitK - kKelvinAtZeroCelsius, *dHeatingK,
                                advice->dTypableK - kKelvinAtZeroCelsius};
}

}  // namespace Mervane
