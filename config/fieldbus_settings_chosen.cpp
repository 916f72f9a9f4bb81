/*
 * Holds the chosen address, baud rate and parity, with kUnchanged marking a setting left alone,
 * and picks up options that arrive as text in the warning string.
 */
#include "config/fieldbus_settings_chosen.h"

#include <string_view>

#include "automation/conversions.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr std::string_view kBaudrateOption = "Set: br=";
constexpr std::string_view kNoCheckOption = "Set: vc=False";

}  // namespace

void FieldbusSettingsChosen::Choose(std::int32_t lAddress, std::int32_t lBaudrate, std::int32_t lParity) {
  lAddress_ = lAddress;
  lBaudrate_ = lBaudrate;
  lParity_ = lParity;
}

bool FieldbusSettingsChosen::TakeOption(std::string& sWarning) {
  // "Set: br=38400" sets the rate to 38400 and empties sWarning. With a rate already chosen, or a
  // tail that is not numeric, the text stays and the result is still true.
  if (std::string_view(sWarning).substr(0, kBaudrateOption.size()) == kBaudrateOption &&
      lBaudrate_ == kUnchanged) {
    const automation::Variant vntRate(sWarning.substr(kBaudrateOption.size()));
    if (automation::IsNumeric(vntRate)) {
      lBaudrate_ = automation::CLng(vntRate);
      sWarning.clear();
    }
  } else if (sWarning == kNoCheckOption) {
    sWarning.clear();
    return false;
  }
  return true;
}

std::optional<std::int32_t> FieldbusSettingsChosen::Chosen(std::int32_t lSetting) {
  if (lSetting == kUnchanged) return std::nullopt;
  return lSetting;
}

}  // namespace KVNFluidConfigDLL
