// Mixtures: the records the library takes, byte for byte, the mixture text read back, and mixture
// components made by the engine from their text, with their warnings, data and molar mass.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "automation/regional_settings.h"
#include "fluid/engine/mixture_definition.h"
#include "fluid/engine/mixture_text.h"
#include "tests/fluid/engine/fluid_test_environment.h"

namespace KVNFluid2::testing {
namespace {

MixtureDefinition AirByMass() {
  MixtureDefinition definition;
  definition.lMode = MixtureDefinition::ModeOf(2);
  definition.dTempK = 293.15;
  definition.dPressBar = 1.01325;
  definition.components = {{"N2", 0.79}, {"O2", 0.21}};
  return definition;
}

template <class Record>
std::string Bytes(const Record& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

double DoubleAt(const std::string& bytes, std::size_t offset) {
  double value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

std::int32_t LongAt(const std::string& bytes, std::size_t offset) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

TEST(MixtureRecords, TheNewerRecordByteForByte) {
  const std::string bytes = Bytes(AirByMass().NewerRecord());
  ASSERT_EQ(bytes.size(), 408u);
  EXPECT_EQ(LongAt(bytes, 0), 2);
  EXPECT_EQ(DoubleAt(bytes, 4), 293.15);
  EXPECT_EQ(DoubleAt(bytes, 12), 1.01325);
  EXPECT_EQ(LongAt(bytes, 20), 3);
  EXPECT_EQ(bytes.substr(24, 16), std::string("N2\0             ", 16));
  EXPECT_EQ(DoubleAt(bytes, 40), 0.79);
  EXPECT_EQ(bytes.substr(48, 16), std::string("O2\0             ", 16));
  EXPECT_EQ(DoubleAt(bytes, 64), 0.21);
  // The items behind the count: an empty name and the fraction 0.
  EXPECT_EQ(bytes.substr(72, 16), std::string("\0               ", 16));
  EXPECT_EQ(DoubleAt(bytes, 408 - 8), 0.0);
}

TEST(MixtureRecords, TheOlderRecordCutsNamesAtTwelveCharacters) {
  MixtureDefinition definition = AirByMass();
  definition.components[0].sName = "ABCDEFGHIJKLM";
  const std::string bytes = Bytes(definition.OlderRecord());
  ASSERT_EQ(bytes.size(), 344u);
  EXPECT_EQ(bytes.substr(24, 12), "ABCDEFGHIJKL");
  EXPECT_EQ(DoubleAt(bytes, 36), 0.79);
  EXPECT_EQ(bytes.substr(44, 12), std::string("O2\0         ", 12));
  EXPECT_EQ(DoubleAt(bytes, 56), 0.21);
}

// The user's decimal separator is a comma for the life of this object.
struct CommaSeparator {
  CommaSeparator() { automation::RegionalSettings::OverrideUser(automation::NumberSeparators{",", "."}); }
  ~CommaSeparator() { automation::RegionalSettings::OverrideUser(std::nullopt); }
  CommaSeparator(const CommaSeparator&) = delete;
  CommaSeparator& operator=(const CommaSeparator&) = delete;
};

TEST(MixtureText, TheLibrarysTextsAreReadWhateverTheDecimalSeparator) {
  const CommaSeparator comma;
  const auto mole = ExamineMixInfo("** Mix [mol %] = 50% N2 + 37.5% O2 + 12.5% Ar");
  ASSERT_TRUE(mole);
  EXPECT_EQ(mole->lMixType, 3);
  EXPECT_EQ(mole->asFluid, (std::vector<std::string>{"N2", "O2", "Ar"}));
  EXPECT_EQ(mole->adFraction, (std::vector<double>{0.5, 0.375, 0.125}));
  for (const std::string degree : {"\xB0", "\xC2\xB0"}) {
    const auto volume = ExamineMixInfo("** Mix [vol % at 20 " + degree + "C, 1013.25 hPa] = 100% CH4");
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->lMixType, 1);
    EXPECT_DOUBLE_EQ(volume->dTempK, 293.15);
    EXPECT_DOUBLE_EQ(volume->dPressPa, 101325);
    EXPECT_EQ(volume->asFluid, (std::vector<std::string>{"CH4"}));
  }
  EXPECT_EQ(ExamineMixInfo("** Mix [mass %] = 79% N2 + 21% O2")->lMixType, 2);
  EXPECT_FALSE(ExamineMixInfo("N2"));
}

class MixtureComponentTest : public FluidTestEnvironment {};

TEST_F(MixtureComponentTest, AMixtureMadeFromItsTextGivesTheSameTextBack) {
  const auto application = NewApplication();
  for (const std::string sText : {"** Mix [mol %] = 50% N2 + 50% O2", "** Mix [mass %] = 79% N2 + 21% O2",
                                  "** Mix [vol % at 20 \xC2\xB0"
                                  "C, 1013.25 hPa] = 60% CH4 + 40% C2H6"}) {
    SCOPED_TRACE(sText);
    std::string sFluid = sText;
    const auto mixture = application->CreateName(sFluid);
    EXPECT_EQ(sFluid, "Mix");
    EXPECT_EQ(mixture->sName(), "Mix");
    EXPECT_EQ(mixture->GetMixInfoLine(), sText);
  }
  EXPECT_TRUE(Warnings(0).empty());
}

TEST_F(MixtureComponentTest, TheDefinitionComesBackWithItsConditionsOnlyForVolumeFractions) {
  const auto application = NewApplication();
  std::string sVolume =
      "** Mix [vol % at 20 \xB0"
      "C, 1013.25 hPa] = 60% CH4 + 40% C2H6";
  std::int32_t lMixType = 0;
  std::vector<std::string> asFluid;
  std::vector<double> adFraction;
  double dTempK = 0;
  double dPressPa = 0;
  application->CreateName(sVolume)->GetMixData(lMixType, asFluid, adFraction, dTempK, dPressPa);
  EXPECT_EQ(lMixType, 1);
  EXPECT_EQ(asFluid, (std::vector<std::string>{"CH4", "C2H6"}));
  EXPECT_EQ(adFraction, (std::vector<double>{0.6, 0.4}));
  EXPECT_DOUBLE_EQ(dTempK, 293.15);
  EXPECT_DOUBLE_EQ(dPressPa, 101325);
  std::string sMole = "** Mix [mol %] = 50% N2 + 50% O2";
  application->CreateName(sMole)->GetMixData(lMixType, asFluid, adFraction, dTempK, dPressPa);
  EXPECT_EQ(lMixType, 3);
  EXPECT_EQ(dTempK, -1);
  EXPECT_EQ(dPressPa, -1);
  std::string sPure = "N2";
  application->CreateName(sPure)->GetMixData(lMixType, asFluid, adFraction, dTempK, dPressPa);
  EXPECT_EQ(lMixType, 0);
  EXPECT_EQ(asFluid, (std::vector<std::string>{""}));
  EXPECT_EQ(adFraction, (std::vector<double>{-1}));
}

TEST_F(MixtureComponentTest, DefinitionsAreCheckedAndStillStored) {
  const auto application = NewApplication();
  std::string sFluid = "ignored";
  std::int32_t lMixType = 2;
  std::vector<std::string> asFluid{"N2", "ABCDEFGHIJKLMNOPQ"};
  std::vector<double> adFraction{0.5, 0.4};
  double dTempK = 0;
  double dPressPa = 0;
  const auto mixture = application->CreateName(sFluid, lMixType, asFluid, adFraction, dTempK, dPressPa);
  EXPECT_EQ(
      Warnings(0),
      (std::vector<std::pair<std::int32_t, std::string>>{
          {603, "Length of fluid structure formula 'ABCDEFGHIJKLMNOPQ' must be less than 16 characters."},
          {605, "Sum of fractions must be 100%."}}));
  oDebug->ClearWarning();
  asFluid = {"N2", "O2"};
  adFraction = {1.2, -0.2};
  application->CreateName(sFluid, lMixType, asFluid, adFraction, dTempK, dPressPa);
  EXPECT_EQ(Warnings(0), (std::vector<std::pair<std::int32_t, std::string>>{
                             {604, "Fraction (120 must be between 0 and 100% for fluid 'N2'."},
                             {604, "Fraction (-20 must be between 0 and 100% for fluid 'O2'."}}));
  asFluid.assign(17, "N2");
  adFraction.assign(17, 1.0 / 17);
  const auto failure =
      Failure([&] { application->CreateName(sFluid, lMixType, asFluid, adFraction, dTempK, dPressPa); });
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->Source().find("SetMixData"), std::string::npos);
}

TEST_F(MixtureComponentTest, FractionsThatDoNotSumToOneAreUsedInProportionToTheirSum) {
  const auto application = NewApplication();
  auto density = [&](std::vector<double> adFraction) {
    std::string sFluid = "ignored";
    std::int32_t lMixType = 3;
    std::vector<std::string> asFluid{"N2", "O2"};
    double dTempK = 0;
    double dPressPa = 0;
    const auto mixture = application->CreateName(sFluid, lMixType, asFluid, adFraction, dTempK, dPressPa);
    std::string sMethod = "F";
    std::string sPhase;
    const double dDensity = mixture->CalculateDensityKgm3(300, 500000, sMethod, sPhase);
    EXPECT_EQ(sMethod, "F");
    return dDensity;
  };
  const double dShort = density({0.5, 0.4});
  EXPECT_EQ(Warnings(0),
            (std::vector<std::pair<std::int32_t, std::string>>{{605, "Sum of fractions must be 100%."}}));
  oDebug->ClearWarning();
  const double dNormalised = density({5.0 / 9.0, 4.0 / 9.0});
  EXPECT_TRUE(Warnings(0).empty());
  EXPECT_GT(dNormalised, 5);
  EXPECT_NEAR(dShort, dNormalised, 1e-9);
}

TEST_F(MixtureComponentTest, TheMolarMassOfAMixtureFromItsComponents) {
  const auto application = NewApplication();
  const double dN2 = 0.0280134;
  const double dO2 = 0.0319988;
  struct Case {
    const char* sText;
    double dExpected;
  };
  for (const Case& c : {Case{"** Mix [mol %] = 50% N2 + 50% O2", 0.5 * dN2 + 0.5 * dO2},
                        Case{"** Mix [mass %] = 50% N2 + 50% O2", 1 / (0.5 / dN2 + 0.5 / dO2)}}) {
    SCOPED_TRACE(c.sText);
    std::string sFluid = c.sText;
    const auto mixture = application->CreateName(sFluid);
    const std::int32_t lHandles = application->GetNrOfPelorixFluidHandles();
    std::string sMethod = "F";
    EXPECT_NEAR(mixture->CalculateMolMassKgMol(sMethod), c.dExpected, 1e-6);
    EXPECT_EQ(sMethod, "F");
    // The components it made are gone, with their handles.
    EXPECT_EQ(application->GetNrOfPelorixFluidHandles(), lHandles);
  }
  // A component without a molar mass leaves the mixture without one.
  std::string sFluid = "** Mix [mol %] = 50% N2 + 50% O2";
  std::string sMethod = "S";
  EXPECT_EQ(application->CreateName(sFluid)->CalculateMolMassKgMol(sMethod), -1);
  EXPECT_EQ(sMethod, "N");
  sMethod = "D";
  // Water is known to the library only.
  sFluid = "** Mix [mol %] = 50% N2 + 50% H2O";
  EXPECT_EQ(application->CreateName(sFluid)->CalculateMolMassKgMol(sMethod), -1);
  EXPECT_EQ(sMethod, "N");
  EXPECT_EQ(Warnings(0), (std::vector<std::pair<std::int32_t, std::string>>{
                             {602, "D: Can't calculate molmass for H2O in mixture."}}));
}

// Volume fractions become amounts through each component's density at the mixture's conditions,
// which needs the one phase of the whole mixture.
TEST_F(MixtureComponentTest, TheMolarMassOfVolumeFractionsNeedsOnePhase) {
  const auto application = NewApplication();
  const std::string sConditions =
      "** Mix [vol % at 20 \xC2\xB0"
      "C, 1013.25 hPa] = ";
  std::string sFluid = sConditions + "50% N2 + 50% O2";
  std::string sMethod = "F";
  // Near-ideal gases: equal volumes hold nearly equal amounts.
  EXPECT_NEAR(application->CreateName(sFluid)->CalculateMolMassKgMol(sMethod),
              0.5 * 0.0280134 + 0.5 * 0.0319988, 2e-6);
  EXPECT_EQ(sMethod, "F");
  struct Case {
    const char* sComponents;
    const char* sMethod;
    std::int32_t lError;
    const char* sDescription;
  };
  for (const Case& c : {Case{"50% N2 + 50% H2O", "F", 600, "F: Mixture contains fluid in different phases."},
                        Case{"50% N2 + 50% O2", "D", 601, "D: Phase of mixture is not available."}}) {
    SCOPED_TRACE(c.sComponents);
    sFluid = sConditions + c.sComponents;
    sMethod = c.sMethod;
    const auto mixture = application->CreateName(sFluid);
    const auto failure = Failure([&] { mixture->CalculateMolMassKgMol(sMethod); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(c.lError));
    EXPECT_EQ(failure->Description(), c.sDescription);
  }
}

}  // namespace
}  // namespace KVNFluid2::testing
