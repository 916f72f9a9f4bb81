// The polynomial method: which converted points the destination keeps and from which source point
// each comes, the warnings and errors of the point and capacity checks, the identity table, and the
// calls made on the polynomial object with the constants taken from it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/number_text.h"
#include "conversion/cls_linearisation_poly.h"
#include "fluidobject/oxal2/polynomial.h"
#include "tests/conversion/method_test_environment.h"

namespace KVNMultiFluidDLL {
namespace {

// Runs PerformLinearisation of the polynomial method on small sources and checks the points,
// texts, table and constants it leaves behind. A test fills the source slot, puts a recording
// polynomial, a real one or none into the journal, binds the orchestrator with BindAs and then
// calls Perform. The flow conversion is a lambda in the journal, so a test decides which converted
// points fall back. RecordingPolynomial keeps the calls that feed and run the fit as text, which
// lets a test compare their values and order in one step. Text writes the numbers with invariant
// separators, so those expectations do not depend on regional settings.
std::string Text(double dValue) {
  return automation::FormatGeneralNumber(dValue, 15, automation::InvariantSeparators());
}

// Notes every call with its values, answers the fit's texts it is given and constants 100 + index.
class RecordingPolynomial : public FluidObject::Polynomial {
 public:
  // std::to_string turns the bool into 1 or 0, hence "bUseZeroPoint(1)" in the expected calls.
  void bUseZeroPoint(bool bValue) override { Note("bUseZeroPoint(" + std::to_string(bValue) + ")"); }
  void nNrOfPoints(std::int16_t nValue) override { Note("nNrOfPoints(" + std::to_string(nValue) + ")"); }
  void SetRanges(double dOutputLow, double dOutputHigh, double dCapacityLow, double dCapacityHigh,
                 double dSetPointLow, double dSetPointHigh) override {
    Note("SetRanges(" + Text(dOutputLow) + ", " + Text(dOutputHigh) + ", " + Text(dCapacityLow) + ", " +
         Text(dCapacityHigh) + ", " + Text(dSetPointLow) + ", " + Text(dSetPointHigh) + ")");
  }
  void adX(int nIndex, double dValue) override { NotePoint("adX", nIndex, Text(dValue)); }
  void adY(int nIndex, double dValue) override { NotePoint("adY", nIndex, Text(dValue)); }
  void adZ(int nIndex, double dValue) override { NotePoint("adZ", nIndex, Text(dValue)); }
  void asNominal(int nIndex, std::string sValue) override { NotePoint("asNominal", nIndex, sValue); }
  std::string CalcPolynomial() override {
    Note("CalcPolynomial");
    return sFitText;
  }
  std::string CalcFitError() const override {
    Note("CalcFitError");
    return sFitErrorText;
  }
  // Reading a constant is not noted. The values from 100 upwards cannot be confused with the 7
  // that tests preset in the destination.
  double asPC(int nIndex) const override { return 100 + nIndex; }

  // Mutable because CalcFitError is const and still has to note its call.
  mutable std::vector<std::string> calls;
  // Both texts are empty by default, which the method takes as a successful fit.
  std::string sFitText;
  std::string sFitErrorText;

 private:
  void Note(const std::string& sCall) const { calls.push_back(sCall); }
  void NotePoint(const char* sMember, int nIndex, const std::string& sValue) const {
    Note(std::string(sMember) + "(" + std::to_string(nIndex) + ", " + sValue + ")");
  }
};

// One source calibration point: reference flow (ln/min), nominal point (%), set point, temperature
// (°C) and supply pressure (bar (a)); the output is the reference flow / 100.
struct SourcePoint {
  double dReferenceFlow;
  double dNominalPoint;
};

// Adds to the base environment a method object under test, a recording polynomial and conversions
// that hand their input through. Converted flows therefore equal the reference flows, and the
// expected points can be read straight from the case tables.
class PolynomialMethod : public testing::MethodTest {
 protected:
  PolynomialMethod() {
    // The converted flow is the reference flow itself (kg/s and customer unit alike), mass factor 2.
    journal_->convertRef2CustFlow = [](double dRef, double& dKgs, double& dCust, double& dFactor) {
      dKgs = dRef;
      dCust = dRef;
      dFactor = 2;
    };
    journal_->convertRef2CustPress = [](double dRef, double& dBara, double& dCust) {
      dBara = dRef;
      dCust = dRef;
    };
    EXPECT_EQ(method_->ClassInitialize(oDebug), "");
    // The method object belongs to the fixture and works with the orchestrator as its parent. The
    // base constructor has already initialised that orchestrator.
    method_->oParent(orchestrator_);
    Destination().dCapacity = 100;
    // A unit other than kg/s, so that a destination that took over the source unit can be told
    // from one that was set to kg/s.
    Source().sLUTUnit = "mbar";
  }
  // Runs before the base destructor, so the method is unloaded while the orchestrator still has
  // its objects.
  ~PolynomialMethod() override { method_->UnloadMe(); }

