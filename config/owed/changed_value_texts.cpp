#include "config/owed/changed_value_texts.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

constexpr std::string_view kCapUnitTypes = "capacity unit types";

struct CapUnitTypeValues {
  double dDensity = 0;
  double dTemperature = 0;
  double dPressure = 0;
};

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

// "1 point", "3 points".
std::string Counted(std::size_t uCount, const std::string& sElement) {
  return std::to_string(uCount) + " " + sElement + (uCount == 1 ? "" : "s");
}

// A table read from sParameters by the one element that differs (sElement and its number), beside
// the one the program kept, "none" where one of the two has no such element; where more differ, one
// line that counts them: of a table as long as the program's, those that differ; of another length,
// the elements of each and how many of those both hold differ.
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
  if (lHeldCount == lKeptCount) {
    return sParameters + ": " + std::to_string(alDiffering.size()) + " of the " +
           Counted(static_cast<std::size_t>(lHeldCount), sElement) + " it holds differ from the " +
           std::to_string(lKeptCount) + " the program kept";
  }
  const std::int32_t lBothHold = std::min(lHeldCount, lKeptCount);
  std::string sText = sParameters + ": it holds " + Counted(static_cast<std::size_t>(lHeldCount), sElement) +
                      " where the program kept " + std::to_string(lKeptCount);
  if (lBothHold == 0) return sText;
  const auto uCommonDiffering = static_cast<std::size_t>(
      std::count_if(alDiffering.begin(), alDiffering.end(), [&](std::int32_t i) { return i < lBothHold; }));
  if (lBothHold == 1)
    return sText + ", and the " + sElement + " both hold " + (uCommonDiffering == 0 ? "is alike" : "differs");
  const std::string sBothHold =
      "the " + Counted(static_cast<std::size_t>(lBothHold), sElement) + " both hold";
  if (uCommonDiffering == 0) return sText + ", and none of " + sBothHold + " differs";
  return sText + ", and " + std::to_string(uCommonDiffering) + " of " + sBothHold +
         (uCommonDiffering == 1 ? " differs" : " differ");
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

// The values of a capacity unit type, each with the parameter the instrument keeps it in
// ("CapUnitTypeDensity", "CapUnitTypeTemperature", "CapUnitTypePressure"); the type is selected by its name,
// 244 ("CapUnitTypeName").
struct CapUnitTypeValue {
  std::int32_t lNr;
  double CapUnitTypeValues::*member;
};
constexpr std::array<CapUnitTypeValue, 3> kCapUnitTypeValues{{
    {170, &CapUnitTypeValues::dDensity},
    {245, &CapUnitTypeValues::dTemperature},
    {246, &CapUnitTypeValues::dPressure},
}};
constexpr std::int32_t kCapUnitTypeNameNr = 244;

CapUnitTypeValues CapUnitTypeOf(const FluidSet& oFluidSet, const std::string& sType) {
  CapUnitTypeValues values;
  std::string sWarning;
  oFluidSet.GetCapUnitType(sType, values.dDensity, values.dTemperature, values.dPressure, sWarning);
  return values;
}

// The capacity unit types' values held otherwise than kept, as the instrument keeps them: each of a
// type both hold, and whether the types themselves differ.
struct CapUnitTypesDifference {
  bool bTypesDiffer = false;
  struct Value {
    std::string sType;
    const CapUnitTypeValue* value;
  };
  std::vector<Value> values;
};

CapUnitTypesDifference CapUnitTypesDiffering(const FluidSet& held, const FluidSet& kept) {
  CapUnitTypesDifference difference;
  const std::vector<std::string> asHeld = held.GetListCapUnitType();
  const std::vector<std::string> asKept = kept.GetListCapUnitType();
  difference.bTypesDiffer = asHeld != asKept;
  for (const std::string& sType : asHeld) {
    if (std::find(asKept.begin(), asKept.end(), sType) == asKept.end()) continue;
    const CapUnitTypeValues heldValues = CapUnitTypeOf(held, sType);
    const CapUnitTypeValues keptValues = CapUnitTypeOf(kept, sType);
    for (const CapUnitTypeValue& value : kCapUnitTypeValues)
      if (SingleDigits(heldValues.*value.member) != SingleDigits(keptValues.*value.member))
        difference.values.push_back({sType, &value});
  }
  return difference;
}

// The capacity unit types by the one value that differs, "parameter 246 (CapUnitTypePressure) of
// "Pressure A"", or by the parameters of all that differ.
std::string CapUnitTypesParameters(const CapUnitTypesDifference& difference) {
  if (!difference.bTypesDiffer && difference.values.size() == 1) {
    const CapUnitTypesDifference::Value& only = difference.values.front();
    return KVNMultiFluidWriteFB::ParameterName(only.value->lNr) + " of \"" + only.sType + "\"";
  }
  std::vector<std::int32_t> alNrs;
  if (difference.bTypesDiffer) alNrs.push_back(kCapUnitTypeNameNr);
  for (const CapUnitTypeValue& value : kCapUnitTypeValues) {
    const bool bDiffers = std::any_of(difference.values.begin(), difference.values.end(),
                                      [&](const auto& differing) { return differing.value == &value; });
    if (bDiffers) alNrs.push_back(value.lNr);
  }
  if (alNrs.empty()) return KVNMultiFluidWriteFB::ParametersOfValue(kCapUnitTypes);
  std::string sParameters;
  for (const std::int32_t lNr : alNrs)
    sParameters += (sParameters.empty() ? "" : ", ") + KVNMultiFluidWriteFB::ParameterName(lNr);
  return sParameters;
}

std::string CapUnitTypesText(const FluidSet& held, const FluidSet& kept) {
  const CapUnitTypesDifference difference = CapUnitTypesDiffering(held, kept);
  const std::string sParameters = CapUnitTypesParameters(difference);
  if (difference.bTypesDiffer || difference.values.size() != 1)
    return sParameters + ": other values than the program kept";
  const CapUnitTypesDifference::Value& only = difference.values.front();
  return HeldAndKept(sParameters, HeldAndKeptTexts([&](bool bHeld, NumberDigits digits) {
                       return digits(CapUnitTypeOf(bHeld ? held : kept, only.sType).*only.value->member);
                     }));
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

std::string ChangedValueParameters(const FluidSet& held, const FluidSet& kept, std::string_view sValue) {
  if (sValue == kCapUnitTypes) return CapUnitTypesParameters(CapUnitTypesDiffering(held, kept));
  return KVNMultiFluidWriteFB::ParametersOfValue(sValue);
}

std::string ChangedValueText(const FluidSet& held, const FluidSet& kept, std::string_view sValue) {
  if (sValue == "look-up table") return PointsText(held, kept);
  if (sValue == kCapUnitTypes) return CapUnitTypesText(held, kept);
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
