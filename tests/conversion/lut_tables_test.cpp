// The look-up-table method's calculated table (x from the restriction's signal at the converter's
// gain) and its KORVEX tables (another calibration gas by the ratio of normal densities, any other
// fluid by the KORVEX conversion model).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "conversion/adc_gain.h"
#include "conversion/cls_linearisation_lut.h"
#include "fluidobject/interfaces/factory.h"
#include "fluidobject/oxal2/fluid.h"
#include "fluidobject/oxal2/restriction.h"
#include "tests/conversion/method_test_environment.h"
#include "tests/fluidobject/oxal2/oxal2_classes.h"

namespace KVNMultiFluidDLL {
namespace {

// Has to match word for word, because the Oxal3 test compares the whole error text and not just
// its start.
const char* const kMemberNotFound = "Object doesn't support this property or method";

// Shared base of both table fixtures. A test fills the source and destination fluid sets and the
// journal's objects, calls Perform and then reads the destination's table back. Perform binds
// again on each call, so changes made between two runs reach the method.
class LutTables : public testing::MethodTest {
 protected:
  std::shared_ptr<clsLinearisationLut> Lut() const { return MethodOf<clsLinearisationLut>("2"); }

  std::string Perform() {
    Bind();
    std::string sWarning;
    std::string sIgnorableWarning;
    const std::string sResult = Lut()->PerformLinearisation(sWarning, sIgnorableWarning);
    // Reported with EXPECT, so a stray warning fails the test but the result text still reaches
    // the caller. The ignorable warning is not checked.
    EXPECT_EQ(sWarning, "");
    return sResult;
  }
};

// Under the older component: its fluids, flow conversion, sensor and a restriction whose signal of
// a total flow is that of its sensor's share (sensor 484 with four elements of restriction 155).
class CalculatedTable : public LutTables {
 protected:
  // The constructor body can already use standIn_, since its member initialiser has run by then.
  // Sensor, restriction and flow conversion replace whatever the journal held and are handed back
  // to the same factory in the destructor.
  CalculatedTable() {
    EXPECT_EQ(standIn_->ClassInitialize(oDebug), "");
    journal_->oFluidFrom = std::make_shared<Oxal2::Fluid>(GivenFluid("N2", true, {0.248, 1.8e-5, 0.0259}));
    journal_->oFluidTo = std::make_shared<Oxal2::Fluid>(GivenFluid("Ar", true, {0.124, 2.2e-5, 0.0177}));
    journal_->oFlowConv = standIn_->CreateFlowConversion();
    journal_->oFlowConv->lFormulaType(0);
    journal_->oSensor = standIn_->CreateSensor();
    auto& restriction = *(journal_->oRestriction = standIn_->CreateRestriction());
    restriction.lSensorRev(0);
    restriction.lSensor(484);
    restriction.lRestrictionRev(0);
    restriction.lRestriction(155);
    restriction.lNxP(4);
    // The cast to a reference throws std::bad_cast if the factory delivers another kind of
    // restriction, so a wrong set-up stops here and not in a later comparison.
    auto& record = *dynamic_cast<Oxal2::Restriction&>(restriction).Inner();
    record.WriteItem("dR1", 0.71);
    record.WriteItem("dR2", 12);
    record.WriteItem("dR3", -1e-9);
    Destination().lCalibrationMethod = 997;
    // MeasureOf counts on gain 8 for its expected values, so the 8 there and this register value
    // have to be changed together.
    data_->oInstrData()->lADCControlReg = 0x4C0000;
    // The y values are the flows to be converted. With no pairs given to ConvertFlows they come
    // out unchanged, which is why the first test expects the same five flows again.
    SetTable(Source(), {{0, 0}, {0.2, 5e-6}, {0.4, 1e-5}, {0.6, 1.5e-5}, {0.8, 2e-5}});
    ConvertFlows({});
  }
  ~CalculatedTable() override {
    standIn_->TerminateRestriction(journal_->oRestriction);
    standIn_->TerminateSensor(journal_->oSensor);
    standIn_->TerminateFlowConversion(journal_->oFlowConv);
  }

