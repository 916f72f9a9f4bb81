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

// The units the windows show the values in: those the data model fixes for a value, and the
// fluidset's capacity unit for its capacities.
struct FixedUnit {
  std::string_view sValue;
  std::string_view sUnit;
};
constexpr std::array<FixedUnit, 6> kFixedUnits{{
    {"dPup", "bar (a)"},
    {"dPdown", "bar (a)"},
    {"dFluidTemp", "°C"},
    {"dHeatCap", "J/kg·K"},
    {"dVisco", "Pa·s"},
    {"dThermCond", "W/m·K"},
}};
constexpr std::array<std::string_view, 8> kCapacities{"dCapacity",    "dCapacity0",       "dCapMin",
                                                      "dCapMax",      "dCapMinSensRestr", "dCapMaxSensRestr",
                                                      "dCapMinValve", "dCapMaxValve"};
// The raw words kept with a unit of their own: the mixture's volume conditions.
struct WordUnit {
  std::int32_t lNr;
  std::string_view sUnit;
};
constexpr std::array<WordUnit, 2> kWordUnits{{{347, "°C"}, {348, "bar (a)"}}};

// " ln/min" after a value of the fluidset, nothing for a value without a unit.
std::string UnitOf(std::string_view sValue, const FluidSet& oFluidSet) {
  const auto fixed = std::ranges::find(kFixedUnits, sValue, &FixedUnit::sValue);
  if (fixed != kFixedUnits.end()) return " " + std::string(fixed->sUnit);
  const std::string_view sCapUnit = automation::TrimEnd(oFluidSet.sCapUnit);
  if (std::ranges::find(kCapacities, sValue) == kCapacities.end() || sCapUnit.empty()) return {};
  return " " + std::string(sCapUnit);
}

// The calculation method each letter of the property-method word names, and the property of each
// place, so that the user reads what the word says instead of its letters.
struct MethodLetter {
  char cLetter;
  std::string_view sMethod;
};
constexpr std::array<MethodLetter, 7> kMethodLetters{{
    {'S', "specified"},
    {'A', "approximated"},
    {'F', "from the fluid-property library"},
    {'D', "by the database formula"},
    {'N', "not available"},
    {'Q', "by the first method that gives it"},
    {'I', "calculated by the instrument"},
}};
constexpr std::array<std::string_view, 8> kMethodPlaces{
    "the density",        "the heat capacity",  "the viscosity",      "the thermal conductivity",
    "the actual density", "the custom density", "the normal density", "the standard density"};

std::string MethodOf(char cLetter) {
  const auto method = std::ranges::find(kMethodLetters, cLetter, &MethodLetter::cLetter);
  return method != kMethodLetters.end() ? std::string(method->sMethod)
                                        : "by method \"" + std::string(1, cLetter) + "\"";
}

char LetterAt(const std::string& sInfo, std::size_t uPlace) {
  return uPlace < sInfo.size() ? sInfo[uPlace] : 'N';
}

// "the heat capacity and the viscosity specified, the custom density calculated by the instrument":
// the places of the word where the two differ, those of one method together, as the one word holds
// them.
std::string MethodsText(const std::string& sInfo, const std::vector<std::size_t>& auPlaces) {
  std::vector<char> acLetters;
  for (const std::size_t uPlace : auPlaces)
    if (std::ranges::find(acLetters, LetterAt(sInfo, uPlace)) == acLetters.end())
      acLetters.push_back(LetterAt(sInfo, uPlace));
  std::string sText;
  for (const char cLetter : acLetters) {
    std::vector<std::string> asPlaces;
    for (const std::size_t uPlace : auPlaces)
      if (LetterAt(sInfo, uPlace) == cLetter) asPlaces.emplace_back(kMethodPlaces[uPlace]);
    sText += (sText.empty() ? "" : ", ") + JoinedWithAnd(asPlaces) + " " + MethodOf(cLetter);
  }
  return sText;
}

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
  std::string_view sUnit;
};
constexpr std::array<CapUnitTypeValue, 3> kCapUnitTypeValues{{
    {170, &CapUnitTypeValues::dDensity, "kg/m3"},
    {245, &CapUnitTypeValues::dTemperature, "°C"},
    {246, &CapUnitTypeValues::dPressure, "bar (a)"},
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
                       return digits(CapUnitTypeOf(bHeld ? held : kept, only.sType).*only.value->member) +
                              " " + std::string(only.value->sUnit);
                     }));
}

// A raw word as a parameter read gives it: a text in quotes, a number as the boxes show it, with
// the unit of the word lNr.
std::string RawWordText(std::int32_t lNr, const RawWord& raw, NumberDigits digits) {
  const automation::Variant value = raw.Value();
  const auto unit = std::ranges::find(kWordUnits, lNr, &WordUnit::lNr);
  const std::string sUnit = unit != kWordUnits.end() ? " " + std::string(unit->sUnit) : "";
  switch (raw.Type()) {
    case automation::VbVarType::String:
      return ValueText(automation::CStr(value), digits);
    case automation::VbVarType::Single:
    case automation::VbVarType::Double:
      return digits(automation::CDbl(value)) + sUnit;
    case automation::VbVarType::Integer:
      // A word of 16 bits as the instrument's parameter list shows it: a flag in bit 15 is no sign.
      return std::to_string(static_cast<std::uint16_t>(automation::CLng(value))) + sUnit;
    default:
      return automation::CStr(value) + sUnit;
  }
}

// The property-method word by the calculation methods of the places where held and kept differ; by
// its letters where they differ in length only.
std::string MethodWordText(const FluidSet& held, const FluidSet& kept, const std::string& sName) {
  std::vector<std::size_t> auPlaces;
  for (std::size_t i = 0; i < kMethodPlaces.size(); ++i)
    if (LetterAt(held.sInfo, i) != LetterAt(kept.sInfo, i)) auPlaces.push_back(i);
  if (auPlaces.empty())
    return HeldAndKept(sName, {ValueText(held.sInfo, BoxDigits), ValueText(kept.sInfo, BoxDigits)});
  return HeldAndKept(sName + ", the calculation methods",
                     {MethodsText(held.sInfo, auPlaces), MethodsText(kept.sInfo, auPlaces)});
}

}  // namespace

std::string JoinedWithAnd(const std::vector<std::string>& asItems) {
  std::string sText;
  for (std::size_t i = 0; i < asItems.size(); ++i) {
    if (i > 0) sText += i + 1 == asItems.size() ? " and " : ", ";
    sText += asItems[i];
  }
  return sText;
}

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
  if (sValue == "sInfo") return MethodWordText(held, kept, sName);
  const auto* property = FluidSet::Properties().Find(sValue);
  if (property == nullptr) return sName + ": other values than the program kept";
  return std::visit(
      [&](auto member) {
        return HeldAndKept(sName, HeldAndKeptTexts([&](bool bHeld, NumberDigits digits) {
                             const FluidSet& oFluidSet = bHeld ? held : kept;
                             return ValueText(oFluidSet.*member, digits) + UnitOf(sValue, oFluidSet);
                           }));
      },
      property->member);
}

std::string ChangedWordText(const KeptFluidsetWords::Word& word, const std::optional<RawWord>& held) {
  if (!held)
    return HeldAndKept(KeptFluidsetWords::NameOf(word),
                       {"nothing (its row is not taken)", RawWordText(word.lNr, word.raw, BoxDigits)});
  return HeldAndKept(KeptFluidsetWords::NameOf(word), HeldAndKeptTexts([&](bool bHeld, NumberDigits digits) {
                       return RawWordText(word.lNr, bHeld ? *held : word.raw, digits);
                     }));
}

}  // namespace KVNFluidConfigDLL
