#pragma once
// The one comparison behind the question "Fluidset changed": what a fluidset of the instrument holds
// now beside what the answer Yes writes into it (what the program kept), value by value, the marks
// first. Each value that differs is listed, and marked where the program's own work cannot have left
// it there (a change by other means): the question's sentence names those so marked, its list every
// one, so that "every value above" is every value Yes writes over what the fluidset holds.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/owed/fluidset_marks.h"
#include "config/owed/kept_fluidset_words.h"
#include "config/owed/own_work_compare.h"
#include "datamodel/fluid_set.h"

namespace KVNFluidConfigDLL {

// One value the fluidset holds otherwise than the answer Yes leaves it, or than the program's own work
// can have left it.
struct ChangedValue {
  // By its name in the record ("sFluid", "dCapacity", "look-up table"); nothing for a raw word.
  std::string sName;
  // Its parameters as the user knows them: "parameter 21 (Capacity)".
  std::string sParameters;
  // It beside what the program kept: "parameter 21 (Capacity): 0.6 where the program kept 0.7".
  std::string sText;
  // Neither the fluidset held it before nor the program's own work can have left it there.
  bool bByOtherMeans = false;
};

// What the fluidset holds now: read whole, its marks with it, and the raw words the program kept of
// it read again (nothing where a row was not taken).
struct HeldFluidset {
  const KVNDataClassic::FluidSet& oFluidSet;
  const std::vector<std::optional<RawWord>>& words;
};

// What the answer Yes writes into it: what the program kept (a fluidset, and the raw words it kept),
// of which it writes the values asOnly (by their names in the record), or every value where it names
// none.
// A write of the user's on an instrument with the fluid-property calculation index
// (bCalculationWords) writes the property-method letters as the instrument keeps them: one
// calculation word for each property, the density's for every capacity unit type at once.
struct YesWrites {
  std::shared_ptr<const KVNDataClassic::FluidSet> oKept;
  const KeptFluidsetWords& words;
  std::optional<std::vector<std::string_view>> asOnly;
  bool bCalculationWords = false;
};

// What the program's own work can have left: every fluidset it found or wrote there (work), the marks
// it found there (before) and those it wrote (written).
struct OwnWorkLeft {
  const OwnWork& work;
  FluidsetMarks before;
  const std::vector<FluidsetMarks>& written;
};

// Every value held holds otherwise than Yes leaves it or than own work can have left it, in the order
// the fluidset keeps them, the marks first and the raw words last.
std::vector<ChangedValue> ChangedValues(const HeldFluidset& held, const YesWrites& yes,
                                        const OwnWorkLeft& own);

// Whether any of those was changed by other means: only then is the user asked.
bool AnyByOtherMeans(const std::vector<ChangedValue>& values);

// The values of held (by their names in the record, the marks first) that differ from what a write of
// oWritten leaves, as the instrument keeps what was written; with bCalculationWords, the
// property-method letters as its calculation words keep them (LettersAsWritten).
std::vector<std::string> ValuesOtherThanWritten(
    const KVNDataClassic::FluidSet& held, const std::shared_ptr<const KVNDataClassic::FluidSet>& oWritten,
    bool bCalculationWords = false);

// The property-method letters a read of held gives once a write of the user's wrote oWritten into an
// instrument with the calculation index: the letters of the heat capacity, the thermal conductivity
// and the viscosity, and of the density at the place of each capacity unit type held, "I" where the
// writer leaves that property to the instrument and "S" where it writes it as specified (as it judges
// the density by the letter of the density alone); every other letter as held holds it.
std::string LettersAsWritten(const KVNDataClassic::FluidSet& held, const KVNDataClassic::FluidSet& oWritten);

}  // namespace KVNFluidConfigDLL
