// The log keeps the errors the user saw, as a user meets them over the paced line: the engine's box
// about an instrument that went silent while the connection is checked (every telegram dropped)
// stands in the log's error category as it was shown, and so does the box of a start that ends the
// program because the one serial device mapped does not exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/default_simulator_fixture.h"

namespace Mervane {
namespace {

using testing::DefaultSimulatorTest;

std::string LogText(const std::string& sLogs) {
  std::ifstream log(sLogs + "/Mervane.log", std::ios::binary);
  return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
}

TEST_F(DefaultSimulatorTest, TheBoxAboutASilentInstrumentWhilePollingIsLoggedAsAnError) {
  const std::string sLogs = temp_.Path("logs");
  std::filesystem::create_directories(sLogs);
  ProgramSettings("[Log Settings]\nEnable=True\nLogDir=" + sLogs +
                  "\n\n[Program Settings]\nPollInstrument=True\n");
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto uBefore = prompter->Shown().size();
  simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer, .iTimes = 0});
  prompter->Queue(automation::PromptAnswer::Cancel);
  frmMainProbe::TimerTick(*window);
  simulator.WithSimulator([](instrument_sim::Simulator& all) { all.ClearFaults(); });
  ASSERT_GT(prompter->Shown().size(), uBefore) << "the engine asked after the instrument";
  const automation::Prompt& shown = prompter->Shown()[uBefore];
  ASSERT_TRUE(shown.text.starts_with("Instrument disconnected.")) << shown.text;
  ASSERT_EQ(shown.style & 0x70, automation::msgbox::kCritical);
  const std::string sLog = LogText(sLogs);
  EXPECT_NE(sLog.find("Error   : " + shown.text), std::string::npos)
      << sLog.substr(sLog.size() - std::min<std::size_t>(sLog.size(), 2000));
  window->close();
}

TEST_F(DefaultSimulatorTest, TheBoxOfAStartWithoutAnInterfaceIsLoggedAsAnError) {
  const std::string sLogs = temp_.Path("logs");
  std::filesystem::create_directories(sLogs);
  ProgramSettings("[Log Settings]\nEnable=True\nLogDir=" + sLogs + "\n");
  const mervane_test::ScopedEnvironment ports("MERVANE_SERIAL_PORTS", "COM1=" + temp_.Path("no-such-tty"));
  auto window = Start();
  EXPECT_EQ(window, nullptr) << "the program ends";
  ASSERT_EQ(prompter->Shown().size(), 1U) << BoxTextsJoined();
  const automation::Prompt& shown = prompter->Shown().front();
  ASSERT_TRUE(shown.text.starts_with("No communication interfaces found.")) << shown.text;
  const std::string sLog = LogText(sLogs);
  EXPECT_NE(sLog.find("Error   : " + shown.text), std::string::npos) << sLog;
}

}  // namespace
}  // namespace Mervane
