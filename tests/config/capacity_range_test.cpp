// The capacity range's rules: the sensor range as the overlap of what fluid and curve allow, the
// binding bound that a new limit replaces, and the 5 % valve check.
#include "config/capacity_range.h"

#include <gtest/gtest.h>

namespace KVNFluidConfigDLL {
namespace {

// Checks three free functions on plain values, with no engine or fixture: one builds a range from
// the service's limits, one changes a range in place, one compares two valve limits. Each test
// walks a table of cases. Results are compared exactly, because the range functions are expected
// to pick or copy values and not to compute new ones.
TEST(CapacityRangeTest, TheSensorRangeIsTheOverlapOfTheKnownLimits) {
  struct Case {
    const char* sWhat;
    double dFluidMin, dFluidMax, dCurveMin, dCurveMax;
    double dSensorMin, dSensorMax;
  };
  // The larger known minimum and the smaller known maximum win, and a limit of 0 or below counts
  // as not known. With maxima 0.05 and 0 the result is therefore 0.05; a plain minimum would give
  // 0.
  const Case cases[] = {
      {"curve inside the fluid's range", 0.001, 0.05, 0.002, 0.04, 0.002, 0.04},
      {"fluid inside the curve's range", 0.002, 0.04, 0.001, 0.05, 0.002, 0.04},
      {"curve maximum not known", 0.001, 0.05, 0.002, 0, 0.002, 0.05},
      {"fluid maximum not known", 0.001, 0, 0.002, 0.04, 0.002, 0.04},
      {"no maximum known", 0.001, 0, 0.002, 0, 0.002, 0},
      {"fluid minimum 0, curve minimum known", 0, 0.05, 0.002, 0.04, 0.002, 0.04},
      {"negative limits are not known", -1, -1, -2, -2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // The valve limits are the same in every case and must come through unchanged, whatever the
    // sensor limits are.
    const CapacityRange range = RangeFromServiceLimits({.dMinFlowFluidKgs = c.dFluidMin,
                                                        .dMaxFlowFluidKgs = c.dFluidMax,
                                                        .dMinFlowLUTKgs = c.dCurveMin,
                                                        .dMaxFlowLUTKgs = c.dCurveMax,
                                                        .dMinFlowValveKgs = 0.003,
                                                        .dMaxFlowValveKgs = 0.03,
                                                        .sMinMaxFlowUnit = "kg/s"});
    EXPECT_EQ(range.dRangeMinSensor, c.dSensorMin);
    EXPECT_EQ(range.dRangeMaxSensor, c.dSensorMax);
    EXPECT_EQ(range.dRangeMinValve, 0.003);
    EXPECT_EQ(range.dRangeMaxValve, 0.03);
    EXPECT_EQ(range.sRangeUnit, "kg/s");
  }
}

TEST(CapacityRangeTest, ANewLimitReplacesTheBoundThatBinds) {
  struct Case {
    const char* sWhat;
    CapacityRange before;
    CapacityRange after;
  };
  // Minimum and maximum are decided separately. In the last case the valve's 0.002 exceeds the
  // sensor's 0.001 and becomes 0.1, while its maximum of 0 counts as not set, so the sensor's 0.05
  // becomes 0.9.
  const Case cases[] = {
      {"no valve limits: both into the sensor", {"kg/s", 0.001, 0.05, 0, 0}, {"kg/s", 0.1, 0.9, 0, 0}},
      {"sensor minimum binds", {"kg/s", 0.002, 0.04, 0.001, 0.05}, {"kg/s", 0.1, 0.9, 0.001, 0.05}},
      {"valve limits bind", {"kg/s", 0.001, 0.05, 0.002, 0.04}, {"kg/s", 0.001, 0.05, 0.1, 0.9}},
      {"equal values: the valve's", {"kg/s", 0.002, 0.05, 0.002, 0.05}, {"kg/s", 0.002, 0.05, 0.1, 0.9}},
      {"only the valve's minimum set", {"kg/s", 0.001, 0.05, 0.002, 0}, {"kg/s", 0.001, 0.9, 0.1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    CapacityRange range = c.before;
    // The new minimum 0.1 lies above the old maxima of 0.04 and 0.05 and is still taken: new
    // limits replace a bound without being compared with it.
    ReplaceBindingBounds(range, 0.1, 0.9);
    EXPECT_EQ(range.dRangeMinSensor, c.after.dRangeMinSensor);
    EXPECT_EQ(range.dRangeMaxSensor, c.after.dRangeMaxSensor);
    EXPECT_EQ(range.dRangeMinValve, c.after.dRangeMinValve);
    EXPECT_EQ(range.dRangeMaxValve, c.after.dRangeMaxValve);
    EXPECT_EQ(range.sRangeUnit, "kg/s");
  }
}

TEST(CapacityRangeTest, AValveLimitDeviatesBeyondFivePercent) {
  struct Case {
    double dInstrument, dService;
    bool bDeviates;
  };
  // The values around 0.01 lie 4 % and 6 % off on either side, so 0.0104 and 0.0096 pass while
  // 0.0106 and 0.0094 deviate. Against an instrument value of 0, a service value of 0.001 deviates
  // and 0 does not.
  for (const Case& c : {Case{0, 0, false}, Case{0, 0.001, true}, Case{0.01, 0.0104, false},
                        Case{0.01, 0.0106, true}, Case{0.01, 0.0096, false}, Case{0.01, 0.0094, true},
                        Case{-0.01, -0.01, false}, Case{-0.01, 0, true}}) {
    EXPECT_EQ(ValveLimitDeviates(c.dInstrument, c.dService), c.bDeviates)
        << c.dInstrument << " " << c.dService;
  }
}

}  // namespace
}  // namespace KVNFluidConfigDLL
