#pragma once
// The program as a user runs it against the instrument simulator: the real configuration engine and
// the real bus facade, driver component and driver, with COM1 mapped to the simulator's pty, which
// is paced as the line the bus component configures (38400 baud) and plays the instrument of its
// role (by default the gas flow controller every fresh node is), with the fieldbus interface the
// simulator's option gives it, and nothing set by the test; a slow line answers each request only
// after the turnaround given.

#include <chrono>
#include <cstdint>
#include <optional>

#include "tests/app/real_bus_program_fixture.h"
#include "tests/platform/temp_folder.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace Mervane::testing {

class DefaultSimulatorTest : public RealBusProgramTest {
 protected:
  static constexpr std::uint32_t kBaudRate = 38400;
  // The node the simulator's converter sits on.
  static constexpr std::uint8_t kNode = 3;

  explicit DefaultSimulatorTest(instrument_sim::Role role = instrument_sim::Role::kGasController,
                                instrument_sim::Fieldbus fieldbus = instrument_sim::Fieldbus::kNone,
                                std::chrono::milliseconds turnaround = {})
      : simulator{ConfigFor(role, fieldbus), {kBaudRate, turnaround}} {
    simulator.Start();
    ports_.emplace("MERVANE_SERIAL_PORTS", "COM1=" + simulator.SlavePath());
  }
  static instrument_sim::SimulatorConfig ConfigFor(instrument_sim::Role role,
                                                   instrument_sim::Fieldbus fieldbus) {
    instrument_sim::SimulatorConfig config;
    config.role = role;
    config.fieldbus = fieldbus;
    return config;
  }

  instrument_sim::PtySimulator simulator;

 private:
  std::optional<mervane_test::ScopedEnvironment> ports_;
};

}  // namespace Mervane::testing
