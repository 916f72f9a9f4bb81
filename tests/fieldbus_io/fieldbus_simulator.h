#pragma once
// The component against the instrument simulator: one simulator, driver, queue and conversation
// for node 3, started once per suite with every special folder in a temporary folder; a fresh
// KVNMultiFluidWriteFB.Application and a fresh local application data folder per test; and what the
// host sent, telegram by telegram.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fieldbus_io/application.h"
#include "platform/known_folders.h"
#include "tests/bus/messaging/simulator_bus.h"
#include "tests/platform/temp_folder.h"

namespace KVNMultiFluidWriteFB::testing {

class FieldbusSimulatorTest : public ::testing::Test {
 protected:
  static constexpr std::uint8_t kNode = KVNBusComTalnetDLL::testing::SimulatorBus::kNode;

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  KVNBusComTalnetDLL::IConversation* Conversation();
  instrument_sim::PtySimulator& Simulator();
  void InjectFault(instrument_sim::Fault fault);
  // Takes every fault away.
  void ClearFaults();
  // Takes every fault away and lets a line that one stopped go on: the instrument back on the line.
  void LineBack();
  // The communication started again, as the main window starts it before each connect: a line the
  // driver closed as broken (a cable pulled long enough) is open again; the text of a failure.
  std::string StartCommunicationAgain();
  // Forgets the frames received so far.
  void ClearTransfers();
  // Each parameter the host read or wrote since the last clear, in order: "read Initreset",
  // "write FluidNr 3", "write 352 Ne" (by name where the table has one, else by number). A transfer
  // repeated at once (the driver's resend) counts once.
  std::vector<std::string> Transfers();
  // The value the node holds now, as text ("64", "1.5", "Air").
  std::string Value(const std::string& sName);
  std::string Value(std::int32_t lNr);
  void SetValue(const std::string& sName, const instrument_sim::ParameterValue& value);
  void SetValue(std::int32_t lNr, const instrument_sim::ParameterValue& value);
  // A cell of a fluidset (-1: the active one) and of a table row (-1: the selected one).
  void SetCell(const std::string& sName, int iRow, const instrument_sim::ParameterValue& value,
               int iFluidset = -1);
  void SetCell(std::int32_t lNr, int iRow, const instrument_sim::ParameterValue& value, int iFluidset = -1);
  std::string Cell(const std::string& sName, int iRow, int iFluidset = -1);
  std::string Cell(std::int32_t lNr, int iRow, int iFluidset = -1);
  void SetPresent(std::int32_t lNr, bool bPresent);
  void SetRowCount(std::int32_t lIndexNr, int iRows);
  // The diagnostics object of the test's component.
  std::shared_ptr<KVNDebugDLL::Application> Debug() const { return application->oDebug(); }

  std::shared_ptr<Application> application;
  std::string sWarning;

 private:
  struct Environment;
  static Environment* environment_;
  // Every simulated instrument has the same serial number: what one test's program left owed to it
  // (the files of the user's local application data) is nothing the next test's instrument is owed.
  mervane_test::TempFolder localAppData_;
  mervane_test::ScopedEnvironment localAppDataVariable_{
      platform::KnownFolders::OverrideVariable(platform::KnownFolders::kLocalAppData), localAppData_.Path()};
};

}  // namespace KVNMultiFluidWriteFB::testing
