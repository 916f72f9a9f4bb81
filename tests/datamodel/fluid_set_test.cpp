// The checked members of a fluidset: look-up table, capacity unit types, polynomial
// constants, and what Clear keeps.

#include "datamodel/fluid_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/bindings.h"
#include "automation/regional_settings.h"
#include "automation/scripted_prompter.h"

namespace KVNDataClassic {
namespace {

TEST(FluidSet, NewFluidSet) {
  FluidSet fluidSet;
  EXPECT_EQ(fluidSet.lLUTElementCount(), 0);
  EXPECT_EQ(fluidSet.lPolUsCount(), 8);
  const std::vector<double> defaults{0, 1, 0, 0, 0, 1, 0, 0};
  for (int index = 0; index < 8; ++index) {
    double constant = -7;
    fluidSet.GetPolUs(index, constant);
    EXPECT_EQ(constant, defaults[static_cast<std::size_t>(index)]) << index;
  }
  double density = 0, temperature = 0, pressure = 0;
  std::string warning;
  fluidSet.GetCapUnitType("Mass Flow", density, temperature, pressure, warning);
  EXPECT_EQ(warning, "No capacity unit types present.");
}

TEST(FluidSet, ClearKeepsFluidNumberCustomerPropertiesAndMixIdentity) {
  FluidSet fluidSet;
  const auto mix = fluidSet.oMix();
  mix->lMixFractionType = 2;
  fluidSet.lFluidNr = 4;
  fluidSet.sCustCapUnit = "ln/min";
  fluidSet.dTi = 0.5;
  fluidSet.dKp = 2;
  std::string warning;
  fluidSet.AddLUTElement(0, 0, warning);
  fluidSet.SetCapUnitType("Mass Flow", 1, 2, 3);
  fluidSet.SetPolUs(9, 4);
  fluidSet.AddDocumentTypeElement();

  fluidSet.Clear();
  EXPECT_EQ(fluidSet.lFluidNr, 4);
  EXPECT_EQ(fluidSet.sCustCapUnit, "ln/min");
  EXPECT_EQ(fluidSet.dTi, 0);
  EXPECT_EQ(fluidSet.dKp, 0);
  EXPECT_EQ(fluidSet.dTempPotM, -1);
  EXPECT_EQ(fluidSet.oMix(), mix);
  EXPECT_EQ(mix->lMixFractionType, -1);
  EXPECT_EQ(fluidSet.lLUTElementCount(), 0);
  EXPECT_EQ(fluidSet.GetListCapUnitType(), std::vector<std::string>{""});
  EXPECT_EQ(fluidSet.lPolUsCount(), 8);
  EXPECT_EQ(fluidSet.lDocumentTypeElementCount(), 0);
}

TEST(FluidSet, LookUpTableAcceptsOnlyRisingPoints) {
  FluidSet fluidSet;
  std::string warning = "stale";
  fluidSet.AddLUTElement(-5, 0, warning);
  EXPECT_EQ(warning, "");
  fluidSet.AddLUTElement(-5, 1, warning);
  EXPECT_EQ(warning,
            "Sensor signal and/or reference output are not higher than highest element already in LUT "
            "(sensor signal (x): -5<=-5 and/or reference output (y): 1<=0).");
  EXPECT_EQ(fluidSet.lLUTElementCount(), 1);
  fluidSet.AddLUTElement(0.25, 0.5, warning);
  EXPECT_EQ(warning, "");
  fluidSet.AddLUTElement(1, 0.5, warning);
  EXPECT_NE(warning, "");
  EXPECT_EQ(fluidSet.lLUTElementCount(), 2);

  double x = 0, y = 0;
  fluidSet.GetLUTElement(1, x, y, warning);
  EXPECT_EQ(warning, "");
  EXPECT_EQ(x, 0.25);
  EXPECT_EQ(y, 0.5);
}

TEST(FluidSet, RisingOrderWarningShowsNumbersWithTheUserDecimalSeparator) {
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{",", "."});
  FluidSet fluidSet;
  std::string warning;
  fluidSet.AddLUTElement(0.5, 1234567.25, warning);
  fluidSet.AddLUTElement(0.125, 1e20, warning);
  automation::RegionalSettings::OverrideUser(std::nullopt);
  EXPECT_EQ(warning,
            "Sensor signal and/or reference output are not higher than highest element already in LUT "
            "(sensor signal (x): 0,125<=0,5 and/or reference output (y): 1E+20<=1234567,25).");
}

TEST(FluidSet, LookUpTableHoldsAtMost21Points) {
  FluidSet fluidSet;
  std::string warning;
  for (int point = 0; point < 21; ++point) {
    fluidSet.AddLUTElement(point, point * 2, warning);
    ASSERT_EQ(warning, "") << point;
  }
  fluidSet.AddLUTElement(100, 200, warning);
  EXPECT_EQ(warning, "Maximum number of elements already in LUT.");
  EXPECT_EQ(fluidSet.lLUTElementCount(), 21);

  double x = 7, y = 8;
  fluidSet.GetLUTElement(21, x, y, warning);
  EXPECT_EQ(warning, "Element not present in LUT (index 21).");
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);

