#pragma once
// The conditions the windows offer a fluid at where the instrument's seals refuse it at those given,
// from one search: the seals' advice followed for every fluid of it together (a mixture's
// components), and where the fluidset editor's temperature rule would then refuse to calculate the
// fluid, the same temperature at the highest inlet pressure below, in tenths of a bar down to the
// instrument's lowest, at which the seals withstand every fluid and the editor calculates it. The
// mixture editor offers them with its OK, the fluidset editor with the refusal of its conditions.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/editor_texts.h"
#include "app/core/instrument_limits.h"
#include "app/fluid_list_port.h"
#include "datamodel/fluid_set.h"

namespace Mervane {

// Why the fluidset editor refuses to calculate the fluid at conditions offered; "" where it takes
// them.
using OfferRefusal = std::function<std::string(const SealedChoice&)>;

struct SealedOffer {
  // The conditions offered; none where no lower inlet pressure helps.
  std::optional<SealedChoice> offer;
  // Why the editor refuses the conditions the seals' advice leads to; "" where it takes them.
  std::string sRefusedThere;
};

// The offer for the fluids at the conditions given, the outlet pressure lowered with the inlet where
// it would lie above it; none where the seals withstand the fluids together at no conditions.
std::optional<SealedOffer> OfferWhereSealsWithstand(FluidListPort& fluids,
                                                    const std::vector<std::string>& asFluids,
                                                    FluidListPort::SealedConditions given, double dPdownBara,
                                                    double dLowestPupBara, const OfferRefusal& refusalAt);

// Why the fluidset editor's temperature box refuses the fluidset described (its fluid, its mixture)
// at the conditions offered, by the rule it judges with and the fluid's temperature ends the engine
// knows there; "" where it takes them or the engine cannot tell.
std::string EditorRefusalAt(FluidListPort& fluids, const InstrumentLimits& limits,
                            const KVNDataClassic::FluidSet& described, const SealedChoice& offer);

}  // namespace Mervane
