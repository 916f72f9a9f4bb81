// Feeds arbitrary line bytes to the simulator: frame reading, telegram reading and the
// nodes' answers must cope with anything a host or a noisy line can send.

#include <cstddef>
#include <cstdint>
#include <span>

#include "tools/instrument-sim/simulator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  instrument_sim::Simulator simulator({3, {5}, 5});
  simulator.HandleBytes(std::span(data, size));
  return 0;
}
