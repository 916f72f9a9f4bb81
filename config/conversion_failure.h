#pragma once
// Where the error of the last fluidset conversion came from, so that its caller can tell the user
// what it means: the calculation of the chosen fluid and unit (about the choice), the give-back of
// the instrument's fluidset lent to a conversion the instrument makes (that fluidset is then in a
// state nobody knows), the program's own refusal to begin (the instrument's seals do not withstand
// the fluid at its conditions; the record of what a line lost part-way would leave owed cannot be
// written; the text says why and what to do), or anything else (the instrument, the bus, a
// procedure that failed).

namespace KVNFluidConfigDLL {

enum class ConversionFailure { kNone, kCalculation, kNotGivenBack, kRefused, kOther };

}  // namespace KVNFluidConfigDLL
