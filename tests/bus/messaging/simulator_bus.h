#pragma once
// The bus component on the real driver against the instrument simulator on a pty: one
// simulator, one queue and one conversation for node 3, started once and shared.

#include <memory>
#include <string>

#include "bus/messaging/bus_com_talnet_dll.h"
#include "bus/messaging/conversation.h"
#include "diagnostics/application.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace KVNBusComTalnetDLL::testing {

class SimulatorBus {
 public:
  static constexpr std::uint8_t kNode = 3;
  static constexpr std::int32_t kBaudrate = 38400;

  // Starts the simulator (on a line paced as `pace` says), loads talnet32 from `sDriverPath`, maps
  // COM1 to the simulator's pty and opens it without chaining; the texts of a failed step are in
  // sError.
  explicit SimulatorBus(const std::string& sDriverPath, const instrument_sim::LinePace& pace = {});
  ~SimulatorBus();

  // Configures the interface again, chaining processes and parameters in a telegram or not; the
  // text of a failure or a warning.
  std::string SetChaining(bool bChaining);

  // The communication stopped and started again, as the main window does before each connect: a
  // line the driver took for broken and closed is open again. The text of a failure or a warning.
  std::string StartAgain();

  const std::string& sError() const { return sError_; }
  instrument_sim::PtySimulator& simulator() { return simulator_; }
  Conversation& conversation() { return conversation_; }
  BusComTalnetDLL& queue() { return *queue_; }
  // The queue for conversations of other nodes, which hold it.
  const std::shared_ptr<BusComTalnetDLL>& sharedQueue() const { return queue_; }

 private:
  instrument_sim::PtySimulator simulator_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_ = std::make_shared<KVNDebugDLL::Application>();
  std::shared_ptr<BusComTalnetDLL> queue_;
  Conversation conversation_;
  std::string sError_;
};

}  // namespace KVNBusComTalnetDLL::testing
