#include "app/sealed_offer.h"

#include <cmath>

#include "app/core/box_refusals.h"
#include "app/core/number_texts.h"
#include "app/fluid_temperature_limits.h"
#include "datamodel/fluid_set_copy.h"

namespace Mervane {

namespace {

constexpr double kTenthsPerBar = 10;

// The same temperature at the highest inlet pressure below the one refused at which the seals
// withstand every fluid and the editor calculates the fluid; none where no such pressure helps.
std::optional<SealedChoice> LowerPressureOffer(FluidListPort& fluids,
                                               const std::vector<std::string>& asFluids,
                                               const SealedChoice& refused, double dPdownBara,
                                               double dLowestPupBara, const OfferRefusal& refusalAt) {
  const auto calculatedAt = [&](int iTenths) -> std::optional<SealedChoice> {
    const double dPupBara = iTenths / kTenthsPerBar;
    const auto withstood = fluids.ConditionsSealsWithstand(asFluids, {refused.dTemperatureC, dPupBara});
    if (!withstood || withstood->dTemperatureC != refused.dTemperatureC ||
        withstood->dPressureBara != dPupBara)
      return std::nullopt;
    SealedChoice offer = SealedChoiceOf(refused.dTemperatureC, dPupBara, dPdownBara);
    if (!refusalAt(offer).empty()) return std::nullopt;
    return offer;
  };
  // A mixture's dew point falls with the pressure: the pressures it is calculated at lie below
  // those it is not. Each judgement seeks the dew point, so the pressure next below is tried first,
  // where the refusal is narrow; else the highest is found by halving.
  int iLowest = static_cast<int>(std::ceil(dLowestPupBara * kTenthsPerBar));
  int iHighest = static_cast<int>(std::ceil(refused.dPupBara * kTenthsPerBar)) - 1;
  if (iHighest < iLowest) return std::nullopt;
  if (auto next = calculatedAt(iHighest)) return next;
  std::optional<SealedChoice> offer = calculatedAt(iLowest);
  if (!offer) return std::nullopt;
  --iHighest;
  while (iLowest < iHighest) {
    const int iMiddle = (iLowest + iHighest + 1) / 2;
    if (auto higher = calculatedAt(iMiddle)) {
      offer = higher;
      iLowest = iMiddle;
    } else {
      iHighest = iMiddle - 1;
    }
  }
  return offer;
}

}  // namespace

std::optional<SealedOffer> OfferWhereSealsWithstand(FluidListPort& fluids,
                                                    const std::vector<std::string>& asFluids,
                                                    FluidListPort::SealedConditions given, double dPdownBara,
                                                    double dLowestPupBara, const OfferRefusal& refusalAt) {
  const auto withstood = fluids.ConditionsSealsWithstand(asFluids, given);
  if (!withstood) return std::nullopt;
  const SealedChoice first = SealedChoiceOf(withstood->dTemperatureC, withstood->dPressureBara, dPdownBara);
  SealedOffer sealed{std::nullopt, refusalAt(first)};
  sealed.offer = sealed.sRefusedThere.empty()
                     ? std::optional(first)
                     : LowerPressureOffer(fluids, asFluids, first, dPdownBara, dLowestPupBara, refusalAt);
  return sealed;
}

std::string EditorRefusalAt(FluidListPort& fluids, const InstrumentLimits& limits,
                            const KVNDataClassic::FluidSet& described, const SealedChoice& offer) {
  KVNDataClassic::FluidSet candidate;
  KVNDataClassic::CopyFluidSetDescription(described, candidate);
  candidate.dFluidTemp = offer.dTemperatureC;
  candidate.dPup = offer.dPupBara;
  candidate.dPdown = offer.dPdownBara;
  Oxal3::FluidTemperatureEnds ends;
  if (!fluids.FluidTemperatureEndsOf(candidate, offer.dPupBara, ends).empty()) return {};
  const TypedConditions typed{KeptNumberText(offer.dPupBara), KeptNumberText(offer.dPdownBara),
                              KeptNumberText(offer.dTemperatureC)};
  const auto reason =
      RefusalOf(kTemperatureBox,
                EditorConditionBoxes(typed, limits, {},
                                     FluidTemperatureLimitsOf(candidate.sFluid, offer.dPupBara, ends)));
  return reason ? reason->sLine : std::string();
}

}  // namespace Mervane
