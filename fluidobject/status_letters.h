#pragma once
// The method and status letters of a fluid object: one letter per property position (1 to 8),
// read and written by position, the status letters a fluidset brings in its older lengths, and the
// colour a user interface shows for a status letter.

#include <cstdint>
#include <string>

namespace Oxal3 {

// Colours as Windows numbers them: red in the lowest byte, then green, then blue.
namespace colour {

constexpr std::int32_t kGreen = 65280;
constexpr std::int32_t kWhite = 16777215;
constexpr std::int32_t kCyan = 16776960;
constexpr std::int32_t kRed = 255;
constexpr std::int32_t kPhaseMatches = 49152;    // a property's phase fits the fluidset
constexpr std::int32_t kPhaseSpecified = 32768;  // the fluid's phase fits the phase specified
}  // namespace colour

// The letter at a position from 1; "" where the text is shorter.
std::string LetterAt(const std::string& sLetters, int iPosition);
// Writes the letter where the text reaches the position; a shorter text stays as it is.
void SetLetterAt(std::string& sLetters, int iPosition, char cLetter);

// A status letter checked against its stored value: "F" stays; a value of exactly -1 is "N";
// otherwise "C" becomes "F" when the letters hold an "F", else "S"; any other letter stays.
char UpdateStatusLetter(char cLetter, double dValue, const std::string& sLetters);

std::int32_t StatusColour(const std::string& sLetter);

// The specified values the status letters of a fluidset are checked against.
struct SpecifiedValues {
  double dDensity = 0;
  double dDensityCustom = 0;
  double dHeatCapacity = 0;
  double dViscosity = 0;
  double dThermalCond = 0;
};

struct FluidsetLetters {
  std::string sInfo;
  std::string sCalcInfo;
  bool bSpecifiedFactorUsed = false;
};

// The eight status letters and the method letters of the status letters a fluidset holds: 8
// letters, or the older 4, 5 (four letters and the specified-factor flag "S") or 9 (eight and the
// flag); "CFFFF" is the older form of a fluid whose density is computed.
FluidsetLetters FromFluidsetInfo(const std::string& sInfo, const SpecifiedValues& values);
inline constexpr const char* kAllUnknown = "QQQQQQQQ";

}  // namespace Oxal3
