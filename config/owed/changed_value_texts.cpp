#include "config/owed/changed_value_texts.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "automation/conversions.h"
#include "automation/display_number.h"
#include "automation/regional_settings.h"
#include "automation/text.h"
#include "config/owed/fluidset_marks.h"
#include "fieldbus_io/fluidset_parameters.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNDataClassic::FluidSet;

// The digits a number is told with: as the boxes show it, or with every digit of the single the
// instrument keeps.
using NumberDigits = std::string (*)(double);
std::string BoxDigits(double dValue) {
  return automation::KeptNumberText(dValue, automation::RegionalSettings::User());
}
std::string SingleDigits(double dValue) {
  return automation::CStr(automation::Variant(static_cast<float>(dValue)));
}

// The texts of a held and a kept value by text(bHeld, digits): with the digits the boxes show, so
// that a value read from the instrument reads as it was typed; where those show the two alike,
// with the digits that tell them apart.
template <typename Text>
std::pair<std::string, std::string> HeldAndKeptTexts(Text&& text) {
  std::pair<std::string, std::string> texts{text(true, BoxDigits), text(false, BoxDigits)};
  if (texts.first == texts.second) texts = {text(true, SingleDigits), text(false, SingleDigits)};
  return texts;
}

std::string ValueText(const std::string& sValue, NumberDigits /*digits*/) {
  return "\"" + std::string(automation::TrimEnd(sValue)) + "\"";
}
std::string ValueText(double dValue, NumberDigits digits) { return digits(dValue); }
std::string ValueText(bool bValue, NumberDigits /*digits*/) {
  return automation::CStr(automation::Variant(bValue));
}
template <typename T>
std::string ValueText(T value, NumberDigits /*digits*/) {
  return std::to_string(value);
}

std::string HeldAndKept(const std::string& sName, const std::pair<std::string, std::string>& texts) {
  return sName + ": " + texts.first + " where the program kept " + texts.second;
}

// A table read from sParameters by the one element that differs (sElement and its number), beside
// the one the program kept, "none" where one of the two has no such element; where more differ, one
// line that counts them and the elements of each.
template <typename ElementText>
std::string DifferingElements(std::int32_t lHeldCount, std::int32_t lKeptCount,
                              const std::string& sParameters, const std::string& sElement,
                              ElementText&& elementText) {
  std::vector<std::int32_t> alDiffering;
  const auto text = [&](std::int32_t i, bool bHeld, NumberDigits digits) {
    return i < (bHeld ? lHeldCount : lKeptCount) ? elementText(bHeld, i, digits) : std::string("none");
  };
  for (std::int32_t i = 0; i < std::max(lHeldCount, lKeptCount); ++i) {
    if (text(i, true, SingleDigits) != text(i, false, SingleDigits)) alDiffering.push_back(i);
  }
  if (alDiffering.size() == 1) {
    const std::int32_t i = alDiffering.front();
    return HeldAndKept(
        sParameters + ", " + sElement + " " + std::to_string(i + 1),
        HeldAndKeptTexts([&](bool bHeld, NumberDigits digits) { return text(i, bHeld, digits); }));
  }
  return sParameters + ": " + std::to_string(alDiffering.size()) + " of the " + std::to_string(lHeldCount) +
         " " + sElement + "s it holds differ from the " + std::to_string(lKeptCount) + " the program kept";
}

std::string PointsText(const FluidSet& held, const FluidSet& kept) {
  return DifferingElements(held.lLUTElementCount(), kept.lLUTElementCount(),
                           KVNMultiFluidWriteFB::ParametersOfValue("look-up table"), "point",
                           [&](bool bHeld, std::int32_t i, NumberDigits digits) {
                             double dX = 0, dY = 0;
                             std::string sWarning;
                             (bHeld ? held : kept).GetLUTElement(i, dX, dY, sWarning);
                             return "x " + digits(dX) + ", y " + digits(dY);
                           });
}

std::string CoefficientsText(const FluidSet& held, const FluidSet& kept) {
  return DifferingElements(held.lPolUsCount(), kept.lPolUsCount(),
                           KVNMultiFluidWriteFB::ParametersOfValue("polynomial"), "coefficient",
                           [&](bool bHeld, std::int32_t i, NumberDigits digits) {
                             double dValue = 0;
                             (bHeld ? held : kept).GetPolUs(i, dValue);
                             return digits(dValue);
                           });
}

// A raw word as a parameter read gives it: a text in quotes, a number as the boxes show it.
std::string RawWordText(const RawWord& raw, NumberDigits digits) {
  const automation::Variant value = raw.Value();
  switch (raw.Type()) {
    case automation::VbVarType::String:
      return ValueText(automation::CStr(value), digits);
    case automation::VbVarType::Single:
    case automation::VbVarType::Double:
      return digits(automation::CDbl(value));
    default:
      return automation::CStr(value);
  }
}

}  // namespace

std::string ChangedValueText(const FluidSet& held, const FluidSet& kept, std::string_view sValue) {
  if (sValue == "look-up table") return PointsText(held, kept);
  if (sValue == "polynomial") return CoefficientsText(held, kept);
  const std::string sName = KVNMultiFluidWriteFB::ParametersOfValue(sValue);
  if (sValue == "lFormulaType")
    return HeldAndKept(sName, {FormulaTypeText(held.lFormulaType), FormulaTypeText(kept.lFormulaType)});
  const auto* property = FluidSet::Properties().Find(sValue);
  if (property == nullptr) return sName + ": other values than the program kept";
  return std::visit(
      [&](auto member) {
        return HeldAndKept(sName, HeldAndKeptTexts([&](bool bHeld, NumberDigits digits) {
                             return ValueText((bHeld ? held : kept).*member, digits);
                           }));
      },
      property->member);
}

std::string ChangedWordText(const KeptFluidsetWords::Word& word, const std::optional<RawWord>& held) {
  if (!held)
    return HeldAndKept(KeptFluidsetWords::NameOf(word),
                       {"nothing (its row is not taken)", RawWordText(word.raw, BoxDigits)});
  return HeldAndKept(KeptFluidsetWords::NameOf(word), HeldAndKeptTexts([&](bool bHeld, NumberDigits digits) {
                       return RawWordText(bHeld ? *held : word.raw, digits);
                     }));
}

}  // namespace KVNFluidConfigDLL
