/*
 * Turns the clipboard's text into the dialog's values in three passes: split into named items,
 * check that the required ones are there, read the numbers. An empty sMessage is what lets one
 * pass follow the other, and a text left in it at the end means refusal. Numbers go through
 * CollectNumber, which rewrites loosely typed text into the strict form std::from_chars takes, and
 * ValNumber then sorts out values beyond the range of a double.
 */
#include "app/core/fluid_data_paste.h"

#include <charconv>
#include <cmath>
#include <string>

#include "automation/runtime_error.h"
#include "automation/text.h"
#include "datamodel/instrument_kind.h"

namespace Mervane {
namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters of the number at the start of the text, blanks removed, in the form from_chars
// reads: [-]digits[.digits][e[sign]digits].
struct NumberText {
  std::string sMantissa;          // sign, digits and point
  std::string sExponent;          // sign and digits, empty when none
  int iSignificantIntegers = 0;   // integer digits after leading zeros
  int iLeadingFractionZeros = 0;  // zeros after the point before the first other digit
  bool bHasNonZeroDigit = false;
};

// Walks through the stages sign, integer, fraction, exponent sign and exponent, never back, and
// stops at the first character its stage does not allow. " -1 2.5d+3x" gives the mantissa "-12.5"
// and the exponent "3", with two significant integer digits.
NumberText CollectNumber(std::string_view sText) {
  NumberText n;
  enum class Stage { kSign, kInteger, kFraction, kExponentSign, kExponent } stage = Stage::kSign;
  for (const char c : sText) {
    if (IsSkipped(c)) continue;
    if (stage == Stage::kSign && (c == '+' || c == '-')) {
      // A plus is dropped because from_chars refuses one at the start of a number.
      if (c == '-') n.sMantissa += '-';
      stage = Stage::kInteger;
    } else if ((stage == Stage::kSign || stage == Stage::kInteger) && IsDigit(c)) {
      // Zeros count only after another digit: "007" counts 1, "100" counts 3. ValNumber needs this
      // count to judge the magnitude.
      if (c != '0' || n.iSignificantIntegers > 0) ++n.iSignificantIntegers;
      n.bHasNonZeroDigit = n.bHasNonZeroDigit || c != '0';
      n.sMantissa += c;
      stage = Stage::kInteger;
    } else if ((stage == Stage::kSign || stage == Stage::kInteger) && c == '.') {
      n.sMantissa += '.';
      stage = Stage::kFraction;
    } else if (stage == Stage::kFraction && IsDigit(c)) {
      // "0.0052" counts 2. In "1.005" the zeros do not count, since a nonzero digit came before
      // them.
      if (c == '0' && !n.bHasNonZeroDigit) ++n.iLeadingFractionZeros;
      n.bHasNonZeroDigit = n.bHasNonZeroDigit || c != '0';
      n.sMantissa += c;
    } else if ((stage == Stage::kInteger || stage == Stage::kFraction) &&
               (c == 'e' || c == 'E' || c == 'd' || c == 'D')) {
      // Reached only after a digit or a point, so a text that starts with "e5" holds no number.
      stage = Stage::kExponentSign;
    } else if (stage == Stage::kExponentSign && (c == '+' || c == '-')) {
      if (c == '-') n.sExponent += '-';
      stage = Stage::kExponent;
    } else if ((stage == Stage::kExponentSign || stage == Stage::kExponent) && IsDigit(c)) {
      n.sExponent += c;
      stage = Stage::kExponent;
    } else {
      break;
    }
  }
  return n;
}

bool HasDigit(const std::string& s) {
  for (const char c : s) {
    if (IsDigit(c)) return true;
  }
  return false;
}

}  // namespace

double ValNumber(std::string_view sText) {
  const NumberText n = CollectNumber(sText);
  if (!HasDigit(n.sMantissa)) return 0;
  // Zero needs no conversion whatever its exponent, and a "-0" comes back as plain 0. The
  // magnitude test below can therefore rely on a nonzero digit.
  if (!n.bHasNonZeroDigit) return 0;
  std::string sNumber = n.sMantissa;
  // An exponent without digits, as in "1e" or "1e-", is left out and the mantissa counts alone.
  if (HasDigit(n.sExponent)) sNumber += "e" + n.sExponent;
  double dValue = 0;
  const auto [end, ec] = std::from_chars(sNumber.data(), sNumber.data() + sNumber.size(), dValue);
  if (ec == std::errc::result_out_of_range) {
    // Too small to hold reads as zero; too large is an overflow, as in VB. Which of the two it is
    // follows from the decimal magnitude; an exponent too long to count is far beyond either end.
    long long llExponent = 0;
    const std::string& e = n.sExponent;
    const auto parsed = std::from_chars(e.data(), e.data() + e.size(), llExponent);
    const bool bHugeExponent = parsed.ec == std::errc::result_out_of_range;
    const bool bNegativeExponent = !e.empty() && e.front() == '-';
    // Roughly the power of ten of the first nonzero digit. "1e400" gives 400 + 1 = 401 and
    // overflows; "0.001e-400" gives -400 - 2 = -402 and reads 0. Without an exponent llExponent
    // stays 0.
    const long long llMagnitude = n.iSignificantIntegers > 0 ? llExponent + n.iSignificantIntegers
                                                             : llExponent - n.iLeadingFractionZeros;
    if ((bHugeExponent && bNegativeExponent) || (!bHugeExponent && llMagnitude < 0)) return 0;
    throw automation::RuntimeError(automation::error::kOverflow, "Val");
  }
  return dValue;
}

