// Capacity unit types on the simulated instrument: its list read into a fluidset, and a
// fluidset's entries written by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "datamodel/fluid_set.h"
#include "fieldbus_io/cap_unit_type_transfer.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/parameter_rules.h"
#include "tests/fieldbus_io/fieldbus_simulator.h"

namespace KVNMultiFluidWriteFB::testing {
namespace {

using Strings = std::vector<std::string>;
using W = CapabilityWord;

constexpr std::int32_t kEvery = W::kPolynomial | W::kCurveTable | W::kCurveUnitName | W::kPropertiesWord;
constexpr std::int32_t kCalcIndex = kEvery | W::kParameter345;
constexpr std::int32_t kCapUnitType = 243;
constexpr std::int32_t kCalcWord = 345;
constexpr int kDensityIndex = 0;

struct Entry {
  double dDensity, dTemperature, dPressure;
  friend bool operator==(const Entry&, const Entry&) = default;
};

Entry EntryOf(const KVNDataClassic::FluidSet& oFluidSet, const std::string& sName) {
  Entry entry{};
  std::string sWarning;
  oFluidSet.GetCapUnitType(sName, entry.dDensity, entry.dTemperature, entry.dPressure, sWarning);
  EXPECT_EQ(sWarning, "") << sName;
  return entry;
}

class CapUnitTypeTest : public FieldbusSimulatorTest {
 protected:
  void SetUp() override {
    FieldbusSimulatorTest::SetUp();
    SetRowCount(kCapUnitType, 7);
    SetValue("Initreset", std::int64_t{0});
    ClearTransfers();
  }
  CapUnitTypeTransfer Types() { return CapUnitTypeTransfer(Debug()); }
  bool Sent(const std::string& sTransfer) {
    const Strings transfers = Transfers();
    return std::find(transfers.begin(), transfers.end(), sTransfer) != transfers.end();
  }
};

TEST_F(CapUnitTypeTest, TheInstrumentsTypesAreReadAndItsSelectionKept) {
  SetRowCount(kCapUnitType, 3);
  SetValue("CapUnitType", std::int64_t{1});
  SetCell("CapUnitTypeDensity", 2, 1.25);
  SetCell("CapUnitTypeTemperature", 2, 0.5);
  SetCell("CapUnitTypePressure", 2, 2.0);
  SetCell(kCalcWord, kDensityIndex, std::int64_t{32769});
  KVNDataClassic::FluidSet oFluidSet;
  oFluidSet.sInfo = "FFFFFFFF";
  oFluidSet.SetCapUnitType("Mass Flow", 9.0, 9.0, 9.0);
  EXPECT_EQ(Types().ReadCapUnitTypes(Conversation(), kCalcIndex, oFluidSet, sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(oFluidSet.GetListCapUnitType(),
            (Strings{"Mass Flow", "Volume Flow", "Custom Volume Flow", "Normal Volume Flow"}));
  EXPECT_EQ(EntryOf(oFluidSet, "Normal Volume Flow"), (Entry{1.25, 0.5, 2.0}));
  EXPECT_EQ(EntryOf(oFluidSet, "Mass Flow"), (Entry{9.0, 9.0, 9.0})) << "kept";
  // The calculation word of the density makes the letter of each type read "I".
  EXPECT_EQ(oFluidSet.sInfo, "FFFFFIIF");
  EXPECT_EQ(Value("CapUnitType"), "1");
  EXPECT_EQ(Value("Initreset"), "0");
}

TEST_F(CapUnitTypeTest, EntriesAreWrittenByNameAndUnknownNamesSkipped) {
  SetValue("CapUnitType", std::int64_t{4});
  KVNDataClassic::FluidSet oFluidSet;
  oFluidSet.sInfo = "NNNNSNNN";
  oFluidSet.SetCapUnitType("Volume Flow", 1.5, 25.0, 2.0);
  oFluidSet.SetCapUnitType("No Such Type", 1.0, 1.0, 1.0);
  oFluidSet.SetCapUnitType("Standard Volume Flow", 1.25, 20.0, 1.0);
  EXPECT_EQ(Types().WriteCapUnitTypes(Conversation(), kWriteAll, kEvery, oFluidSet, sWarning,
                                      CapUnitTypeTransfer::kEveryEntry),
            "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Cell("CapUnitTypeTemperature", 0), "25");
  EXPECT_EQ(Cell("CapUnitTypeDensity", 0), "1.5");
  EXPECT_EQ(Cell("CapUnitTypePressure", 3), "1");
  EXPECT_EQ(Cell("CapUnitTypeDensity", 3), "1.25");
  EXPECT_FALSE(Sent("write CapUnitTypeDensity 1"));
  EXPECT_EQ(Value("CapUnitType"), "4") << "the selection the instrument had";
  const Strings transfers = Transfers();
  EXPECT_EQ(Strings(transfers.begin(), transfers.begin() + 2),
            (Strings{"read Initreset", "write Initreset 73"}));
  EXPECT_EQ(Strings(transfers.end() - 2, transfers.end()),
            (Strings{"write Initreset 82", "write Initreset 0"}));
}

TEST_F(CapUnitTypeTest, OneEntryAloneAndAWordFoundAt73LeftThere) {
  SetValue("Initreset", std::int64_t{73});
  KVNDataClassic::FluidSet oFluidSet;
  oFluidSet.SetCapUnitType("Volume Flow", 1.5, 25.0, 2.0);
  oFluidSet.SetCapUnitType("Pressure A", 1.75, 30.0, 3.0);
  const std::string sFirstDensity = Cell("CapUnitTypeDensity", 0);
  EXPECT_EQ(Types().WriteCapUnitTypes(Conversation(), kWriteAll, kEvery, oFluidSet, sWarning, 1), "");
  EXPECT_EQ(Cell("CapUnitTypeDensity", 4), "1.75");
  EXPECT_EQ(Cell("CapUnitTypeDensity", 0), sFirstDensity);
  EXPECT_FALSE(Sent("write Initreset 82"));
  EXPECT_EQ(Value("Initreset"), "73");
}

TEST_F(CapUnitTypeTest, AnInstrumentThatCalculatesTheDensityKeepsOnlyTheConditionsOfVolumeFlow) {
  KVNDataClassic::FluidSet oFluidSet;
  oFluidSet.sInfo = "NNNNFNNN";
  oFluidSet.SetCapUnitType("Volume Flow", 1.5, 25.0, 2.0);
  oFluidSet.SetCapUnitType("Normal Volume Flow", 1.25, 5.0, 4.0);
  EXPECT_EQ(Types().WriteCapUnitTypes(Conversation(), kWriteAll, kCalcIndex, oFluidSet, sWarning,
                                      CapUnitTypeTransfer::kEveryEntry),
            "");
  EXPECT_TRUE(Sent("write CapUnitTypeTemperature 25"));
  EXPECT_FALSE(Sent("write CapUnitTypeTemperature 5"));
  EXPECT_FALSE(Sent("write CapUnitTypePressure 4"));
  EXPECT_EQ(Cell(kCalcWord, kDensityIndex), "-32767") << "calculated";
}

TEST_F(CapUnitTypeTest, AnEmptyListIsAWarningWhereNamesAreNotCompared) {
  KVNDataClassic::FluidSet oFluidSet;
  EXPECT_EQ(Types().WriteCapUnitTypes(Conversation(), kWriteAll, 0, oFluidSet, sWarning,
                                      CapUnitTypeTransfer::kEveryEntry),
            "");
  EXPECT_EQ(sWarning, "No capacity unit types present.");
  EXPECT_EQ(Value("Initreset"), "0");
}

}  // namespace
}  // namespace KVNMultiFluidWriteFB::testing
