#pragma once
// What every bus component test runs in: special folders in a fresh temporary folder (the
// library's general object builds its own folder, setting and diagnostics objects there), a
// manual clock, the headless event pump, a diagnostics object and the in-memory driver.

#include <chrono>
#include <memory>

#include "automation/bindings.h"
#include "automation/headless_event_pump.h"
#include "automation/manual_clock.h"
#include "bus/messaging/bus_com_talnet_dll.h"
#include "bus/messaging/message_codes.h"
#include "bus/messaging/parameter_descriptor.h"
#include "diagnostics/application.h"
#include "platform/known_folders.h"
#include "tests/bus/messaging/fake_talnet.h"
#include "tests/platform/temp_folder.h"

namespace KVNBusComTalnetDLL::testing {

class BusTestEnvironment {
  using KnownFolders = platform::KnownFolders;

  mervane_test::TempFolder folders_;
  mervane_test::ScopedEnvironment userAppData_{KnownFolders::OverrideVariable(KnownFolders::kUserAppData),
                                               folders_.Path("user")};
  mervane_test::ScopedEnvironment localAppData_{KnownFolders::OverrideVariable(KnownFolders::kLocalAppData),
                                                folders_.Path("local")};
  mervane_test::ScopedEnvironment commonAppData_{KnownFolders::OverrideVariable(KnownFolders::kCommonAppData),
                                                 folders_.Path("common")};

 public:
  std::shared_ptr<automation::ManualClock> clock = std::make_shared<automation::ManualClock>();
  std::shared_ptr<KVNDebugDLL::Application> oDebug = std::make_shared<KVNDebugDLL::Application>();
  std::shared_ptr<FakeTalnet> talnet = std::make_shared<FakeTalnet>();

  // A queue on the fake driver, initialised.
  std::shared_ptr<BusComTalnetDLL> MakeQueue() {
    auto queue = std::make_shared<BusComTalnetDLL>([driver = talnet] { return driver; });
    queue->ClassInitialize(oDebug);
    return queue;
  }

  // Lets one timer interval pass and processes what became due.
  void Tick(int ticks = 1) {
    for (int i = 0; i < ticks; ++i) {
      clock->Advance(std::chrono::milliseconds(5));
      automation::ProcessPendingEvents();
    }
  }

 private:
  automation::ScopedBinding<automation::Clock> clockBinding_{clock};
  automation::ScopedBinding<automation::EventPump> pumpBinding_{
      std::make_shared<automation::HeadlessEventPump>()};
};

}  // namespace KVNBusComTalnetDLL::testing
