#pragma once
// What the component needs to talk to the simulated instrument: every special folder in a fresh
// temporary folder, the headless event pump, and the simulator with the driver, queue and
// conversation of SimulatorBus (node 3, COM1).

#include <memory>

#include "automation/bindings.h"
#include "automation/headless_event_pump.h"
#include "platform/known_folders.h"
#include "tests/bus/messaging/simulator_bus.h"
#include "tests/platform/temp_folder.h"

namespace KVNMultiFluidWriteFB::testing {

struct SimulatorEnvironment {
  using KnownFolders = platform::KnownFolders;

  SimulatorEnvironment() = default;
  // The simulator on a line paced as `pace` says.
  explicit SimulatorEnvironment(const instrument_sim::LinePace& pace) : bus{TALNET32_PATH, pace} {}

  mervane_test::TempFolder folders;
  mervane_test::ScopedEnvironment user{KnownFolders::OverrideVariable(KnownFolders::kUserAppData),
                                       folders.Path("user")};
  mervane_test::ScopedEnvironment local{KnownFolders::OverrideVariable(KnownFolders::kLocalAppData),
                                        folders.Path("local")};
  mervane_test::ScopedEnvironment common{KnownFolders::OverrideVariable(KnownFolders::kCommonAppData),
                                         folders.Path("common")};
  automation::ScopedBinding<automation::EventPump> pump{std::make_shared<automation::HeadlessEventPump>()};
  KVNBusComTalnetDLL::testing::SimulatorBus bus{TALNET32_PATH};
};

}  // namespace KVNMultiFluidWriteFB::testing
