// Copying a fluidset between slots and trees.

#include "datamodel/fluid_set_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "datamodel/fluid_set_comparison.h"
#include "tests/datamodel/property_expectations.h"

namespace KVNDataClassic {
namespace {

// Not copied: the target keeps what its Clear gave it.
const std::vector<std::string_view> kNotCopied{"sRatedAccuracyZeroStabUnit",
                                               "dPressureCalibratedForBara",
                                               "dCapMinSensRestr",
                                               "dCapMaxSensRestr",
                                               "dCapMinValve",
                                               "dCapMaxValve",
                                               "dTemperatureCalibratedForC",
                                               "lFluidPhase",
                                               "dRatedAccuracyZeroStab",
                                               "lFullScale",
                                               "lZeroScale",
                                               "lFluidNrPrimary",
                                               "sCustCapUnit"};

bool IsNotCopied(std::string_view name) {
  for (std::string_view excluded : kNotCopied) {
    if (excluded == name) return true;
  }
  return false;
}

void FillSource(FluidSet& source) {
  testing::FillEveryProperty(source);
  source.lFluidNr = 3;
  std::string warning;
  source.AddLUTElement(0, 0, warning);
  source.AddLUTElement(0.5, 40, warning);
  source.AddLUTElement(1, 100, warning);
  source.SetCapUnitType("Mass Flow", 1.2, 20, 1.01325);
  source.SetCapUnitType("Normal Volume Flow", 1.25, 0, 1.01325);
  for (int index = 0; index < 12; ++index) source.SetPolUs(index, index * 1.5);
  const auto mix = source.oMix();
  mix->lMixFractionType = 1;
  mix->dMixVolumeTemperature = 20;
  mix->dMixVolumePressure = 1.01325;
  for (const auto& [fraction, name] : {std::pair{0.79, "Nitrogen"}, std::pair{0.21, "Oxygen"}}) {
    const auto component = mix->aoMixComponent(mix->AddMixComponent());
    component->dMixComponentFraction = fraction;
    component->sMixComponentFluidName = name;
    component->lMixComponentIndex = 7;
  }
  source.AddDocumentTypeElement();
}

template <typename T>
T Read(const FluidSet& fluidSet, typename PropertyTable<FluidSet>::Member member) {
  return fluidSet.*std::get<T FluidSet::*>(member);
}

void ExpectSameCurveAndMix(const FluidSet& source, const FluidSet& target) {
  ASSERT_EQ(target.lLUTElementCount(), source.lLUTElementCount());
  std::string warning;
  for (int index = 0; index < source.lLUTElementCount(); ++index) {
    double sx = 0, sy = 0, tx = 0, ty = 0;
    source.GetLUTElement(index, sx, sy, warning);
    target.GetLUTElement(index, tx, ty, warning);
    EXPECT_EQ(sx, tx);
    EXPECT_EQ(sy, ty);
  }
  EXPECT_EQ(target.GetListCapUnitType(), source.GetListCapUnitType());
  ASSERT_EQ(target.lPolUsCount(), source.lPolUsCount());
  for (int index = 0; index < source.lPolUsCount(); ++index) {
    double s = 0, t = 0;
    source.GetPolUs(index, s);
    target.GetPolUs(index, t);
    EXPECT_EQ(s, t) << index;
  }
  const auto sourceMix = source.oMix();
  const auto targetMix = target.oMix();
  EXPECT_EQ(targetMix->lMixFractionType, sourceMix->lMixFractionType);
  EXPECT_EQ(targetMix->dMixVolumeTemperature, sourceMix->dMixVolumeTemperature);
  EXPECT_EQ(targetMix->dMixVolumePressure, sourceMix->dMixVolumePressure);
  ASSERT_EQ(targetMix->lMixComponentCount(), sourceMix->lMixComponentCount());
  for (int index = 0; index < sourceMix->lMixComponentCount(); ++index) {
    EXPECT_NE(targetMix->aoMixComponent(index), sourceMix->aoMixComponent(index));
    EXPECT_EQ(targetMix->aoMixComponent(index)->dMixComponentFraction,
              sourceMix->aoMixComponent(index)->dMixComponentFraction);
    EXPECT_EQ(targetMix->aoMixComponent(index)->sMixComponentFluidName,
              sourceMix->aoMixComponent(index)->sMixComponentFluidName);
    EXPECT_EQ(targetMix->aoMixComponent(index)->lMixComponentIndex,
              sourceMix->aoMixComponent(index)->lMixComponentIndex);
  }
}

TEST(CopyFluidSetData, FilledFluidsetIntoScratchSlot) {
  auto data = std::make_shared<Data>();
  const auto source = data->aoFluidSets(3);
  FillSource(*source);
  const auto target = data->aoFluidSets(9);
  target->sCustCapUnit = "kg/h";
  target->dCustPressure = 99;

  std::string warning = "stale";
  CopyFluidSetData(data, 3, data, 9, warning);
  EXPECT_EQ(warning, "");

  for (const auto& property : FluidSet::Properties().Properties()) {
    if (property.name == "lFluidNr" || IsNotCopied(property.name)) continue;
    const bool same = std::visit([&](auto member) { return source.get()->*member == target.get()->*member; },
                                 property.member);
    EXPECT_TRUE(same) << property.name;
  }
  EXPECT_EQ(target->lFluidNr, 9);
  EXPECT_EQ(target->dCustPressure, source->dCustPressure);
  EXPECT_EQ(target->sCustCapUnit, "kg/h");
  EXPECT_EQ(target->dCapMaxValve, 0);
  EXPECT_EQ(target->lFluidNrPrimary, 0);
  EXPECT_EQ(target->lDocumentTypeElementCount(), 0);
  EXPECT_EQ(target->dTi, source->dTi);
  EXPECT_NE(target->dTi, 0);
  EXPECT_EQ(target->lPolUsCount(), 12);
  ExpectSameCurveAndMix(*source, *target);
}

TEST(CopyFluidSetData, SourceWithoutCapacityUnitTypesWarnsAfterTheTable) {
  auto from = std::make_shared<Data>();
  auto to = std::make_shared<Data>();
  const auto source = from->aoFluidSets(0);
  std::string warning;
  source->AddLUTElement(0, 0, warning);
  source->AddLUTElement(1, 1, warning);
  source->SetPolUs(9, 3);
  to->aoFluidSets(2)->SetCapUnitType("Mass Flow", 1, 1, 1);

  CopyFluidSetData(from, 0, to, 2, warning);
  EXPECT_EQ(warning, "No capacity unit types present.");
  const auto target = to->aoFluidSets(2);
  EXPECT_EQ(target->lLUTElementCount(), 2);
  EXPECT_EQ(target->lPolUsCount(), 10);
  EXPECT_EQ(target->GetListCapUnitType(), std::vector<std::string>{""});
}

TEST(CopyFluidSetData, SameFluidsetStaysIntact) {
  auto data = std::make_shared<Data>();
  const auto fluidSet = data->aoFluidSets(4);
  FillSource(*fluidSet);
  FluidSet before;
  FillSource(before);

  std::string warning;
  CopyFluidSetData(data, 4, data, 4, warning);
  EXPECT_EQ(warning, "");
  EXPECT_EQ(fluidSet->lFluidNr, 4);
  EXPECT_EQ(fluidSet->sFluid, before.sFluid);
  EXPECT_EQ(fluidSet->dCapacity, before.dCapacity);
  EXPECT_EQ(fluidSet->sCustCapUnit, before.sCustCapUnit);
  ExpectSameCurveAndMix(before, *fluidSet);

  // Two slots sharing one fluidset are the same case.
  data->aoFluidSets(9, fluidSet);
  CopyFluidSetData(data, 4, data, 9, warning);
  EXPECT_EQ(fluidSet->lFluidNr, 9);
  EXPECT_EQ(fluidSet->dCapacity, before.dCapacity);
  ExpectSameCurveAndMix(before, *fluidSet);
}

TEST(CopyFluidSetData, InvalidSlotOrTreeFailsBeforeAnythingChanges) {
  auto data = std::make_shared<Data>();
  FillSource(*data->aoFluidSets(3));
  data->aoFluidSets(5)->dCapacity = 7;
  const struct {
    std::shared_ptr<Data> from;
    int fromSlot;
    std::shared_ptr<Data> to;
    int toSlot;
  } cases[] = {{data, 3, data, 10}, {data, -1, data, 5}, {nullptr, 3, data, 5}, {data, 3, nullptr, 5}};
  for (const auto& c : cases) {
    std::string warning = "stale";
    try {
      CopyFluidSetData(c.from, c.fromSlot, c.to, c.toSlot, warning);
      ADD_FAILURE() << "no error";
    } catch (const automation::RuntimeError& error) {
      EXPECT_EQ(error.Number(), automation::error::kObjectNotSet);
    }
    EXPECT_EQ(warning, "");
  }
  EXPECT_EQ(data->aoFluidSets(5)->dCapacity, 7);
  EXPECT_EQ(data->aoFluidSets(3)->lLUTElementCount(), 3);
}

// A whole copy agrees with its source in everything the comparison looks at, the properties a slot
// copy leaves out included, and keeps its own mixture; each kind of change is named.
TEST(CopyWholeFluidSet, AgreesWithItsSourceAndEachChangeIsNamed) {
  FluidSet source;
  FillSource(source);
  using Change = void (*)(FluidSet&);
  const struct {
    const char* name;
    Change change;
  } cases[] = {
      {"", [](FluidSet&) {}},
      {"lFullScale", [](FluidSet& f) { ++f.lFullScale; }},
      {"sFluid", [](FluidSet& f) { f.sFluid += "x"; }},
      {"look-up table",
       [](FluidSet& f) {
         std::string warning;
         f.AddLUTElement(2, 200, warning);
       }},
      {"polynomial", [](FluidSet& f) { f.SetPolUs(2, 99); }},
      {"capacity unit types", [](FluidSet& f) { f.SetCapUnitType("Mass Flow", 9, 20, 1.01325); }},
      {"mixture", [](FluidSet& f) { f.oMix()->aoMixComponent(1)->dMixComponentFraction = 0.2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FluidSet copy;
    std::string warning;
    CopyWholeFluidSet(source, copy, warning);
    EXPECT_EQ(warning, "");
    EXPECT_NE(copy.oMix(), source.oMix());
    c.change(copy);
    const std::vector<std::string> expected =
        std::string(c.name).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.name};
    EXPECT_EQ(DifferingFluidSetValues(source, copy), expected);
  }
}

TEST(CopyWholeFluidSet, ANoNumberValueIsTheSameAsItsCopy) {
  FluidSet source;
  FillSource(source);
  source.dCapMin = std::numeric_limits<double>::quiet_NaN();
  FluidSet copy;
  std::string warning;
  CopyWholeFluidSet(source, copy, warning);
  EXPECT_EQ(DifferingFluidSetValues(source, copy), std::vector<std::string>{});
}

// A copy of a fluidset's description handed back to the fluidset changes only what was changed in
// it: the fluidset keeps its look-up table, constants, fluid number, document types and the
// properties a description leaves out.
TEST(CopyFluidSetDescription, ACopyHandedBackChangesOnlyWhatWasChangedInIt) {
  FluidSet fluidSet;
  FillSource(fluidSet);
  FluidSet before;
  std::string warning;
  CopyWholeFluidSet(fluidSet, before, warning);
  FluidSet copy;
  copy.lFluidNr = fluidSet.lFluidNr;
  CopyFluidSetDescription(fluidSet, copy);
  EXPECT_EQ(copy.lLUTElementCount(), 0);
  CopyFluidSetDescription(copy, fluidSet);
  EXPECT_EQ(DifferingFluidSetValues(before, fluidSet), std::vector<std::string>{});
  EXPECT_EQ(fluidSet.lDocumentTypeElementCount(), 1);

  copy.sFluid = "MYGAS";
  copy.SetCapUnitType("Mass Flow", 9, 20, 1.01325);
  copy.oMix()->Clear();
  CopyFluidSetDescription(copy, fluidSet);
  std::vector<std::string> changed = DifferingFluidSetValues(before, fluidSet);
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(changed, (std::vector<std::string>{"capacity unit types", "mixture", "sFluid"}));
  EXPECT_NE(fluidSet.oMix(), copy.oMix());
}

}  // namespace
}  // namespace KVNDataClassic