  // A calibration run over these points.
  void GivenCalibration(const std::vector<SourcePoint>& points) {
    // Selects the calibration points as the source. The test with a table source does not call
    // this function and fills the fluidset's table instead.
    data_->bCalibration = true;
    auto& from = CalFrom();
    from.sReferenceFlowUnit = "ln/min";
    from.sPressureUnit = "bar (a)";
    from.sTemperatureUnit = "°C";
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Points are appended, so a test that calls this more than once has to clear the source
      // points in between.
      auto& point = *from.aoMeasurePoint(from.AddMeasurePointElement());
      point.dReferenceFlow = points[i].dReferenceFlow;
      point.dOutputPercent = points[i].dReferenceFlow / 100;
      point.dNominalPoint = points[i].dNominalPoint;
      // Set point, temperature and pressure grow with the index, so a point can be recognised by
      // its values: index 3 has 30, 23 and 5.
      point.dSetPoint = 10.0 * static_cast<double>(i);
      point.dTemp = 20.0 + static_cast<double>(i);
      point.dSupplyPress = 2.0 + static_cast<double>(i);
    }
  }

  // Binds the orchestrator as a pressure instrument or a flow instrument.
  void BindAs(bool bPressure) {
    // The instrument number makes the difference between the two kinds, and it must be set before
    // Bind, which works from the data as they stand.
    data_->oInstrData()->lIdentNr = bPressure ? 9 : 7;
    Bind();
  }

  std::string Perform() {
    // Both texts start with old content to show that a run replaces what the caller passed in. The
    // ignorable text must end empty in every test, while the warning is kept for the test to
    // check.
    sWarning_ = "old warning";
    std::string sIgnorable = "old ignorable";
    const std::string sResult = method_->PerformLinearisation(sWarning_, sIgnorable);
    EXPECT_EQ(sIgnorable, "");
    return sResult;
  }

  std::vector<double> DestinationFlows() const {
    std::vector<double> flows;
    for (std::int32_t i = 0; i < CalTo().lMeasurePointElementCount(); ++i) {
      flows.push_back(CalTo().aoMeasurePoint(i)->dCustFlow);
    }
    return flows;
  }

  bool HasIdentityTable() const {
    // Starting at -1 keeps an element that was not read from passing as the zero point. The table
    // must have exactly the points (0, 0) and (1.3, 1.3) under the relative unit.
    double dX0 = -1, dY0 = -1, dX1 = -1, dY1 = -1;
    std::string sWarning;
    Destination().GetLUTElement(0, dX0, dY0, sWarning);
    Destination().GetLUTElement(1, dX1, dY1, sWarning);
    return Destination().lLUTElementCount() == 2 && dX0 == 0 && dY0 == 0 && dX1 == 1.3 && dY1 == 1.3 &&
           Destination().sLUTUnit == "*";
  }

