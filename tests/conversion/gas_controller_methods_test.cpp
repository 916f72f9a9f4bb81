// The sample gas controller's air table converted to nitrogen through the library's own physics
// layer. The calculated table: under the older component's stand-in ("FFFFFFFF") each x is the
// stand-in restriction's signal at the converted flow over the converter's millivolts; Oxal3's
// restriction has no such signal. The polynomial method: the stand-in's polynomial object fits the
// constants; Oxal3.Application has none, so the points are converted and the constants stay.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "conversion/adc_gain.h"
#include "conversion/calculations.h"
#include "conversion/cls_linearisation_lut.h"
#include "conversion/cls_linearisation_poly.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/interfaces/polynomial.h"
#include "fluidobject/interfaces/restriction.h"
#include "tests/conversion/sample_instrument_test.h"
#include "tests/fluidobject/oxal2/oxal2_classes.h"

namespace KVNMultiFluidDLL::testing {
namespace {

// Runs two linearisation methods on a sample controller's air-to-nitrogen conversion and compares
// what they leave in nitrogen's data with values worked out apart from them. Each fixture's
// constructor prepares the shared instrument data. A test then calls Convert or Perform, which
// picks the fluid component by its letters, binds air as source and nitrogen as destination, and
// runs the method, in that order. Results are read back from nitrogen's fluid set, not from the
// method object.
struct TablePointXY {
  double x;
  double y;
};

class CalculatedTableOfTheGasController : public SampleInstrumentTest {
 protected:
  CalculatedTableOfTheGasController() : SampleInstrumentTest(PhysicsLayer::kLibrary) {
    // EXPECT is used because a fatal ASSERT returns from its function, which a constructor does
    // not allow. A failure here is reported but the test body still runs.
    EXPECT_EQ(lut_->ClassInitialize(oDebug), "");
    lut_->oParent(orchestrator);
    data->oInstrData()->lADCControlReg = 0x4C0000;
    data->aoFluidSets(GasController::kNitrogenSlot)->lCalibrationMethod = 997;
  }
  // The derived destructor runs before the base fixture's, so the method object is unloaded while
  // the orchestrator and data it was given still exist.
  ~CalculatedTableOfTheGasController() override { lut_->UnloadMe(); }

  // Air's table converted to nitrogen under the component the letters choose.
  std::string Convert(const std::string& sLetters) {
    EXPECT_EQ(orchestrator->SetCalculationType(sLetters), "");
    std::string sWarning;
    // The same sWarning goes through the binding and the conversion. Checking it after each step
    // shows which of the two raised a warning.
    EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sWarning), "");
    EXPECT_EQ(sWarning, "");
    std::string sIgnorableWarning;
    const std::string sResult = lut_->ConvertCalculatedLUT(sWarning, sIgnorableWarning);
    EXPECT_EQ(sWarning, "");
    return sResult;
  }

  // Returns a copy of nitrogen's table in index order, so later calls on the orchestrator cannot
  // change what a test compares.
  std::vector<TablePointXY> Table() const {
    std::vector<TablePointXY> table;
    const auto& destination = *data->aoFluidSets(GasController::kNitrogenSlot);
    for (std::int32_t i = 0; i < destination.lLUTElementCount(); ++i) {
      TablePointXY point{};
      std::string sWarning;
      destination.GetLUTElement(i, point.x, point.y, sWarning);
      table.push_back(point);
    }
    return table;
  }

  std::shared_ptr<clsLinearisationLut> lut_ = std::make_shared<clsLinearisationLut>();
};

TEST_F(CalculatedTableOfTheGasController, EachXIsTheStandInsSignalAtTheConvertedFlowAtTheConvertersGain) {
  ASSERT_EQ(Convert("FFFFFFFF"), "");
  const auto table = Table();
  ASSERT_EQ(table.size(), 21u);
  EXPECT_EQ(data->aoFluidSets(GasController::kNitrogenSlot)->sLUTUnit, "kg/s");
  auto restriction = orchestrator->oRestriction();
  // The signal is compared for the converted gas, so the restriction must hold the destination
  // fluid before GetSignalV is called.
  restriction->oFluid(orchestrator->oFluidTo());
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    double dFlowKgs = table[i].y;
    // Starting from -1 keeps an output that was never written from passing as a true zero signal
    // at the point without flow.
    double dSignalV = -1;
    ASSERT_EQ(restriction->GetSignalV(dFlowKgs, dSignalV), "");
    EXPECT_DOUBLE_EQ(table[i].x, MeasureOfSignal(dSignalV, 8));
    // The converted flow of the source point.
    double dX = 0, dReference = 0, dFlow = 0, dCustFlow = 0, dFactor = 0;
    // Point i of the result is paired with source point i by index. Of the five outputs only dFlow
    // is compared; the others are there because the call needs them.
    ASSERT_EQ(
        orchestrator->ConvertRef2Lut(orchestrator->oFluidsetSource(), orchestrator->oCalDataFrom(),
                                     static_cast<std::int32_t>(i), dX, dReference, dFlow, dCustFlow, dFactor),
        "");
    EXPECT_DOUBLE_EQ(table[i].y, dFlow);
  }
}

