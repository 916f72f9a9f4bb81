/*
 * Takes the three marks of a fluidset (fluid, formula type, calibration date) from a fluidset in
 * memory or from the instrument, and tells which of them the program's own work cannot account
 * for. Of and Read bring both sources to one form, with ends trimmed and the formula type cut to
 * its word, so that marks can be compared by plain equality. One table of marks serves both the
 * comparison and the order in which marks are listed.
 */
#include "config/owed/fluidset_marks.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "automation/conversions.h"
#include "automation/text.h"
#include "config/engine_numbers.h"

namespace KVNFluidConfigDLL {

namespace {

std::string Trimmed(const std::string& sText) { return std::string(automation::TrimEnd(sText)); }

// Clears the switch for the instrument's own conversion, which shares the word with the type's
// number, so that the bare number is left.
std::int32_t WithoutConversion(std::int32_t lFormulaType) {
  return lFormulaType & kWordBits & ~kInInstrumentConversion;
}

// What each formula type converts a flow between two fluids by, in the user's words; the number is
// the index. The sensor model leaves 2, 5, 9 and 14 uncalculated.
constexpr std::array<std::string_view, 20> kFormulaTypeMeanings{
    "heat capacity ratio",
    "laminar restriction elements",
    "a conversion the program does not calculate",
    "sensor beside restriction disks",
    "sensor beside a tube bundle, by their maximum flows",
    "a conversion the program does not calculate",
    "sensor heat transfer",
    "no flow of the other fluid",
    "sensor alone, by heat capacity and conductivity",
    "a conversion the program does not calculate",
    "sensor alone",
    "sensor beside parallel restriction elements",
    "specified mass factor",
    "powers of heat capacity, conductivity and viscosity",
    "a conversion the program does not calculate",
    "heat model of the sensor tube",
    "the flow as it is",
    "the KORVEX conversion model",
    "heat capacity ratio",
    "no look-up table",
};

// Each mark, and how two are the same.
struct Mark {
  std::string_view sName;
  bool (*same)(const FluidsetMarks&, const FluidsetMarks&);
};

// The order here is the order MarksNotLeft lists in and the number MarkPlace gives: sFluid 0,
// lFormulaType 1, sCalDate 2. MarksNotLeft also tests for the name "lFormulaType", so the two must
// stay alike.
const std::array<Mark, 3> kMarks{{
    {"sFluid", [](const FluidsetMarks& a, const FluidsetMarks& b) { return a.sFluid == b.sFluid; }},
    {"lFormulaType",
     [](const FluidsetMarks& a, const FluidsetMarks& b) { return a.lFormulaType == b.lFormulaType; }},
    {"sCalDate", [](const FluidsetMarks& a, const FluidsetMarks& b) { return a.sCalDate == b.sCalDate; }},
}};

}  // namespace

std::string FormulaTypeText(std::int32_t lFormulaType) {
  const std::int32_t lType = WithoutConversion(lFormulaType);
  // Only the upper end is tested, so the mask in WithoutConversion must leave no negative number.
  // Type 12 with the switch set reads "formula type 12 (specified mass factor) with the
  // instrument's own conversion"; 20 and above are not known.
  const std::string_view sMeaning = lType < static_cast<std::int32_t>(kFormulaTypeMeanings.size())
                                        ? kFormulaTypeMeanings[static_cast<std::size_t>(lType)]
                                        : "not known to the program";
  std::string sText = "formula type " + std::to_string(lType) + " (" + std::string(sMeaning) + ")";
  if ((lFormulaType & kInInstrumentConversion) != 0) sText += " with the instrument's own conversion";
  return sText;
}

// The switch stays in lFormulaType here, as it does in Read, so a change of the switch alone shows
// as a difference.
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
  // Set only once all three reads have succeeded: a failure at any of them returns its error and
  // leaves the marks as they were. An empty return means success.
  sFluid = Trimmed(automation::CStr(vntFluid));
  lFormulaType = automation::CLng(vntFormulaType) & kWordBits;
  sCalDate = Trimmed(automation::CStr(vntCalDate));
  return {};
}

std::string FluidsetMarks::Text() const {
  return "fluid \"" + sFluid + "\", " + FormulaTypeText(lFormulaType) + ", calibration date " +
         (sCalDate.empty() ? std::string("none") : sCalDate);
}

std::vector<std::string_view> MarksNotLeft(const FluidsetMarks& kept,
                                           const std::vector<FluidsetMarks>& written,
                                           const FluidsetMarks& held, bool bSwitchWentIn) {
  std::vector<std::string_view> asNotLeft;
  // Each mark is judged on its own, so a fluid from one write and a date from another both count
  // as left by the program.
  for (const Mark& mark : kMarks) {
    const auto same = [&](const FluidsetMarks& marks) { return mark.same(marks, held); };
    // A write of a formula type with the switch writes it without the switch first.
    const auto switchedOff = [&](const FluidsetMarks& marks) {
      // With bSwitchWentIn false, a written type 12 with the switch also accounts for a held plain
      // 12. With it true, plain 12 must have been kept or written as such.
      return !bSwitchWentIn && mark.sName == "lFormulaType" &&
             (marks.lFormulaType & kInInstrumentConversion) != 0 &&
             WithoutConversion(marks.lFormulaType) == held.lFormulaType;
    };
    // What was kept is compared as it stands; the allowance for the switch is for writes alone.
    const bool bLeft = same(kept) || std::any_of(written.begin(), written.end(), [&](const auto& marks) {
                         return same(marks) || switchedOff(marks);
                       });
    if (!bLeft) asNotLeft.push_back(mark.sName);
  }
  return asNotLeft;
}

std::optional<std::size_t> MarkPlace(std::string_view sName) {
  const auto found =
      std::find_if(kMarks.begin(), kMarks.end(), [&](const Mark& mark) { return mark.sName == sName; });
  // A name that is no mark has no place, which tells it apart from place 0, the fluid.
  if (found == kMarks.end()) return std::nullopt;
  return static_cast<std::size_t>(found - kMarks.begin());
}

}  // namespace KVNFluidConfigDLL
