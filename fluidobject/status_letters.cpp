/*
 * Reads and writes property letters by position, and brings the letters of a fluidset to eight
 * status letters plus the method letters derived from them. Only the four- and five-letter forms
 * are checked against the specified values; longer ones are taken as they stand.
 */
#include "fluidobject/status_letters.h"

#include <utility>

namespace Oxal3 {
namespace {

constexpr std::size_t kPositions = 8;

// Each letter at its position checked against the stored value of that position.
void CheckAgainstValues(std::string& sInfo, const SpecifiedValues& values) {
  const std::pair<int, double> checks[] = {{1, values.dDensity},
                                           {6, values.dDensityCustom},
                                           {2, values.dHeatCapacity},
                                           {3, values.dViscosity},
                                           {4, values.dThermalCond}};
  // The order of these checks doesn't affect the result: an F arises only where one is already
  // present, and an F is never replaced.
  for (const auto& [iPosition, dValue] : checks) {
    sInfo[iPosition - 1] = UpdateStatusLetter(sInfo[iPosition - 1], dValue, sInfo);
  }
}

}  // namespace

std::string LetterAt(const std::string& sLetters, int iPosition) {
  if (iPosition < 1 || static_cast<std::size_t>(iPosition) > sLetters.size()) return {};
  return sLetters.substr(iPosition - 1, 1);
}

void SetLetterAt(std::string& sLetters, int iPosition, char cLetter) {
  if (iPosition < 1 || static_cast<std::size_t>(iPosition) > sLetters.size()) return;
  sLetters[iPosition - 1] = cLetter;
}

char UpdateStatusLetter(char cLetter, double dValue, const std::string& sLetters) {
  // This test comes first, so an F stays even when its value is -1.
  if (cLetter == 'F') return cLetter;
  if (dValue == -1) return 'N';
  if (cLetter == 'C') return sLetters.find('F') != std::string::npos ? 'F' : 'S';
  return cLetter;
}

std::int32_t StatusColour(const std::string& sLetter) {
  if (sLetter == "F") return colour::kGreen;
  if (sLetter == "S") return colour::kWhite;
  if (sLetter == "C") return colour::kCyan;
  return colour::kRed;
}

FluidsetLetters FromFluidsetInfo(const std::string& sInfo, const SpecifiedValues& values) {
  FluidsetLetters result;
  const std::size_t length = sInfo.size();
  result.bSpecifiedFactorUsed = (length == 9 || length == 5) && sInfo.back() == 'S';
  if (length == 5) {
    result.sInfo = sInfo == "CFFFF" ? "QFFFQQQQ" : sInfo.substr(0, 4) + "QQQQ";
  } else {
    // Padding before cutting yields eight letters for every length, so an empty text becomes all Q
    // and a ninth letter is dropped.
    result.sInfo = (sInfo + kAllUnknown).substr(0, kPositions);
  }
  if (length == 4 || length == 5) {
    // The older forms have no custom density: it follows the density.
    result.sInfo[5] = result.sInfo[0];
    // With no value at -1, "FSCSS" has become "FSCSQFQQ" here and leaves as "FSFSQFQQ"; its method
    // letters are then "QSQSQQQQ".
    CheckAgainstValues(result.sInfo, values);
  }
  result.sCalcInfo = result.sInfo;
  for (char& cLetter : result.sCalcInfo) {
    if (cLetter == 'F' || cLetter == 'N') cLetter = 'Q';
  }
  return result;
}

}  // namespace Oxal3