  std::shared_ptr<clsLinearisationPoly> method_ = std::make_shared<clsLinearisationPoly>();
  // Takes part only when a test puts it into the journal; otherwise the method finds no polynomial
  // object.
  std::shared_ptr<RecordingPolynomial> recording_ = std::make_shared<RecordingPolynomial>();
  std::string sWarning_;
};

// Six points that all survive. The last flow of 98 lies a little under the capacity of 100 and is
// still accepted, whereas the cases ending at 95 are refused.
const std::vector<SourcePoint> kRising{{0, 0}, {20, 20}, {40, 40}, {60, 60}, {80, 80}, {98, 100}};

// A flow below the one before it is dropped, an equal one stays. With 20, 15, 60 the 15 goes and
// five points remain, enough for a fit. With 20, 15, 10, 80 two go and four remain: that gives a
// warning and an empty result, and the identity table is written but no fit is made. A last flow
// that is too low is an error instead, and then the table unit stays at kg/s, or at the source
// unit for a pressure instrument.
TEST_F(PolynomialMethod, ConvertedPointsAreKeptWhileTheyRiseAndTheLastReachesItsShareOfTheCapacity) {
  const struct {
    const char* sCase;
    std::vector<SourcePoint> points;
    bool bPressure;
    std::vector<double> keptFlows;
    std::string sWarning;
    std::string sResult;
    // The table unit afterwards: the identity table's "*" when the checks passed.
    std::string sLUTUnit;
    bool bFitted;
  } cases[] = {
      {"all rising", kRising, false, {0, 20, 40, 60, 80, 98}, "", "", "*", true},
      {"an equal flow is kept",
       {{0, 0}, {20, 20}, {20, 40}, {60, 60}, {80, 80}, {98, 100}},
       false,
       {0, 20, 20, 60, 80, 98},
       "",
       "",
       "*",
       true},
      {"one lost",
       {{0, 0}, {20, 20}, {15, 40}, {60, 60}, {80, 80}, {98, 100}},
       false,
       {0, 20, 60, 80, 98},
       "",
       "",
       "*",
       true},
      {"two lost",
       {{0, 0}, {20, 20}, {15, 40}, {10, 60}, {80, 80}, {98, 100}},
       false,
       {0, 20, 80, 98},
       "Too few converted measurepoints (must be at least 5).",
       "",
       "*",
       false},
      {"short of the capacity",
       {{0, 0}, {20, 20}, {40, 40}, {60, 60}, {80, 80}, {95, 100}},
       false,
       {0, 20, 40, 60, 80, 95},
       "",
       "Maximum converted flow 95 is less than the desired 100% of capacity 100.",
       "kg/s",
       false},
      {"pressure instrument, all rising", kRising, true, {0, 20, 40, 60, 80, 98}, "", "", "*", true},
      {"pressure instrument keeps the source unit",
       {{0, 0}, {95, 100}},
       true,
       {0, 95},
       "",
       "Maximum converted flow 95 is less than the desired 100% of capacity 100.",
       "mbar",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    // The cases share one fixture, so points, table and notes of the case before have to go first.
    CalFrom().ClearMeasurePointElements();
    CalTo().ClearMeasurePointElements();
    Destination().ClearLUTElements();
    recording_->calls.clear();
    journal_->oPolynomial = recording_;
    GivenCalibration(c.points);
    BindAs(c.bPressure);
    EXPECT_EQ(Perform(), c.sResult);
    EXPECT_EQ(sWarning_, c.sWarning);
    // Exact comparison works because the conversion returns the reference flows unchanged.
    EXPECT_EQ(DestinationFlows(), c.keptFlows);
    EXPECT_EQ(Destination().sLUTUnit, c.sLUTUnit);
    if (c.sLUTUnit == "*") {
      EXPECT_TRUE(HasIdentityTable());
    }
    // An empty recording shows that the polynomial object was not used at all.
    EXPECT_EQ(!recording_->calls.empty(), c.bFitted);
  }
}

TEST_F(PolynomialMethod, EachKeptPointCarriesTheValuesOfTheSourcePointItCameFrom) {
  GivenCalibration({{0, 0}, {20, 20}, {15, 40}, {60, 60}, {80, 80}, {98, 100}});
  journal_->oPolynomial = recording_;
  BindAs(false);
  EXPECT_EQ(Perform(), "");
  // The source point at index 2, with flow 15, is lost, so from there on a kept point comes from
  // one index further: kept point 2 is source point 3.
  const std::array<std::int32_t, 5> sourceOf{0, 1, 3, 4, 5};
  // Stops the test when the count is wrong, because the loop reads five points by index.
  ASSERT_EQ(CalTo().lMeasurePointElementCount(), 5);
  for (std::int32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const auto& kept = *CalTo().aoMeasurePoint(i);
    const auto& from = *CalFrom().aoMeasurePoint(sourceOf[static_cast<std::size_t>(i)]);
    EXPECT_EQ(kept.dSetPoint, from.dSetPoint);
    EXPECT_EQ(kept.dNominalPoint, from.dNominalPoint);
    EXPECT_EQ(kept.dTemp, from.dTemp);
    EXPECT_EQ(kept.dSupplyPress, from.dSupplyPress);
    EXPECT_EQ(kept.dReferenceFlow, from.dReferenceFlow);
    EXPECT_EQ(kept.dOutputPercent, from.dOutputPercent);
    EXPECT_EQ(kept.dLutFlowCustFlowCond, from.dReferenceFlow);
    // A zero flow takes the conversion's first answer as its mass factor.
    EXPECT_EQ(kept.dMassFactor, i == 0 ? 0 : 2);
  }
}

TEST_F(PolynomialMethod, AValidationRunOverwritesTheDestinationPointsByIndex) {
  data_->bRvAvalidation = true;
  // One existing destination point for each source point, with a flow that no conversion here
  // returns, so a point that was not overwritten stands out.
  for (int i = 0; i < 6; ++i) CalTo().aoMeasurePoint(CalTo().AddMeasurePointElement())->dCustFlow = -7;
  GivenCalibration({{0, 0}, {20, 20}, {15, 40}, {60, 60}, {80, 80}, {98, 100}});
  journal_->oPolynomial = recording_;
  BindAs(false);
  EXPECT_EQ(Perform(), "");
  // The lost third point leaves its old destination point as it was.
  EXPECT_EQ(DestinationFlows(), (std::vector<double>{0, 20, -7, 60, 80, 98}));
}

TEST_F(PolynomialMethod, ASourceWithoutPointsEndsAtTheMissingLastPoint) {
  journal_->oPolynomial = recording_;
  // Sets the calibration flag and the units but adds no point.
  GivenCalibration({});
  BindAs(false);
  const std::string sResult = Perform();
  // The text names clsLinearisationPolynomial although the C++ class is clsLinearisationPoly, so
  // renaming the class must not change this string.
  EXPECT_NE(sResult.find("clsLinearisationPolynomial.ConvertMeasurePoints"), std::string::npos) << sResult;
  EXPECT_TRUE(recording_->calls.empty());
}

// Conversion and identity table come before the fit. Their results therefore stay in the
// destination even though the run ends with an error, and the preset constant 7 survives.
TEST_F(PolynomialMethod, WithoutAPolynomialObjectThePointsAreConvertedAndTheConstantsStay) {
  GivenCalibration(kRising);
  Destination().SetPolUs(0, 7);
  BindAs(false);
  const std::string sResult = Perform();
  // A result of 0 from rfind with start position 0 means that the text begins with this name.
  EXPECT_EQ(sResult.rfind("clsLinearisationPolynomial.CalculatePolynomial", 0), 0u) << sResult;
  EXPECT_NE(sResult.find("Object variable or With block variable not set"), std::string::npos) << sResult;
  EXPECT_EQ(DestinationFlows().size(), 6u);
  EXPECT_TRUE(HasIdentityTable());
  double dConstant = 0;
  Destination().GetPolUs(0, dConstant);
  EXPECT_EQ(dConstant, 7);
}

TEST_F(PolynomialMethod, TheFittedConstantsAreThePolynomialObjectsFromIndex8) {
  // The real polynomial object, held here as well so that its constants can be read after the run.
  auto polynomial = std::make_shared<Oxal2::Polynomial>();
  journal_->oPolynomial = polynomial;
  data_->oInstrData()->bDigitalInstrument = true;
  data_->oInstrData()->dOutputLo = 0;
  data_->oInstrData()->dOutputHi = 1;
  data_->oInstrData()->dSetpointLo = 0;
  data_->oInstrData()->dSetpointHi = 1;
  GivenCalibration(kRising);
  BindAs(false);
  ASSERT_EQ(Perform(), "");
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    double dConstant = -1;
    Destination().GetPolUs(i, dConstant);
    // Destination constants 0 to 7 are copies of the object's 8 to 15, so they must match exactly.
    EXPECT_EQ(dConstant, polynomial->asPC(i + 8));
  }
}

TEST_F(PolynomialMethod, ThePolynomialObjectGetsThePointsInTheRangesOfTheInstrumentsOutput) {
  auto& instrument = *data_->oInstrData();
  // A digital instrument uses the Lo and Hi limits, an analogue one the analogue zero and full
  // values. The table's x is a fraction of the output range: 0.25 becomes 0.25 * 32000 = 8000 when
  // digital and 4 + 0.25 * (20 - 4) = 8 when analogue.
  instrument.dOutputLo = 0;
  instrument.dOutputHi = 32000;
  instrument.dSetpointLo = 0;
  instrument.dSetpointHi = 32000;
  instrument.dOutputAnalogZero = 4;
  instrument.dOutputAnalogFull = 20;
  instrument.dSetpointAnalogZero = 1;
  instrument.dSetpointAnalogFull = 5;
  Source().bUseZeroPoint = true;
  Destination().dCapacity0 = 0;
  // Equals the last converted flow, so the capacity check passes. The fit then runs with three
  // points, so the minimum of five that the calibration cases meet does not stop a table source.
  Destination().dCapacity = 50;
  // A table source whose third point converts below the second: the fit's points are the first,
  // second and fourth, each with the x of its own source point.
  std::string sWarning;
  Source().AddLUTElement(0, 0, sWarning);
  Source().AddLUTElement(0.25, 10, sWarning);
  Source().AddLUTElement(0.5, 20, sWarning);
  Source().AddLUTElement(1, 30, sWarning);
  const std::map<double, double> converted{{0, 0}, {10, 20}, {20, 15}, {30, 50}};
  journal_->convertRef2CustFlow = [&](double dRef, double& dKgs, double& dCust, double& dFactor) {
    // The lookup throws for a flow that is not in the map, so a conversion of an unexpected value
    // does not go unnoticed.
    dKgs = converted.at(dRef);
    dCust = dKgs;
    dFactor = 1;
  };
  journal_->oPolynomial = recording_;
  // CalcPolynomial still reports success, so the method goes on to CalcFitError and returns this
  // text.
  recording_->sFitErrorText = "fit too coarse";
  const struct {
    const char* sCase;
    bool bDigital;
    std::vector<std::string> calls;
  } cases[] = {
      {"digital",
       true,
       {"bUseZeroPoint(1)", "nNrOfPoints(3)", "SetRanges(0, 32000, 0, 50, 0, 32000)", "adX(0, 0)",
        "adY(0, 0)", "adZ(0, 0)", "asNominal(0, 0 %)", "adX(1, 8000)", "adY(1, 20)", "adZ(1, 0)",
        "asNominal(1, 0 %)", "adX(2, 32000)", "adY(2, 50)", "adZ(2, 0)", "asNominal(2, 0 %)",
        "CalcPolynomial", "CalcFitError"}},
      {"analogue",
       false,
       {"bUseZeroPoint(1)", "nNrOfPoints(3)", "SetRanges(4, 20, 0, 50, 1, 5)", "adX(0, 4)", "adY(0, 0)",
        "adZ(0, 0)", "asNominal(0, 0 %)", "adX(1, 8)", "adY(1, 20)", "adZ(1, 0)", "asNominal(1, 0 %)",
        "adX(2, 20)", "adY(2, 50)", "adZ(2, 0)", "asNominal(2, 0 %)", "CalcPolynomial", "CalcFitError"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    recording_->calls.clear();
    instrument.bDigitalInstrument = c.bDigital;
    // Preset again for each case, so the 7 read at the end speaks for this run.
    Destination().SetPolUs(0, 7);
    BindAs(false);
    // The fit's own error text is the result and no constant is taken.
    EXPECT_EQ(Perform(), "fit too coarse");
    // Compares the whole list, so an extra, missing or reordered call fails as well as a wrong
    // value.
    EXPECT_EQ(recording_->calls, c.calls);
    double dConstant = 0;
    Destination().GetPolUs(0, dConstant);
    EXPECT_EQ(dConstant, 7);
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL
