#pragma once
// Fluid data copied from the fluid-data web service reach the custom fluid dialog as one clipboard
// text of "name=value" items separated by ";". Reading that text needs no window: the items are
// split, checked for the ones the dialog needs and read as numbers independent of the user's
// regional settings (the service always writes "." as decimal point).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "automation/keyed_collection.h"

namespace Mervane {

// The number at the start of a text, read as VB's Val reads it: blanks, tabs and line feeds are
// skipped wherever they stand, "." is the decimal point, an exponent (E or D and a signed power of
// ten) may follow, reading stops at the first character that cannot continue the number and a
// text without a number reads 0. A number beyond the range of a Double raises run-time error 6.
double ValNumber(std::string_view sText);

using FluidDataItems = automation::KeyedCollection<std::string>;

// The items the dialog cannot do without, in the order they are asked for.
inline constexpr const char* kRequiredFluidDataItems[] = {
    "Fluid", "Pup", "T", "RhoC_P", "RhoC_T", "RhoA", "RhoC", "RhoN", "RhoS", "Cp", "VisD", "ThermCond"};

inline constexpr const char* kNoClipboardDataText = "No clipboard data available.";
inline constexpr const char* kMissingFluidDataText =
    "One or more items is missing from the PELORIX on the Net data, or the data is invalid.";
inline constexpr const char* kInvalidFluidDataItemText = "Invalid item/value format: ";

// Sets sWarning to the missing-item text at the first required item that is absent and leaves it
// as it was otherwise; adds an empty "Pdn" when all are there and "Pdn" is not.
void VerifyItems(FluidDataItems& colQuibro, std::string& sWarning);

// The values of one paste as the dialog fills them, in its units (bar (a), °C, J/(kg K), Pa s,
// W/(m K), kg/m³).
struct PastedFluidData {
  std::string sFluid;
  double dPupBara = 0;
  std::optional<double> dPdownBara;  // none when "Pdn" is absent or blank
  double dTemperatureC = 0;
  double dHeatCapJkgK = 0;
  double dViscoPas = 0;
  double dThermCondWmK = 0;
  double dDensityActualKgm3 = 0;
  double dDensityCustomKgm3 = 0;
  double dCustomTemperatureC = 0;
  double dCustomPressureBara = 0;
  double dDensityNormalKgm3 = 0;
  double dDensityStandardKgm3 = 0;
};

// A paste's outcome: the message to show when it is refused, else the values.
struct FluidDataPaste {
  std::string sMessage;
  PastedFluidData data;
};

// Reads the clipboard's text. A missing required item wins over a badly formed piece; of several
// badly formed pieces the last is named. A piece that names an item a second time counts as badly
// formed, so no value silently replaces another.
FluidDataPaste ReadFluidDataText(std::string_view sClipboardText);

// The outlet pressure a paste puts into its box: the pasted one; without one, the inlet pressure for
// a meter, and nothing (the box keeps its text) for a controller.
std::optional<double> PastedOutletPressureBara(const PastedFluidData& data, bool bController);

// True for an instrument that controls the flow: by its identity number and, for the identities
// that exist with and without valve, by the no-valve bit (128) of its sensor type.
bool IsController(std::int32_t lIdentNr, std::int32_t lSensorType);

}  // namespace Mervane