void VerifyItems(FluidDataItems& colQuibro, std::string& sWarning) {
  for (const char* sItem : kRequiredFluidDataItems) {
    if (!colQuibro.Contains(sItem)) {
      sWarning = kMissingFluidDataText;
      return;
    }
  }
  // The empty entry lets ReadFluidDataText fetch "Pdn" without asking first, and makes an absent
  // item look like a blank one.
  if (!colQuibro.Contains("Pdn")) colQuibro.Add(std::string(), std::string("Pdn"));
}

FluidDataPaste ReadFluidDataText(std::string_view sClipboardText) {
  FluidDataPaste paste;
  if (sClipboardText.empty()) {
    paste.sMessage = kNoClipboardDataText;
    return paste;
  }
  FluidDataItems colQuibro;
  std::string sFormat;
  std::size_t start = 0;
  while (true) {
    const std::size_t stop = sClipboardText.find(';', start);
    // For the last piece stop is npos, and the length, still far beyond the text, is cut at its
    // end. A text that ends in ";" yields one more, empty piece, which has no "=" and counts as
    // badly formed.
    const std::string_view sPiece = sClipboardText.substr(start, stop - start);
    const std::size_t equals = sPiece.find('=');
    // Exactly one "=" is required: "T=20" passes, "T" and "T=2=0" do not.
    const bool bOneEquals =
        equals != std::string_view::npos && sPiece.find('=', equals + 1) == std::string_view::npos;
    const std::string sName(sPiece.substr(0, equals));
    if (bOneEquals && !colQuibro.Contains(sName)) {
      colQuibro.Add(std::string(sPiece.substr(equals + 1)), sName);
    } else {
      sFormat = kInvalidFluidDataItemText + std::string(sPiece);
    }
    if (stop == std::string_view::npos) break;
    start = stop + 1;
  }
  VerifyItems(colQuibro, paste.sMessage);
  if (paste.sMessage.empty()) paste.sMessage = sFormat;
  if (!paste.sMessage.empty()) return paste;

  // Every number is read before a box changes, so a value beyond range refuses the whole paste.
  const auto number = [&](const char* sItem) {
    // An overflow is noted and reading goes on with 0, so of several values beyond range the last
    // one read is named.
    try {
      return ValNumber(colQuibro.Item(sItem));
    } catch (const automation::RuntimeError&) {
      paste.sMessage = kInvalidFluidDataItemText + std::string(sItem) + "=" + colQuibro.Item(sItem);
      return 0.0;
    }
  };
  PastedFluidData& d = paste.data;
  d.sFluid = std::string(automation::Trim(colQuibro.Item("Fluid")));
  d.dPupBara = number("Pup");
  // Left unset when blank, because a 0 here would count as a pasted pressure in
  // PastedOutletPressureBara.
  if (!automation::Trim(colQuibro.Item("Pdn")).empty()) d.dPdownBara = number("Pdn");
  d.dTemperatureC = number("T");
  d.dHeatCapJkgK = number("Cp");
  d.dViscoPas = number("VisD");
  d.dThermCondWmK = number("ThermCond");
  d.dDensityActualKgm3 = number("RhoA");
  d.dDensityCustomKgm3 = number("RhoC");
  d.dCustomTemperatureC = number("RhoC_T");
  d.dCustomPressureBara = number("RhoC_P");
  d.dDensityNormalKgm3 = number("RhoN");
  d.dDensityStandardKgm3 = number("RhoS");
  // The values read before or after the one that failed are dropped, so a refused paste carries
  // only defaults.
  if (!paste.sMessage.empty()) paste.data = PastedFluidData{};
  return paste;
}

std::optional<double> PastedOutletPressureBara(const PastedFluidData& data, bool bController) {
  // Tests whether a value is present, not whether it is nonzero: a pasted 0 is returned as 0.
  if (data.dPdownBara) return data.dPdownBara;
  if (bController) return std::nullopt;
  return data.dPupBara;
}

bool IsController(std::int32_t lIdentNr, std::int32_t lSensorType) {
  return KVNDataClassic::HasControlValve(lIdentNr, lSensorType);
}

}  // namespace Mervane
