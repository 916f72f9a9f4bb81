// The look-up-table conversion over the library's own physics layer: the sample gas controller's
// air table converted to other gases by the fluid-object component's flow conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "conversion/cls_linearisation_lut.h"
#include "datamodel/fluid_set.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/unit.h"
#include "tests/conversion/method_test_environment.h"
#include "tests/conversion/sample_instrument_test.h"

namespace KVNMultiFluidDLL::testing {
namespace {

class AirTableConversion : public SampleInstrumentTest {
 protected:
  AirTableConversion() : SampleInstrumentTest(PhysicsLayer::kLibrary) {
    EXPECT_EQ(lut_->ClassInitialize(oDebug), "");
    lut_->oParent(orchestrator);
    EXPECT_EQ(orchestrator->SetCalculationType("DDDDDDDD"), "");
  }
  ~AirTableConversion() override { lut_->UnloadMe(); }

  // Air's table into the nitrogen slot, made the fluid given, under the formula type given.
  std::string Convert(const std::string& sFluid, std::int32_t lFormulaType) {
    for (const std::int32_t lSlot : {GasController::kAirSlot, GasController::kNitrogenSlot}) {
      data->aoFluidSets(lSlot)->lFormulaType = lFormulaType;
    }
    data->aoFluidSets(GasController::kNitrogenSlot)->sFluid = sFluid;
    std::string sWarning;
    EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sWarning), "");
    EXPECT_EQ(sWarning, "");
    std::string sIgnorableWarning;
    const std::string sResult = lut_->ConvertLUT(sWarning, sIgnorableWarning);
    EXPECT_EQ(sWarning, "");
    return sResult;
  }

  std::shared_ptr<clsLinearisationLut> lut_ = std::make_shared<clsLinearisationLut>();
};

TEST_F(AirTableConversion, UnderFormulaTypeZeroEachFlowScalesByTheRatioOfTheHeatCapacities) {
  const auto source = MethodTest::TableOf(*data->aoFluidSets(GasController::kAirSlot));
  ASSERT_EQ(source.size(), 21u);
  ASSERT_EQ(Convert("N2", 0), "");
  const auto converted = MethodTest::TableOf(*data->aoFluidSets(GasController::kNitrogenSlot));
  ASSERT_EQ(converted.size(), source.size());
  EXPECT_EQ(data->aoFluidSets(GasController::kNitrogenSlot)->sLUTUnit, "kg/s");
  // Both fluids at the sensor's temperature offset, as the flow conversion takes them.
  auto air = orchestrator->oFluidFrom();
  auto nitrogen = orchestrator->oFluidTo();
  const double dRatio = air->dGasHeatCapacity() / nitrogen->dGasHeatCapacity();
  EXPECT_GT(dRatio, 0.9);
  EXPECT_LT(dRatio, 1.1);
  for (std::size_t i = 0; i < source.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(converted[i].x, source[i].x);
    double dAirKgs = source[i].y;
    ASSERT_EQ(orchestrator->oUnit()->ConvertFlowUnit("ln/min", dAirKgs, true, air), "");
    EXPECT_NEAR(converted[i].y, dAirKgs * dRatio, dAirKgs * dRatio * 1e-9);
  }
}

TEST_F(AirTableConversion, UnderFormulaTypeElevenMethaneGivesARisingTable) {
  ASSERT_EQ(Convert("CH4", 11), "");
  const auto converted = MethodTest::TableOf(*data->aoFluidSets(GasController::kNitrogenSlot));
  ASSERT_GE(converted.size(), 2u);
  for (std::size_t i = 1; i < converted.size(); ++i) {
    EXPECT_GT(converted[i].x, converted[i - 1].x) << i;
    EXPECT_GT(converted[i].y, converted[i - 1].y) << i;
  }
  EXPECT_EQ(data->aoCalData(GasController::kNitrogenSlot)->lMeasurePointElementCount(),
            static_cast<std::int32_t>(converted.size()));
}

// An instrument's float can arrive as an infinity: such an output is no flow to convert.
TEST_F(AirTableConversion, AnOutputThatIsNoNumberFailsTheConversion) {
  const auto source = MethodTest::TableOf(*data->aoFluidSets(GasController::kAirSlot));
  ASSERT_GE(source.size(), 2u);
  const double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    const char* sWhat;
    std::size_t lIndex;
    double dY;
  } cases[] = {{"first output -inf", 0, -kInfinity}, {"last output inf", source.size() - 1, kInfinity}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sWhat);
    auto& table = *data->aoFluidSets(GasController::kAirSlot);
    table.ClearLUTElements();
    std::string sWarning;
    for (std::size_t i = 0; i < source.size(); ++i) {
      table.AddLUTElement(source[i].x, i == c.lIndex ? c.dY : source[i].y, sWarning);
      ASSERT_EQ(sWarning, "");
    }
    EXPECT_NE(Convert("N2", 0), "");
    for (const auto& point : MethodTest::TableOf(*data->aoFluidSets(GasController::kNitrogenSlot))) {
      EXPECT_TRUE(std::isfinite(point.y));
    }
    oDebug->ClearError();
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
