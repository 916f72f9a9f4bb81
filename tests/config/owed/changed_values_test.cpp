// The one comparison behind "Fluidset changed", for each kind of work a cut left owed: every value
// the answer Yes writes over what the fluidset holds is listed, the fluid first; a value the
// program's own work cannot have left is marked as changed by other means, and listed though Yes
// does not write it (a removal); a value no parameter of the instrument holds is never listed.
#include "config/owed/changed_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "automation/variant.h"
#include "config/owed/changed_fluidset_answers.h"
#include "fieldbus_io/mix_transfer.h"
#include "tests/config/owed/with_decimal_point.h"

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

// The customer's air with the capacity unit types of a gas instrument, whose density the one word
// keeps for each type.
std::shared_ptr<FluidSet> AirWithTablesForWords() {
  auto oFluidSet = Before();
  for (const char* sType : {"Volume Flow", "Normal Volume Flow", "Standard Volume Flow"})
    oFluidSet->SetCapUnitType(sType, 1.293, 0, 1.01325);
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

// The comparison of oHeld after a write of oWritten over oBefore, cut short, of which Yes writes asOnly
// (every value where nothing), the calculation words with bCalculationWords.
std::vector<ChangedValue> ComparedAfter(const std::shared_ptr<FluidSet>& oBefore,
                                        const std::shared_ptr<FluidSet>& oWritten, const FluidSet& oHeld,
                                        const std::optional<std::vector<std::string_view>>& asOnly,
                                        bool bCalculationWords) {
  OwnWork work;
  work.before.push_back(oBefore);
  work.written.push_back(oWritten);
  const std::vector<FluidsetMarks> written{FluidsetMarks::Of(*oWritten)};
  const KeptFluidsetWords noWords;
  const std::vector<std::optional<RawWord>> noHeldWords;
  return ChangedValues({oHeld, noHeldWords}, {oWritten, noWords, asOnly, bCalculationWords},
                       {work, FluidsetMarks::Of(*oBefore), written});
}

// The comparison after the work c.write, cut short, and the fluidset found holding c.hold.
std::vector<ChangedValue> Compared(const WorkCase& c) {
  auto oWritten = Before();
  c.write(*oWritten);
  auto oHeld = Before();
  c.hold(*oHeld);
  return ComparedAfter(Before(), oWritten, *oHeld, c.asOnly, false);
}

class ChangedValuesTest : public WithDecimalPoint, public ::testing::WithParamInterface<WorkCase> {};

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

// A whole write into an instrument with the calculation index writes one calculation word for each
// property, the density's for every capacity unit type at once, by the letter of the density: Yes
// writes that word over one the letters of the record cannot tell from it, and lists it; a word that
// holds what Yes writes is not listed, whatever the letters of places no word keeps.
struct CalculationWordCase {
  const char* sName;
  // The letters a read of the fluidset gives now, and those the write was to write.
  const char* sHeld;
  const char* sWritten;
  bool bListed;
  // The line, where listed.
  const char* sLine;
};

void PrintTo(const CalculationWordCase& c, std::ostream* os) { *os << c.sName; }

const CalculationWordCase kCalculationWordCases[] = {
    // The density held as specified for every type, the record's letter of the density "I" from
    // before: Yes writes the density's word calculated.
    {"TheDensitysWordWithTheRecordsLettersAlike", "QSSSISSS", "QSSSISSS", true,
     "parameter 345 (FluidPropertyCalcWord), the calculation methods: the custom density, the normal "
     "density and the standard density specified where the program kept the custom density, the normal "
     "density and the standard density calculated by the instrument"},
    {"TheHeatCapacitysWord", "QSSSSSSS", "QISSSSSS", true,
     "parameter 345 (FluidPropertyCalcWord), the calculation methods: the heat capacity specified where the "
     "program kept the heat capacity calculated by the instrument"},
    // The letters differ at the places of the density and the actual density only, which no word keeps
    // apart from the density's as written.
    {"OnlyPlacesNoWordKeeps", "SSSSQIII", "QSSSIIII", false, nullptr},
    {"AsWritten", "QIIIIIII", "QIIIIIII", false, nullptr},
};

class CalculationWordTest : public WithDecimalPoint,
                            public ::testing::WithParamInterface<CalculationWordCase> {};

TEST_P(CalculationWordTest, TheQuestionListsTheWordYesWrites) {
  const CalculationWordCase& c = GetParam();
  // The letters held before the write, as now: nobody else changed them.
  auto oBefore = AirWithTablesForWords();
  oBefore->sInfo = c.sHeld;
  auto oWritten = AirWithTablesForWords();
  oWritten->sInfo = c.sWritten;
  auto oHeld = AirWithTablesForWords();
  oHeld->sInfo = c.sHeld;
  oHeld->dCapacity = 0.6;
  const std::vector<ChangedValue> values = ComparedAfter(oBefore, oWritten, *oHeld, std::nullopt, true);
  const auto letters = std::find_if(values.begin(), values.end(),
                                    [](const ChangedValue& value) { return value.sName == "sInfo"; });
  ASSERT_EQ(letters != values.end(), c.bListed);
  if (c.bListed) {
    EXPECT_EQ(letters->sText, c.sLine);
  }
  // Once Yes wrote it, a read gives the letters as written: nothing other than written.
  auto oAfter = AirWithTablesForWords();
  oAfter->sInfo = LettersAsWritten(*oHeld, *oWritten);
  const std::vector<std::string> asOther = ValuesOtherThanWritten(*oAfter, oWritten, true);
  EXPECT_EQ(std::count(asOther.begin(), asOther.end(), "sInfo"), 0) << oAfter->sInfo;
}

INSTANTIATE_TEST_SUITE_P(EveryWord, CalculationWordTest, ::testing::ValuesIn(kCalculationWordCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// Another home changed what a fluidset holds beside what the program wrote itself; the sentence names
// it as the value it is, as one value or as several.
struct HeldOtherwiseCase {
  const char* sName;
  void (*hold)(FluidSet&);
  std::string sSentence;
  std::string sListed;
};

void PrintTo(const HeldOtherwiseCase& c, std::ostream* os) { *os << c.sName; }

std::shared_ptr<FluidSet> AirWithTables() {
  auto oFluidSet = Before();
  oFluidSet->SetCapUnitType("Volume Flow", 1.293, 0, 1.01325);
  oFluidSet->SetCapUnitType("Pressure A", 0, 0, 1.01325);
  std::string sWarning;
  for (const double d : {0.0, 0.5, 1.0}) oFluidSet->AddLUTElement(d, d, sWarning);
  return oFluidSet;
}

const HeldOtherwiseCase kHeldOtherwiseCases[] = {
    {"OnePressureOfACapacityUnitType", [](FluidSet& o) { o.SetCapUnitType("Pressure A", 0, 0, 2); },
     "Its parameter 246 (CapUnitTypePressure) of \"Pressure A\" now holds what",
     "parameter 246 (CapUnitTypePressure) of \"Pressure A\": 2 bar (a) where the program kept 1.01325 bar "
     "(a) "
     "(changed since by other means)"},
    {"TheCurve",
     [](FluidSet& o) {
       o.ClearLUTElements();
       std::string sWarning;
       for (const double d : {0.0, 0.25, 1.0}) o.AddLUTElement(d, d, sWarning);
     },
     "Its parameter 227 (LookX), parameter 228 (LookY) now hold what",
     "parameter 227 (LookX), parameter 228 (LookY), point 2: x 0.25, y 0.25 where the program kept x 0.5, y "
     "0.5 (changed since by other means)"},
};

class HeldOtherwiseTextTest : public WithDecimalPoint,
                              public ::testing::WithParamInterface<HeldOtherwiseCase> {};

TEST_P(HeldOtherwiseTextTest, TheSentenceNamesTheValueChangedAsTheListDoes) {
  const HeldOtherwiseCase& c = GetParam();
  const auto oKept = AirWithTables();
  auto oHeld = AirWithTables();
  c.hold(*oHeld);
  OwnWork work;
  work.before.push_back(oKept);
  const std::vector<FluidsetMarks> written;
  const KeptFluidsetWords noWords;
  const std::vector<std::optional<RawWord>> noHeldWords;
  const std::vector<ChangedValue> values = ChangedValues(
      {*oHeld, noHeldWords}, {oKept, noWords, std::nullopt}, {work, FluidsetMarks::Of(*oKept), written});
  const std::string sText = ChangedFluidsetHeldText(
      {1, 0, 0, false}, values, "the work cannot have left there", "that work", "left by that work");
  EXPECT_TRUE(sText.starts_with(c.sSentence)) << sText;
  EXPECT_NE(sText.find("\r\n- " + c.sListed), std::string::npos) << sText;
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfValue, HeldOtherwiseTextTest, ::testing::ValuesIn(kHeldOtherwiseCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// A lending of a pure fluid whose mixture rows hold the fluid of an earlier mixture, kept raw, cut
// short in the write of a mixture: each word of the mixture holds what was kept, what the write wrote
// or what a give-back of the kept pure fluid writes before the words raw, each on its own. Only a word
// none of those leaves is changed by other means, named by its row.
struct MixtureWords {
  std::int16_t iFractionType;
  float fTemperature;
  float fPressure;
  // Row 0's.
  float fFraction;
  const char* sFluid;
};

std::vector<KeptFluidsetWords::Word> RawWordsOf(const MixtureWords& words) {
  using KVNMultiFluidWriteFB::MixTransfer;
  const auto raw = [](const automation::Variant& value) { return RawWord(value); };
  return {{MixTransfer::kFractionType, 0, -1, raw(words.iFractionType)},
          {MixTransfer::kVolumeTemperature, 0, -1, raw(words.fTemperature)},
          {MixTransfer::kVolumePressure, 0, -1, raw(words.fPressure)},
          {MixTransfer::kComponentFraction, MixTransfer::kComponentIndex, 0, raw(words.fFraction)},
          {MixTransfer::kComponentFluidName, MixTransfer::kComponentIndex, 0, raw(words.sFluid)}};
}

void AddComponent(FluidSet& oFluidSet, double dFraction, const char* sFluid) {
  KVNDataClassic::Mix& oMix = *oFluidSet.oMix();
  const auto oComponent = oMix.aoMixComponent(oMix.AddMixComponent());
  oComponent->sMixComponentFluidName = sFluid;
  oComponent->dMixComponentFraction = dFraction;
}

struct MixtureWordCase {
  const char* sName;
  MixtureWords held;
  std::vector<std::string> asByOtherMeans;
};

void PrintTo(const MixtureWordCase& c, std::ostream* os) { *os << c.sName; }

constexpr MixtureWords kKeptMixtureWords{2, 1.5F, 2.5F, 0.0F, "N2"};

const MixtureWordCase kMixtureWordCases[] = {
    {"AsKept", kKeptMixtureWords, {}},
    {"TheFractionWrittenTheFluidAsKept", {1, 20.0F, 3.0F, 0.7F, "N2"}, {}},
    {"TheRowWritten", {1, 20.0F, 3.0F, 0.7F, "He"}, {}},
    {"TheConditionsOfThePureFluidGivenBack", {0, 0.0F, 0.0F, 0.0F, "N2"}, {}},
    {"AFluidNobodyWrote", {1, 20.0F, 3.0F, 0.7F, "Ar"}, {"parameter 351 (MixComponentFluidName) row 0"}},
    {"AFractionNobodyWrote", {1, 20.0F, 3.0F, 0.5F, "N2"}, {"parameter 350 (MixComponentFraction) row 0"}},
    {"AConditionNobodyWrote", {1, 25.0F, 3.0F, 0.7F, "He"}, {"parameter 347 (MixVolumeTemperature)"}},
};

class MixtureWordTest : public WithDecimalPoint, public ::testing::WithParamInterface<MixtureWordCase> {};

TEST_P(MixtureWordTest, OnlyAWordNoWriteOfTheWorkLeavesIsChangedByOtherMeans) {
  const MixtureWordCase& c = GetParam();
  const KeptFluidsetWords kept(RawWordsOf(kKeptMixtureWords));
  std::vector<std::optional<RawWord>> heldWords;
  for (const KeptFluidsetWords::Word& word : RawWordsOf(c.held)) heldWords.emplace_back(word.raw);
  auto oKept = Before();
  auto oWritten = Before();
  oWritten->oMix()->lMixFractionType = 1;
  oWritten->oMix()->dMixVolumeTemperature = 20;
  oWritten->oMix()->dMixVolumePressure = 3;
  AddComponent(*oWritten, 0.7, "He");
  AddComponent(*oWritten, 0.3, "CO2");
  // A read gives the mixture up to its first row without a fraction, its conditions with it.
  auto oHeld = Before();
  if (c.held.fFraction > 0) {
    oHeld->oMix()->lMixFractionType = c.held.iFractionType;
    oHeld->oMix()->dMixVolumeTemperature = c.held.fTemperature;
    oHeld->oMix()->dMixVolumePressure = c.held.fPressure;
    AddComponent(*oHeld, c.held.fFraction, c.held.sFluid);
  }
  OwnWork work;
  work.before.push_back(oKept);
  work.written.push_back(oWritten);
  const std::vector<FluidsetMarks> written{FluidsetMarks::Of(*oWritten)};
  const std::vector<ChangedValue> values = ChangedValues({*oHeld, heldWords}, {oKept, kept, std::nullopt},
                                                         {work, FluidsetMarks::Of(*oKept), written});
  std::vector<std::string> asByOtherMeans;
  for (const ChangedValue& value : values)
    if (value.bByOtherMeans) asByOtherMeans.push_back(value.sParameters);
  EXPECT_EQ(asByOtherMeans, c.asByOtherMeans);
}

INSTANTIATE_TEST_SUITE_P(EveryWordOfTheMixture, MixtureWordTest, ::testing::ValuesIn(kMixtureWordCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace KVNFluidConfigDLL
