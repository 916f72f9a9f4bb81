#include "config/owed/changed_values.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <string_view>
#include <utility>

#include "config/engine_numbers.h"
#include "config/owed/changed_value_texts.h"
#include "datamodel/fluid_set_copy.h"
#include "fieldbus_io/fluid_property_transfer.h"
#include "fieldbus_io/fluidset_parameters.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNDataClassic::FluidSet;

bool Contains(const auto& items, const auto& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// Where a value comes in the fluidset: the marks first, then its members as the fluidset keeps them,
// then its tables as the compare names them.
std::pair<int, std::size_t> PlaceOf(std::string_view sName) {
  if (const std::optional<std::size_t> uMark = MarkPlace(sName)) return {0, *uMark};
  const auto& properties = FluidSet::Properties().Properties();
  const auto property = std::find_if(properties.begin(), properties.end(),
                                     [&](const auto& known) { return known.name == sName; });
  if (property == properties.end()) return {2, 0};
  return {1, static_cast<std::size_t>(property - properties.begin())};
}

std::vector<std::string> Names(const std::vector<std::string_view>& asNames) {
  return {asNames.begin(), asNames.end()};
}

// The values that differ and those changed by other means, once each, in the fluidset's order.
std::vector<std::string> InFluidsetOrder(std::vector<std::string> asDiffering,
                                         const std::vector<std::string>& asByOtherMeans) {
  for (const std::string& sName : asByOtherMeans)
    if (!Contains(asDiffering, sName)) asDiffering.push_back(sName);
  // Values of one place (the tables) keep the order they came in.
  std::vector<std::size_t> auOrder(asDiffering.size());
  std::iota(auOrder.begin(), auOrder.end(), std::size_t{0});
  std::sort(auOrder.begin(), auOrder.end(), [&](std::size_t a, std::size_t b) {
    return std::pair(PlaceOf(asDiffering[a]), a) < std::pair(PlaceOf(asDiffering[b]), b);
  });
  std::vector<std::string> asOrdered;
  asOrdered.reserve(auOrder.size());
  for (const std::size_t uValue : auOrder) asOrdered.push_back(std::move(asDiffering[uValue]));
  return asOrdered;
}

// The raw words that differ from those kept and those changed by other means, once each, in the
// order they were kept.
std::vector<std::size_t> WordsInOrder(std::vector<std::size_t> auDiffering,
                                      const std::vector<std::size_t>& auByOtherMeans) {
  for (const std::size_t uWord : auByOtherMeans)
    if (!Contains(auDiffering, uWord)) auDiffering.push_back(uWord);
  std::sort(auDiffering.begin(), auDiffering.end());
  return auDiffering;
}

// The letter a read gives of a property whose calculation word a write left.
char LetterRead(bool bCalculated) { return bCalculated ? 'I' : 'S'; }

constexpr std::string_view kCapUnitTypesValue = "capacity unit types";

// What the fluidset holds, with what the program kept in each value of its capacity unit types that
// the program's own work cannot have left: beside it, only those values differ. Nothing where the
// types themselves differ.
std::shared_ptr<const FluidSet> KeptWhereChanged(const FluidSet& held, const FluidSet& kept,
                                                 const OwnWork& work) {
  if (held.GetListCapUnitType() != kept.GetListCapUnitType()) return nullptr;
  auto oBeside = std::make_shared<FluidSet>();
  std::string sIgnored;
  KVNDataClassic::CopyWholeFluidSet(held, *oBeside, sIgnored);
  for (const CapUnitTypePlace& value : CapUnitTypeValuesNotLeft(held, work)) {
    std::array<double, 3> adBeside{};
    std::array<double, 3> adKept{};
    oBeside->GetCapUnitType(value.sType, adBeside[0], adBeside[1], adBeside[2], sIgnored);
    kept.GetCapUnitType(value.sType, adKept[0], adKept[1], adKept[2], sIgnored);
    adBeside.at(value.uPlace) = adKept.at(value.uPlace);
    oBeside->SetCapUnitType(value.sType, adBeside[0], adBeside[1], adBeside[2]);
  }
  return oBeside;
}

}  // namespace

std::string LettersAsWritten(const FluidSet& held, const FluidSet& oWritten) {
  using KVNMultiFluidWriteFB::FluidPropertyTransfer;
  std::string sLetters = held.sInfo;
  const auto set = [&](std::size_t uPlace, bool bCalculated) {
    if (sLetters.size() < uPlace) sLetters.resize(uPlace, 'N');
    sLetters[uPlace - 1] = LetterRead(bCalculated);
  };
  for (const std::string_view sName : {"HeatCap", "ThermCond", "Viscosity"})
    set(FluidPropertyTransfer::InfoLetterPosition(sName, {}),
        FluidPropertyTransfer::IsPropertyCalculated(sName, oWritten.sInfo));
  // The writer writes the density's word with each capacity unit type it writes, by the letter of the
  // density: without a type, the word stays as it was.
  constexpr std::string_view kDensity = "CapUnitTypeDensity";
  const std::vector<std::string> asWrittenTypes = oWritten.GetListCapUnitType();
  if (asWrittenTypes.empty() || asWrittenTypes.front().empty()) return sLetters;
  const bool bDensityCalculated = FluidPropertyTransfer::IsPropertyCalculated(kDensity, oWritten.sInfo);
  for (const std::string& sType : held.GetListCapUnitType())
    if (!sType.empty()) set(FluidPropertyTransfer::InfoLetterPosition(kDensity, sType), bDensityCalculated);
  return sLetters;
}

