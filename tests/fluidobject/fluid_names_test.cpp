// Loading a fluid by name, a custom fluid and mixtures through the fluid-property library, and
// asking the engine about other fluids.
#include <gtest/gtest.h>

#include "automation/conversions.h"
#include "fluid/engine/component.h"
#include "tests/fluidobject/fluid_object_test_environment.h"

namespace Oxal3::testing {
namespace {

class FluidNamesTest : public FluidObjectTestEnvironment {};

TEST_F(FluidNamesTest, TheSameNameLoadsOnceAndAnotherSpellingLoadsAgain) {
  const auto fluid = NewFluid();
  fluid->sFluid("N2");
  EXPECT_TRUE(fluid->IsFluidLoaded());
  EXPECT_EQ(fluid->sCalcInfo(), "QQQQQQQQ");
  EXPECT_EQ(fluid->Info(), "QQQQQQQQ");
  const auto first = fluid->oKVNFluid2();
  fluid->dTemp(293.15);
  fluid->dPress(1);
  ASSERT_GT(fluid->dGasHeatCapacity(), 0);
  const std::int32_t lHandles = factory->NrOfFluidHandles();
  fluid->SetCalcInfo("FFFFFFFF");
  fluid->sFluid(" N2 ");
  EXPECT_EQ(fluid->oKVNFluid2(), first);
  EXPECT_EQ(fluid->sCalcInfo(), "FFFFFFFF");
  fluid->dGasHeatCapacity();
  EXPECT_EQ(factory->NrOfFluidHandles(), lHandles);
  // The library writes the name in capitals: loaded again, stored in its spelling.
  fluid->sFluid("n2");
  EXPECT_NE(fluid->oKVNFluid2(), first);
  EXPECT_EQ(fluid->sFluid(), "N2");
  EXPECT_EQ(fluid->sCalcInfo(), "QQQQQQQQ");
}

TEST_F(FluidNamesTest, ABlankNameChangesNothing) {
  const auto fluid = NewFluid();
  fluid->sFluid("");
  EXPECT_FALSE(fluid->IsFluidLoaded());
  fluid->sFluid("O2");
  const auto loaded = fluid->oKVNFluid2();
  fluid->SetCalcInfo("SSSSSSSS");
  fluid->sFluid("   ");
  EXPECT_EQ(fluid->sFluid(), "O2");
  EXPECT_EQ(fluid->oKVNFluid2(), loaded);
  EXPECT_EQ(fluid->sCalcInfo(), "SSSSSSSS");
}

TEST_F(FluidNamesTest, CustomMakesACustomFluid) {
  const auto fluid = NewFluid();
  fluid->sFluid("custom");
  ASSERT_NE(fluid->oKVNFluid2(), nullptr);
  EXPECT_TRUE(fluid->oKVNFluid2()->bCustom());
  EXPECT_EQ(fluid->sFluid(), "custom");
  // Its long name is the name it was loaded under, as for any custom fluid.
  EXPECT_EQ(fluid->sName(), "custom");
}

TEST_F(FluidNamesTest, AnUnknownNameLoadsACustomFluidOfThatNameThatTakesTheGivenProperties) {
  const auto fluid = NewFluid();
  fluid->sFluid("N2");
  fluid->sFluid("MYGAS");
  ASSERT_NE(fluid->oKVNFluid2(), nullptr);
  EXPECT_TRUE(fluid->IsFluidLoaded());
  EXPECT_TRUE(fluid->oKVNFluid2()->bCustom());
  EXPECT_EQ(fluid->sFluid(), "MYGAS");
  EXPECT_EQ(automation::CStr(fluid->oKVNFluid2()->asLongName(0)), "MYGAS");
  fluid->dTemp(293.15);
  fluid->dPress(1);
  fluid->dHeatCapacitySI(1234);
  EXPECT_EQ(fluid->dHeatCapacitySI(), 1234);
}

TEST_F(FluidNamesTest, AMixtureTextLoadsAMixtureOnce) {
  const auto fluid = NewFluid();
  EXPECT_EQ(fluid->SetMixData("   "), "");
  EXPECT_FALSE(fluid->bIsMix());
  EXPECT_EQ(fluid->sMixInfo(), "");
  const std::string sMix =
      "** Mix [vol % at 20 \xC2\xB0"
      "C, 1013.25 hPa] = 79% N2 + 21% O2";
  EXPECT_EQ(fluid->SetMixData(" " + sMix + " "), "");
  EXPECT_TRUE(fluid->bIsMix());
  EXPECT_EQ(fluid->sMixInfo(), sMix);
  fluid->sFluid("anything");
  EXPECT_TRUE(fluid->bIsMix());
  EXPECT_TRUE(fluid->IsFluidLoaded());
  EXPECT_EQ(fluid->sFluid(), "Mix");
  // The fluid keeps the text it was made of, so that a copy of it is made of the same mixture.
  EXPECT_EQ(fluid->sMixInfo(), sMix);
  const auto copy = NewFluid();
  EXPECT_EQ(copy->SetMixData(fluid->sMixInfo()), "");
  copy->sFluid(fluid->sFluid());
  EXPECT_TRUE(copy->bIsMix());
  EXPECT_EQ(copy->sFluid(), "Mix");
  std::int32_t lMixType = 0;
  std::int32_t lNrOfMixFluids = 0;
  std::vector<std::string> asFluid;
  std::vector<double> adFraction;
  double dTempK = 0;
  double dPressPa = 0;
  fluid->GetMixData(lMixType, lNrOfMixFluids, asFluid, adFraction, dTempK, dPressPa);
  EXPECT_EQ(lMixType, 1);
  EXPECT_EQ(lNrOfMixFluids, 2);
  EXPECT_EQ(asFluid, (std::vector<std::string>{"N2", "O2"}));
  ASSERT_EQ(adFraction.size(), 2U);
  EXPECT_DOUBLE_EQ(adFraction[0], 0.79);
  EXPECT_DOUBLE_EQ(adFraction[1], 0.21);
  EXPECT_DOUBLE_EQ(dTempK, 293.15);
  EXPECT_DOUBLE_EQ(dPressPa, 101325);
  std::string sMethod = "Fbar";
  const double dEngineMolMass = fluid->oKVNFluid2()->CalculateMolMassKgMol(sMethod);
  EXPECT_GT(dEngineMolMass, 0.028);
  EXPECT_DOUBLE_EQ(fluid->dMolMassMix(), dEngineMolMass);
  // The same text again loads nothing, whatever the name.
  const auto loaded = fluid->oKVNFluid2();
  fluid->sFluid("other");
  EXPECT_EQ(fluid->oKVNFluid2(), loaded);
  // A single fluid has no mixture molar mass.
  fluid->SetMixData("");
  fluid->sFluid("N2");
  EXPECT_FALSE(fluid->bIsMix());
  EXPECT_EQ(fluid->dMolMassMix(), -1);
}

TEST_F(FluidNamesTest, OtherFluidsAreAskedWithoutTouchingTheLoadedOne) {
  const auto fluid = NewFluid();
  fluid->sFluid("O2");
  const auto loaded = fluid->oKVNFluid2();
  std::string sName = "n2";
  std::string sLongName;
  EXPECT_EQ(fluid->CheckNameAndGetLongName(sName, sLongName), "");
  EXPECT_EQ(sName, "N2");
  EXPECT_EQ(sLongName, "Nitrogen");
  EXPECT_EQ(fluid->GetPrivateMolMassOrDensity("N2"), "");
  double dMolMass = 0;
  EXPECT_EQ(fluid->GetPrivateMolMassOrDensity(std::string("N2\0", 3), dMolMass), "");
  EXPECT_NEAR(dMolMass, 0.0280134, 1e-6);
  dMolMass = -1;
  double dDensity = 0;
  EXPECT_EQ(fluid->GetPrivateMolMassOrDensity("N2", dMolMass, 273.15, 1.01325, dDensity), "");
  EXPECT_EQ(dMolMass, -1);
  EXPECT_NEAR(dDensity, 1.2505, 1e-3);
  std::string sUnknown = "Unobtainium";
  EXPECT_NE(fluid->CheckNameAndGetLongName(sUnknown, sLongName), "");
  EXPECT_EQ(sLongName, "Nitrogen");
  EXPECT_EQ(fluid->oKVNFluid2(), loaded);
  EXPECT_EQ(fluid->sFluid(), "O2");
}

}  // namespace
}  // namespace Oxal3::testing
