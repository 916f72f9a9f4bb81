// Measure points recalculated from a calibration run's raw samples: the averages, the output
// fraction, the samples and reference record written on the way, the validation-mode report and
// the failures, with a flow-mathematics double and samples that answer a reference measurement's
// member names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "conversion/cls_linearisation.h"
#include "datamodel/application.h"
#include "math/application.h"
#include "math/measure_data.h"
#include "math/members_of.h"
#include "tests/conversion/conversion_test_environment.h"

namespace KVNMultiFluidDLL {
namespace {

using automation::CDbl;
using automation::Variant;
using KVNDataClassic::MeasurePoint;

// The last test spells this number out in its expected text, "[99]", so the two must change
// together.
constexpr std::int32_t kUnknownInstrumentType = 99;

// The flow mathematics reduced to sums a test can follow: the absolute pressure is pressure plus
// atmospheric pressure, the reference flow the sample's volume flow in the reference record's unit,
// the calibrated mass flow twice the reference flow.
class FlowMathematicsDouble : public KVNMath::Application {
 public:
  // The samples carry a pressure of 0.5, so 1013 atmospheric gives 1013.5. The unit goes back
  // through sDestUnit, and the tests look for it in the sample's sAbsPressUnit.
  double CalculateAbsPressure(KVNMath::RecordMembers& oRefMeasure, std::string& sDestUnit) override {
    sDestUnit = "mbar (a)";
    return CDbl(oRefMeasure.Get("dPressure")) + CDbl(oRefMeasure.Get("dAtmPress"));
  }
  double CalcRefFlow(KVNMath::RecordMembers& oRefMeasure, const KVNMath::RecordMembers& oRefData,
                     std::string& sDestUnit) override {
    // The type is read from the sample, not from the reference record, so it is right only if the
    // step has copied the record's type into the sample before this call.
    const std::int32_t lType = automation::CLng(oRefMeasure.Get("lInstrumentType"));
    if (lType == kUnknownInstrumentType) {
      throw automation::RuntimeError(automation::error::kUserErrorBase + 1, "KVNMath",
                                     "Unknown instrumenttype [" + std::to_string(lType) + "]");
    }
    // Taken from the reference record, so the tests also see whether the point's reference unit
    // was written there before the calculation.
    sDestUnit = automation::CStr(oRefData.Get("sFlowUnit"));
    return CDbl(oRefMeasure.Get("dVolumeFlow"));
  }
  double Conv2MassFlow(const KVNMath::RecordMembers& oRefMeasure, const std::shared_ptr<KVNMath::Oxal2Fluid>&,
                       std::string& sDestUnit) override {
    sDestUnit = "kg/s";
    // Reads the sample's dMassFlow, which must by then hold the result of CalcRefFlow. Volume
    // flows of 1 and 3 become 2 and 6, with a mean of 4; the doubling shows that this call took
    // part.
    return 2 * CDbl(oRefMeasure.Get("dMassFlow"));
  }
};

// A sample recorded as a reference measurement: it answers that record's member names.
class RecordedSample : public KVNDataClassic::MeasurePointSample {
 public:
  // Looks the name up in the measurement record, so the step can read and write the sample by
  // name. A plain data-model sample lacks these names, which the failure test uses.
  Variant GetByName(std::string_view sName) const override {
    return KVNMath::MembersOf<KVNMath::MeasureData>(measure).Get(sName);
  }
  void LetByName(std::string_view sName, const Variant& value) override {
    KVNMath::MembersOf<KVNMath::MeasureData>(measure).Let(sName, value);
  }

  // mutable gives the const GetByName the same modifiable record that LetByName works on.
  mutable KVNMath::MeasureData measure;
};

// The tests fill this by position: {1013, 20, 10, 1} is pressure, temperature, output, volume
// flow. Reordering the members would silently change every test's data, as all four are doubles.
struct Sample {
  double dAtmPress;
  double dTemperature;
  double dOutput;
  double dVolumeFlow;
};

// The values a point holds before the step, which a point that is not recalculated keeps.
constexpr double kStoredTemp = 1;
// The four stored values differ from each other, so a value written to the wrong member shows up.
constexpr double kStoredAtmPressure = 2;
constexpr double kStoredReferenceFlow = 3;
constexpr double kStoredOutputPercent = 4;

// Runs the recalculation on the source's calibration data: AddPoint builds the points, Calculate
// binds the data and runs the step, and the tests then read the points, the samples, the reference
// record and the journal. The data stays in place between two calls of Calculate in the same test.
class MeasurePoints : public testing::ConversionTest {
 protected:
  MeasurePoints() {
    EXPECT_EQ(orchestrator_->ClassInitialize(debug_), "");
    EXPECT_EQ(dataClassic_->ClassInitialize(debug_), "");
    orchestrator_->oDataClassic(dataClassic_);
    journal_->oKVNMath = math_;
    auto& source = *data_->aoFluidSets(kSource);
    // With these limits an output of 60 gives (60 - 20) / (100 - 20) = 0.5 once a case raises the
    // zero capacity to 20, and 65 gives (65 - 20) / (200 - 20) = 0.25 against the maximum.
    source.dCapacity0 = 0;
    source.dCapacity = 100;
    source.dCapMax = 200;
    // Differs from the source's 100 so that the journal shows whose capacity became the full
    // scale.
    data_->aoFluidSets(kDestination)->dCapacity = 50;
    CalData().aoRefData(CalData().AddRefDataElement())->lInstrumentType = 3;
  }
  ~MeasurePoints() override { orchestrator_->TerminateObjects(); }

