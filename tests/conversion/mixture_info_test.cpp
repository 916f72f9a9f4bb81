// The mixture text written from a fluidset's mixture record, read back by the fluid engine's own
// reader of mixture texts.
#include "conversion/mixture_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "automation/runtime_error.h"
#include "fluid/engine/mixture_text.h"
#include "tests/conversion/mix_components.h"

namespace KVNMultiFluidDLL {
namespace {

using Components = testing::MixComponents;

// Turns hand-built mixture records into text with MixInfoOf and checks that text from two sides.
// MixOf fills a record from plain values, and the first test passes the text on to the engine's
// ExamineMixInfo and compares type, conditions and fractions. That round trip would miss a change
// of wording that the reader also accepts, so the second test compares two texts in full. The last
// test gives records that have to end in a RuntimeError with a telling message.
KVNDataClassic::Mix MixOf(std::int32_t lFractionType, double dTemperatureC, double dPressureBara,
                          const Components& components) {
  KVNDataClassic::Mix mix;
  testing::SetMixComponents(mix, lFractionType, components);
  mix.dMixVolumeTemperature = dTemperatureC;
  mix.dMixVolumePressure = dPressureBara;
  return mix;
}

struct ReadBackCase {
  const char* sName;
  // The record numbers the types 0 volume, 1 mass and 2 mole, unlike the engine, so a case states
  // both codes.
  std::int32_t lFractionType;
  double dTemperatureC;
  double dPressureBara;
  Components written;
  std::int32_t lEngineMixType;  // 1 volume, 2 mass, 3 mole
  Components read;
};

TEST(MixInfoOf, IsReadBackByTheEngineAsTheSameMixture) {
  const std::vector<ReadBackCase> cases{
      {"mass", 1, -1, -1, {{"N2", 0.3}, {"Ar", 0.7}}, 2, {{"N2", 0.3}, {"Ar", 0.7}}},
      {"mole, thirds",
       2,
       -1,
       -1,
       {{"CH4", 1.0 / 3}, {"C2H6", 2.0 / 3}},
       3,
       {{"CH4", 1.0 / 3}, {"C2H6", 2.0 / 3}}},
      {"volume at normal conditions",
       0,
       0,
       1.01325,
       {{"H2", 0.05}, {"N2", 0.95}},
       1,
       {{"H2", 0.05}, {"N2", 0.95}}},
      {"volume below freezing", 0, -10.5, 2.5, {{"CO2", 1}}, 1, {{"CO2", 1}}},
      // Rows without a name or without a fraction, as the editor's empty rows are, are left out;
      // the blanks an instrument pads a name with are not part of it.
      {"unused rows",
       1,
       -1,
       -1,
       {{"", 0}, {"N2   ", 0.25}, {"O2", 0}, {"", 0.5}, {"Ar", 0.75}},
       2,
       {{"N2", 0.25}, {"Ar", 0.75}}},
  };
  for (const ReadBackCase& c : cases) {
    SCOPED_TRACE(c.sName);
    const std::string sText = MixInfoOf(MixOf(c.lFractionType, c.dTemperatureC, c.dPressureBara, c.written));
    const auto mixture = KVNFluid2::ExamineMixInfo(sText);
    ASSERT_TRUE(mixture.has_value()) << sText;
    EXPECT_EQ(mixture->lMixType, c.lEngineMixType) << sText;
    // Only a volume mixture carries conditions. The record holds °C and bar, the engine K and Pa:
    // -10.5 and 2.5 must come back as 262.65 K and 250000 Pa.
    if (c.lEngineMixType == 1) {
      EXPECT_DOUBLE_EQ(mixture->dTempK, c.dTemperatureC + 273.15) << sText;
      EXPECT_DOUBLE_EQ(mixture->dPressPa, c.dPressureBara * 1e5) << sText;
    }
    ASSERT_EQ(mixture->asFluid.size(), c.read.size()) << sText;
    for (std::size_t i = 0; i < c.read.size(); ++i) {
      EXPECT_EQ(mixture->asFluid[i], c.read[i].first) << sText;
      // The fractions pass through a percentage in the text, so a third need not return bit for
      // bit.
      EXPECT_NEAR(mixture->adFraction[i], c.read[i].second, 1e-14) << sText;
    }
  }
}

TEST(MixInfoOf, WritesPercentagesAndConditionsAsPlainNumbers) {
  EXPECT_EQ(MixInfoOf(MixOf(1, -1, -1, {{"N2", 0.3}, {"Ar", 0.7}})), "** Mix [mass %] = 30% N2 + 70% Ar");
  // The pressure of 1.01325 bar appears as 1013.25 hPa. The literal is split after the degree sign
  // because a C directly behind \xB0 would be read as another hex digit.
  EXPECT_EQ(MixInfoOf(MixOf(0, 20, 1.01325, {{"CH4", 1}})),
            "** Mix [vol % at 20 \xC2\xB0"
            "C, 1013.25 hPa] = 100% CH4");
}

TEST(MixInfoOf, RefusesAMixtureItCannotDescribe) {
  struct Case {
    const char* sName;
    std::int32_t lFractionType;
    Components components;
    const char* sMessagePart;
  };
  // A negative fraction counts as no fraction, like the zero ones, so the second case has no
  // usable row left.
  const std::vector<Case> cases{
      {"no component", 1, {}, "no component"},
      {"only empty rows", 2, {{"", 0}, {"N2", 0}, {"", 0.4}, {"Ar", -0.1}}, "no component"},
      {"a cleared fraction type", -1, {{"N2", 1}}, "fraction type"},
      {"an unknown fraction type", 3, {{"N2", 1}}, "fraction type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    try {
      (void)MixInfoOf(MixOf(c.lFractionType, -1, -1, c.components));
      // Without this line a call that returns normally would let the case pass.
      ADD_FAILURE() << "no error";
    } catch (const automation::RuntimeError& failure) {
      EXPECT_NE(failure.Description().find(c.sMessagePart), std::string::npos) << failure.Description();
    }
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL
