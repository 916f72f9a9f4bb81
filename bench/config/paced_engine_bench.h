#pragma once
// What the configuration engine's benchmarks against the simulated instrument share: the engine's
// classes, a line paced as 38400 baud to node 3, and their goal of twice the wire time.

#include <cstdint>

#include "automation/class_registry.h"
#include "config/register_classes.h"
#include "tests/bus/messaging/simulator_bus.h"

namespace KVNFluidConfigDLL::bench {

using KVNBusComTalnetDLL::testing::SimulatorBus;

inline const automation::LinkedLibrary kConfigClasses(&KVNFluidConfigDLL::RegisterClasses);
inline constexpr instrument_sim::LinePace kPace{.uBaudRate = SimulatorBus::kBaudrate};
inline constexpr double kGoalToWireTime = 2.0;
inline constexpr std::uint8_t kNode = SimulatorBus::kNode;

}  // namespace KVNFluidConfigDLL::bench