  // The measure value the instrument reads for a flow of the destination fluid at gain 8.
  double MeasureOf(double dFlowKgs) const {
    // Sets the fluid on the restriction the method itself works with, so the tests call this after
    // Perform, when it can no longer affect the run.
    journal_->oRestriction->oFluid(journal_->oFluidTo);
    double dSignalV = -1;
    EXPECT_EQ(journal_->oRestriction->GetSignalV(dFlowKgs, dSignalV), "");
    return MeasureOfSignal(dSignalV, 8);
  }

  std::shared_ptr<FluidObject::Factory> standIn_ =
      automation::CreateObject<FluidObject::Factory>("Oxal2.Application");
};

TEST_F(CalculatedTable, EachXIsTheRestrictionsSignalAtTheConvertedFlowOverTheGainsMillivolts) {
  // The checks up to the loop are ASSERTs because the loop indexes the table and the measure
  // points by position.
  ASSERT_EQ(Perform(), "");
  const auto table = TableOf(Destination());
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(Destination().sLUTUnit, "kg/s");
  ASSERT_EQ(CalTo().lMeasurePointElementCount(), 5);
  const std::vector<double> flows{0, 5e-6, 1e-5, 1.5e-5, 2e-5};
  for (std::size_t i = 0; i < flows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[i].y, flows[i]);
    EXPECT_DOUBLE_EQ(table[i].x, MeasureOf(flows[i]));
    // The first point has no predecessor, so -1 serves as its lower bound and an x of 0 is
    // accepted there.
    EXPECT_GT(table[i].x, i == 0 ? -1 : table[i - 1].x);
    const auto& point = *CalTo().aoMeasurePoint(static_cast<std::int32_t>(i));
    // The measure point repeats the table's x and flow exactly. Despite its name, dOutputPercent
    // holds the same measure value as x here.
    EXPECT_EQ(point.dOutputPercent, table[i].x);
    EXPECT_EQ(point.dLutFlowCustFlowCond, flows[i]);
  }
}

// The flows become 0, 5e-6, 2e-6 and so on. The two points before the fall stay in the table and
// among the measure points; the refusal does not roll them back.
TEST_F(CalculatedTable, AnXThatDoesNotRiseEndsTheTableWithTheRefusalAtThatPoint) {
  // The third point converts below the second, so its signal is lower too.
  ConvertFlows({{1e-5, 2e-6}});
  const std::string sResult = Perform();
  // rfind from position 0 is a starts-with test: the rest of the message is left open and printed
  // on failure.
  EXPECT_EQ(sResult.rfind("Sensor signal and/or reference output are not higher than highest element", 0), 0u)
      << sResult;
  EXPECT_EQ(TableOf(Destination()).size(), 2u);
  EXPECT_EQ(CalTo().lMeasurePointElementCount(), 2);
}

TEST_F(CalculatedTable, Oxal3sRestrictionHasNoSignalOfATotalFlow) {
  journal_->oFluidFrom = GivenFluid("N2", true, {0.248, 1.8e-5, 0.0259});
  journal_->oFluidTo = GivenFluid("Ar", true, {0.124, 2.2e-5, 0.0177});
  auto oxal3Sensor = factory->CreateSensor();
  auto oxal3Restriction = factory->CreateRestriction();
  // Swapping, not assigning, keeps the older component's objects alive in the locals until they go
  // back into the journal.
  std::swap(journal_->oSensor, oxal3Sensor);
  std::swap(journal_->oRestriction, oxal3Restriction);
  auto oxal3Conversion = factory->CreateFlowConversion();
  oxal3Conversion->lFormulaType(0);
  std::swap(journal_->oFlowConv, oxal3Conversion);
  // Only EXPECTs stand between the swaps. An ASSERT would leave the test early, and the destructor
  // would then hand Oxal3's objects to the wrong factory.
  EXPECT_EQ(Perform(), std::string("clsLinearisationLut.ConvertCalculatedLUT:\r\n") + kMemberNotFound);
  EXPECT_TRUE(TableOf(Destination()).empty());
  std::swap(journal_->oSensor, oxal3Sensor);
  std::swap(journal_->oRestriction, oxal3Restriction);
  std::swap(journal_->oFlowConv, oxal3Conversion);
  factory->TerminateRestriction(oxal3Restriction);
  factory->TerminateSensor(oxal3Sensor);
  factory->TerminateFlowConversion(oxal3Conversion);
}

// A KORVEX fluidset (formula type 17) with a table of its own before the conversion.
class KorvexTable : public LutTables {
 protected:
  KorvexTable() {
    Destination().lFormulaType = 17;
    Destination().dSpecifiedFactor = 0.5;
    SetTable(Source(), {{0, 0}, {0.5, 0.001}, {1, 0.002}});
    // One odd point marks the table as untouched: a size of 1 afterwards means no conversion, a
    // size of 3 means the source's points were taken over.
    SetTable(Destination(), {{3, 4}});
    ConvertFlows({});
  }
};

TEST_F(KorvexTable, AnotherCalibrationGasIsConvertedByTheRatioOfTheNormalDensities) {
  // Both densities are read before the loop, because the cases overwrite them on the same two
  // fluids.
  const double dFrom = journal_->oFluidFrom->dDensityNormal();
  const double dTo = journal_->oFluidTo->dDensityNormal();
  const struct {
    const char* sCase;
    const char* sSource;
    const char* sDestination;
    double dDensityFrom;
    double dDensityTo;
    std::string sResult;
    // The factor written, and whether the table was converted.
    double dFactor;
    bool bConverted;
  } cases[] = {
      {"nitrogen to oxygen", "N2", "O2", dFrom, dTo, "", dTo / dFrom, true},
      {"air in lower case with blanks", " air ", "O2", dFrom, dTo, "", dTo / dFrom, true},
      {"a name that only begins with AIR", "AIR2", "O2", dFrom, dTo,
       "Calibration gas has not been AiR, conversion is not possible.", 0.5, false},
      {"no normal density of the destination", "AIR", "N2", dFrom, -1, "Normal density of AiR incorrect.", -1,
       false},
      {"no normal density of the source", "AIR", "O2", -1, dTo, "Normal density of O2  incorrect.", -dTo,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    Source().sFluid = c.sSource;
    Destination().sFluid = c.sDestination;
    // Factor, table, fluid flag and formula type are put back for every case, since all cases
    // share one fixture and would otherwise see the previous case's results.
    Destination().dSpecifiedFactor = 0.5;
    SetTable(Destination(), {{3, 4}});
    journal_->oFluidFrom->dDensityNormal(c.dDensityFrom);
    journal_->oFluidTo->dDensityNormal(c.dDensityTo);
    journal_->oFluidTo->bSpeficifiedFactorUsed(false);
    journal_->oFlowConv->lFormulaType(0);
    EXPECT_EQ(Perform(), c.sResult);
    EXPECT_EQ(Destination().lFormulaType, 17);
    EXPECT_DOUBLE_EQ(Destination().dSpecifiedFactor, c.dFactor);
    // Two converting cases follow each other and both expect 2, so the count has to belong to one
    // run and not add up over the cases.
    EXPECT_EQ(CallsOf("SetOxalObjects"), c.bConverted ? 2 : 0);
    EXPECT_EQ(TableOf(Destination()).size(), c.bConverted ? 3u : 1u);
    // Works only while no case computes exactly 0.5. In the last case the ratio dTo / -1 is
    // written although the conversion is then refused.
    const bool bFactorWritten = c.dFactor != 0.5;
    // The factor goes to the fluid and the flow conversion whenever it was computed.
    EXPECT_EQ(journal_->oFluidTo->bSpeficifiedFactorUsed(), bFactorWritten);
    EXPECT_EQ(journal_->oFlowConv->lFormulaType(), bFactorWritten ? 12 : 0);
    // The flow conversion's factor is not reset between cases, so it may still hold an earlier one
    // when this run wrote none.
    if (bFactorWritten) {
      EXPECT_DOUBLE_EQ(journal_->oFlowConv->dSpecifiedFactor(), c.dFactor);
    }
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL
