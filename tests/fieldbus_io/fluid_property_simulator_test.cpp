// A fluid property with its method letter on the simulated instrument, with and without the
// fluid-property calculation index.
#include <gtest/gtest.h>

#include <vector>

#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/fluid_property_transfer.h"
#include "tests/fieldbus_io/fieldbus_simulator.h"

namespace KVNMultiFluidWriteFB::testing {
namespace {

using instrument_sim::FaultKind;
using Strings = std::vector<std::string>;

constexpr std::int32_t kWithCalcIndex = CapabilityWord::kParameter345;
constexpr std::int32_t kPropertyCalcIndex = 344;
constexpr std::int32_t kPropertyCalcWord = 345;

class FluidPropertyTest : public FieldbusSimulatorTest {
 protected:
  void SetUp() override {
    FieldbusSimulatorTest::SetUp();
    SetValue("Initreset", std::int64_t{0});
    SetValue("HeatCap", 1005.0);
    ClearTransfers();
  }
  FluidPropertyTransfer Properties() { return FluidPropertyTransfer(Debug()); }
};

TEST_F(FluidPropertyTest, TheCalculationWordGivesTheLetter) {
  struct Case {
    std::int32_t lInstrProp;
    std::int64_t iWord;
    std::string sInfo;
  };
  const Case cases[] = {
      {kWithCalcIndex, 32769, "FIFFFFFF"},
      {kWithCalcIndex, -32767, "FIFFFFFF"},
      {kWithCalcIndex, 0, "FSFFFFFF"},
      {kWithCalcIndex, 1, "FSFFFFFF"},
      {0, 32769, "FSFFFFFF"},
  };
  for (const Case& c : cases) {
    SetCell(kPropertyCalcWord, 1, c.iWord);
    std::string sInfo = "FFFFFFFF";
    double dValue = 0.0;
    EXPECT_EQ(Properties().ReadFluidProperty(Conversation(), "HeatCap", dValue, sInfo, c.lInstrProp, ""), "");
    EXPECT_EQ(sInfo, c.sInfo) << c.iWord;
    EXPECT_EQ(dValue, 1005.0);
    EXPECT_EQ(Value("Initreset"), "0");
  }
  // A fresh fluidset has no letters yet: the others read "N".
  std::string sInfo;
  double dValue = 0.0;
  EXPECT_EQ(Properties().ReadFluidProperty(Conversation(), "Viscosity", dValue, sInfo, 0, ""), "");
  EXPECT_EQ(sInfo, "NNSNNNNN");
}

TEST_F(FluidPropertyTest, TheDensityLetterFollowsTheUnitType) {
  struct Case {
    const char* sType;
    std::size_t uPlace;
  };
  const Case cases[] = {{"Normal Volume Flow", 7}, {"Standard Volume Flow", 8}, {"Mass Flow", 5},
                        {"Custom Volume Flow", 6}, {"Pressure G", 7},           {"", 5}};
  for (const Case& c : cases) {
    std::string sInfo = "FFFFFFFF";
    double dValue = 0.0;
    EXPECT_EQ(Properties().ReadFluidProperty(Conversation(), "CapUnitTypeDensity", dValue, sInfo, 0, c.sType),
              "");
    std::string sExpected = "FFFFFFFF";
    sExpected[c.uPlace - 1] = 'S';
    EXPECT_EQ(sInfo, sExpected) << c.sType;
  }
}

TEST_F(FluidPropertyTest, ACalculatedValueIsLeftToAnInstrumentThatConvertsItself) {
  struct Case {
    char cLetter;
    bool bInInstrumentConversion;
    Strings transfers;
  };
  // 32769 goes out as 0x8001, which the two-byte parameter shows as -32767.
  const Case cases[] = {
      {'F', false, {"write 344 0", "read 344", "write 345 -32767", "write CapUnitTypeDensity 1.5"}},
      {'F', true, {"write 344 0", "read 344", "write 345 -32767"}},
      {'A', true, {"write 344 0", "read 344", "write 345 0", "write CapUnitTypeDensity 1.5"}},
  };
  for (const Case& c : cases) {
    ClearTransfers();
    const std::string sInfo = std::string("NNNN") + c.cLetter + "NNN";
    EXPECT_EQ(Properties().WriteFluidProperty(Conversation(), "CapUnitTypeDensity", 1.5, sInfo,
                                              kWithCalcIndex, c.bInInstrumentConversion),
              "");
    EXPECT_EQ(Transfers(), c.transfers) << c.cLetter << c.bInInstrumentConversion;
  }
  ClearTransfers();
  EXPECT_EQ(Properties().WriteFluidProperty(Conversation(), "Viscosity", 2e-5, "NNINNNNN", 0, true), "");
  EXPECT_EQ(Transfers(), Strings{"write Viscosity 2e-05"});
}

TEST_F(FluidPropertyTest, AnIndexTheInstrumentDoesNotTakeStopsBothDirections) {
  InjectFault({.kind = FaultKind::kIgnoredWrite, .iTimes = 0, .lParameter = kPropertyCalcIndex});
  const std::string sExpected = "Fluid property calculation index 2 could not be set in the instrument.";
  std::string sInfo = "NNNNNNNN";
  double dValue = 7.0;
  EXPECT_EQ(Properties().ReadFluidProperty(Conversation(), "ThermCond", dValue, sInfo, kWithCalcIndex, ""),
            sExpected);
  EXPECT_EQ(sInfo, "NNNNNNNN");
  EXPECT_EQ(dValue, 7.0);
  EXPECT_EQ(Value("Initreset"), "0");
  ClearTransfers();
  EXPECT_EQ(Properties().WriteFluidProperty(Conversation(), "ThermCond", 0.025, sInfo, kWithCalcIndex, false),
            sExpected);
  EXPECT_EQ(Transfers(), (Strings{"write 344 2", "read 344"}));
}

}  // namespace
}  // namespace KVNMultiFluidWriteFB::testing
