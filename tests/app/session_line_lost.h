#pragma once
// A user's session in a process of its own (session_process.h) that loses the line to the simulated
// instrument as it writes, gives the instrument up and closes the program, leaving what is owed to
// the next start in its records folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string_view>

#include "tests/app/session_process.h"
#include "tests/app/stage_line.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace Mervane::testing {

// How long a step of a session may take; only a session that hangs reaches it.
inline constexpr std::chrono::minutes kSessionStepLimit{5};

// The line is lost on the fault's request to node bytNode once the session goes on with sWord; the
// user gives the instrument up, the instrument goes on with every request it kept, and the user
// closes the program.
inline void CloseAfterTheLineIsLost(SessionProcess& session, instrument_sim::PtySimulator& simulator,
                                    std::uint8_t bytNode, instrument_sim::Fault fault,
                                    std::string_view sWord) {
  fault.bytNode = bytNode;
  simulator.InjectFault(fault);
  ASSERT_TRUE(session.Line().Say(sWord));
  ASSERT_EQ(session.Line().Hear(kSessionStepLimit), kToldTheLineIsLost);
  simulator.WithSimulator([](instrument_sim::Simulator& s) {
    s.ClearFaults();
    s.Resume();
  });
  ASSERT_TRUE(session.Line().Say(kGoOn));
  EXPECT_EQ(session.ExitCode(kSessionStepLimit), 0) << "the session saw what a user should";
}

}  // namespace Mervane::testing
