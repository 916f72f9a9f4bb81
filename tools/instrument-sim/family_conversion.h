#pragma once
// The family instrument's own conversion: the sensor's and the valve's capacity range of a fluidset
// for the fluid written to it, at the conditions written to it, scaled from the ranges of the air
// it was calibrated on. The fluid's normal density and heat capacity come from the instrument's own
// table of gases (a pure gas by name, a mixture of them by its fractions), or, for a property the
// host specified, from the values written to the fluidset. A fluid it does not know whose
// properties are left to it, or anything else it cannot calculate with, it refuses as an instrument
// does: no range, and the error word's bit for a fluid it cannot calculate; a conversion it makes
// clears that word. The word reports on the active fluidset: activating a fluidset checks it anew.
// The thermal sensor carries a mass flow in proportion to the inverse of the heat capacity; the
// valve passes a gas as the published control-valve equations for gases say (critical below half
// the inlet pressure: the normal volume flow in proportion to p1 / sqrt(rho_n T); above it,
// 2 sqrt((p1 - p2) p2 / (rho_n T))). Densities follow the ideal gas.

#include <vector>

#include "tools/instrument-sim/instrument.h"

namespace instrument_sim {

// The ranges of the air the family instrument was calibrated on, in ln/min at 5 bar (a) inlet,
// 1 bar (a) outlet and 20 °C: the sensor's, and the valve's (the gas controller's, 8 with an orifice
// of 0.3 mm) as the sample databases' valve model gives them.
struct CalibratedRanges {
  double dSensorMin;
  double dSensorMax;
  double dValveMin;
  double dValveMax;
};
inline constexpr CalibratedRanges kCalibratedAirLnMin{0.3385817, 1.544195, 0.03428, 1.8855};

// The values the conversion leaves in fluidset iFluidset of the node, by parameter number and row
// (-1: no row): the sensor's and valve's range in the fluidset's capacity unit, the node's error
// word and, where the instrument calculated them, the heat capacity and the densities of the
// capacity unit types; where the fluidset's range word has its flag (bit 15), the capacity limits
// too, the overlap of the sensor's and the valve's range. Where it cannot calculate (a fluid it does not know
// whose properties are left to it, a property that is no positive number, a temperature below absolute zero,
// a capacity unit that is no flow unit it knows) the ranges are 0 and the error word says it cannot
// calculate.
std::vector<OwnConversion::Calculated> FamilyConversion(const Instrument& node, int iFluidset);

// What the node reports once it activated fluidset iFluidset: the error word of its check of that
// fluidset as it holds it now, the conversion's verdict for a fluidset it converts itself and none
// for any other. So the word always speaks of the active fluidset, never of one converted before.
std::vector<OwnConversion::Calculated> FamilyCheck(const Instrument& node, int iFluidset);

}  // namespace instrument_sim
