// The look-up-table method: its choice of converter, its reading of the source's instrument table,
// and the point-by-point conversion with its cut-off, capacity point, normalised and pressure
// tables, validation overwrite, log lines and the records it writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "conversion/cls_linearisation_freq.h"
#include "conversion/cls_linearisation_lut.h"
#include "datamodel/measure_point.h"
#include "fluidobject/fluid.h"
#include "tests/conversion/method_test_environment.h"

namespace KVNMultiFluidDLL {
namespace {

using testing::TablePoint;

class LutMethod : public testing::MethodTest {
 protected:
  LutMethod() {
    SetTable(Source(), {{1, 1}, {2, 2}, {3, 3}});
    ConvertFlows({});
  }

  // The lines of the conversion's passes among the "Info" lines of the log.
  std::vector<std::string> PassLines() const {
    std::vector<std::string> lines;
    for (const auto& line : Log("Info")) {
      for (const char* sStart : {"TempFrom: ", "TempTo: ", "FlowFrom: ", "ConvMassFlow: "}) {
        if (line.starts_with(sStart)) lines.push_back(line);
      }
    }
    return lines;
  }

  std::shared_ptr<clsLinearisationLut> Lut() const { return MethodOf<clsLinearisationLut>("2"); }

  std::string Convert() {
    Bind();
    std::string sWarning;
    std::string sIgnorableWarning;
    return Lut()->ConvertLUT(sWarning, sIgnorableWarning);
  }
};

TEST_F(LutMethod, PerformLinearisationChoosesTheConverterAndAlwaysTakesTheSourcesPotentiometer) {
  const struct {
    const char* sCase;
    std::int32_t lFormulaType;
    std::int32_t lMethod;
    bool bCalibration;
    // How the converter that ran shows: the start of its result ("" for ConvertLUT, which
    // succeeds here) and how often it loaded the model objects.
    const char* sResultStart;
    int lLoads;
  } cases[] = {
      // The formula type is asked first: a KORVEX table is never a calculated one. The source's
      // fluid is none of the KORVEX calibration gases.
      {"KORVEX calculated table", 17, 997, false, "Calibration gas has not been AiR", 0},
      {"KORVEX absolute table", 17, 999, false, "Calibration gas has not been AiR", 0},
      // Without a restriction object it ends at the first signal.
      {"calculated table", 0, 997, false, "clsLinearisationLut.ConvertCalculatedLUT:", 1},
      {"calculated table in a calibration", 0, 997, true, "", 2},
      {"normalised table", 0, 998, false, "", 2},
      {"absolute table", 0, 999, false, "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    Source().dTempPotM = 41;
    Destination().dTempPotM = 7;
    Destination().lFormulaType = c.lFormulaType;
    Destination().lCalibrationMethod = c.lMethod;
    Destination().sCapUnit = "kg/s";
    Destination().dCapacity = 4;
    data_->bCalibration = c.bCalibration;
    Bind();
    std::string sWarning = "old warning";
    std::string sIgnorableWarning = "old ignorable warning";
    const std::string sResult = Lut()->PerformLinearisation(sWarning, sIgnorableWarning);
    if (*c.sResultStart == '\0') {
      EXPECT_EQ(sResult, "");
    } else {
      EXPECT_EQ(sResult.rfind(c.sResultStart, 0), 0u) << sResult;
    }
    EXPECT_EQ(CallsOf("SetOxalObjects"), c.lLoads);
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(sIgnorableWarning, "");
    EXPECT_EQ(Destination().dTempPotM, 41);
  }
}

TEST_F(LutMethod, LookupMeasureReadsTheInstrumentTableBackwards) {
  Bind();
  double dMeasure = -1;
  EXPECT_EQ(Lut()->LookupMeasure(data_->aoFluidSets(kSource), journal_->oFluidFrom, 1, dMeasure), "");
  EXPECT_EQ(dMeasure, 1);
  EXPECT_EQ(Lut()->LookupMeasure(data_->aoFluidSets(kSource), journal_->oFluidFrom, 2.5, dMeasure), "");
  EXPECT_GT(dMeasure, 2);
  EXPECT_LT(dMeasure, 3);
  // A table in another unit is read in kg/s: 3600 kg/h are 1 kg/s.
  Source().sLUTUnit = "kg/h";
  EXPECT_EQ(Lut()->LookupMeasure(data_->aoFluidSets(kSource), journal_->oFluidFrom, 1.0 / 3600, dMeasure),
            "");
  EXPECT_EQ(dMeasure, 1);
}

TEST_F(LutMethod, LookupMeasureReadsAFlattenedTableAndRefusesAMissingOne) {
  // P(s) = 1 - (1 - s)^3 flattens the top of the table; the instrument works with it all the same.
  SetTable(Source(), {{0, 0}, {1, 1}});
  const double adFlatTop[] = {0, 3, -3, 1};
  for (std::int32_t i = 0; i < 4; ++i) Source().SetPolUs(i, adFlatTop[i]);
  Bind();
  double dMeasure = -1;
  EXPECT_EQ(Lut()->LookupMeasure(data_->aoFluidSets(kSource), journal_->oFluidFrom, 1, dMeasure), "");
  EXPECT_EQ(dMeasure, 98 / 99.0);
  // One point makes no table: the measure value is left alone.
  SetTable(Source(), {{0.5, 1}});
  dMeasure = -1;
  EXPECT_EQ(Lut()->LookupMeasure(data_->aoFluidSets(kSource), journal_->oFluidFrom, 1, dMeasure),
            "The instrument table cannot be computed from the look-up table of the fluidset.");
  EXPECT_EQ(dMeasure, -1);
}

TEST_F(LutMethod, LookupMeasureTakesTheCalibrationPointsAtTheirOwnConditions) {
  data_->bCalibration = true;
  CalFrom().sPressureUnit = "mbar (a)";
  CalFrom().sTemperatureUnit = "K";
  CalFrom().sReferenceFlowUnit = "g/s";
  const struct {
    double dOutput, dFlowGs, dTempK, dPressMbar;
  } points[] = {{0.1, 100, 293.15, 2000}, {0.5, 500, 303.15, 3000}, {0.9, 900, 313.15, 4500}};
  for (const auto& p : points) {
    auto& point = *CalFrom().aoMeasurePoint(CalFrom().AddMeasurePointElement());
    point.dOutputPercent = p.dOutput;
    point.dReferenceFlow = p.dFlowGs;
    point.dTemp = p.dTempK;
    point.dSupplyPress = p.dPressMbar;
  }
  Bind();
  double dMeasure = -1;
  EXPECT_EQ(Lut()->LookupMeasure(data_->aoFluidSets(kSource), journal_->oFluidFrom, 0.1, dMeasure), "");
  EXPECT_EQ(dMeasure, 0.1);
  EXPECT_NEAR(journal_->oFluidFrom->dTemp(), 40, 1e-9);
  EXPECT_NEAR(journal_->oFluidFrom->dPress(), 4.5, 1e-12);
  // A unit the catalogue does not know ends the look-up with its text.
  CalFrom().sPressureUnit = "furlong";
  dMeasure = -1;
  EXPECT_NE(Lut()->LookupMeasure(data_->aoFluidSets(kSource), journal_->oFluidFrom, 0.1, dMeasure), "");
  EXPECT_EQ(dMeasure, -1);
}

TEST_F(LutMethod, TheTableEndsWhereTheConvertedFlowsStopRising) {
  const std::vector<TablePoint> kFour{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  const struct {
    const char* sCase;
    std::vector<TablePoint> source;
    std::map<double, double> converted;
    std::int32_t lRangeMethod;
    double dMaxFlowKgs;
    std::vector<TablePoint> expected;
    bool bCapacityAsked;
    const char* sResultStart;
  } cases[] = {
      {"rising to the end",
       kFour,
       {{1, 2}, {2, 4}, {3, 6}, {4, 8}},
       0,
       0,
       {{1, 2}, {2, 4}, {3, 6}, {4, 8}},
       false,
       ""},
      {"no points", {}, {}, 0, 0, {}, false, ""},
      // The maximum flow lies above the second: a capacity point at its X in the source table.
      {"a capacity point", kFour, {{3, 1.5}}, 0, 2.5, {{1, 1}, {2, 2}, {2.5, 2.5}}, true, ""},
      {"a maximum not above the last point", kFour, {{3, 1.5}}, 0, 2, {{1, 1}, {2, 2}}, true, ""},
      {"range method 1", kFour, {{3, 1.5}}, 1, 2.5, {{1, 1}, {2, 2}}, false, ""},
      {"range method 2", kFour, {{3, 1.5}}, 2, 2.5, {{1, 1}, {2, 2}}, false, ""},
      // A negative first flow fails at once.
      {"the capacity point alone", kFour, {{1, -1}}, 0, 2.5, {{2.5, 2.5}}, true, ""},
      {"no capacity at all", kFour, {{1, -1}}, 0, 0, {}, true, ""},
      // An equal flow passes the cut-off and is refused by the table.
      {"an equal flow",
       kFour,
       {{2, 1}},
       0,
       0,
       {{1, 1}},
       false,
       "Sensor signal and/or reference output are not higher than highest element already in LUT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    SetTable(Source(), c.source);
    ConvertFlows(c.converted);
    journal_->dMaxFlowKgs = c.dMaxFlowKgs;
    Destination().lRangeMethod = c.lRangeMethod;
    const std::string sResult = Convert();
    EXPECT_EQ(sResult.substr(0, std::string(c.sResultStart).size()), c.sResultStart);
    const auto table = TableOf(Destination());
    ASSERT_EQ(table.size(), c.expected.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_NEAR(table[i].x, c.expected[i].x, 1e-3) << "point " << i;
      EXPECT_EQ(table[i].y, c.expected[i].y) << "point " << i;
      const auto& point = *CalTo().aoMeasurePoint(static_cast<std::int32_t>(i));
      EXPECT_EQ(point.dOutputPercent, table[i].x);
      EXPECT_EQ(point.dLutFlowCustFlowCond, table[i].y);
      EXPECT_EQ(point.dCustFlow, table[i].y * 1000);
      EXPECT_EQ(point.dMassFactor, 1.5);
    }
    EXPECT_EQ(CalTo().lMeasurePointElementCount(), static_cast<std::int32_t>(table.size()));
    EXPECT_EQ(Destination().sLUTUnit, "kg/s");
    EXPECT_EQ(CallsOf("DetermineFluidCapacities") == 1, c.bCapacityAsked);
  }
}

TEST_F(LutMethod, EveryPassLogsItsConditionsAndFlowOrTheError) {
  ConvertFlows({{1, 2}, {2, 4}, {3, 6}});
  EXPECT_EQ(Convert(), "");
  const auto info = PassLines();
  ASSERT_EQ(info.size(), 12U);
  EXPECT_EQ(info[0], "TempFrom: 20 - PressFrom: 1.01325");
  EXPECT_EQ(info[1], "TempTo: 20 - PressTo: 1.01325");
  EXPECT_EQ(info[2], "FlowFrom: 1 FlowUnitFrom: ");
  EXPECT_EQ(info[3], "ConvMassFlow: 2kg/s");
  EXPECT_EQ(info[11], "ConvMassFlow: 6kg/s");
  // The capacity point names the source's unit.
  ConvertFlows({{3, 1.5}});
  journal_->dMaxFlowKgs = 2.5;
  EXPECT_EQ(Convert(), "");
  const auto withCapacityPoint = PassLines();
  EXPECT_EQ(withCapacityPoint.back(), "ConvMassFlow: 2.5kg/s");
  EXPECT_EQ(withCapacityPoint.at(withCapacityPoint.size() - 2), "FlowFrom: 3 FlowUnitFrom: kg/s");
  // After a failure each remaining pass logs the error.
  ConvertFlows({{2, 1}});
  const std::string sResult = Convert();
  const auto errors = Log("Error");
  ASSERT_GE(errors.size(), 2U);
  EXPECT_EQ(errors[errors.size() - 1], sResult);
  EXPECT_EQ(errors[errors.size() - 2], sResult);
}

TEST_F(LutMethod, ANormalisedTableRunsFromTheCapacityAtZeroToTheCapacity) {
  Destination().lCalibrationMethod = 998;
  Destination().sCapUnit = "g/s";
  Destination().dCapacity = 4000;
  Destination().dCapacity0 = 1000;
  ConvertFlows({{1, 1}, {2, 2.5}, {3, 4}});
  EXPECT_EQ(Convert(), "");
  EXPECT_EQ(Destination().sLUTUnit, "*");
  EXPECT_EQ(TableOf(Destination()), (std::vector<TablePoint>{{1, 0}, {2, 0.5}, {3, 1}}));
  // No range to normalise to.
  Destination().dCapacity0 = 4000;
  const std::string sResult = Convert();
  EXPECT_NE(sResult.find("Division by zero"), std::string::npos) << sResult;
  EXPECT_EQ(Destination().lLUTElementCount(), 0);
}

TEST_F(LutMethod, APressureInstrumentIsNeverCut) {
  data_->oInstrData()->lIdentNr = 9;
  data_->oInstrData()->lSensorType = 0;
  Source().sLUTUnit = "mbar (a)";
  journal_->convertRef2CustPress = [](double dRef, double& dBara, double& dCust) {
    dBara = dRef == 3 ? 0.0015 : dRef / 1000;
    dCust = dBara;
  };
  const std::string sResult = Convert();
  EXPECT_EQ(sResult.rfind("Sensor signal and/or reference output are not higher", 0), 0U) << sResult;
  EXPECT_EQ(Destination().sLUTUnit, "mbar (a)");
  const auto table = TableOf(Destination());
  ASSERT_EQ(table.size(), 2U);
  EXPECT_NEAR(table[0].y, 1, 1e-12);
  EXPECT_NEAR(table[1].y, 2, 1e-12);
  EXPECT_EQ(CallsOf("DetermineFluidCapacities"), 0);
  EXPECT_EQ(CalTo().aoMeasurePoint(0)->dMassFactor, 1);
}

TEST_F(LutMethod, AValidationRunOverwritesTheDestinationPointsByIndex) {
  for (int i = 0; i < 4; ++i) CalTo().aoMeasurePoint(CalTo().AddMeasurePointElement())->dSetPoint = 70 + i;
  data_->bRvAvalidation = true;
  ConvertFlows({{1, 2}, {2, 4}, {3, 6}});
  EXPECT_EQ(Convert(), "");
  ASSERT_EQ(CalTo().lMeasurePointElementCount(), 4);
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(CalTo().aoMeasurePoint(i)->dOutputPercent, i + 1);
    EXPECT_EQ(CalTo().aoMeasurePoint(i)->dLutFlowCustFlowCond, 2 * (i + 1));
    EXPECT_EQ(CalTo().aoMeasurePoint(i)->dSetPoint, 70 + i);
  }
  EXPECT_EQ(CalTo().aoMeasurePoint(3)->dOutputPercent, 0);
}

TEST_F(LutMethod, MissingFluidPropertiesEndTheConversionBeforeAnyPoint) {
  journal_->oFlowConv->lFormulaType(11);
  journal_->oFluidTo->dViscosity(-1);
  const std::string sResult = Convert();
  EXPECT_NE(sResult, "");
  EXPECT_NE(sResult.find("(Ar)"), std::string::npos) << sResult;
  EXPECT_EQ(CallsOf("ConvertRef2CustFlow"), 0);
  EXPECT_EQ(Destination().lLUTElementCount(), 0);
}

TEST_F(LutMethod, AnotherSlotAdaptsTheSensorConstantsOutsideACalibration) {
  const struct {
    const char* sCase;
    std::int32_t lDestinationNr;
    bool bCalDataCalibration;
    int iCalls;
  } cases[] = {
      {"another fluid number", kDestination, false, 1},
      {"the same fluid number", kSource, false, 0},
      {"a calibration record", kDestination, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    Destination().lFluidNr = c.lDestinationNr;
    CalFrom().bCalibration = c.bCalDataCalibration;
    EXPECT_EQ(Convert(), "");
    EXPECT_EQ(CallsOf("SetAdaptiveS0R1Constants"), c.iCalls);
  }
  Destination().lFluidNr = kDestination;
  CalFrom().bCalibration = false;
  journal_->sSetAdaptiveS0R1ConstantsText = "no constants";
  EXPECT_EQ(Convert(), "no constants");
  EXPECT_EQ(CallsOf("ConvertRef2CustFlow"), 0);
}

TEST_F(LutMethod, TheMeasurePointsGoIntoTheWorkingRecordOnly) {
  // The scratch slot 9 holds a copy of slot 3; the conversion never writes slot 3's record, and a
  // second conversion does not add to the first.
  constexpr std::int32_t kScratch = 9;
  data_->aoFluidSets(kScratch)->lFluidNr = 3;
  data_->aoFluidSets(kScratch)->lCalibrationMethod = 999;
  data_->aoCalData(3)->AddMeasurePointElement();
  ConvertFlows({{1, 2}, {2, 4}, {3, 6}});
  for (int pass = 0; pass < 2; ++pass) {
    Bind(kSource, kScratch);
    std::string sWarning;
    std::string sIgnorableWarning;
    EXPECT_EQ(Lut()->ConvertLUT(sWarning, sIgnorableWarning), "");
    EXPECT_EQ(data_->aoCalData(kScratch)->lMeasurePointElementCount(), 3);
    EXPECT_EQ(data_->aoCalData(3)->lMeasurePointElementCount(), 1);
  }
}

TEST_F(LutMethod, ACalibrationCarriesEachSourcePointsConditions) {
  data_->bCalibration = true;
  CalFrom().sPressureUnit = "bar (a)";
  CalFrom().sTemperatureUnit = "°C";
  CalFrom().sReferenceFlowUnit = "kg/s";
  for (int i = 0; i < 3; ++i) {
    auto& point = *CalFrom().aoMeasurePoint(CalFrom().AddMeasurePointElement());
    point.dOutputPercent = 10.0 * (i + 1);
    point.dReferenceFlow = i + 1;
    point.dTemp = 20 + i;
    point.dSupplyPress = 2 + i;
    point.dSetPoint = 30 + i;
    point.dNominalPoint = 40 + i;
  }
  ConvertFlows({{1, 2}, {2, 4}, {3, 6}});
  EXPECT_EQ(Convert(), "");
  ASSERT_EQ(CalTo().lMeasurePointElementCount(), 3);
  for (std::int32_t i = 0; i < 3; ++i) {
    const auto& point = *CalTo().aoMeasurePoint(i);
    EXPECT_EQ(point.dOutputPercent, 10.0 * (i + 1));
    EXPECT_EQ(point.dReferenceFlow, i + 1);
    EXPECT_EQ(point.dTemp, 20 + i);
    EXPECT_EQ(point.dSupplyPress, 2 + i);
    EXPECT_EQ(point.dSetPoint, 30 + i);
    EXPECT_EQ(point.dNominalPoint, 40 + i);
  }
}

TEST_F(LutMethod, TheMethodObjectsStartUnderTheOrchestratorOrSayWhyNot) {
  bool bLut = false;
  bool bFreq = false;
  for (const auto& path : TreePaths("Init")) {
    bLut = bLut || path.find(".clsLinLut") != std::string::npos;
    bFreq = bFreq || path.find(".clsLinFreq") != std::string::npos;
  }
  EXPECT_TRUE(bLut);
  EXPECT_TRUE(bFreq);
  const std::string sNotSet = "(Error 91): \r\nObject variable or With block variable not set";
  EXPECT_EQ(clsLinearisationLut().ClassInitialize(nullptr), "clsLinearisationLut.ClassInitialize" + sNotSet);
  EXPECT_EQ(clsLinearisationFreq().ClassInitialize(nullptr),
            "clsLinearisationFreq.ClassInitialize" + sNotSet);
}

TEST_F(LutMethod, ACapacityPointNeedsTheSourcesInstrumentTable) {
  // A polynomial falling over the source's points leaves no instrument table to read the capacity
  // point's X from: the conversion ends with the look-up's text, after the points that rose.
  Source().SetPolUs(1, -1);
  ConvertFlows({{3, 1.5}});
  journal_->dMaxFlowKgs = 2.5;
  EXPECT_EQ(Convert(), "The instrument table cannot be computed from the look-up table of the fluidset.");
  EXPECT_EQ(TableOf(Destination()), (std::vector<TablePoint>{{1, 1}, {2, 2}}));
}

}  // namespace
}  // namespace KVNMultiFluidDLL
