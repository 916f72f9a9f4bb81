#pragma once
// The custom fluid dialog's rules that need no window: the check of a physical property, the
// ideal-gas approximation of the densities from the normal density, the checks of OK and the
// property letters OK writes.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/core/fluid_temperature_limit.h"
#include "app/core/mixture_rules.h"

namespace Mervane {

// Adds a line to a message built line by line: an empty line changes nothing, the first line is
// the message, later ones follow after CR LF.
void AppendLine(std::string& sMessage, const std::string& sLine);

// The result of a live check of one box: refused or not, and the tool tip a refused box gets.
struct LiveCheck {
  bool bFails = false;
  std::string sToolTip;
};

// The density of an ideal gas of that normal density (0 °C, 1.01325 bar (a)) at the pressure and
// temperature; none when the absolute temperature or the pressure is not above zero or the result
// is not a finite number.
std::optional<double> IdealGasDensityKgm3(double dNormalDensityKgm3, double dPressureBara,
                                          double dTemperatureC);

// The seven physical properties in the order the checks name them.
enum PhysicalProperty {
  kDensityActual,
  kDensityCustom,
  kDensityNormal,
  kDensityStandard,
  kHeatCapacity,
  kViscosity,
  kThermalConductivity,
  kPhysicalPropertyCount
};

// The boxes of the custom fluid dialog that hold numbers: the conditions, then the physical
// properties in their own order. The fluidset editor has the first three.
enum FluidBox {
  kPupBox,
  kPdownBox,
  kTemperatureBox,
  kCustomPressureBox,
  kCustomTemperatureBox,
  kFirstPropertyBox,
  kFluidBoxCount = kFirstPropertyBox + kPhysicalPropertyCount
};
constexpr FluidBox PropertyBox(PhysicalProperty property) {
  return static_cast<FluidBox>(static_cast<int>(kFirstPropertyBox) + static_cast<int>(property));
}

// Whether a fluidset's value of a property is the fluid's own, by the property's letter in the
// fluidset's property letters: a value the user specified ("S") always. Where the instrument
// converts the fluidset itself it calculates the densities and the heat capacity, not the viscosity
// and the thermal conductivity: what it holds of those is what it held before, the values of the
// fluid it was calibrated on, and the program knows no value of the fluid's own. Otherwise the
// program calculated them all.
bool HoldsOwnValue(PhysicalProperty property, const std::string& sInfo, bool bInstrumentConversion);

// The check of one physical property's value: a finite number above zero, for a density not below
// 0.000001 kg/m3, and not above a plain physical bound (densities 30000 kg/m3, heat capacity
// 100000 J/(kg K), viscosity 1 Pa s, thermal conductivity 100 W/(m K)). The tool tip of a refused box is the
// error line without its full stop.
LiveCheck CheckPhysicalProperty(PhysicalProperty property, double dValue);

// What OK reads from the dialog: the fluid name, the conditions and, per property, whether it is
// specified and the value its box holds. A box that is empty or holds no number has no value. The
// text of a box the user typed into is kept too (a number typed with more digits than the fluidset
// keeps is refused as typed); a box with no text kept holds the value the dialog put there, exactly.
struct CustomFluidInput {
  std::optional<double> dPupBara = 0.0;
  std::optional<double> dPdownBara = 0.0;
  std::optional<double> dTemperatureC = 0.0;
  std::optional<double> dCustomPressureBara = 0.0;
  std::optional<double> dCustomTemperatureC = 0.0;
  std::array<bool, kPhysicalPropertyCount> abSpecified{};
  std::array<std::optional<double>, kPhysicalPropertyCount> adValue{};
  std::string sFluid = "Fluid";
  std::array<std::string, kFluidBoxCount> asTyped{};
  // The instrument converts the fluidset itself.
  bool bInstrumentConversion = false;
};

// The properties OK takes from the dialog: the ones specified. Where the instrument converts the
// fluidset itself it takes only the densities and the heat capacity: a viscosity or thermal
// conductivity left empty is not given, and the fluidset keeps what it holds of it.
std::array<bool, kPhysicalPropertyCount> GivenProperties(const CustomFluidInput& in);

// The name each box of the dialog has in its messages.
std::string PropertyName(PhysicalProperty property);

// The error lines that refuse OK, CR LF between them; "" accepts. An empty fluid name is refused,
// and every box that OK reads gets at most one line, its one reason (see box_refusals.h): a box
// that holds no number is refused as such, and a check that needs it is not made. The instrument's
// limits bind only a fluid whose properties the system computes (none specified); some specified is
// refused; with all specified a pressure above 1000 bar (a) or a temperature above 1000 °C, which no
// instrument meets, is refused all the same, and so is a temperature or custom-density temperature
// below absolute zero. A density approximated from boxes that are refused is named only through
// them.
std::string CustomFluidErrors(const CustomFluidInput& in, const InstrumentLimits& limits,
                              const std::vector<FluidTemperatureLimit>& fluidLimits = {});

// The eight property letters OK writes: "N", then per heat capacity, viscosity, thermal
// conductivity "S" or "I"; the actual density "S", else letter 5 of the old letters when the actual
// conditions changed, else "I"; the custom density alike with the custom conditions; the normal and
// standard densities "S" or "I".
std::string CustomFluidLetters(const std::array<bool, kPhysicalPropertyCount>& abSpecified,
                               bool bConditionsChanged, bool bCustomConditionsChanged,
                               const std::string& sInfoOld);

// A value brought to 5 decimal places, halves to the even digit, as the load compares conditions.
double RoundTo5Decimals(double dValue);

// The fluid-name box takes at most this many characters from the user (typing, pasting, dropping);
// a longer name stored in the fluidset or given by the fluid data paste is kept as it is.
inline constexpr std::size_t kFluidNameInputLimit = 8;

// The fluid-name box after the user's edit turned sBefore into sAfter and left the cursor at
// iCursor, after what it inserted: the inserted characters are cut to the room that the limit
// leaves beside the characters the edit kept, and iCursor stands after what remains of them.
// Deleting is always possible, also from a longer name.
struct FluidNameEdit {
  std::u16string sText;
  std::size_t iCursor = 0;
};
FluidNameEdit LimitFluidNameEdit(const std::u16string& sBefore, const std::u16string& sAfter,
                                 std::size_t iCursor, std::size_t iLimit);

}  // namespace Mervane
