// What the option the caller passes with the fieldbus settings does to the settings chosen: a baud
// rate taken only where the user chose none, the connection check left out, any other text kept.
#include "config/fieldbus_settings_chosen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace KVNFluidConfigDLL {
namespace {

struct OptionCase {
  const char* sName;
  const char* sOption;
  std::int32_t lBaudrateChosen;
  std::optional<std::int32_t> lBaudrateToWrite;
  const char* sWarningAfter;
  bool bChecksConnection;
};
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.sName; }

constexpr std::int32_t kUnchanged = FieldbusSettingsChosen::kUnchanged;

const OptionCase kOptionCases[] = {
    {"NoOption", "", kUnchanged, std::nullopt, "", true},
    {"BaudrateInTheOption", "Set: br=19200", kUnchanged, 19200, "", true},
    {"ChosenBaudrateWinsOverTheOption", "Set: br=19200", 9600, 9600, "Set: br=19200", true},
    {"LettersAfterTheBaudrateOption", "Set: br=fast", kUnchanged, std::nullopt, "Set: br=fast", true},
    {"NoConnectionCheck", "Set: vc=False", 9600, 9600, "", false},
    {"AnyOtherText", "Set: vc=True", kUnchanged, std::nullopt, "Set: vc=True", true},
};

class FieldbusOptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(FieldbusOptionTest, TakesTheOptionIntoTheSettingsChosen) {
  const OptionCase& c = GetParam();
  FieldbusSettingsChosen chosen;
  chosen.Choose(7, c.lBaudrateChosen, 2);
  std::string sWarning = c.sOption;
  EXPECT_EQ(chosen.TakeOption(sWarning), c.bChecksConnection);
  EXPECT_EQ(sWarning, c.sWarningAfter);
  EXPECT_EQ(chosen.Baudrate(), c.lBaudrateToWrite);
  EXPECT_EQ(chosen.lAddress(), 7);
  EXPECT_EQ(chosen.Parity(), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryOption, FieldbusOptionTest, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace KVNFluidConfigDLL