std::vector<std::string> ValuesOtherThanWritten(const FluidSet& held,
                                                const std::shared_ptr<const FluidSet>& oWritten,
                                                bool bCalculationWords) {
  OwnWork written;
  written.written.push_back(oWritten);
  const FluidsetMarks writtenMarks = FluidsetMarks::Of(*oWritten);
  const FluidsetMarks heldMarks = FluidsetMarks::Of(held);
  // What an instrument that converts the fluidset itself works out, where it holds that fluidset
  // converted: the write leaves it to the instrument.
  using KVNMultiFluidWriteFB::FluidPropertyTransfer;
  written.bConversionSwitchedOn = FluidPropertyTransfer::IsInInstrumentConversion(oWritten->lFormulaType) &&
                                  FluidPropertyTransfer::IsInInstrumentConversion(held.lFormulaType) &&
                                  heldMarks.sFluid == writtenMarks.sFluid;
  std::vector<std::string> asOther = Names(MarksNotLeft(writtenMarks, {}, heldMarks, true));
  for (std::string& sValue : ValuesNotLeftByOwnWork(held, written)) asOther.push_back(std::move(sValue));
  // The instrument keeps one word for the density of every capacity unit type, which the letters of
  // the record do not tell apart: the write leaves what its calculation words say.
  if (bCalculationWords) {
    std::erase(asOther, "sInfo");
    if (held.sInfo != LettersAsWritten(held, *oWritten)) asOther.emplace_back("sInfo");
  }
  return asOther;
}

std::vector<ChangedValue> ChangedValues(const HeldFluidset& held, const YesWrites& yes,
                                        const OwnWorkLeft& own) {
  const FluidSet& oHeld = held.oFluidSet;
  // Yes writes what a parameter of the instrument holds, and of that, what it was told to.
  std::vector<std::string> asDiffering = ValuesOtherThanWritten(oHeld, yes.oKept, yes.bCalculationWords);
  std::erase_if(asDiffering, [&](const std::string& sName) {
    return !KVNMultiFluidWriteFB::IsHeldByTheInstrument(sName) ||
           (yes.asOnly && !Contains(*yes.asOnly, sName));
  });
  // The marks are the program's own writing, whatever the instrument's conversion works out; once
  // that conversion shows its work, the switch that started it went in.
  std::vector<std::string> asByOtherMeans = Names(MarksNotLeft(
      own.before, own.written, FluidsetMarks::Of(oHeld), ConversionShowsItsWork(oHeld, own.work)));
  for (std::string& sValue : ValuesNotLeftByOwnWork(oHeld, own.work))
    asByOtherMeans.push_back(std::move(sValue));
  // Where the program kept the curve's or the mixture's words raw, they tell which is held otherwise,
  // each word by its row, as the write cut short left each of them old or new: the table is not told
  // a second time as a whole.
  const auto& keptWords = yes.words.Words();
  const auto kept = [&](auto&& isOfTheTable) { return std::ranges::any_of(keptWords, isOfTheTable); };
  if (kept([](const KeptFluidsetWords::Word& word) { return word.lIndexNr == kCurveIndexNr; }))
    std::erase(asByOtherMeans, "look-up table");
  if (kept(&KeptFluidsetWords::IsMixtureWord)) std::erase(asByOtherMeans, "mixture");

  // The letters beside those the calculation words will hold once Yes wrote them.
  FluidSet oLettersWritten;
  if (yes.bCalculationWords) oLettersWritten.sInfo = LettersAsWritten(oHeld, *yes.oKept);
  std::vector<ChangedValue> values;
  for (const std::string& sName : InFluidsetOrder(std::move(asDiffering), asByOtherMeans)) {
    const FluidSet& oBeside = yes.bCalculationWords && sName == "sInfo" ? oLettersWritten : *yes.oKept;
    // A value changed by other means is named by what of it was, the rest of its table left out.
    const bool bByOtherMeans = Contains(asByOtherMeans, sName);
    const auto oChanged = bByOtherMeans && sName == kCapUnitTypesValue
                              ? KeptWhereChanged(oHeld, *yes.oKept, own.work)
                              : nullptr;
    values.push_back({sName, ChangedValueParameters(oHeld, oChanged ? *oChanged : *yes.oKept, sName),
                      ChangedValueText(oHeld, oBeside, sName), bByOtherMeans});
  }
  // A raw word Yes writes back is the one kept: one read otherwise differs.
  const std::vector<std::size_t> auByOtherMeans = WordsNotLeftByOwnWork(yes.words, held.words, own.work);
  for (const std::size_t uWord :
       WordsInOrder(WordsNotLeftByOwnWork(yes.words, held.words, OwnWork{}), auByOtherMeans)) {
    const KeptFluidsetWords::Word& word = yes.words.Words()[uWord];
    const std::optional<RawWord> raw = uWord < held.words.size() ? held.words[uWord] : std::nullopt;
    values.push_back(
        {{}, KeptFluidsetWords::NameOf(word), ChangedWordText(word, raw), Contains(auByOtherMeans, uWord)});
  }
  return values;
}

bool AnyByOtherMeans(const std::vector<ChangedValue>& values) {
  return std::any_of(values.begin(), values.end(),
                     [](const ChangedValue& value) { return value.bByOtherMeans; });
}

}  // namespace KVNFluidConfigDLL
