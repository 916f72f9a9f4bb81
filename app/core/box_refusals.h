#pragma once
// Why a box of the fluidset editor's actual conditions or of the custom fluid dialog refuses what
// it holds: one reason per box, so that one typed value is never refused twice. Every box has its
// rules in one table, checked in order: a text that is no number, a number with more digits than
// the fluidset keeps, then its bounds, the binding one first (the instrument's lowest temperature
// before absolute zero, which it lies above). The first rule the box fails is its reason. A density
// the dialog approximates from the normal density has no reason of its own while a box it follows
// from has one: the user typed that box, not the density. One that shows no density while those boxes
// take what they hold is never refused as a number typed: its reason says what to change.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/core/custom_fluid_rules.h"
#include "app/core/fluid_temperature_limit.h"

namespace Mervane {

// What a box holds: its text, and the number the window put there itself while the text is still
// the one it put (read exactly, with all its digits). A box the window does not read now (a
// property not specified, a box the window lacks) has no reason.
struct BoxHolds {
  bool bRead = false;
  std::string sText;
  std::optional<double> dShown;
};

// The window the boxes are in, which decides the rules that differ.
enum class BoxWindow { kEditor, kCustomFluid };

struct FluidBoxes {
  BoxWindow window = BoxWindow::kEditor;
  InstrumentLimits limits;
  // The editor's temperature box takes only what the fluid's calculation takes, where the program
  // knows it: while the inlet box holds the pressure it is known at. The tightest limit binds.
  std::vector<FluidTemperatureLimit> fluidLimits = {};
  // The instrument's limits bind a fluid whose properties the system computes: always in the
  // editor, in the custom fluid dialog when no property is specified.
  bool bLimitsBind = true;
  // With every property given by the user, conditions no instrument meets are refused all the same.
  bool bAllSpecified = false;
  std::array<BoxHolds, kFluidBoxCount> box{};
};

// A box's reason: the line a refusal shows, and the tool tip of the refused box.
struct BoxReason {
  std::string sLine;
  std::string sToolTip;
};

// The number a box holds: the one the window put there, else the one typed; none for a text that
// is no number.
std::optional<double> BoxValue(const BoxHolds& holds);

// The box's one reason; none when it takes what it holds or is not read.
std::optional<BoxReason> RefusalOf(FluidBox box, const FluidBoxes& boxes);

// The boxes whose reason reads what box holds besides their own text: the outlet is judged against
// the inlet, the temperature against the fluid's limits at the inlet pressure. A window judges them
// again whenever box changes, so that no box keeps a verdict of what another box held before.
std::vector<FluidBox> BoxesReading(FluidBox box);

// The boxes of the custom fluid dialog as OK reads them: the conditions always, a property when it
// is specified. The instrument's limits bind when no property is specified. Of the fluid's own
// temperature limits, those of the fluid the dialog names bind its temperature box: the seals'
// always, as they are checked whatever properties are given; the others where no property is.
FluidBoxes CustomFluidBoxes(const CustomFluidInput& in, const InstrumentLimits& limits,
                            const std::vector<FluidTemperatureLimit>& fluidLimits = {});

// The reasons of all boxes read, one line each, the physical properties' first (as the custom fluid
// dialog lists its boxes for OK), CR LF between; "" when none.
std::string RefusalLines(const FluidBoxes& boxes);

}  // namespace Mervane
