#pragma once
// What a fluidset of the instrument holds where the program's own work cannot have left it, each
// value beside the one the program kept of it, as the user is asked about a fluidset changed by
// other means: the parameters it is read from, then the number with its unit, as the windows show it,
// or the text in quotes it holds now and the one the program kept.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/owed/kept_fluidset_words.h"
#include "datamodel/fluid_set.h"

namespace KVNFluidConfigDLL {

// The parameters the value sValue of the fluidset is told by: those of a member, or of a table; the
// capacity unit types by the one value of one type that differs from the one kept ("parameter 246
// (CapUnitTypePressure) of "Pressure A""), or by the parameters of those that differ.
std::string ChangedValueParameters(const KVNDataClassic::FluidSet& held, const KVNDataClassic::FluidSet& kept,
                                   std::string_view sValue);

// "parameter 21 (Capacity): 12.5 ln/min where the program kept 40 ln/min" for the value sValue of the
// fluidset (one of its members), told by ChangedValueParameters, its numbers with the digits the boxes show
// and their units (a capacity in its fluidset's capacity unit), its formula type in words, its
// property-method letters by the calculation methods of the places that differ; a table ("look-up table",
// "polynomial") by the one point or coefficient that differs, or by how many differ; the capacity unit types
// by the one value that differs; those and the mixture, where more differ, by their parameters alone.
std::string ChangedValueText(const KVNDataClassic::FluidSet& held, const KVNDataClassic::FluidSet& kept,
                             std::string_view sValue);

// "a, b and c", as the texts of the values join them.
std::string JoinedWithAnd(const std::vector<std::string>& asItems);

// "parameter 227 (LookX) row 2: 1.125 where the program kept 1" for a raw word the program kept;
// held is nothing where the instrument did not take the row.
std::string ChangedWordText(const KeptFluidsetWords::Word& word, const std::optional<RawWord>& held);

}  // namespace KVNFluidConfigDLL
