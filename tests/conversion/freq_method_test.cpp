// The Coriolis frequency method: the fixed destination table, the measure points it rebuilds, the
// zero and full-scale points it picks, the span adjustment and the source fluid's density it puts
// into the Coriolis records by phase, and its failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "conversion/cls_linearisation_freq.h"
#include "datamodel/cori.h"
#include "datamodel/measure_point.h"
#include "fluid/facade/application.h"
#include "tests/conversion/method_test_environment.h"
#include "tests/fluid/facade/fluid_classes.h"

namespace KVNMultiFluidDLL {
namespace {

using testing::TablePoint;

const char* const kDivisionByZero = "Division by zero";
const char* const kObjectNotSet = "Object variable or With block variable not set";

struct SourcePoint {
  double dNominalPoint;
  double dOutputPercent;
  double dCustFlow;
  double dDutTemperatureK;
  double dSupplyPressPa;
};

class FreqMethod : public testing::MethodTest {
 protected:
  FreqMethod() {
    data_->oInstrData()->lIdentNr = 27;
    data_->oInstrData()->bGasInstrument = true;
    EXPECT_EQ(facade_->ClassInitialize(oDebug), "");
    UseSourceFluid("N2");
    ConvertFlows({{1, 2}, {2, 4}, {3, 6}});
    CalFrom().sTemperatureUnit = "K";
    CalFrom().sPressureUnit = "Pa (a)";
    CalFrom().dLFSpanAdj = 1;
    Source().dCapacity = 1;
    SetSourcePoints({{0, 0, 1, 300, 150000}, {50, 0.5, 1, 310, 200000}, {100, 0.8, 1, 320, 250000}});
    Source().lFluidPhase = 1;
    Destination().lFluidPhase = 1;
  }

  void UseSourceFluid(const std::string& sFluid) {
    ASSERT_EQ(facade_->Create(sFluid, journal_->oKVNFluidFrom), "");
  }
  // The source's measure points, and a table of as many points (i + 1, i + 1), since each converted
  // table point takes the conditions of its measure point.
  void SetSourcePoints(const std::vector<SourcePoint>& points) const {
    CalFrom().ClearMeasurePointElements();
    std::vector<TablePoint> table;
    for (std::size_t i = 0; i < points.size(); ++i) table.push_back({i + 1.0, i + 1.0});
    SetTable(Source(), table);
    for (const auto& p : points) {
      auto& point = *CalFrom().aoMeasurePoint(CalFrom().AddMeasurePointElement());
      point.dNominalPoint = p.dNominalPoint;
      point.dOutputPercent = p.dOutputPercent;
      point.dCustFlow = p.dCustFlow;
      point.dDutTemperature = p.dDutTemperatureK;
      point.dSupplyPress = p.dSupplyPressPa;
      point.dSetPoint = 10 * p.dNominalPoint;
      point.dTemp = 20;
      point.dSupplyPress = p.dSupplyPressPa;
    }
  }

  std::shared_ptr<clsLinearisationFreq> Freq() const { return MethodOf<clsLinearisationFreq>("3"); }

  std::string Perform(std::int32_t lDestination = kDestination) {
    Bind(kSource, lDestination);
    std::string sWarning;
    std::string sIgnorableWarning;
    const std::string sResult = Freq()->PerformLinearisation(sWarning, sIgnorableWarning);
    EXPECT_EQ(sWarning, "");
    return sResult;
  }

  // The density the source's fluid component gives at those conditions in that phase.
  double ComponentDensity(double dTempK, double dPressPa, const std::string& sPhase) const {
    std::string sMethod = "Q";
    std::string sPhaseInOut = sPhase;
    double dDensity = 0;
    EXPECT_EQ(journal_->oKVNFluidFrom->CalculateDensity(dTempK, dPressPa, sMethod, sPhaseInOut, dDensity),
              "");
    return dDensity;
  }

  // The pressure reaches the density in Pa by way of bar (a), which may move its last digit.
  static void ExpectDensity(double dStored, double dExpected) {
    EXPECT_GT(dExpected, 0);
    EXPECT_NEAR(dStored, dExpected, dExpected * 1e-12);
  }

  KVNDataClassic::Cori& Cori(std::int32_t lIndex) const { return *data_->aoCori(lIndex); }

