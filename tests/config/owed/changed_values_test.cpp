// The one comparison behind "Fluidset changed", for each kind of work a cut left owed: every value
// the answer Yes writes over what the fluidset holds is listed, the fluid first; a value the
// program's own work cannot have left is marked as changed by other means, and listed though Yes
// does not write it (a removal); a value no parameter of the instrument holds is never listed.
#include "config/owed/changed_values.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "automation/regional_settings.h"

namespace KVNFluidConfigDLL {
namespace {

using KVNDataClassic::FluidSet;

// What the fluidset held before the work: the customer's air, enabled.
std::shared_ptr<FluidSet> Before() {
  auto oFluidSet = std::make_shared<FluidSet>();
  oFluidSet->sFluid = "AiR";
  oFluidSet->lFormulaType = 11;
  oFluidSet->dCapacity = 1;
  oFluidSet->dKspeed = 1;
  oFluidSet->lFluidSetProp = 1;
  return oFluidSet;
}

struct WorkCase {
  const char* sName;
  // What the work wrote, made from what the fluidset held before.
  void (*write)(FluidSet&);
  // What Yes writes of it; every value where nothing.
  std::optional<std::vector<std::string_view>> asOnly;
  // What the fluidset holds now, made from what it held before.
  void (*hold)(FluidSet&);
  // The listed values by their names in the record, and those changed by other means among them.
  std::vector<std::string> asListed;
  std::vector<std::string> asByOtherMeans;
};

void PrintTo(const WorkCase& c, std::ostream* os) { *os << c.sName; }

void Argon(FluidSet& oFluidSet) {
  oFluidSet.sFluid = "Ar";
  oFluidSet.dCapacity = 0.7;
}
void CapacityOfAnotherHome(FluidSet& oFluidSet) { oFluidSet.dCapacity = 0.6; }

const WorkCase kWorkCases[] = {
    // The fluid's write cut short before it reached the fluid: Yes writes argon over the air.
    {"WholeWrite", Argon, std::nullopt, CapacityOfAnotherHome, {"sFluid", "dCapacity"}, {"dCapacity"}},
    {"WholeWriteHalfWay", Argon, std::nullopt, [](FluidSet& o) { o.sFluid = "Ar"; }, {"dCapacity"}, {}},
    {"CapacitiesWrite",
     [](FluidSet& o) { o.dCapacity = 0.7; },
     std::nullopt,
     CapacityOfAnotherHome,
     {"dCapacity"},
     {"dCapacity"}},
    {"SpeedWrite",
     [](FluidSet& o) { o.dKspeed = 2; },
     std::nullopt,
     CapacityOfAnotherHome,
     {"dKspeed", "dCapacity"},
     {"dCapacity"}},
    // The removal writes the fluidset disabled alone, but the capacity another home wrote is named.
    {"Removal",
     [](FluidSet& o) { o.lFluidSetProp = 0; },
     std::vector<std::string_view>{"lFluidSetProp"},
     CapacityOfAnotherHome,
     {"dCapacity", "lFluidSetProp"},
     {"dCapacity"}},
    // Values the program keeps that no parameter holds are nothing Yes writes.
    {"NoParameterHoldsIt",
     [](FluidSet& o) { o.dSpecifiedFactor = 1; },
     std::nullopt,
     CapacityOfAnotherHome,
     {"dCapacity"},
     {"dCapacity"}},
    {"AsTheWorkLeftIt", Argon, std::nullopt, Argon, {}, {}},
};

// The comparison after the work c.write, cut short, and the fluidset found holding c.hold.
std::vector<ChangedValue> Compared(const WorkCase& c) {
  const auto oBefore = Before();
  auto oWritten = Before();
  c.write(*oWritten);
  auto oHeld = Before();
  c.hold(*oHeld);
  OwnWork work;
  work.before.push_back(oBefore);
  work.written.push_back(oWritten);
  const std::vector<FluidsetMarks> written{FluidsetMarks::Of(*oWritten)};
  const KeptFluidsetWords noWords;
  const std::vector<std::optional<RawWord>> noHeldWords;
  return ChangedValues({*oHeld, noHeldWords}, {oWritten, noWords, c.asOnly},
                       {work, FluidsetMarks::Of(*oBefore), written});
}

class ChangedValuesTest : public ::testing::TestWithParam<WorkCase> {
 protected:
  ChangedValuesTest() { automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","}); }
  ~ChangedValuesTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

TEST_P(ChangedValuesTest, ListsWhatYesWritesAndMarksWhatOtherMeansLeft) {
  const WorkCase& c = GetParam();
  const std::vector<ChangedValue> values = Compared(c);
  std::vector<std::string> asListed;
  std::vector<std::string> asByOtherMeans;
  for (const ChangedValue& value : values) {
    asListed.push_back(value.sName);
    if (value.bByOtherMeans) asByOtherMeans.push_back(value.sName);
    EXPECT_TRUE(value.sText.starts_with(value.sParameters + ": ")) << value.sText;
  }
  EXPECT_EQ(asListed, c.asListed);
  EXPECT_EQ(asByOtherMeans, c.asByOtherMeans);
  EXPECT_EQ(AnyByOtherMeans(values), !c.asByOtherMeans.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfWork, ChangedValuesTest, ::testing::ValuesIn(kWorkCases),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(ChangedValuesTest, TheFluidComesFirstBesideWhatYesWrites) {
  const std::vector<ChangedValue> values = Compared(kWorkCases[0]);
  ASSERT_EQ(values.size(), 2U);
  EXPECT_EQ(values[0].sText, "parameter 25 (FluidName): \"AiR\" where the program kept \"Ar\"");
  EXPECT_EQ(values[1].sText, "parameter 21 (Capacity): 0.6 where the program kept 0.7");
}

}  // namespace
}  // namespace KVNFluidConfigDLL
