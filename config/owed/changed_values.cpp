#include "config/owed/changed_values.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

#include "config/owed/changed_value_texts.h"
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

}  // namespace

std::vector<std::string> ValuesOtherThanWritten(const FluidSet& held,
                                                const std::shared_ptr<const FluidSet>& oWritten) {
  OwnWork written;
  written.written.push_back(oWritten);
  // What an instrument that converts the fluidset itself works out, once the write switched that on.
  written.bConversionSwitchedOn =
      KVNMultiFluidWriteFB::FluidPropertyTransfer::IsInInstrumentConversion(oWritten->lFormulaType);
  const FluidsetMarks writtenMarks = FluidsetMarks::Of(*oWritten);
  const FluidsetMarks heldMarks = FluidsetMarks::Of(held);
  std::vector<std::string> asOther = Names(MarksNotLeft(writtenMarks, {}, heldMarks));
  // The marks take a formula type with the switch of the instrument's own conversion for the same
  // type, as the program's own work sets that switch; a write sets the whole word.
  if (writtenMarks.lFormulaType != heldMarks.lFormulaType && !Contains(asOther, "lFormulaType"))
    asOther.insert(std::find(asOther.begin(), asOther.end(), "sCalDate"), "lFormulaType");
  for (std::string& sValue : ValuesNotLeftByOwnWork(held, written)) asOther.push_back(std::move(sValue));
  return asOther;
}

std::vector<ChangedValue> ChangedValues(const HeldFluidset& held, const YesWrites& yes,
                                        const OwnWorkLeft& own) {
  const FluidSet& oHeld = held.oFluidSet;
  // Yes writes what a parameter of the instrument holds, and of that, what it was told to.
  std::vector<std::string> asDiffering = ValuesOtherThanWritten(oHeld, yes.oKept);
  std::erase_if(asDiffering, [&](const std::string& sName) {
    return !KVNMultiFluidWriteFB::IsHeldByTheInstrument(sName) ||
           (yes.asOnly && !Contains(*yes.asOnly, sName));
  });
  // The marks are the program's own writing, whatever the instrument's conversion works out.
  std::vector<std::string> asByOtherMeans =
      Names(MarksNotLeft(own.before, own.written, FluidsetMarks::Of(oHeld)));
  for (std::string& sValue : ValuesNotLeftByOwnWork(oHeld, own.work))
    asByOtherMeans.push_back(std::move(sValue));

  std::vector<ChangedValue> values;
  for (const std::string& sName : InFluidsetOrder(std::move(asDiffering), asByOtherMeans)) {
    values.push_back({sName, ChangedValueParameters(oHeld, *yes.oKept, sName),
                      ChangedValueText(oHeld, *yes.oKept, sName), Contains(asByOtherMeans, sName)});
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
