// The in-instrument conversion that a prepared fluidset takes by the instrument's sensor code.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "config/application.h"
#include "tests/config/config_classes.h"
#include "tests/config/engine_state_test.h"

namespace KVNFluidConfigDLL {
namespace {

// Bit 9 of lInstrProp. The first row adds it to 23, giving 535, and a later row has 23 without it,
// so the two together show that this bit decides and not the other ones.
constexpr std::int32_t kConvertsItself = 512;
// The values a fluidset starts with. They differ from the 32779, 32787, 32768 and 0 that the rule
// writes, so a fluidset left alone can be told from a converted one.
constexpr std::int32_t kFormulaType = 7;
constexpr std::int32_t kRangeMethod = 5;

using ConversionRuleTest = EngineStateTest;

TEST_F(ConversionRuleTest, TheSensorCodeChoosesTheInstrumentsOwnConversion) {
  struct Case {
    const char* sWhat;
    std::int32_t lInstrProp;
    std::int32_t lSensorCode;
    const char* sKVNModel;
    std::int32_t lFluidNr;
    std::int32_t lFormulaType;
    std::int32_t lRangeMethod;
  };
  // Codes 463 and 557 also need a model starting with ZJ in either case, while 559 holds with an
  // empty model. The model "Z" is shorter than that prefix and must simply not match.
  const Case cases[] = {
      {"559 in any model", 23 | kConvertsItself, 559, "", 3, 32779, 32768},
      {"463 in a zj model", kConvertsItself, 463, "zj-100", 3, 32787, 0},
      {"557 in a ZJ model", kConvertsItself, 557, "ZJX", 0, 32787, 0},
      {"463 in a one-character model", kConvertsItself, 463, "Z", 3, kFormulaType, kRangeMethod},
      {"463 in another model", kConvertsItself, 463, "JZ-100", 3, kFormulaType, kRangeMethod},
      {"559 on an instrument that does not convert", 23, 559, "ZJ", 3, kFormulaType, kRangeMethod},
      {"559 in the primary fluidset", kConvertsItself, 559, "ZJ", 8, kFormulaType, kRangeMethod},
      {"559 in the scratch slot's number", kConvertsItself, 559, "", 9, 32779, 32768},
      {"another sensor", kConvertsItself, 470, "ZJ", 3, kFormulaType, kRangeMethod},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    auto engine = Engine(1, c.lInstrProp);
    auto& record = *engine->oData()->oInstrData();
    record.lSensorCode = c.lSensorCode;
    record.sKVNModel = c.sKVNModel;
    KVNDataClassic::FluidSet fluidset;
    fluidset.lFluidNr = c.lFluidNr;
    fluidset.lFormulaType = kFormulaType;
    fluidset.lRangeMethod = kRangeMethod;
    // The expected answer follows from the expected formula type, so a row where the rule holds
    // must not expect 7.
    const bool bHolds = c.lFormulaType != kFormulaType;
    EXPECT_EQ(engine->ApplyInstrumentConversionRule(fluidset), bHolds);
    EXPECT_EQ(fluidset.lFormulaType, c.lFormulaType);
    EXPECT_EQ(fluidset.lRangeMethod, c.lRangeMethod);
    // The fluidset now carries the rule's values, and the answer must still be true: it tells that
    // the rule applies, not that something changed.
    EXPECT_EQ(engine->ApplyInstrumentConversionRule(fluidset), bHolds)
        << "it holds for the rule's own values";
    EXPECT_EQ(fluidset.lFormulaType, c.lFormulaType);
  }
}

}  // namespace
}  // namespace KVNFluidConfigDLL
