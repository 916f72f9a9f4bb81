// Whether the instrument suits the application variant and the multi-fluid conversions, and which
// fluidset a conversion starts from, judged from the state a connect leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/application.h"
#include "tests/config/config_classes.h"
#include "tests/config/engine_state_test.h"

namespace KVNFluidConfigDLL {
namespace {

// State is written straight into the engine's instrument record or fluidset slots, then one
// judging method is called and its outputs compared, so no conversation is needed and null is
// passed where one is asked for. Flags are preset to the opposite of the expected value, which
// shows that the call wrote them. A refusal and a warning are separate results: an instrument can
// be supported and still carry a warning.
constexpr std::int32_t kMultiRangeMultiFluid = 23;
// Combined with the value above by OR: 23 | 512 = 535, so the multi-fluid bits stay set beside it.
constexpr std::int32_t kConvertsItself = 512;
constexpr const char* kNotKorvex = "The instrument is not a KORVEX instrument.";
constexpr const char* kWrongType = "The instrument is not of the correct type for this application.";
constexpr const char* kWrongSensor =
    "The sensor of this instrument is not of the correct type for this application.";
constexpr const char* kWrongValve = "The valve of this instrument is not supported by this application.";
constexpr const char* kNoSource =
    "No valid source fluidset found. The instrument contains no actual fluid calibration and/or a factory "
    "set "
    "fluidset on its source fluidset position. Conversions from the source fluidset are not possible.";

using ValidationTest = EngineStateTest;

// Variants -1 and 3 accept the instrument unseen, variant 2 looks at the model text, and variant 1
// goes through identity, sensor and valve in that order, the first finding giving the warning.
// Identity 99 is refused outright, while a wrong sensor or valve warns and leaves the instrument
// supported.
TEST_F(ValidationTest, TheInstrumentIsJudgedByVariantIdentitySensorAndValve) {
  struct Case {
    const char* sWhat;
    std::int32_t lApp;
    std::int32_t lInstrProp;
    const char* sKVNModel;
    std::int32_t lIdentNr;
    std::int32_t lSensorType;
    std::int32_t lValveCode;
    bool bSupported;
    const char* sWarning;
  };
  constexpr std::int32_t kMRMF = kMultiRangeMultiFluid;
  // Sensor 131 is 128 + 3 and passes as code 3 once the flag bit is taken off. Property 7 lacks
  // the 16 of 23, so identity 27, sensor 4 and valve 10 pass without a warning there. Valves 9 and
  // 10 lie on either side of acceptance, and adding 512 lifts the check of valve 10. The model "K"
  // is shorter than the two letters compared and must be refused without an error.
  const Case cases[] = {
      {"service variant accepts an unknown identity", -1, kMRMF, "", 99, 0, 99, true, ""},
      {"host-set variant accepts an unknown identity", 3, kMRMF, "", 99, 0, 99, true, ""},
      {"KORVEX variant: KX model, no identity check", 2, kMRMF, "KX-2000", 99, 0, 99, true, ""},
      {"KORVEX variant: lower-case kx is another model", 2, kMRMF, "kx-2000", 7, 3, 0, false, kNotKorvex},
      {"KORVEX variant: one character", 2, 0, "K", 7, 3, 0, false, kNotKorvex},
      {"identity 7, sensor code 3 with its flag bit", 1, kMRMF, "", 7, 131, 0, true, ""},
      {"identity 8, wrong sensor", 1, kMRMF, "", 8, 4, 0, true, kWrongSensor},
      {"identity 8, wrong sensor, not multi-fluid: no warning", 1, 7, "", 8, 4, 0, true, ""},
      {"identity 27 on a multi-fluid instrument", 1, kMRMF, "", 27, 0, 0, true, kWrongType},
      {"identity 27 on another instrument", 1, 7, "", 27, 0, 0, true, ""},
      {"identity 99 on a multi-fluid instrument", 1, kMRMF, "", 99, 3, 0, false, kWrongType},
      {"identity 99 on another instrument", 1, 0, "", 99, 3, 0, false, kWrongType},
      {"accepted valve 9", 1, kMRMF, "", 7, 3, 9, true, ""},
      {"valve 10", 1, kMRMF, "", 7, 3, 10, true, kWrongValve},
      {"valve 10 on an instrument that checks its valve itself", 1, kMRMF | kConvertsItself, "", 7, 3, 10,
       true, ""},
      {"valve 10 with the wrong sensor: the sensor warning", 1, kMRMF, "", 7, 2, 10, true, kWrongSensor},
      {"valve 10 on an instrument that is not multi-fluid", 1, 7, "", 7, 3, 10, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    auto engine = Engine(c.lApp, c.lInstrProp);
    // A reference into the engine's own data, so the assignments below are what the call judges.
    auto& record = *engine->oData()->oInstrData();
    record.sKVNModel = c.sKVNModel;
    record.lIdentNr = c.lIdentNr;
    record.lSensorType = c.lSensorType;
    record.lValveCode = c.lValveCode;
    bool bSupported = !c.bSupported;
    std::string sWarning = "left over";
    EXPECT_EQ(engine->ValidateInstrumentForApplication(nullptr, bSupported, sWarning), "");
    EXPECT_EQ(bSupported, c.bSupported);
    EXPECT_EQ(sWarning, c.sWarning);
  }
}

// Identity 7 and sensor code 3 are accepted ones, which leaves the valve code as the one thing
// that varies. The range holds 10, which draws a warning when the 512 is absent.
TEST_F(ValidationTest, NoValveCodeIsRefusedOnAnInstrumentThatChecksItsValveItself) {
  auto engine = Engine(1, kMultiRangeMultiFluid | kConvertsItself);
  auto& record = *engine->oData()->oInstrData();
  record.lIdentNr = 7;
  record.lSensorType = 3;
  for (std::int32_t lValveCode = -1; lValveCode <= 128; ++lValveCode) {
    record.lValveCode = lValveCode;
    bool bSupported = false;
    std::string sWarning;
    EXPECT_EQ(engine->ValidateInstrumentForApplication(nullptr, bSupported, sWarning), "");
    EXPECT_TRUE(bSupported) << lValveCode;
    EXPECT_EQ(sWarning, "") << lValveCode;
  }
}

// With no data to judge by, the result falls to refusal: the error comes back as text, the preset
// true turns false, and the warning is the one the variant gives an unsuitable instrument.
TEST_F(ValidationTest, WithoutAnInstrumentRecordTheInstrumentIsRefusedWithTheErrorText) {
  for (const std::int32_t lApp : {1, 2}) {
    SCOPED_TRACE(lApp);
    auto engine = Engine(lApp, kMultiRangeMultiFluid);
    // Held here while the engine has none, and put back before the engine goes out of scope.
    const auto oData = engine->oData();
    engine->oData(nullptr);
    bool bSupported = true;
    std::string sWarning;
    EXPECT_NE(engine->ValidateInstrumentForApplication(nullptr, bSupported, sWarning), "");
    EXPECT_FALSE(bSupported);
    EXPECT_EQ(sWarning, lApp == 2 ? kNotKorvex : kWrongType);
    engine->oData(oData);
  }
}

TEST_F(ValidationTest, OnlyAMultiRangeMultiFluidInstrumentHasConvertibleFluidsets) {
  struct Case {
    std::int32_t lInstrProp;
    bool bMRMF;
  };
  // All bits of 23 (16 + 4 + 2 + 1) must be set and further ones do no harm: 31 adds 8, and 1024 |
  // 512 | 23 is 1559. 22 lacks the 1 and 7 lacks the 16, so both fail.
  for (const Case& c : {Case{23, true}, Case{7, false}, Case{31, true}, Case{1024 | 512 | 23, true},
                        Case{22, false}, Case{0, false}}) {
    SCOPED_TRACE(c.lInstrProp);
    auto engine = Engine(1, c.lInstrProp);
    bool bMRMF = !c.bMRMF;
    std::string sWarning = "left over";
    EXPECT_EQ(engine->ValidateFluidsetsForApplication(nullptr, bMRMF, sWarning), "");
    EXPECT_EQ(bMRMF, c.bMRMF);
    EXPECT_EQ(sWarning, c.bMRMF ? "" : "The instrument is not a ZEMBRA instrument.");
  }
}

// The requested fluidset does not change the source number, which is 8 even when the call reports
// an error. The request matters for its range: 9 is accepted, 10 and -1 give an error text.
TEST_F(ValidationTest, TheSourceIsAlwaysSlot8AndMustBeReadUnlessItWasReadInFull) {
  struct Case {
    const char* sWhat;
    std::int32_t lFluidNr;
    std::int32_t lSourceProp;
    bool bSlot8Read;
    bool bError;
    const char* sWarning;
    bool bRequiresRead;
  };
  // Property 2 or 4 on slot 8 makes it a valid source; 1 alone or 0 brings the warning. The need
  // to read depends on slot 8 having been read and not on the warning, as the second case shows.
  // With -1 the error and the warning come together.
  const Case cases[] = {
      {"enabled only", 3, 1, false, false, kNoSource, true},
      {"enabled only, read", 3, 1, true, false, kNoSource, false},
      {"nothing set", 0, 0, false, false, kNoSource, true},
      {"factory set", 8, 2, false, false, "", true},
      {"actual-fluid calibration, read", 9, 4 | 1, true, false, "", false},
      {"another slot read, not slot 8", 3, 2, false, false, "", true},
      {"an edited fluidset beyond the slots", 10, 2, true, true, "", false},
      {"a negative fluidset", -1, 0, false, true, kNoSource, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    auto engine = Engine(1, kMultiRangeMultiFluid);
    engine->oData()->aoFluidSets(8)->lFluidSetProp = c.lSourceProp;
    // Some slot is marked in either case. Marking 3 when 8 is unread shows that a read of another
    // slot does not count for the source.
    EngineStateAccess::MarkFluidsetRead(*engine, c.bSlot8Read ? 8 : 3);
    // A value no case expects, so a source number left unwritten would be noticed.
    std::int32_t lFluidNrSource = -7;
    bool bRequiresRead = !c.bRequiresRead;
    std::string sWarning;
    const std::string sText =
        engine->DetermineSourceFluidset(c.lFluidNr, lFluidNrSource, bRequiresRead, sWarning);
    EXPECT_EQ(sText.empty(), !c.bError) << sText;
    EXPECT_EQ(lFluidNrSource, 8);
    EXPECT_EQ(bRequiresRead, c.bRequiresRead);
    EXPECT_EQ(sWarning, c.sWarning);
  }
}

// Slot 8 is a valid source here, so there is nothing to warn of and the caller's text stays. The
// two validation methods above differ: they empty a warning left over from before, so a caller
// collecting warnings cannot treat the three alike.
TEST_F(ValidationTest, ASourceWarningIsAddedToNothingTheCallerKept) {
  auto engine = Engine(1, kMultiRangeMultiFluid);
  engine->oData()->aoFluidSets(8)->lFluidSetProp = 2;
  std::int32_t lFluidNrSource = 0;
  bool bRequiresRead = false;
  std::string sWarning = "kept";
  EXPECT_EQ(engine->DetermineSourceFluidset(3, lFluidNrSource, bRequiresRead, sWarning), "");
  EXPECT_EQ(sWarning, "kept");
}

}  // namespace
}  // namespace KVNFluidConfigDLL
