// The conversion's arguments and the stamp of the prepared fluidset, on a target that neither the
// PC nor the instrument converts (the primary fluidset carrying the in-instrument flag).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "automation/bindings.h"
#include "automation/calendar.h"
#include "tests/config/config_classes.h"
#include "tests/config/engine_state_test.h"

namespace KVNFluidConfigDLL {
namespace {

constexpr std::int32_t kScratch = KVNDataClassic::Data::kFluidsetIndexTmp;
// The low bits hold formula type 5 and bit 15 is the in-instrument flag, which makes 32773.
constexpr std::int32_t kFlaggedFormulaType = 32768 | 5;

// Each row of a test takes a new engine from Prepared, so no conversion sees what an earlier one
// left in the slots.
class FluidsetConversionTest : public EngineStateTest {
 protected:
  // Source slot 2 converted in the instrument; the target slot 9 prepared for the primary fluidset.
  std::shared_ptr<Application> Prepared() {
    auto engine = Engine(1);
    // The blanks around the number must not reach the stamp, which is expected to read
    // "VZ-4711/CL9".
    engine->sCalCertString("  VZ-4711 ");
    auto& oData = *engine->oData();
    // Every conversion checks the fluid against the instrument's seals.
    oData.oInstrData()->sSeals = "V,V";
    oData.aoFluidSets(2)->lFormulaType = kFlaggedFormulaType;
    // The fluid name, the capacity and the factor differ from what a successful conversion leaves
    // (capacity 5 becomes 4, factor 3 becomes 1), so a refused call shows by their staying as they
    // are.
    auto& oTarget = *oData.aoFluidSets(kScratch);
    oTarget.lFluidNr = 8;
    oTarget.sFluid = "kept";
    oTarget.dCapMin = 2;
    oTarget.dCapMax = 6;
    oTarget.dCapacity = 5;
    oTarget.dSpecifiedFactor = 3;
    return engine;
  }

  // The clock stands one second before midnight; the stamp takes the date alone, month and day
  // padded to two digits.
  automation::ScopedBinding<automation::Calendar> calendar_{
      std::make_shared<automation::FixedCalendar>(automation::Date::FromParts(2026, 3, 7, 23, 59, 59))};
};

TEST_F(FluidsetConversionTest, TheFirstWrongArgumentIsTheWarningAndNothingChanges) {
  struct Case {
    const char* sWhat;
    std::int32_t lFluidNrFrom;
    std::int32_t lFluidNrTo;
    const char* sFluidTo;
    const char* sCapUnitTo;
    const char* sWarning;
  };
  // Two rows have two wrong arguments and settle which warning wins: the target number's over the
  // source number's, and the fluid name's over the unit's.
  const Case cases[] = {
      {"source below the slots", -1, kScratch, "N2", "ln/min", "Invalid source fluid number."},
      {"source beyond the slots", 10, kScratch, "N2", "ln/min", "Invalid source fluid number."},
      {"target beyond the slots", 2, 10, "N2", "ln/min", "Invalid target fluid number."},
      {"both wrong: the target's", -1, 10, "", "", "Invalid target fluid number."},
      {"no fluid and no unit: the fluid's", 2, kScratch, "", "", "Invalid target fluid name."},
      {"a unit of blanks", 2, kScratch, "N2", "   ", "Invalid target capacity unit string."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    auto engine = Prepared();
    // The same string carries an option in and the warning out, so the warning has to replace the
    // option completely.
    std::string sWarning = "DontDoInInstrumentConversion";
    // A wrong argument is no error: the returned text stays empty and only sWarning gives the
    // reason.
    EXPECT_EQ(
        engine->ConvertFluidset(nullptr, c.lFluidNrFrom, c.lFluidNrTo, c.sFluidTo, c.sCapUnitTo, sWarning),
        "");
    EXPECT_EQ(sWarning, c.sWarning);
    EXPECT_EQ(engine->oData()->aoFluidSets(kScratch)->sFluid, "kept");
    EXPECT_EQ(engine->oData()->aoFluidSets(kScratch)->dCapacity, 5);
  }
}

TEST_F(FluidsetConversionTest, TheFlaggedPrimaryFluidsetIsStampedAndGetsTheMiddleCapacity) {
  struct Case {
    const char* sWhat;
    std::int32_t lFluidNrFrom;
    const char* sFluidTo;
  };
  for (const Case& c : {Case{"from slot 2", 2, "N2"}, Case{"from the scratch slot itself", kScratch, "N2"},
                        Case{"a fluid name of one blank", 2, " "}}) {
    SCOPED_TRACE(c.sWhat);
    auto engine = Prepared();
    // Prepared flags slot 2 alone, so a scratch slot that is its own source needs the flag set
    // here.
    if (c.lFluidNrFrom == kScratch)
      engine->oData()->aoFluidSets(kScratch)->lFormulaType = kFlaggedFormulaType;
    std::string sWarning;
    EXPECT_EQ(engine->ConvertFluidset(nullptr, c.lFluidNrFrom, kScratch, c.sFluidTo, "ln/min  ", sWarning),
              "");
    EXPECT_EQ(sWarning, "");
    const auto& oTarget = *engine->oData()->aoFluidSets(kScratch);
    EXPECT_EQ(oTarget.lFormulaType, kFlaggedFormulaType);
    // A fluid name of one blank is taken as it stands, while the unit below loses its trailing
    // blanks.
    EXPECT_EQ(oTarget.sFluid, c.sFluidTo);
    EXPECT_EQ(oTarget.sCapUnit, "ln/min");
    EXPECT_EQ(oTarget.dCapacity, 4) << "the middle of 2 and 6";
    EXPECT_EQ(oTarget.dSpecifiedFactor, 1);
    EXPECT_EQ(oTarget.sCalDate, "20260307");
    EXPECT_EQ(oTarget.sCalCertNr, "VZ-4711/CL9");
    // The primary number is the fluid number 8 that the target held, not the index of the scratch
    // slot.
    EXPECT_EQ(oTarget.lFluidNrPrimary, 8);
    EXPECT_EQ(oTarget.lFluidNr, 8);
    EXPECT_EQ(EngineStateAccess::Range(*engine).sRangeUnit, "") << "neither branch: the range stays";
  }
}

TEST_F(FluidsetConversionTest, AFlaggedTargetForAFluidsetBeyondTheInstrumentsIsRefusedUntouched) {
  // The arguments are valid here; what is refused is the number held in the target slot, 12 lying
  // above and -3 below the instrument's slots 0 to 8.
  for (const std::int32_t lFluidNr : {12, -3}) {
    SCOPED_TRACE(lFluidNr);
    auto engine = Prepared();
    engine->oData()->aoFluidSets(kScratch)->lFluidNr = lFluidNr;
    std::string sWarning;
    EXPECT_EQ(engine->ConvertFluidset(nullptr, 2, kScratch, "N2", "ln/min", sWarning), "");
    EXPECT_EQ(sWarning, "Invalid fluid number selected.");
    EXPECT_EQ(engine->oData()->aoFluidSets(kScratch)->lFluidNr, lFluidNr);
  }
}

}  // namespace
}  // namespace KVNFluidConfigDLL
