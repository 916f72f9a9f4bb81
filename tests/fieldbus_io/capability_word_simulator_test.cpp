// The capability word of the simulated instrument: what each probe finds, and parameter 352's
// text test, which gives back the text it found.
#include <gtest/gtest.h>

#include <algorithm>

#include "fieldbus_io/capability_word.h"
#include "tests/fieldbus_io/fieldbus_simulator.h"

namespace KVNMultiFluidWriteFB::testing {
namespace {

using instrument_sim::Fault;
using instrument_sim::FaultKind;
using instrument_sim::TelegramKind;
using Strings = std::vector<std::string>;
using W = CapabilityWord;

// "Polycnst B", "LookI", "LUTUnitName", "InstrumentProperties", "MeasuredRestriction",
// "TemperaturePotmeter", 300, 345.
constexpr std::int32_t kProbed[] = {14, 226, 242, 263, 271, 272, 300, 345};
constexpr std::int32_t kTextParameter = 352;
// What the simulator has of the probes (it lacks number 326, as the parameter table does).
constexpr std::int32_t kAll = W::kPolynomial | W::kCurveTable | W::kCurveUnitName | W::kPropertiesWord |
                              W::kMeasuredRestriction | W::kTemperaturePotmeter |
                              W::kSensorCalibrationTemperature | W::kParameter345 | W::kParameter352TakesNe;

class CapabilityWordTest : public FieldbusSimulatorTest {
 protected:
  void SetUp() override {
    FieldbusSimulatorTest::SetUp();
    for (std::int32_t lNr : kProbed) SetPresent(lNr, true);
    SetValue("InstrumentProperties", std::int64_t{0});
    SetValue(kTextParameter, std::string("ab Cd"));
    ClearTransfers();
  }

  std::int32_t Determine() {
    std::int32_t lInstrProp = 0x7FF;  // replaced, not extended
    sWarning = "left over";
    EXPECT_EQ(application->DetermineInstrumentProperties(Conversation(), lInstrProp, sWarning), "");
    EXPECT_EQ(sWarning, "");
    return lInstrProp;
  }
};

TEST_F(CapabilityWordTest, EveryProbeInItsOrderAndTheTextTestWithTheTextGivenBack) {
  EXPECT_EQ(Determine(), kAll);
  EXPECT_EQ(Transfers(), (Strings{"read Polycnst B", "read LookI", "read LUTUnitName",
                                  "read InstrumentProperties", "read MeasuredRestriction",
                                  "read TemperaturePotmeter", "read SensorCalibrationTemperature", "read 345",
                                  "read 352", "write 352 Ne", "read 352", "write 352 ab Cd"}));
  EXPECT_EQ(Value(kTextParameter), "ab Cd");
}

// A caller that may not write into the active fluidset yet: every probe by reads, 352 untouched.
TEST_F(CapabilityWordTest, TheTextTestLeftOutWritesNothing) {
  std::int32_t lInstrProp = 0;
  EXPECT_EQ(application->DetermineInstrumentProperties(Conversation(), lInstrProp, sWarning,
                                                       W::TextProbe::kLeaveOut),
            "");
  EXPECT_EQ(lInstrProp, kAll & ~W::kParameter352TakesNe);
  EXPECT_EQ(Transfers(),
            (Strings{"read Polycnst B", "read LookI", "read LUTUnitName", "read InstrumentProperties",
                     "read MeasuredRestriction", "read TemperaturePotmeter",
                     "read SensorCalibrationTemperature", "read 345"}));
}

TEST_F(CapabilityWordTest, WhatIsPresentDecidesTheBits) {
  struct Case {
    const char* sWhat;
    std::vector<std::int32_t> alAbsent;
    std::int64_t lProperties;
    std::int32_t lExpected;
  };
  constexpr std::int32_t kFirstThree = W::kPolynomial | W::kCurveTable | W::kCurveUnitName;
  const Case cases[] = {
      {"nothing", {14, 226, 242, 263, 271, 272, 300, 345}, 0, 0},
      {"of the first three only the curve table",
       {14, 242},
       8,
       kAll & ~(W::kPolynomial | W::kCurveUnitName | W::kPropertiesWord)},
      {"no curve unit name, properties 8", {242}, 8, kAll & ~W::kCurveUnitName},
      {"curve unit name, properties 8", {}, 8, kAll | W::kPropertiesBit3WithoutBit0},
      {"curve unit name, properties 9", {}, 9, kAll},
      {"no 345: no text test", {345}, 0, kAll & ~(W::kParameter345 | W::kParameter352TakesNe)},
      {"first three only", {263, 271, 272, 300, 345}, 8, kFirstThree},
  };
  for (const Case& c : cases) {
    for (std::int32_t lNr : kProbed) SetPresent(lNr, true);
    for (std::int32_t lNr : c.alAbsent) SetPresent(lNr, false);
    SetValue("InstrumentProperties", c.lProperties);
    EXPECT_EQ(Determine(), c.lExpected) << c.sWhat;
  }
}

TEST_F(CapabilityWordTest, A352ThatCannotBeReadIsNotWritten) {
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kTextParameter,
               .bytStatus = 6,
               .telegramKind = TelegramKind::kRequest});
  EXPECT_EQ(Determine(), kAll & ~W::kParameter352TakesNe);
  const Strings transfers = Transfers();
  EXPECT_EQ(std::count(transfers.begin(), transfers.end(), "write 352 Ne"), 0);
  EXPECT_EQ(transfers.back(), "read 352");
}

TEST_F(CapabilityWordTest, A352ThatKeepsItsTextLeavesTheBitClearAndGetsTheTextBack) {
  InjectFault({.kind = FaultKind::kIgnoredWrite, .lParameter = kTextParameter});
  EXPECT_EQ(Determine(), kAll & ~W::kParameter352TakesNe);
  EXPECT_EQ(Transfers().back(), "write 352 ab Cd");
  EXPECT_EQ(Value(kTextParameter), "ab Cd");
}

}  // namespace
}  // namespace KVNMultiFluidWriteFB::testing
