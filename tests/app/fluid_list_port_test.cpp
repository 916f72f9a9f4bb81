// The conditions the fluid dialogs offer a refused fluid or mixture at, over the instrument's real
// sealing table: each refusal's advice followed in turn until the seals withstand every fluid.
#include "app/fluid_list_port.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Mervane {
namespace {

// The engine's sealing advice for fixed material codes; the check itself is not asked.
class SealsOf final : public FluidListPort {
 public:
  explicit SealsOf(std::vector<std::int32_t> alCodes) : alCodes_(std::move(alCodes)) {}
  std::string GetListFluid(std::int32_t, std::vector<std::string>&, std::string&,
                           std::vector<std::string>&) override {
    return {};
  }
  std::string CheckSealingMaterialCompatibility(const std::string&, double, double, std::string&, bool&,
                                                KVNFluidConfigDLL::SealedFluid) override {
    return {};
  }
  std::optional<KVNFluidConfigDLL::SealingAdvice> SealingAdviceOf(const std::string& sFluid,
                                                                  double dTemperatureC,
                                                                  double dPressureBara) override {
    return KVNFluidConfigDLL::SealingAdviceOf(alCodes_, sFluid, dTemperatureC, dPressureBara);
  }

 private:
  std::vector<std::int32_t> alCodes_;
};

TEST(ConditionsSealsWithstandTest, FollowsEachFluidsAdviceUntilTheSealsWithstandThemAll) {
  constexpr std::int32_t kGroup1 = 10;  // "V"
  constexpr std::int32_t kGroup3 = 6;   // "K"
  const struct {
    const char* sName;
    std::vector<std::int32_t> alCodes;
    std::vector<std::string> asFluids;
    double dTemperatureC, dPressureBara;
    std::optional<std::pair<double, double>> withstood;  // °C, bar (a)
  } cases[] = {
      {"withstood as given", {kGroup1, kGroup1}, {"N2", "CO2"}, 20, 5, std::pair{20.0, 5.0}},
      {"too warm for one", {kGroup1, kGroup1}, {"Ar", "CO2"}, 60, 5, std::pair{50.0, 5.0}},
      {"too cold for the seals", {kGroup3, kGroup1}, {"N2", "CH4"}, -5, 5, std::pair{0.0, 5.0}},
      {"one's pressure, then another's temperature",
       {kGroup1, kGroup1},
       {"C3H6 #2", "CO2"},
       60,
       12,
       std::pair{50.0, 11.0132}},
      {"withstood at no conditions", {kGroup1, kGroup1}, {"N2", "NH3"}, 20, 5, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sName);
    SealsOf seals(c.alCodes);
    const auto withstood = seals.ConditionsSealsWithstand(c.asFluids, {c.dTemperatureC, c.dPressureBara});
    ASSERT_EQ(withstood.has_value(), c.withstood.has_value());
    if (!withstood) continue;
    EXPECT_EQ(withstood->dTemperatureC, c.withstood->first);
    EXPECT_EQ(withstood->dPressureBara, c.withstood->second);
    for (const std::string& sFluid : c.asFluids)
      EXPECT_FALSE(seals.SealingAdviceOf(sFluid, withstood->dTemperatureC, withstood->dPressureBara))
          << sFluid;
  }
}

}  // namespace
}  // namespace Mervane