  KVNDataClassic::CalData& CalData() { return *data_->aoCalData(kSource); }

  // A point with recorded samples (none: a point without samples).
  std::shared_ptr<MeasurePoint> AddPoint(const std::vector<Sample>& samples,
                                         const char* sDutOutputUnit = "%") {
    const auto point = CalData().aoMeasurePoint(CalData().AddMeasurePointElement());
    // Points at the one reference record the constructor adds, so that record has to exist before
    // a run.
    point->lRefDataIndex = 0;
    point->sRefOutputUnit = "ln/min";
    point->sDutOutputUnit = sDutOutputUnit;
    point->dTemp = kStoredTemp;
    point->dAtmPressure = kStoredAtmPressure;
    point->dReferenceFlow = kStoredReferenceFlow;
    point->dOutputPercent = kStoredOutputPercent;
    // The list starts with a blank slot that does not count as a sample: the first entry pushed
    // after it is read back as sample 0. Without it every index would be off by one.
    KVNDataClassic::ObjectList<KVNDataClassic::MeasurePointSample>::Slots slots{
        std::make_shared<KVNDataClassic::MeasurePointSample>()};
    for (const Sample& values : samples) {
      auto sample = std::make_shared<RecordedSample>();
      sample->measure.dAtmPress = values.dAtmPress;
      sample->measure.dPressure = 0.5;
      sample->measure.dTemperature = values.dTemperature;
      sample->measure.dOutput = values.dOutput;
      sample->measure.dVolumeFlow = values.dVolumeFlow;
      slots.push_back(std::move(sample));
    }
    point->aoMeasurePointSamples(slots);
    return point;
  }

  static const KVNMath::MeasureData& Recorded(const std::shared_ptr<MeasurePoint>& point,
                                              std::int32_t lSample) {
    // Throws std::bad_cast for a plain data-model sample, so it is meant for samples made by
    // AddPoint.
    return dynamic_cast<const RecordedSample&>(*point->aoMeasurePointSample(lSample)).measure;
  }

  std::string Calculate(bool bRvAvalidation, std::int32_t lIdentNr = 7) {
    data_->oInstrData()->lIdentNr = lIdentNr;
    std::string sWarning;
    EXPECT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sWarning, false, false), "");
    // Cleared after SetData, so the journal holds only the calls of the step itself and can be
    // compared as a whole.
    journal_->calls.clear();
    return orchestrator_->CalculateMeasurePoints(bRvAvalidation);
  }

  static void ExpectStored(const MeasurePoint& point) {
    EXPECT_EQ(point.dTemp, kStoredTemp);
    EXPECT_EQ(point.dAtmPressure, kStoredAtmPressure);
    EXPECT_EQ(point.dReferenceFlow, kStoredReferenceFlow);
    EXPECT_EQ(point.dOutputPercent, kStoredOutputPercent);
  }

  static constexpr std::int32_t kSource = 2;
  static constexpr std::int32_t kDestination = 9;
  std::shared_ptr<clsLinearisation> orchestrator_ = std::make_shared<clsLinearisation>();
  std::shared_ptr<KVNDataClassic::Application> dataClassic_ = std::make_shared<KVNDataClassic::Application>();
  std::shared_ptr<FlowMathematicsDouble> math_ = std::make_shared<FlowMathematicsDouble>();
  std::shared_ptr<KVNDataClassic::Data> data_ = std::make_shared<KVNDataClassic::Data>();
};

// The first pass has no points at all, the second has one point without samples. Both must give
// the same single call.
TEST_F(MeasurePoints, WithoutSamplesOnlyTheFullScaleIsSet) {
  for (const bool bWithPoints : {false, true}) {
    SCOPED_TRACE(bWithPoints);
    if (bWithPoints) AddPoint({});
    EXPECT_EQ(Calculate(false), "");
    EXPECT_EQ(journal_->calls, std::vector<std::string>{"clsCalc.SetFullScaleCapacity(50.000000)"});
    if (bWithPoints) ExpectStored(*CalData().aoMeasurePoint(0));
  }
}

