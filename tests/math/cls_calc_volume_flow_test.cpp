// The volume flow of a reference measurement, with the data model's reference data.

#include "math/cls_calc_volume_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datamodel/ref_data.h"
#include "math/measure_data.h"
#include "math/members_of.h"
#include "tests/automation/error_number.h"
#include "tests/math/math_test_environment.h"

namespace KVNMath {
namespace {

using testing::UserError;

constexpr const char* kUnchanged = "unit before the call";

// The flow and its unit, or the error raised (with its text where the case names one); a failure
// leaves the unit argument as it was.
struct Expected {
  double dFlow = 0.0;
  const char* sUnit = kUnchanged;
  std::int32_t lError = 0;
  std::string sDescription = {};
};

Expected Failure(std::int32_t lError, std::string sDescription = {}) {
  return {0.0, kUnchanged, lError, std::move(sDescription)};
}

// The volumes at sensors 1 to 4 in litres.
void SensorVolumes(KVNDataClassic::RefData& reference) {
  reference.dMWA = 2.0;
  reference.dMWB = 3.5;
  reference.dMWC = 5.0;
  reference.dMWD = 9.0;
}

// A measurement of a frequency instrument at 2 Hz.
MeasureData AtTwoHertz(std::int32_t lInstrumentType) {
  MeasureData measure;
  measure.lInstrumentType = lInstrumentType;
  measure.dFrequency = 2.0;
  measure.sFrequencyUnit = "Hz";
  return measure;
}

// The polynomial 3·f + 0.5·f² (8 at 2 Hz).
void Polynomial(KVNDataClassic::RefData& reference) {
  reference.dMWA = 3.0;
  reference.dPowA = 1.0;
  reference.dMWB = 0.5;
  reference.dPowB = 2.0;
}

class CalcVolumeFlow : public testing::MathTest {
 protected:
  // Runs one calculation on a fresh object; the error held by the diagnostics object is cleared
  // after it.
  void Check(const MeasureData& given, const KVNDataClassic::RefData& givenReference,
             const Expected& expected) {
    MeasureData measure = given;
    KVNDataClassic::RefData reference = givenReference;
    clsCalcVolumeFlow calculation;
    calculation.ClassInitialize(debug_);
    std::string unit = kUnchanged;
    try {
      const double flow = calculation.Calculate(MembersOf(measure), MembersOf(reference), unit);
      EXPECT_EQ(expected.lError, 0) << "no error raised";
      EXPECT_DOUBLE_EQ(flow, expected.dFlow);
    } catch (const automation::RuntimeError& error) {
      EXPECT_EQ(error.Number(), expected.lError);
      EXPECT_EQ(error.Source().rfind("CalcVolumeFlow.Calculate:", 0), 0u) << error.Source();
      if (!expected.sDescription.empty()) {
        EXPECT_EQ(error.Description(), expected.sDescription);
      }
    }
    EXPECT_EQ(unit, expected.sUnit);
    debug_->ClearError();
  }
};

TEST_F(CalcVolumeFlow, SensorVolumesOverTheTimePerMinute) {
  const struct {
    const char* name;
    std::int16_t nSensorStart;
    std::int16_t nSensorStop;
    double dTime;
    const char* sTimeUnit;
    Expected expected;
  } cases[] = {
      {"sensors 1 to 3 over 30 s", 1, 3, 30, "s", {6.0, "l/min"}},
      {"time 0", 1, 3, 0, "s", {0.0, "l/min"}},
      {"equal sensors", 3, 3, 30, "s", {0.0, "l/min"}},
      {"stop before start", 4, 1, 30, "s", {(2.0 - 9.0) / 30 * 60, "l/min"}},
      {"start at sensor 0", 0, 3, 30, "s", {10.0, "l/min"}},
      {"stop sensor 5", 1, 5, 30, "s", Failure(automation::error::kSubscriptOutOfRange)},
      {"stop sensor -1", 1, -1, 30, "s", Failure(automation::error::kSubscriptOutOfRange)},
      {"start sensor 32767", 32767, 3, 30, "s", Failure(automation::error::kOverflow)},
      {"time unit sec", 1, 3, 30, "sec",
       Failure(UserError(1901), "Error cannot convert input parameter unit from [sec] to [s]")},
      {"time unit S", 1, 3, 30, "S",
       Failure(UserError(1901), "Error cannot convert input parameter unit from [S] to [s]")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeasureData measure;
    measure.lInstrumentType = 10;
    measure.nSensorStart = c.nSensorStart;
    measure.nSensorStop = c.nSensorStop;
    measure.dTime = c.dTime;
    measure.sTimeUnit = c.sTimeUnit;
    KVNDataClassic::RefData reference;
    SensorVolumes(reference);
    Check(measure, reference, c.expected);
  }
}

TEST_F(CalcVolumeFlow, FrequencyThroughThePowerPolynomial) {
  const struct {
    const char* name;
    std::int32_t lInstrumentType;
    double dFrequency;
    const char* sFrequencyUnit;
    bool bGasInstrument;
    bool bUseV2xx;
    double dImpulsesPerM3;
    Expected expected;
  } cases[] = {
      {"type 14 at 2 Hz", 14, 2, "Hz", true, false, 0, {8.0, "l/min"}},
      {"type 11 at 2 Hz", 11, 2, "Hz", true, false, 0, {8.0, "l/min"}},
      {"type 11 at 0 Hz", 11, 0, "Hz", true, false, 0, {0.0, "l/min"}},
      {"type 11 below 0 Hz", 11, -3, "Hz", true, false, 0, {0.0, "l/min"}},
      {"impulses per m3", 14, 2, "Hz", true, true, 1000, {480.0, "l/min"}},
      {"type 24 of a liquid instrument", 24, 2, "Hz", false, false, 0, {8.0, "g/min"}},
      {"frequency unit kHz", 14, 2, "kHz", true, false, 0,
       Failure(UserError(1901), "Error cannot convert input parameter unit from [kHz] to [Hz]")},
      {"frequency unit hz", 14, 2, "hz", true, false, 0,
       Failure(UserError(1901), "Error cannot convert input parameter unit from [hz] to [Hz]")},
      {"no impulses per m3", 14, 2, "Hz", true, true, 0,
       Failure(automation::error::kDivisionByZero, "Division by zero")},
      // 0 by 0: VB's Overflow.
      {"no impulses per m3 at 0 Hz", 14, 0, "Hz", true, true, 0,
       Failure(automation::error::kOverflow, "Overflow")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeasureData measure;
    measure.lInstrumentType = c.lInstrumentType;
    measure.dFrequency = c.dFrequency;
    measure.sFrequencyUnit = c.sFrequencyUnit;
    KVNDataClassic::RefData reference;
    Polynomial(reference);
    reference.bGasInstrument = c.bGasInstrument;
    reference.bUseV2xx = c.bUseV2xx;
    reference.dImpulsesPerM3 = c.dImpulsesPerM3;
    Check(measure, reference, c.expected);
  }
}

TEST_F(CalcVolumeFlow, EveryTermOfThePolynomialCountsAndAnOverflowingOneFails) {
  const MeasureData measure = AtTwoHertz(11);
  KVNDataClassic::RefData reference;
  reference.bGasInstrument = true;
  Polynomial(reference);
  reference.dMWC = 1.0;
  reference.dPowC = 3.0;
  reference.dMWD = 2.0;
  reference.dPowD = 0.0;
  reference.dMWE = 4.0;
  reference.dPowE = -1.0;
  Check(measure, reference, {6.0 + 2.0 + 8.0 + 2.0 + 2.0, "l/min"});

  reference.dPowE = 1100.0;
  Check(measure, reference, Failure(automation::error::kOverflow));
}

TEST_F(CalcVolumeFlow, AnotherInstrumentTypeIsUserError1902) {
  for (const std::int32_t type : {12, 0, 9, 31, -10}) {
    MeasureData measure;
    measure.lInstrumentType = type;
    Check(measure, {}, Failure(UserError(1902), "Unknown instrumenttype [" + std::to_string(type) + "]"));
  }
}

TEST_F(CalcVolumeFlow, TheFailureIsLoggedWhereItAroseAndRaisedUnderTheProcedure) {
  MeasureData measure;
  measure.lInstrumentType = 12;
  Check(measure, {}, Failure(UserError(1902)));
  EXPECT_EQ(LogLines("KVNMath.CalcVolumeFlow.Calculate"),
            (std::vector<std::string>{"KVNMath.CalcVolumeFlow.Calculate(" + std::to_string(UserError(1902)) +
                                      "): Unknown instrumenttype [12]"}));
}

// A record that stands in for another, answering through it and noting every member read.
class RecordingMembers : public RecordMembers {
 public:
  explicit RecordingMembers(RecordMembers& inner) : inner_(inner) {}
  automation::Variant Get(std::string_view sName) const override {
    reads.emplace_back(sName);
    return inner_.Get(sName);
  }
  void Let(std::string_view sName, const automation::Variant& value) override { inner_.Let(sName, value); }

  mutable std::vector<std::string> reads;

 private:
  RecordMembers& inner_;
};

TEST_F(CalcVolumeFlow, ReferenceDataIsReadSwitchFirstAndCoefficientsOnlyForAPositiveFrequency) {
  MeasureData measure = AtTwoHertz(14);
  KVNDataClassic::RefData reference;
  Polynomial(reference);
  reference.bUseV2xx = true;
  reference.dImpulsesPerM3 = 1000;
  MembersOf referenceMembers(reference);
  clsCalcVolumeFlow calculation;
  calculation.ClassInitialize(debug_);
  std::string unit;

  RecordingMembers positive(referenceMembers);
  EXPECT_EQ(calculation.Calculate(MembersOf(measure), positive, unit), 480.0);
  EXPECT_EQ(positive.reads,
            (std::vector<std::string>{"bUseV2xx", "dMWA", "dPowA", "dMWB", "dPowB", "dMWC", "dPowC", "dMWD",
                                      "dPowD", "dMWE", "dPowE", "dImpulsesPerM3", "bGasInstrument"}));

  measure.dFrequency = 0;
  reference.bUseV2xx = false;
  RecordingMembers zero(referenceMembers);
  EXPECT_EQ(calculation.Calculate(MembersOf(measure), zero, unit), 0.0);
  EXPECT_EQ(zero.reads, (std::vector<std::string>{"bUseV2xx", "bGasInstrument"}));
}

TEST_F(CalcVolumeFlow, AReferenceRecordWithoutTheMemberReadFailsWith438) {
  MeasureData measure;
  measure.lInstrumentType = 10;
  measure.nSensorStart = 0;
  measure.nSensorStop = 1;
  measure.sTimeUnit = "s";
  // The measurement record has no sensor volumes.
  MeasureData notReferenceData;
  clsCalcVolumeFlow calculation;
  calculation.ClassInitialize(debug_);
  std::string unit = kUnchanged;
  try {
    calculation.Calculate(MembersOf(measure), MembersOf(notReferenceData), unit);
    ADD_FAILURE() << "no error raised";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Number(), automation::error::kMemberNotFound);
    EXPECT_EQ(error.Source(), "CalcVolumeFlow.Calculate:KVNMath");
  }
  EXPECT_EQ(unit, kUnchanged);
}

TEST_F(CalcVolumeFlow, WithoutClassInitializeAFailureCannotBeRaisedThroughTheDiagnosticsObject) {
  MeasureData measure;
  KVNDataClassic::RefData reference;
  measure.lInstrumentType = 12;
  clsCalcVolumeFlow calculation;
  std::string unit;
  EXPECT_EQ(automation::ErrorNumberOf(
                [&] { calculation.Calculate(MembersOf(measure), MembersOf(reference), unit); }),
            automation::error::kObjectNotSet);
}

TEST_F(CalcVolumeFlow, EachObjectLivesInTheObjectTree) {
  {
    clsCalcVolumeFlow calculation;
    calculation.ClassInitialize(debug_);
  }
  ExpectObjectTreeLifeOf("CalcVolFlow");
}

}  // namespace
}  // namespace KVNMath
