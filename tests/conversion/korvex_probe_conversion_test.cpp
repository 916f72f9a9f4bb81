// The KORVEX insertion probe's air calibration converted through the service over the sample
// databases, as the fluidset editor asks for it (the source in the source position, the scratch
// slot a copy of it for the new gas), with the property library's letters and the default ones.
// Nitrogen differs from air by its normal density alone: at every signal it flows the same normal
// volume. Methane takes the probe model: its table holds the fixed shares of the probe's 50 ln/min
// of methane, and at zero flow the heater loses its power by conduction alone, through the probe's
// tube and the gas, so the signal there follows the two gases' thermal conductivities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "conversion/application.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "tests/conversion/conversion_classes.h"
#include "tests/conversion/method_test_environment.h"
#include "tests/conversion/sample_instruments.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace KVNMultiFluidDLL::testing {
namespace {

constexpr std::int32_t kSourcePosition = 8;
constexpr std::int32_t kScratch = 9;

// Normal densities (kg/m³ at 0 °C and 1.01325 bar (a)) and thermal conductivities (W/(m K)) at
// 35 °C, about where the probe's heater, some 30 K above the 20 °C gas, puts the film the model
// takes the gas's properties in; handbook values.
constexpr double kAirNormalDensity = 1.2929;
constexpr double kNitrogenNormalDensity = 1.2506;
constexpr double kMethaneNormalDensity = 0.7175;
constexpr double kAirConductivity = 0.02689;
constexpr double kMethaneConductivity = 0.0353;

// The probe 451 revision 1 in restriction 181: its maximum flow of methane (ln/min), the
// conversion constant of methane against air, its tube's inner and outer diameter (m) and the
// channel the flow passes (m across).
constexpr double kMethaneMaxLnMin = 50;
constexpr double kMethaneConversionConstant = 0.95;
constexpr double kTubeInnerM = 0.0009;
constexpr double kTubeOuterM = 0.0016;
constexpr double kChannelM = 0.05;
// The tube wall's share of the conduction, as the model takes it: a conductivity of 16 W/(m K)
// over the wall's cross-section.
constexpr double kWallConductivity = 16;

// What leaves the heater at zero flow through the tube and through a gas of that conductivity.
double ConductionOf(double dGasConductivity) {
  const double dWall = std::numbers::pi / 4 * (kTubeOuterM * kTubeOuterM - kTubeInnerM * kTubeInnerM);
  const double dChannel = std::numbers::pi / 4 * kChannelM * kChannelM;
  return kWallConductivity * dWall + dGasConductivity * dChannel;
}

class KorvexProbeConversion : public Oxal3::testing::FlowElementTest,
                              public ::testing::WithParamInterface<const char*> {
 protected:
  KorvexProbeConversion() {
    EXPECT_EQ(service->ClassInitialize(oDebug), "");
    EXPECT_EQ(service->CreateOxalObjects(GetParam()), "");
    std::string sWarning;
    service->CopyFluidSetData(data, KorvexProbe::kAirSlot, kSourcePosition, sWarning);
    EXPECT_EQ(sWarning, "");
    service->CopyCalData(data, KorvexProbe::kAirSlot, kSourcePosition, sWarning);
    EXPECT_EQ(sWarning, "");
    service->CopyFluidSetData(data, kSourcePosition, kScratch, sWarning);
    EXPECT_EQ(sWarning, "");
    Source().sInfo = GetParam();
    Scratch().sInfo = GetParam();
    Scratch().lFluidNr = 3;
  }

  // The scratch slot converted to the gas; the result and the warnings.
  std::string ConvertTo(const char* sGas) {
    Scratch().sFluid = sGas;
    std::string sIgnorableWarning;
    return service->Conversion(kSourcePosition, kScratch, data, sWarning, sIgnorableWarning);
  }

  KVNDataClassic::FluidSet& Source() const { return *data->aoFluidSets(kSourcePosition); }
  KVNDataClassic::FluidSet& Scratch() const { return *data->aoFluidSets(kScratch); }

  std::shared_ptr<KVNDataClassic::Data> data = KorvexProbe::Make();
  std::shared_ptr<Application> service = automation::CreateObject<Application>(Application::kName);
  std::string sWarning;
};

TEST_P(KorvexProbeConversion, NitrogenFlowsTheSameNormalVolumeAtEverySignal) {
  const auto source = MethodTest::TableOf(Source());
  ASSERT_EQ(ConvertTo("N2"), "");
  EXPECT_EQ(sWarning, "");
  const auto table = MethodTest::TableOf(Scratch());
  ASSERT_EQ(table.size(), source.size());
  const double dRatio = kNitrogenNormalDensity / kAirNormalDensity;
  for (std::size_t v = 0; v < table.size(); ++v) {
    EXPECT_NEAR(table[v].x, source[v].x, 1e-9) << v;
    EXPECT_NEAR(table[v].y, source[v].y * dRatio, source[v].y * dRatio * 1e-3) << v;
  }
  EXPECT_EQ(Scratch().lFormulaType, 17) << "the scratch stays a KORVEX fluidset";
}

TEST_P(KorvexProbeConversion, MethaneTakesTheProbeModel) {
  ASSERT_EQ(ConvertTo("CH4"), "");
  EXPECT_EQ(sWarning, "");
  const auto table = MethodTest::TableOf(Scratch());
  ASSERT_EQ(table.size(), KorvexProbe::kShares.size());
  const double dMaxKgs = kMethaneMaxLnMin / 60000 * kMethaneNormalDensity;
  for (std::size_t v = 0; v < table.size(); ++v) {
    const double dKgs = dMaxKgs * KorvexProbe::kShares[v];
    EXPECT_NEAR(table[v].y, dKgs, dKgs * 1e-3) << v;
    if (v > 0) {
      EXPECT_GT(table[v].x, table[v - 1].x) << v;
    }
  }
  const double dZeroFlowSignal = KorvexProbe::SignalAt(0) * ConductionOf(kMethaneConductivity) /
                                 ConductionOf(kAirConductivity) / kMethaneConversionConstant;
  EXPECT_NEAR(table.front().x, dZeroFlowSignal, dZeroFlowSignal * 0.02);
}

INSTANTIATE_TEST_SUITE_P(Letters, KorvexProbeConversion, ::testing::Values("FFFFFFFF", "DDDDDDDD"));

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