// The first point's own values stay even though its samples are calculated. This is why other
// tests put an empty point in front of the one they examine.
TEST_F(MeasurePoints, TheFirstPointKeepsItsValuesWhileItsSamplesAreWritten) {
  const auto point = AddPoint({{1013, 20, 10, 1}, {1000, 22, 20, 3}});
  EXPECT_EQ(Calculate(false), "");
  ExpectStored(*point);
  for (std::int32_t lSample = 0; lSample < 2; ++lSample) {
    SCOPED_TRACE(lSample);
    const auto& measure = Recorded(point, lSample);
    EXPECT_EQ(measure.lInstrumentType, 3);
    EXPECT_EQ(measure.dAbsPress, measure.dAtmPress + 0.5);
    EXPECT_EQ(measure.sAbsPressUnit, "mbar (a)");
    // The double returns the volume flow as the reference flow, and the step stores it as the
    // sample's mass flow with the reference record's unit.
    EXPECT_EQ(measure.dMassFlow, measure.dVolumeFlow);
    EXPECT_EQ(measure.sMassFlowUnit, "ln/min");
  }
  EXPECT_TRUE(CalData().aoRefData(0)->bVolumeFlow);
  EXPECT_EQ(CalData().aoRefData(0)->sFlowUnit, "ln/min");
}

// The flow averages 1 and 3 to 2, doubled to 4, and the temperature averages 20 and 22 to 21. The
// output mean takes all three samples: (10 + 20 + 30) / 3 = 20, over a capacity of 100, is 0.2;
// two samples would give 0.15.
TEST_F(MeasurePoints, ASampleWithoutAtmosphericPressureEndsTheAveragesButNotTheOutputMean) {
  AddPoint({});
  const auto point = AddPoint({{1013, 20, 10, 1}, {1013, 22, 20, 3}, {0, 90, 30, 100}});
  EXPECT_EQ(Calculate(false), "");
  EXPECT_EQ(point->dReferenceFlow, 4);
  EXPECT_EQ(point->dTemp, 21);
  EXPECT_EQ(point->dAtmPressure, 1013);
  EXPECT_DOUBLE_EQ(point->dOutputPercent, 0.2);
  // The last sample took the reference record's instrument type but went through no calculation.
  EXPECT_EQ(Recorded(point, 2).lInstrumentType, 3);
  // The double would have returned 0 + 0.5, so a 0 shows that it was not asked for this sample.
  EXPECT_EQ(Recorded(point, 2).dAbsPress, 0);
}