TEST_F(CalculatedTableOfTheGasController, UnderOxal3TheRestrictionHasNoSignal) {
  // Convert has its own checks on the component choice and the binding, so the error text expected
  // here comes from the table conversion itself.
  EXPECT_EQ(Convert("DDDDDDDD"),
            "clsLinearisationLut.ConvertCalculatedLUT:\r\nObject doesn't support this property or method");
}

class PolynomialOfTheGasController : public SampleInstrumentTest {
 protected:
  PolynomialOfTheGasController() : SampleInstrumentTest(PhysicsLayer::kLibrary) {
    EXPECT_EQ(poly_->ClassInitialize(oDebug), "");
    poly_->oParent(orchestrator);
    auto& destination = *data->aoFluidSets(GasController::kNitrogenSlot);
    destination.lCalibrationMethod = 0;
    // A digital instrument's output and set point run over 0 to 32000.
    auto& instrument = *data->oInstrData();
    instrument.bDigitalInstrument = true;
    instrument.dOutputHi = 32000;
    instrument.dSetpointHi = 32000;
    // A table that a cubic follows: the flow in proportion to the output.
    auto& air = *data->aoFluidSets(GasController::kAirSlot);
    // AddLUTElement adds to what is there, so the sample's own points have to go first for the
    // count to be 21.
    air.ClearLUTElements();
    for (int k = 0; k <= 20; ++k) {
      std::string sWarning;
      // Both columns rise in step: k = 10 gives an output of 0.5 and a flow of 1.25, and k = 20
      // gives 1 and 2.5.
      air.AddLUTElement(k / 20.0, 2.5 * k / 20.0, sWarning);
    }
    // The markers 100 to 107 differ from one another, so a constant that was left alone can be
    // told from one that was overwritten or moved to another index.
    for (std::int32_t i = 0; i < 8; ++i) destination.SetPolUs(i, 100 + i);
  }
  ~PolynomialOfTheGasController() override { poly_->UnloadMe(); }

  std::string Perform(const std::string& sLetters) {
    EXPECT_EQ(orchestrator->SetCalculationType(sLetters), "");
    std::string sWarning;
    EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sWarning), "");
    std::string sIgnorableWarning;
    const std::string sResult = poly_->PerformLinearisation(sWarning, sIgnorableWarning);
    EXPECT_EQ(sWarning, "");
    return sResult;
  }
  double Constant(std::int32_t i) const {
    double dConstant = -1;
    // The start value of -1 matches none of the markers, so a read that wrote nothing does not
    // look like an unchanged constant.
    data->aoFluidSets(GasController::kNitrogenSlot)->GetPolUs(i, dConstant);
    return dConstant;
  }

  std::shared_ptr<clsLinearisationPoly> poly_ = std::make_shared<clsLinearisationPoly>();
};

TEST_F(PolynomialOfTheGasController, TheStandInsPolynomialGivesTheConstants) {
  ASSERT_EQ(Perform("FFFFFFFF"), "");
  EXPECT_EQ(data->aoCalData(GasController::kNitrogenSlot)->lMeasurePointElementCount(), 21);
  const auto polynomial = LibraryPhysics()->oPolynomial();
  ASSERT_NE(polynomial, nullptr);
  // The eight constants are the object's elements 8 to 15: constant 0 is asPC(8) and constant 7 is
  // asPC(15). The comparison is exact, so rounding on the way would fail it.
  for (std::int32_t i = 0; i < 8; ++i) EXPECT_EQ(Constant(i), polynomial->asPC(i + 8)) << i;
}

TEST_F(PolynomialOfTheGasController, UnderOxal3ThePointsAreConvertedAndTheConstantsStay) {
  EXPECT_EQ(
      Perform("DDDDDDDD"),
      "clsLinearisationPolynomial.CalculatePolynomial:\r\nObject variable or With block variable not set");
  // The 21 converted points show that the failure came after the point conversion, not before it.
  EXPECT_EQ(data->aoCalData(GasController::kNitrogenSlot)->lMeasurePointElementCount(), 21);
  for (std::int32_t i = 0; i < 8; ++i) EXPECT_EQ(Constant(i), 100 + i) << i;
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
