#pragma once
// The program's main window over the real configuration engine against the instrument simulator:
// the window starts as MainWindowTest starts it, but is given the engine the program makes and a
// small bus port that opens and closes the simulator's line on the real driver and hands out a
// conversation for each simulated instrument. Bus waits run Qt's event loop, as in the program,
// so the window keeps painting while it talks to the instrument.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus_com_port.h"
#include "app/qt_event_pump.h"
#include "automation/bindings.h"
#include "config/application.h"
#include "tests/app/main_window_fixture.h"
#include "tests/bus/messaging/simulator_bus.h"
#include "tools/instrument-sim/line_timing.h"

namespace Mervane::testing {

// The simulator's line as the bus facade's one interface "COM1": opened and closed on the real
// driver, handing out the instrument of each node in abyNodes, in that order, once its identity
// was read.
class SimulatorBusCom final : public BusComPort {
 public:
  static constexpr const char* kInterface = "COM1";

  explicit SimulatorBusCom(KVNBusComTalnetDLL::testing::SimulatorBus& line) : line_(line) {}

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override;
  std::string GetListInterfaces(std::vector<std::string>& asInterfaces, std::string& sWarning) override;
  std::string SetInterface(const std::string& sInterface, std::string& sWarning) override;
  std::string StartCommunication(std::string& sWarning) override;
  void OnWaitingForInstrument(const KVNBusComTalnetDLL::InstrumentWaitListener& listener) override;
  std::string StopCommunication() override;
  std::string GetBusInstruments(std::shared_ptr<KVNBusCom::InstrumentCollection>& colBusInstruments) override;

  bool bOpen() const { return bOpen_; }
  // How often the line was opened.
  int iOpened() const { return iOpened_; }

  std::vector<std::uint8_t> abyNodes{KVNBusComTalnetDLL::testing::SimulatorBus::kNode};

 private:
  KVNBusComTalnetDLL::testing::SimulatorBus& line_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::string sInterface_;
  KVNBusComTalnetDLL::InstrumentWaitListener waitingListener_;
  bool bOpen_ = false;
  int iOpened_ = 0;
};

class SimulatorProgramTest : public MainWindowTest {
 protected:
  static constexpr std::uint8_t kNode = KVNBusComTalnetDLL::testing::SimulatorBus::kNode;
  static constexpr const char* kSerialNr = "SIM00003";

  // The simulated multi-range/multi-fluid controller on node 3, in digital operation with its
  // valve closed, on a line
  // paced as `pace` says (unpaced by default).
  explicit SimulatorProgramTest(const instrument_sim::LinePace& pace = {});

  std::shared_ptr<FluidConfigPort> WindowEngine() override;
  std::shared_ptr<BusComPort> WindowBusCom() override { return line; }

  instrument_sim::PtySimulator& Simulator() { return simulatorBus_.simulator(); }
  // A value of the simulated instrument, as the node holds it now.
  instrument_sim::ParameterValue Value(const std::string& sName);
  void SetValue(const std::string& sName, const instrument_sim::ParameterValue& value);
  void SetPresent(std::int32_t lNr, bool bPresent);
  // A fault on the instrument's node.
  void InjectFault(instrument_sim::Fault fault);
  void ClearFaults();

 private:
  automation::ScopedBinding<automation::EventPump> pump_{std::make_shared<QtEventPump>()};
  KVNBusComTalnetDLL::testing::SimulatorBus simulatorBus_;

 protected:
  std::shared_ptr<SimulatorBusCom> line = std::make_shared<SimulatorBusCom>(simulatorBus_);
  // The engine the window made, once started.
  std::shared_ptr<KVNFluidConfigDLL::Application> realEngine;
};

}  // namespace Mervane::testing