  fluidSet.ClearLUTElements();
  fluidSet.GetLUTElement(0, x, y, warning);
  EXPECT_EQ(warning, "Element not present in LUT (index 0).");
}

TEST(FluidSet, CapacityUnitTypes) {
  FluidSet fluidSet;
  fluidSet.SetCapUnitType("Mass Flow  ", 5.95, 20, 5);
  fluidSet.SetCapUnitType("Normal Volume Flow", 1.25, 0, 1.01325);
  EXPECT_EQ(fluidSet.GetListCapUnitType(), (std::vector<std::string>{"Mass Flow", "Normal Volume Flow"}));

  double density = 0, temperature = 0, pressure = 0;
  std::string warning;
  fluidSet.GetCapUnitType("Mass Flow", density, temperature, pressure, warning);
  EXPECT_EQ(warning, "");
  EXPECT_EQ(density, 5.95);
  EXPECT_EQ(temperature, 20);
  EXPECT_EQ(pressure, 5);

  fluidSet.GetCapUnitType("mass flow", density, temperature, pressure, warning);
  EXPECT_EQ(warning, "Element not present in capacity unit types: mass flow.");

  fluidSet.SetCapUnitType("   ", 9, 9, 9);
  fluidSet.SetCapUnitType("Mass Flow", 6, 21, 6);
  EXPECT_EQ(fluidSet.GetListCapUnitType(), (std::vector<std::string>{"Mass Flow", "Normal Volume Flow"}));
  fluidSet.GetCapUnitType("Mass Flow", density, temperature, pressure, warning);
  EXPECT_EQ(density, 6);
  EXPECT_EQ(temperature, 21);
  EXPECT_EQ(pressure, 6);
}

TEST(FluidSet, PolynomialConstantsGrowOnSet) {
  FluidSet fluidSet;
  fluidSet.SetPolUs(10, 2.5);
  EXPECT_EQ(fluidSet.lPolUsCount(), 11);
  double constant = -1;
  fluidSet.GetPolUs(8, constant);
  EXPECT_EQ(constant, 0);
  fluidSet.GetPolUs(10, constant);
  EXPECT_EQ(constant, 2.5);
  fluidSet.GetPolUs(11, constant);
  EXPECT_EQ(constant, 2.5);
  fluidSet.ClearPolUs();
  EXPECT_EQ(fluidSet.lPolUsCount(), 8);
}

TEST(FluidSet, NegativePolynomialIndexIsShownAndChangesNothing) {
  auto prompter = std::make_shared<automation::ScriptedPrompter>();
  const automation::ScopedBinding<automation::Prompter> binding(prompter);
  FluidSet fluidSet;
  fluidSet.SetPolUs(-1, 5);
  double constant = 3;
  fluidSet.GetPolUs(-2, constant);
  EXPECT_EQ(constant, 3);
  EXPECT_EQ(fluidSet.lPolUsCount(), 8);
  ASSERT_EQ(prompter->Shown().size(), 2u);
  for (const auto& prompt : prompter->Shown()) {
    EXPECT_EQ(prompt.text, "Subscript out of range");
    EXPECT_EQ(prompt.style, automation::msgbox::kOkOnly);
  }
}

}  // namespace
}  // namespace KVNDataClassic
