#pragma once
// The conditions an edited fluidset may be calculated for: four limits that hold for the whole
// program run (the highest pressure holds for the inlet, the outlet and the capacity unit
// types), chosen by the instrument's model when the instrument converts the fluidset itself,
// and the check of a fluidset's actual conditions and of its capacity unit types against them.
// The fluidset editor sets them at every load; the custom fluid and mixture dialogs read them.

#include <optional>
#include <string>
#include <vector>

#include "app/core/box_refusals.h"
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

// The texts of the editor's three condition boxes, as typed.
struct TypedConditions {
  std::string sPup;
  std::string sPdown;
  std::string sTemperature;
};
// Which boxes are read: one box as the user types or leaves it, all three before a calculation.
struct ConditionBoxes {
  bool bPup = true;
  bool bPdown = true;
  bool bTemperature = true;
};
// The editor's condition boxes as the boxes' one rule table reads them (box_refusals.h): the one
// place that decides a box's reason, for its red colour, its tool tip, the status line and the lines
// of a refusal alike.
// With fluidLimits, the chosen fluid's own temperature limits where the program knows them.
FluidBoxes EditorConditionBoxes(const TypedConditions& typed, const InstrumentLimits& limits,
                                ConditionBoxes read,
                                const std::vector<FluidTemperatureLimit>& fluidLimits = {});
// The lines that refuse what the boxes read hold, one per box at most, in the order the user reads
// them. A box without a number is refused as such and the checks that need its value are not made;
// the outlet's line against the inlet belongs to the outlet's box.
std::string ConditionBoxLines(const TypedConditions& typed, const InstrumentLimits& limits,
                              ConditionBoxes read,
                              const std::vector<FluidTemperatureLimit>& fluidLimits = {});

// The sentence that closes the lines of a correcting check.
std::string ConditionsChangedSentence();

}  // namespace Mervane
