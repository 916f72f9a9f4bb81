#pragma once
// The conditions an edited fluidset may be calculated for: four limits that hold for the whole
// program run (the highest pressure holds for the inlet, the outlet and the capacity unit
// types), chosen by the instrument's model when the instrument converts the fluidset itself,
// and the check of a fluidset's actual conditions and of its capacity unit types against them.
// The fluidset editor sets them at every load; the custom fluid and mixture dialogs read them.

#include <optional>
#include <string>

#include "app/core/mixture_rules.h"
#include "datamodel/fluid_set.h"

namespace Mervane {

// The limits of the last editor load; all 0 before the first.
const InstrumentLimits& CurrentInstrumentLimits();
// The only writer of the program-wide limits.
void SetInstrumentLimits(const std::string& sKVNModel, bool bInstrumentConversion);
// The limits for a model: the defaults unless the instrument converts the fluidset itself.
InstrumentLimits LimitsForModel(const std::string& sKVNModel, bool bInstrumentConversion);

// The model code of a family instrument starts with "ZZ-" or "ZJ-".
bool HasFamilyPrefix(const std::string& sKVNModel);

// Checks the fluidset's actual conditions and those of its capacity unit types; sMsg gets one line
// per value outside the limits. With bAdjust the values are corrected in the fluidset: a capacity
// unit type is stored back (with density 0) only when its own temperature or pressure was
// corrected, and only then does the first one's condition become the fluidset's. True when lines
// were written.
bool CheckConditionLines(KVNDataClassic::FluidSet& fs, const InstrumentLimits& limits, std::string& sMsg,
                         bool bAdjust);

// The actual conditions typed into the editor's three boxes, to six significant digits; none for a
// box that is empty or holds no number.
struct TypedConditions {
  std::optional<double> dPupBara;
  std::optional<double> dPdownBara;
  std::optional<double> dTemperatureC;
};
// Which boxes' lines are wanted: one box as the user leaves it, all three before a calculation.
struct ConditionBoxes {
  bool bPup = true;
  bool bPdown = true;
  bool bTemperature = true;
};
// The lines that refuse what the editor's condition boxes hold, one per box at most, in the order the
// user reads them (the boxes' one rule table, box_refusals.h). A box without a number is refused as
// such and the checks that need its value are not made; the outlet's line against the inlet belongs
// to the outlet's box.
std::string ConditionBoxLines(const TypedConditions& typed, const InstrumentLimits& limits,
                              ConditionBoxes boxes);

// The sentence that closes the lines of a correcting check.
std::string ConditionsChangedSentence();

}  // namespace Mervane
