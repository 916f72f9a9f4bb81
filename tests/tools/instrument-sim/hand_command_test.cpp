/*
 * Runs typed command lines against a simulator with two nodes and checks three things for each:
 * the answer text, the value of "Initreset" at once, and its value after five simulated seconds.
 * Each case builds its own simulator, so no command sees the effects of an earlier one.
 */
#include "tools/instrument-sim/hand_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <variant>

#include "tools/instrument-sim/simulator.h"

namespace instrument_sim {
namespace {

// Each line as typed, what every node's "Initreset" holds then and after 5 s, and what the
// simulator answers.
TEST(HandCommand, EachLineActsOnEveryNodeOrSaysWhyNot) {
  struct Case {
    const char* sLine;
    std::int64_t lThen;
    std::int64_t lAfterFiveSeconds;
    const char* sAnswer;
  };
  const Case cases[] = {
      {"power-up", 73, 0, "powered up again: \"Initreset\" 73 for 5 s, then 0"},
      {"  power-up   10 ", 73, 73, "powered up again: \"Initreset\" 73 for 10 s, then 0"},
      {"initreset 64", 64, 64, "\"Initreset\" set to 64"},
      {"initreset 256", 82, 82, "initreset takes VALUE from 0 to 255, not \"256\""},
      {"initreset", 82, 82, "initreset takes VALUE from 0 to 255, not \"\""},
      {"power-up soon", 82, 82, "power-up takes SECONDS from 0 to 3600, not \"soon\""},
      {"reboot", 82, 82, "unknown command \"reboot\"; commands: power-up [SECONDS]; initreset VALUE"},
      {"", 82, 82, "commands: power-up [SECONDS]; initreset VALUE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sLine);
    SimulatorConfig config;
    config.abyMoreNodes = {5};
    Simulator simulator(config);
    // 82 is a value that no accepted line here sets, so finding it later proves that a refused
    // line changed nothing.
    for (Instrument& node : simulator.Nodes()) node.SetValue("Initreset", std::int64_t{82});
    EXPECT_EQ(RunHandCommand(simulator, c.sLine), c.sAnswer);
    for (const std::uint8_t bytNode : {3, 5}) {
      // The plus promotes the uint8_t to int, so a failure prints the node as a number and not as
      // a character.
      EXPECT_EQ(std::get<std::int64_t>(simulator.Node(bytNode).GetValue("Initreset")), c.lThen) << +bytNode;
    }
    // Five seconds end the default boot time, so 73 becomes 0, but not the 10 s asked for in the
    // second case.
    simulator.LetTimePass(std::chrono::seconds(5));
    for (const std::uint8_t bytNode : {3, 5}) {
      EXPECT_EQ(std::get<std::int64_t>(simulator.Node(bytNode).GetValue("Initreset")), c.lAfterFiveSeconds)
          << +bytNode;
    }
  }
}

}  // namespace
}  // namespace instrument_sim
