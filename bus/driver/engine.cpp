#include "bus/driver/engine.h"

#include <pthread.h>

#include <exception>
#include <string>
#include <utility>

#include "automation/text.h"
#include "bus/driver/codes.h"
#include "bus/driver/debug_box.h"

namespace talnet32 {

namespace {

// The closing telegram: char 1 to process 0, parameter 17 of the own node.
constexpr std::uint8_t kCloseParameter = 17;
// A pass that waits for a host operation looks at the line again after this long.
constexpr std::uint32_t kHostOperationPollMs = 1;

bool NamesSerialPort(std::string_view name) {
  return name.size() >= 3 && automation::EqualsNoCase(name.substr(0, 3), "COM");
}

}  // namespace

Engine::Engine(DriverCore& core, SerialPort& serial, Port& card)
    : core_(core),
      serial_(serial),
      card_(card),
      host_(core, [this] { ClosePort(); }),
      receive_(core),
      answer_(core),
      send_(core, [this] { CloseCommunication(true); }) {
  core_.answered.SetDriverAnswerHandler([this](std::uint8_t) { host_.HandleDriverAnswer(); });
}

Engine::~Engine() {
  StopMainTask();
  core_.answered.SetDriverAnswerHandler({});
}

void Engine::Pass(std::uint16_t applicationId) {
  std::lock_guard lock(engineLock_);
  if (busy_) return;
  busy_ = true;
  try {
    while (true) {
      host_.Action();
      receive_.Action();
      answer_.Action();
      send_.Action();
      const bool again = std::exchange(core_.workDone, false);
      if (!IsHostOperationRunning() && (!core_.scanning || applicationId != 0)) {
        if (!again) break;
        continue;
      }
      HostOperationStep();
      if (core_.scanning && applicationId == 0 && !again) break;
      if (IsHostOperationRunning() && !again) core_.clock.Wait(wake_, kHostOperationPollMs);
    }
  } catch (const std::exception& error) {
    ShowDebugBox(error.what(), "Exception Main.Action");
  }
  busy_ = false;
}

int Engine::OpenCommunication(std::string_view interfaceName) {
  if (core_.CurrentPort().IsOpen()) CloseCommunication(false);
  if (IsHostOperationRunning()) return kHostOperationRunning;
  const bool serial = NamesSerialPort(interfaceName);
  Port& port = serial ? static_cast<Port&>(serial_) : card_;
  int result = kSuccess;
  {
    // No pass may run on the old port while the new one takes its place.
    std::lock_guard lock(engineLock_);
    core_.DropAll(core_.outgoing);
    core_.port = &port;
    result = port.Open();
    if (result == kSuccess) StartHostOperation(kOpening);
  }
  RunPassesWhileHostOperation();
  if (port.IsOpen()) return result;
  return serial ? kSerialNotOpened : kCardNotOpened;
}

int Engine::CloseCommunication(bool forced) {
  if (IsHostOperationRunning()) return kHostOperationRunning;
  if (!core_.CurrentPort().IsOpen()) return kSuccess;
  StartHostOperation(kClosing);
  int result = kSuccess;
  if (!forced) {
    RunPassesWhileHostOperation();
    if (core_.CurrentPort().IsOpen()) result = kCloseFailed;
  }
  core_.DropAll(core_.outgoing);
  core_.DropAll(core_.answered);
  return result;
}

int Engine::ReconfigureSerial(std::string_view name, std::uint16_t baudCode) {
  if (IsHostOperationRunning()) return kHostOperationRunning;
  serial_.Configure(name, baudCode);
  if (core_.CurrentPort().IsOpen()) StartHostOperation(kReconfiguring);
  return kSuccess;
}

int Engine::ReconfigureNetwork(const NetworkConfiguration::Bytes& bytes, std::string_view deviceName) {
  if (IsHostOperationRunning()) return kHostOperationRunning;
  core_.network.Configure(bytes, deviceName);
  if (core_.CurrentPort().IsOpen()) StartHostOperation(kReconfiguring);
  return kSuccess;
}

void Engine::RunPassesWhileHostOperation() {
  while (IsHostOperationRunning()) {
    Pass(0);
    if (IsHostOperationRunning()) core_.clock.SleepMs(kHostOperationPollMs);
  }
}

void Engine::StartHostOperation(HostOperation operation) {
  if (operation == kClosing || operation == kReconfiguring)
    core_.CurrentPort().SetPendingReconfiguration(true);
  if (operation == kOpening) host_.SetConfiguring(true);
  hostOperation_ = operation;
}

void Engine::HostOperationStep() {
  Port& port = core_.CurrentPort();
  switch (hostOperation_) {
    case kClosing:
      if (!core_.sendSlots.IsSendQueueIdle()) return;
      ClosePort();
      port.SetPendingReconfiguration(false);
      hostOperation_ = kNoOperation;
      return;
    case kOpening:
      if (!host_.IsConfiguring()) hostOperation_ = kNoOperation;
      return;
    case kReconfiguring:
      if (!core_.sendSlots.IsSendQueueIdle() || host_.state() != HostMachine::kStart) return;
      port.SetPendingReconfiguration(false);
      host_.SetConfiguring(true);
      hostOperation_ = kOpening;
      if (ReopenPort() != kSuccess) hostOperation_ = kNoOperation;
      return;
    default:
      return;
  }
}

int Engine::ClosePort() {
  Port& port = core_.CurrentPort();
  if (port.IsSerial() && port.IsOpen()) SendClosingTelegram();
  return port.Close();
}

int Engine::ReopenPort() {
  Port& port = core_.CurrentPort();
  if (!port.IsOpen()) return port.Reopen();
  const int closed = ClosePort();
  if (closed != kSuccess) return closed;
  port.Reopen();
  return port.Open();
}

void Engine::SendClosingTelegram() {
  Port& port = core_.CurrentPort();
  const Message closing{
      .parameter = kCloseParameter, .kind = MessageKind::kSend, .type = ParameterType::kChar, .value = 1};
  Protocol telegram;
  if (telegram.AppendMessage(&closing, core_.requestCounter) == kSuccess &&
      port.Frame(telegram, core_.ownNode) != 0)
    port.Write();
  core_.ownNode = 0;
  core_.clock.SleepMs(core_.timing.closingTelegramMs);
}

void Engine::StartMainTask() {
  std::lock_guard lock(mainTaskLock_);
  if (mainTask_.joinable()) return;
  stopMainTask_ = false;
  mainTask_ = std::thread([this] { RunMainTask(); });
  // The driver's threads carry its name, so the system's list of threads tells them apart; named
  // here, before the start returns.
  pthread_setname_np(mainTask_.native_handle(), "talnet32 main");
}

void Engine::StopMainTask() {
  std::lock_guard lock(mainTaskLock_);
  if (!mainTask_.joinable()) return;
  stopMainTask_ = true;
  wake_.Set();
  mainTask_.join();
}

void Engine::RunMainTask() {
  while (!stopMainTask_) {
    core_.clock.Wait(wake_, kMainTaskIntervalMs);
    if (stopMainTask_) break;
    Pass(0);
  }
}

}  // namespace talnet32
