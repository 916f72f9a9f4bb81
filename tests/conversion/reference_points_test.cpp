// Points of the source's look-up table handed to the method objects, converted to the destination
// fluid through the physics layer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "conversion/cls_linearisation.h"
#include "tests/conversion/conversion_test_environment.h"

namespace KVNMultiFluidDLL {
namespace {

using KVNDataClassic::Data;

class ReferencePoints : public testing::ConversionTest {
 protected:
  ReferencePoints() {
    EXPECT_EQ(orchestrator_->ClassInitialize(debug_), "");
    auto& source = *data_->aoFluidSets(kSource);
    source.sLUTUnit = "ln/min";
    source.sCapUnit = "mln/min";
    source.dCapacity = 10;
    data_->aoFluidSets(kDestination)->dCapacity = 10;
    std::string sWarning;
    source.AddLUTElement(0, 0, sWarning);
    source.AddLUTElement(0.5, 4, sWarning);
  }
  ~ReferencePoints() override { orchestrator_->TerminateObjects(); }

  struct Point {
    std::string sResult;
    double dX = -1;
    double dY = -1;
    double dLutFlowCustFlowCond = -1;
    double dCustFlow = -1;
    double dMassFactor = -1;
    std::string sLastCall;
  };

  Point Convert(std::int32_t lIndex, bool bPressure, std::int32_t lMethod) {
    auto& instrument = *data_->oInstrData();
    instrument.lIdentNr = bPressure ? 9 : 7;
    instrument.lSensorType = 0;
    data_->aoFluidSets(kSource)->lCalibrationMethod = lMethod;
    std::string sWarning;
    EXPECT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sWarning, false, false), "");
    journal_->calls.clear();
    Point point;
    point.sResult = orchestrator_->ConvertRef2Lut(data_->aoFluidSets(kSource), data_->aoCalData(kSource),
                                                  lIndex, point.dX, point.dY, point.dLutFlowCustFlowCond,
                                                  point.dCustFlow, point.dMassFactor);
    if (!journal_->calls.empty()) point.sLastCall = journal_->calls.back();
    return point;
  }

  static constexpr std::int32_t kSource = 2;
  static constexpr std::int32_t kDestination = 3;
  std::shared_ptr<clsLinearisation> orchestrator_ = std::make_shared<clsLinearisation>();
  std::shared_ptr<Data> data_ = std::make_shared<Data>();
};

TEST_F(ReferencePoints, ATablePointIsConvertedToTheDestinationFluid) {
  const struct {
    const char* sCase;
    std::int32_t lIndex;
    bool bPressure;
    std::int32_t lMethod;
    double dX, dY, dLutFlowCustFlowCond, dCustFlow, dMassFactor;
    std::string sLastCall;
  } cases[] = {
      // No flow: the conversion's first result is the mass factor, the flows are 0.
      {"zero flow", 0, false, 999, 0, 0, 0, 0, 11, "clsCalc.ConvertRef2CustFlow(0.000000 ln/min)"},
      {"flow", 1, false, 999, 0.5, 4, 11, 22, 33, "clsCalc.ConvertRef2CustFlow(4.000000 ln/min)"},
      {"capacity unit table", 1, false, 997, 0.5, 4, 11, 22, 33,
       "clsCalc.ConvertRef2CustFlow(4.000000 mln/min)"},
      {"pressure instrument", 1, true, 999, 0.5, 4, 11, 22, 1,
       "clsCalc.ConvertRef2CustPress(4.000000 ln/min)"},
      {"pressure at zero", 0, true, 999, 0, 0, 11, 22, 1, "clsCalc.ConvertRef2CustPress(0.000000 ln/min)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    const Point point = Convert(c.lIndex, c.bPressure, c.lMethod);
    EXPECT_EQ(point.sResult, "");
    EXPECT_EQ(point.dX, c.dX);
    EXPECT_EQ(point.dY, c.dY);
    EXPECT_EQ(point.dLutFlowCustFlowCond, c.dLutFlowCustFlowCond);
    EXPECT_EQ(point.dCustFlow, c.dCustFlow);
    EXPECT_EQ(point.dMassFactor, c.dMassFactor);
    EXPECT_EQ(point.sLastCall, c.sLastCall);
  }
}

TEST_F(ReferencePoints, AMissingTablePointEndsWithItsMessageAndNothingConverted) {
  const Point point = Convert(5, false, 999);
  std::string sExpected;
  double dX = 0;
  double dY = 0;
  data_->aoFluidSets(kSource)->GetLUTElement(5, dX, dY, sExpected);
  ASSERT_NE(sExpected, "");
  EXPECT_EQ(point.sResult, sExpected);
  EXPECT_EQ(point.dMassFactor, -1);
  EXPECT_EQ(point.sLastCall, "");
}

// Without a unit object of the physics layer the conversion of the point's conditions fails: a
// zero-flow point then reloads the model objects and takes that call's warning as its error.
TEST_F(ReferencePoints, AFailedCalibrationRunPointReloadsTheModelsOnlyAtZeroFlow) {
  data_->bCalibration = true;
  auto& calData = *data_->aoCalData(kSource);
  auto& point = *calData.aoMeasurePoint(calData.AddMeasurePointElement());
  point.dOutputPercent = 40;
  journal_->sSetOxalObjectsWarning = "reload warning";
  for (const double dReferenceFlow : {0.0, 3.0}) {
    point.dReferenceFlow = dReferenceFlow;
    const Point result = Convert(0, false, 999);
    EXPECT_EQ(result.dX, 40);
    EXPECT_EQ(result.dY, dReferenceFlow);
    EXPECT_EQ(result.dMassFactor, -1);
    if (dReferenceFlow == 0) {
      EXPECT_EQ(result.sResult, "reload warning");
      EXPECT_EQ(result.sLastCall, "clsCalc.SetOxalObjects");
    } else {
      EXPECT_NE(result.sResult.find("Object variable or With block variable not set"), std::string::npos)
          << result.sResult;
      EXPECT_EQ(result.sLastCall, "");
    }
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL
