#include "config/owed/changed_value_texts.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "automation/conversions.h"
#include "automation/text.h"
#include "fieldbus_io/fluidset_parameters.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNDataClassic::FluidSet;

// A number as the instrument keeps it, a single, in the user's notation.
std::string NumberText(double dValue) {
  return automation::CStr(automation::Variant(static_cast<float>(dValue)));
}

std::string ValueText(const std::string& sValue) {
  return "\"" + std::string(automation::TrimEnd(sValue)) + "\"";
}
std::string ValueText(double dValue) { return NumberText(dValue); }
std::string ValueText(bool bValue) { return automation::CStr(automation::Variant(bValue)); }
template <typename T>
std::string ValueText(T value) {
  return std::to_string(value);
}

std::string HeldAndKept(const std::string& sName, const std::string& sHeld, const std::string& sKept) {
  return sName + ": " + sHeld + " where the program kept " + sKept;
}

// Each element of a table that differs, as the instrument keeps numbers; "none" where one of the two
// has no such element.
template <typename ElementText>
std::string DifferingElements(std::int32_t lHeldCount, std::int32_t lKeptCount, const std::string& sName,
                              ElementText&& elementText) {
  std::vector<std::string> asTexts;
  for (std::int32_t i = 0; i < std::max(lHeldCount, lKeptCount); ++i) {
    const std::string sHeld = i < lHeldCount ? elementText(true, i) : "none";
    const std::string sKept = i < lKeptCount ? elementText(false, i) : "none";
    if (sHeld != sKept) asTexts.push_back(HeldAndKept(sName + " " + std::to_string(i + 1), sHeld, sKept));
  }
  return ChangedValuesJoined(asTexts);
}

std::string PointsText(const FluidSet& held, const FluidSet& kept) {
  return DifferingElements(held.lLUTElementCount(), kept.lLUTElementCount(), "look-up table point",
                           [&](bool bHeld, std::int32_t i) {
                             double dX = 0, dY = 0;
                             std::string sWarning;
                             (bHeld ? held : kept).GetLUTElement(i, dX, dY, sWarning);
                             return "x " + NumberText(dX) + ", y " + NumberText(dY);
                           });
}

std::string CoefficientsText(const FluidSet& held, const FluidSet& kept) {
  return DifferingElements(held.lPolUsCount(), kept.lPolUsCount(), "polynomial coefficient",
                           [&](bool bHeld, std::int32_t i) {
                             double dValue = 0;
                             (bHeld ? held : kept).GetPolUs(i, dValue);
                             return NumberText(dValue);
                           });
}

}  // namespace

std::string ChangedValuesJoined(const std::vector<std::string>& asTexts) {
  std::string sText;
  for (const std::string& sPart : asTexts) sText += (sText.empty() ? "" : "; ") + sPart;
  return sText;
}

std::string ChangedValueText(const FluidSet& held, const FluidSet& kept, std::string_view sValue) {
  if (sValue == "look-up table") return PointsText(held, kept);
  if (sValue == "polynomial") return CoefficientsText(held, kept);
  const std::string sName = KVNMultiFluidWriteFB::ParametersOfValue(sValue);
  const auto* property = FluidSet::Properties().Find(sValue);
  if (property == nullptr) return sName + ": other values than the program kept";
  return std::visit(
      [&](auto member) { return HeldAndKept(sName, ValueText(held.*member), ValueText(kept.*member)); },
      property->member);
}

std::string ChangedWordText(const KeptFluidsetWords::Word& word, const std::optional<RawWord>& held) {
  const auto text = [](const RawWord& raw) {
    const automation::Variant value = raw.Value();
    return raw.Type() == automation::VbVarType::String ? ValueText(automation::CStr(value))
                                                       : automation::CStr(value);
  };
  return HeldAndKept(KeptFluidsetWords::NameOf(word), held ? text(*held) : "nothing (its row is not taken)",
                     text(word.raw));
}

}  // namespace KVNFluidConfigDLL
