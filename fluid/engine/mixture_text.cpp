#include "fluid/engine/mixture_text.h"

#include "automation/conversions.h"
#include "automation/text.h"

namespace KVNFluid2 {

namespace {

constexpr const char* kVolumeMarker = "** Mix [vol % at ";
constexpr double kZeroCelsiusK = 273.15;
constexpr double kPaPerHPa = 100.0;

double Number(const std::string& sText) {
  return automation::CDbl(std::string(automation::Trim(sText)), automation::InvariantSeparators());
}

// The text up to the first of the markers, and where the text behind it starts.
std::string UpTo(const std::string& sText, std::size_t from, const std::vector<std::string>& markers,
                 std::size_t& behind) {
  for (const auto& marker : markers) {
    const std::size_t at = sText.find(marker, from);
    if (at != std::string::npos) {
      behind = at + marker.size();
      return sText.substr(from, at - from);
    }
  }
  throw automation::RuntimeError(automation::error::kTypeMismatch, "ExamineMixInfo");
}

std::vector<std::string> Split(const std::string& sText, const std::string& sSeparator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = sText.find(sSeparator); at != std::string::npos; at = sText.find(sSeparator, from)) {
    parts.push_back(sText.substr(from, at - from));
    from = at + sSeparator.size();
  }
  parts.push_back(sText.substr(from));
  return parts;
}

std::optional<std::int32_t> MixTypeOf(const std::string& sText) {
  if (sText.find(kVolumeMarker) != std::string::npos) return 1;
  if (sText.find("** Mix [mass %]") != std::string::npos) return 2;
  if (sText.find("** Mix [mol %]") != std::string::npos) return 3;
  return std::nullopt;
}

}  // namespace

std::optional<MixtureText> ExamineMixInfo(const std::string& sText) {
  const auto type = MixTypeOf(sText);
  if (!type) return std::nullopt;
  MixtureText mixture;
  mixture.lMixType = *type;
  if (*type == 1) {
    const std::size_t start = sText.find(kVolumeMarker) + std::string(kVolumeMarker).size();
    std::size_t behind = 0;
    mixture.dTempK = Number(UpTo(sText, start,
                                 {" \xC2\xB0"
                                  "C, ",
                                  " \xB0"
                                  "C, "},
                                 behind)) +
                     kZeroCelsiusK;
    mixture.dPressPa = Number(UpTo(sText, behind, {" hPa"}, behind)) * kPaPerHPa;
  }
  const std::size_t equals = sText.find('=');
  if (equals == std::string::npos)
    throw automation::RuntimeError(automation::error::kTypeMismatch, "ExamineMixInfo");
  for (const auto& item : Split(sText.substr(std::min(equals + 2, sText.size())), " + ")) {
    const std::size_t percent = item.find("% ");
    if (percent == std::string::npos) {
      throw automation::RuntimeError(automation::error::kTypeMismatch, "ExamineMixInfo");
    }
    mixture.adFraction.push_back(Number(item.substr(0, percent)) / 100.0);
    mixture.asFluid.emplace_back(automation::Trim(item.substr(percent + 2)));
  }
  return mixture;
}

}  // namespace KVNFluid2
