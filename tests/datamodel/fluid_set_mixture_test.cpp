// Whether a fluidset holds a mixture.
#include "datamodel/fluid_set_mixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "datamodel/mix_component.h"

namespace KVNDataClassic {
namespace {

// A fluidset holds a mixture by the components it holds, whatever its fluid is called, or by the
// name the mixture editor gives; a pure fluid's name alone, conditions without components, or
// components without a fluid name or a fraction above 0 (the empty rows the mixture editor writes)
// make none.
TEST(FluidSetMixtureTest, AFluidsetHoldsAMixtureByItsComponentsOrTheMixtureEditorsName) {
  const struct {
    const char* sFluid;
    std::vector<std::pair<std::string, double>> components;
    bool bMixture;
  } cases[] = {
      {"ARCO2 18", {{"Ar", 0.82}, {"CO2", 0.18}}, true},
      {"N2", {{"Ar", 1.0}}, true},
      {" mix ", {}, true},
      {"N2", {}, false},
      {"ARCO2 18", {}, false},
      {"ARCO2 18", {{"", 0.5}, {"Ar", 0}, {" ", 0.2}}, false},
      {"ARCO2 18", {{"", 0}, {"CO2", 0.18}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sFluid) + " with " + std::to_string(c.components.size()) + " components");
    FluidSet fs;
    fs.sFluid = c.sFluid;
    fs.oMix()->lMixFractionType = 2;
    for (const auto& [sName, dFraction] : c.components) {
      const auto component = fs.oMix()->aoMixComponent(fs.oMix()->AddMixComponent());
      component->sMixComponentFluidName = sName;
      component->dMixComponentFraction = dFraction;
    }
    EXPECT_EQ(HoldsMixture(fs), c.bMixture);
  }
}

}  // namespace
}  // namespace KVNDataClassic