  std::shared_ptr<KVNFluid::Application> facade_ =
      automation::CreateObject<KVNFluid::Application>("KVNFluid.Application");
};

TEST_F(FreqMethod, TheDestinationGetsTheFixedTableAndOneMeasurePointPerSourcePoint) {
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(Perform(), "");
    EXPECT_EQ(Destination().sLUTUnit, "kg/s");
    EXPECT_EQ(TableOf(Destination()), (std::vector<TablePoint>{{0, 0}, {1.3, 1.3}}));
    ASSERT_EQ(CalTo().lMeasurePointElementCount(), 3);
  }
  for (std::int32_t i = 0; i < 3; ++i) {
    const auto& point = *CalTo().aoMeasurePoint(i);
    EXPECT_EQ(point.dOutputPercent, i + 1);
    EXPECT_EQ(point.dCustFlow, 2000.0 * (i + 1));
    EXPECT_EQ(point.dMassFactor, 1.5);
    EXPECT_EQ(point.dReferenceFlow, i + 1);
    EXPECT_EQ(point.dNominalPoint, CalFrom().aoMeasurePoint(i)->dNominalPoint);
    EXPECT_EQ(point.dSetPoint, CalFrom().aoMeasurePoint(i)->dSetPoint);
    EXPECT_EQ(point.dSupplyPress, CalFrom().aoMeasurePoint(i)->dSupplyPress);
    EXPECT_EQ(point.dTemp, 20);
  }
  // A validation run overwrites the first points in place and keeps the rest.
  for (int i = 0; i < 2; ++i) CalTo().AddMeasurePointElement();
  data_->bRvAvalidation = true;
  EXPECT_EQ(Perform(), "");
  ASSERT_EQ(CalTo().lMeasurePointElementCount(), 5);
  EXPECT_EQ(CalTo().aoMeasurePoint(2)->dOutputPercent, 3);
  EXPECT_EQ(CalTo().aoMeasurePoint(4)->dOutputPercent, 0);
}

TEST_F(FreqMethod, ZeroAndFullScalePointsByNominalPoint) {
  const struct {
    const char* sCase;
    std::vector<double> adNominal;
    int iZero;
    int iFullScale;
  } cases[] = {
      {"both present", {0, 50, 100}, 0, 2},
      {"a later full scale replaces an earlier one", {0, 100, 100}, 0, 2},
      {"a later zero replaces an earlier one", {0, 0, 100}, 1, 2},
      {"full scale before the end", {0, 100, 50}, 0, 1},
      // Without either, the first and the last point stand in for both.
      {"no zero", {10, 100, 50}, 0, 2},
      {"no full scale", {50, 0, 90}, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    std::vector<SourcePoint> points;
    for (std::size_t i = 0; i < c.adNominal.size(); ++i) {
      points.push_back({c.adNominal[i], 0.1 * static_cast<double>(i + 1), 1,
                        300.0 + 10.0 * static_cast<double>(i), 150000});
    }
    SetSourcePoints(points);
    EXPECT_EQ(Perform(), "");
    // Span adjustment 1, a capacity range of 1 and a flow of 1: the span is the full-scale output.
    EXPECT_DOUBLE_EQ(Cori(0).dSpanAdjust, points[static_cast<std::size_t>(c.iFullScale)].dOutputPercent);
    // A gas destination takes the zero point's conditions.
    ExpectDensity(Cori(0).dDensity,
                  ComponentDensity(points[static_cast<std::size_t>(c.iZero)].dDutTemperatureK, 150000, "g"));
  }
}

TEST_F(FreqMethod, TheSpanGoesUnderTheDestinationsPhaseAndTheDensityUnderTheSources) {
  SetSourcePoints({{0, 0, 2, 300, 150000}, {100, 0.8, 2, 320, 250000}});
  Source().dCapacity = 5;
  Source().dCapacity0 = 1;
  CalFrom().dLFSpanAdj = 1.5;
  const struct {
    const char* sCase;
    std::int32_t lSourcePhase;
    std::int32_t lDestinationPhase;
    double dTempK;
    double dPressPa;
  } cases[] = {
      {"gas to gas", 1, 1, 300, 150000},
      {"gas to liquid", 1, 2, 320, 250000},
      {"liquid to gas", 2, 1, 300, 150000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    for (std::int32_t i = 0; i < 2; ++i) Cori(i).Clear();
    Source().lFluidPhase = c.lSourcePhase;
    Destination().lFluidPhase = c.lDestinationPhase;
    journal_->sPhaseString = c.lSourcePhase == 1 ? "g" : "l";
    EXPECT_EQ(Perform(), "");
    const std::int32_t lSpan = c.lDestinationPhase - 1;
    const std::int32_t lDensity = c.lSourcePhase - 1;
    // 1.5 / ((1 / 0.8) / ((5 - 1) / 2))
    EXPECT_DOUBLE_EQ(Cori(lSpan).dSpanAdjust, 2.4);
    ExpectDensity(Cori(lDensity).dDensity, ComponentDensity(c.dTempK, c.dPressPa, journal_->sPhaseString));
    if (lSpan != lDensity) {
      EXPECT_EQ(Cori(lSpan).dDensity, 0);
      EXPECT_EQ(Cori(lDensity).dSpanAdjust, 0);
    }
  }
}

TEST_F(FreqMethod, WaterInsideItsRangeTakesTheMakersRelation) {
  UseSourceFluid("H2O");
  const struct {
    const char* sCase;
    double dTempK;
    double dPress;
    const char* sPressureUnit;
    std::int32_t lSourcePhase;
    bool bRelation;
  } cases[] = {
      {"liquid water at 20 °C and 2 bar", 293.15, 200000, "Pa (a)", 2, true},
      {"at 10 °C exactly", 283.15, 200000, "Pa (a)", 2, false},
      {"at one bar", 293.15, 1, "bar (a)", 2, false},
      {"a gas source", 293.15, 200000, "Pa (a)", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    CalFrom().sPressureUnit = c.sPressureUnit;
    SetSourcePoints({{0, 0, 1, 300, 150000}, {100, 0.8, 1, c.dTempK, c.dPress}});
    Source().lFluidPhase = c.lSourcePhase;
    Destination().lFluidPhase = 2;
    journal_->sPhaseString = c.lSourcePhase == 1 ? "g" : "l";
    const std::int32_t lDensity = c.lSourcePhase - 1;
    Cori(lDensity).Clear();
    EXPECT_EQ(Perform(), "");
    if (c.bRelation) {
      EXPECT_NEAR(Cori(lDensity).dDensity, 998.274, 5e-4);
      EXPECT_NE(Cori(lDensity).dDensity, ComponentDensity(c.dTempK, 200000, "l"));
    } else {
      double dPressPa = c.dPress;
      std::string sText = journal_->oUnit->ConvertUnit(c.sPressureUnit, dPressPa, true, Oxal3::untPressure);
      sText += journal_->oUnit->ConvertUnit("Pa (a)", dPressPa, false, Oxal3::untPressure);
      EXPECT_EQ(sText, "");
      ExpectDensity(Cori(lDensity).dDensity, ComponentDensity(c.dTempK, dPressPa, journal_->sPhaseString));
    }
  }
}

TEST_F(FreqMethod, FailuresEndTheMethodWithTheirText) {
  const struct {
    const char* sCase;
    std::vector<SourcePoint> points;
    double dCapacity0;
    std::int32_t lDestinationPhase;
    const char* sDescription;
  } cases[] = {
      {"a full-scale output of 0", {{0, 0, 1, 300, 150000}, {100, 0, 1, 320, 250000}}, 0, 1, kDivisionByZero},
      {"a full-scale flow of 0", {{0, 0, 1, 300, 150000}, {100, 0.8, 0, 320, 250000}}, 0, 1, kDivisionByZero},
      {"no capacity range", {{0, 0, 1, 300, 150000}, {100, 0.8, 1, 320, 250000}}, 1, 1, kDivisionByZero},
      {"a phase without a record", {{0, 0, 1, 300, 150000}, {100, 0.8, 1, 320, 250000}}, 0, 3, kObjectNotSet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    SetSourcePoints(c.points);
    Source().dCapacity0 = c.dCapacity0;
    Destination().lFluidPhase = c.lDestinationPhase;
    Cori(0).Clear();
    const std::string sResult = Perform();
    EXPECT_NE(sResult.find("clsLinearisationFreq.CalculateCoriTable"), std::string::npos) << sResult;
    EXPECT_NE(sResult.find(c.sDescription), std::string::npos) << sResult;
    EXPECT_EQ(Cori(0).dDensity, 0);
  }
  // A source without measure points has no full-scale point to read.
  SetSourcePoints({});
  Source().dCapacity0 = 0;
  Destination().lFluidPhase = 1;
  const std::string sResult = Perform();
  EXPECT_NE(sResult.find(kObjectNotSet), std::string::npos) << sResult;
}

TEST_F(FreqMethod, AWarningOfTheLoadingEndsTheMethodWithoutAnError) {
  journal_->sSetOxalObjectsWarning = "check the sensor";
  Bind();
  std::string sWarning;
  std::string sIgnorableWarning = "old";
  EXPECT_EQ(Freq()->PerformLinearisation(sWarning, sIgnorableWarning), "");
  EXPECT_EQ(sWarning, "check the sensor");
  EXPECT_EQ(sIgnorableWarning, "");
  EXPECT_EQ(Destination().lLUTElementCount(), 0);
  EXPECT_EQ(Cori(0).dSpanAdjust, 0);
}

TEST_F(FreqMethod, AFluidsetWithoutAPhaseTakesThePhaseOfThePhysicsLayer) {
  // Nothing that reads an instrument sets lFluidPhase: on a gas instrument both records are 0.
  Source().lFluidPhase = 0;
  Destination().lFluidPhase = 0;
  EXPECT_EQ(Perform(), "");
  EXPECT_DOUBLE_EQ(Cori(0).dSpanAdjust, 0.8);
  ExpectDensity(Cori(0).dDensity, ComponentDensity(300, 150000, "g"));
  EXPECT_EQ(Cori(1).dSpanAdjust, 0);
  EXPECT_EQ(Cori(1).dDensity, 0);
}

TEST_F(FreqMethod, TheMeasurePointsGoIntoTheWorkingRecordOnly) {
  constexpr std::int32_t kScratch = 9;
  data_->aoFluidSets(kScratch)->lFluidNr = 3;
  data_->aoFluidSets(kScratch)->lFluidPhase = 1;
  data_->aoCalData(3)->AddMeasurePointElement();
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(Perform(kScratch), "");
    EXPECT_EQ(data_->aoCalData(kScratch)->lMeasurePointElementCount(), 3);
    EXPECT_EQ(data_->aoCalData(3)->lMeasurePointElementCount(), 1);
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL
