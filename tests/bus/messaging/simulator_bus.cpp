#include "tests/bus/messaging/simulator_bus.h"

#include <cstdlib>

#include "bus/messaging/talnet_library.h"

namespace KVNBusComTalnetDLL::testing {

SimulatorBus::SimulatorBus(const std::string& sDriverPath, const instrument_sim::LinePace& pace)
    : simulator_({}, pace) {
  simulator_.Start();
  setenv("MERVANE_SERIAL_PORTS", ("COM1=" + simulator_.SlavePath()).c_str(), 1);
  queue_ = std::make_shared<BusComTalnetDLL>(
      [sDriverPath] { return std::make_shared<TalnetLibrary>(sDriverPath); });
  std::string sWarning;
  sError_ = queue_->ClassInitialize(oDebug_);
  if (sError_.empty()) sError_ = SetChaining(false);
  if (sError_.empty()) sError_ = queue_->StartCommunication(sWarning);
  if (sError_.empty()) sError_ = sWarning;
  conversation_.ClassInitialize(oDebug_);
  conversation_.lAddress(kNode);
  conversation_.oBusComTalnetDLL(queue_);
}

std::string SimulatorBus::SetChaining(bool bChaining) {
  std::string sWarning;
  const std::string sError = queue_->SetInterface("COM1", kBaudrate, bChaining, bChaining, sWarning);
  return sError.empty() ? sWarning : sError;
}

std::string SimulatorBus::StartAgain() {
  std::string sError = queue_->StopCommunication();
  std::string sWarning;
  if (sError.empty()) sError = queue_->StartCommunication(sWarning);
  return sError.empty() ? sWarning : sError;
}

SimulatorBus::~SimulatorBus() {
  if (queue_) queue_->StopCommunication();
}

}  // namespace KVNBusComTalnetDLL::testing
