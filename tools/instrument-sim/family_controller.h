#pragma once
// A family instrument: a gas flow controller of a "ZJ-" model whose sensor (463) lets the
// instrument convert a fluidset itself, so the program offers the mixture editor and the custom
// fluid dialog for its fluidsets set by the customer and has the instrument calculate them. Its
// sensor, restriction and valve are those of the sample databases' controller with sensor 463 at
// revision 0; it keeps the gas controller's fluidsets (gas_controller.h). Tests and benchmarks that
// write fluidsets of their own equip a node with it too, and give it their own conversion.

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
  static constexpr std::int64_t kValveCode = 6;
  static constexpr double kOrificeMm = 0.7;
  // Answered only by an instrument that converts fluidsets itself.
  static constexpr std::int32_t kConvertsItselfNr = 345;

  // What the node's own conversion leaves in the fluidset it converts (its capacities and the
  // sensor's and valve's ranges, in the fluidset's capacity unit), whatever the fluid.
  static OwnConversion Conversion();

  // Gives a node, equipped as the gas controller, the family instrument's model, sensor,
  // restriction and valve, and its own conversion.
  static void Equip(Instrument& node);
};

}  // namespace instrument_sim
