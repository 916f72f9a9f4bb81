#pragma once
// A family instrument: a gas flow controller of a "ZJ-" model whose sensor (463) lets the
// instrument convert a fluidset itself, so the program offers the mixture editor and the custom
// fluid dialog for its fluidsets set by the customer and has the instrument calculate them. Its
// sensor and restriction are those of the sample databases' controller with sensor 463 at
// revision 0, its valve the gas controller's; it keeps the gas controller's fluidsets
// (gas_controller.h), the customer's and the source fluidset with the sensor's and valve's ranges
// of their air. Its own conversion calculates the ranges of the fluid written to a fluidset at the
// conditions written to it (family_conversion.h).

#include <cstdint>
#include <string_view>

#include "tools/instrument-sim/instrument.h"

namespace instrument_sim {

struct FamilyController {
  static constexpr std::string_view kModel = "ZJ-E6CV";
  static constexpr std::int64_t kSensorCode = 463;
  static constexpr std::int64_t kSensorRev = 0;
  // The restriction by its code, with its number of elements.
  static constexpr std::int64_t kRestrictionCode = 13;
  static constexpr std::int64_t kNxP = 4;
  // Answered only by an instrument that converts fluidsets itself.
  static constexpr std::int32_t kConvertsItselfNr = 345;

  // What the node's own conversion leaves in the fluidset it converts: the sensor's and valve's
  // ranges of the fluid at its conditions, and the properties the node calculated itself; and its
  // check of each fluidset it activates, which its error word then reports on.
  static OwnConversion Conversion();

  // Gives a node, equipped as the gas controller, the family instrument's model, sensor and
  // restriction and the parameter that says it converts fluidsets itself: what a test or benchmark
  // that writes fluidsets and plays a conversion of its own needs.
  static void Equip(Instrument& node);
  // The whole role: the instrument as Equip makes it, with the ranges of its air fluidsets, their
  // "Mass Flow" records and its own conversion.
  static void Play(Instrument& node);
};

}  // namespace instrument_sim
