#include "config/owed/fluidset_marks.h"

#include <algorithm>

#include "automation/conversions.h"
#include "automation/text.h"
#include "config/engine_numbers.h"

namespace KVNFluidConfigDLL {

namespace {

std::string Trimmed(const std::string& sText) { return std::string(automation::TrimEnd(sText)); }

std::int32_t WithoutConversion(std::int32_t lFormulaType) {
  return lFormulaType & kWordBits & ~kInInstrumentConversion;
}

// The formula type of a fluidset whose curve the instrument keeps in no table.
constexpr std::int32_t kNoTableFormulaType = 19;

}  // namespace

std::string FormulaTypeText(std::int32_t lFormulaType) {
  const std::int32_t lType = WithoutConversion(lFormulaType);
  std::string sText = "formula type " + std::to_string(lType);
  if (lType == kNoTableFormulaType) sText += " (no look-up table)";
  if ((lFormulaType & kInInstrumentConversion) != 0) sText += " with the instrument's own conversion";
  return sText;
}

FluidsetMarks FluidsetMarks::Of(const KVNDataClassic::FluidSet& oFluidSet) {
  return {Trimmed(oFluidSet.sFluid), oFluidSet.lFormulaType & kWordBits, Trimmed(oFluidSet.sCalDate)};
}

std::string FluidsetMarks::Read(KVNBusComTalnetDLL::IConversation& oCom) {
  std::string sError;
  const automation::Variant vntFluid = oCom.ReadDataDirect("FluidName", sError);
  if (!sError.empty()) return sError;
  const automation::Variant vntFormulaType = oCom.ReadDataDirect("FormulaType", sError);
  if (!sError.empty()) return sError;
  const automation::Variant vntCalDate = oCom.ReadDataDirect("CalDate", sError);
  if (!sError.empty()) return sError;
  sFluid = Trimmed(automation::CStr(vntFluid));
  lFormulaType = automation::CLng(vntFormulaType) & kWordBits;
  sCalDate = Trimmed(automation::CStr(vntCalDate));
  return {};
}

std::string FluidsetMarks::Text() const {
  return "fluid \"" + sFluid + "\", " + FormulaTypeText(lFormulaType) + ", calibration date " +
         (sCalDate.empty() ? std::string("none") : sCalDate);
}

bool MayHaveLeft(const FluidsetMarks& kept, const std::vector<FluidsetMarks>& written,
                 const FluidsetMarks& held) {
  const auto any = [&](auto&& matches) {
    return matches(kept) || std::any_of(written.begin(), written.end(), matches);
  };
  return any([&](const FluidsetMarks& marks) { return marks.sFluid == held.sFluid; }) &&
         any([&](const FluidsetMarks& marks) {
           return WithoutConversion(marks.lFormulaType) == WithoutConversion(held.lFormulaType);
         }) &&
         any([&](const FluidsetMarks& marks) { return marks.sCalDate == held.sCalDate; });
}

}  // namespace KVNFluidConfigDLL