// An empty output unit means raw output, where 16000 gives 0.5, and this goes before the
// certificate rule. The /JST cases with 27 and 28 leave out the zero capacity: 50 / 200 = 0.25 and
// 50 / 100 = 0.5, although dCapacity0 is 20. With 7 the mean of 0.5 and 0.7 is taken as it stands.
TEST_F(MeasurePoints, TheOutputFractionByTheFirstRuleThatApplies) {
  const struct {
    const char* sCase;
    const char* sDutOutputUnit;
    const char* sCalCertNr;
    std::int32_t lIdentNr;
    std::int32_t lCalibrationMethod;
    double dCapacity0;
    std::vector<double> adOutput;
    double dExpected;
  } cases[] = {
      {"raw output", "", "C-1", 7, 2, 0, {16000, 16000}, 0.5},
      {"raw output before a certificate of the /JST kind", "", "C-1/jst", 27, 1, 0, {16000, 16000}, 0.5},
      {"of the capacity", "%", "C-1", 7, 2, 0, {20, 30}, 0.25},
      {"between zero and capacity", "%", "C-1", 7, 2, 20, {60}, 0.5},
      {"between zero and maximum capacity", "%", "C-1", 7, 1, 20, {65}, 0.25},
      {"/JST Coriolis of the maximum capacity", "%", "C-1/JST", 27, 1, 20, {50}, 0.25},
      {"/JST Coriolis of the capacity", "%", "C-1/JST", 28, 2, 20, {50}, 0.5},
      {"/JST as recorded", "%", "C-1/JST", 7, 1, 20, {0.5, 0.7}, 0.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    // Clearing makes the empty point added below the first one again, so the examined point is
    // always the second and gets recalculated.
    CalData().ClearMeasurePointElements();
    CalData().lCalibrationMethod = c.lCalibrationMethod;
    data_->aoFluidSets(kSource)->sCalCertNr = c.sCalCertNr;
    data_->aoFluidSets(kSource)->dCapacity0 = c.dCapacity0;
    AddPoint({});
    std::vector<Sample> samples;
    // The pressure must not be 0, or the sample would be left out of the averages; only the output
    // varies between cases.
    for (const double dOutput : c.adOutput) samples.push_back({1013, 20, dOutput, 1});
    const auto point = AddPoint(samples, c.sDutOutputUnit);
    EXPECT_EQ(Calculate(false, c.lIdentNr), "");
    EXPECT_DOUBLE_EQ(point->dOutputPercent, c.dExpected);
  }
}

// Six points recalculate to the same values; the stored values of points 2 and 5 differ from them.
TEST_F(MeasurePoints, ValidationModeReportsTheDifferingPointsAndChangesNone) {
  std::vector<std::shared_ptr<MeasurePoint>> points;
  for (int point = 0; point < 6; ++point) {
    // Gives a temperature of 20, a pressure of 1000, a flow of 2 * 1 = 2 and an output of 50 / 100
    // = 0.5, exactly the values stored below.
    points.push_back(AddPoint({{1000, 20, 50, 1}}));
    points.back()->dTemp = 20;
    points.back()->dAtmPressure = 1000;
    points.back()->dReferenceFlow = 2;
    points.back()->dOutputPercent = 0.5;
  }
  points[2]->dTemp = 25;
  points[5]->dReferenceFlow = 3;
  // Validation has to run first, since the normal run below overwrites the differences it reports.
  // Only differing values get a line, and an empty line separates the points.
  EXPECT_EQ(Calculate(true),
            "Measure point 2:\r\nTemperature, source: 25, calculated: 20\r\n\r\n"
            "Measure point 5:\r\nReference flow, source: 3, calculated: 2\r\n");
  EXPECT_EQ(points[2]->dTemp, 25);
  EXPECT_EQ(points[5]->dReferenceFlow, 3);
  // Outside validation mode the recalculated values are written.
  EXPECT_EQ(Calculate(false), "");
  EXPECT_EQ(points[2]->dTemp, 20);
  EXPECT_EQ(points[5]->dReferenceFlow, 2);
}

// Each case has three points: an empty one that takes the first place, the failing one, and a
// later one with good samples that shows whether the step really stopped.
TEST_F(MeasurePoints, AFailureEndsTheStepWithItsTextAndKeepsThePoints) {
  const std::string sOverflow = automation::StandardDescription(automation::error::kOverflow);
  const std::string sMemberNotFound = automation::StandardDescription(automation::error::kMemberNotFound);
  const std::string sObjectNotSet = automation::StandardDescription(automation::error::kObjectNotSet);
  const struct {
    const char* sCase;
    std::vector<Sample> samples;
    bool bDataModelSample;
    bool bWithoutFlowMathematics;
    std::int32_t lInstrumentType;
    // Names the procedure expected somewhere in the text; the description must stand at its end.
    std::string sProcedure;
    std::string sDescription;
  } cases[] = {
      // No sample is used: the averages divide 0 by 0.
      {"first sample without atmospheric pressure",
       {{0, 20, 50, 1}},
       false,
       false,
       3,
       "CalculateMeasurePoints",
       sOverflow},
      {"data-model sample", {}, true, false, 3, "CalculateMeasurePoints", sMemberNotFound},
      {"no flow mathematics", {{1000, 20, 50, 1}}, false, true, 3, "CalculateCalibratedFlow", sObjectNotSet},
      {"instrument type the flow mathematics does not know",
       {{1000, 20, 50, 1}},
       false,
       false,
       kUnknownInstrumentType,
       "CalculateCalibratedFlow",
       "Unknown instrumenttype [99]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    CalData().ClearMeasurePointElements();
    CalData().aoRefData(0)->lInstrumentType = c.lInstrumentType;
    // Has to be set before Calculate and set again for each case, as a null from one case would
    // otherwise carry over to the next.
    journal_->oKVNMath = c.bWithoutFlowMathematics ? nullptr : math_;
    AddPoint({});
    const auto point = AddPoint(c.samples);
    const auto later = AddPoint({{1000, 20, 50, 1}});
    // Adds a sample of the data model's own kind, which does not know the measurement's member
    // names.
    if (c.bDataModelSample) point->AddMeasurePointSampleElement();
    const std::string sText = Calculate(false);
    EXPECT_NE(sText.find(c.sProcedure), std::string::npos) << sText;
    // Compares the end of the text. The min keeps the start position from wrapping below zero,
    // with substr throwing, when the text is shorter than the description.
    EXPECT_EQ(sText.substr(sText.size() - std::min(sText.size(), c.sDescription.size())), c.sDescription);
    ExpectStored(*point);
    ExpectStored(*later);
    // Still 0 because the run ended at the point before; a calculation would have written the
    // volume flow of 1.
    EXPECT_EQ(Recorded(later, 0).dMassFlow, 0);
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL
