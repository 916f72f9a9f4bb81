#include "bus/driver/host_machine.h"

#include <algorithm>

#include "bus/driver/codes.h"
#include "bus/driver/debug_box.h"
#include "bus/driver/protocol.h"

namespace talnet32 {

namespace {

// Host parameters of process 0 (the primary node's address is the protocol's).
constexpr std::uint8_t kPreviousNodeAddress = 3;
constexpr std::uint8_t kArbitrage = 5;
constexpr std::uint8_t kInitReset = 10;
constexpr std::uint8_t kHostBufferCount = 26;
constexpr std::uint8_t kInitHostCommand = 73;
constexpr std::uint8_t kResetHostCommand = 82;
// The previous node is asked at this distance above the own node address.
constexpr std::uint8_t kPreviousNodeOffset = 2;

bool IsHostParameter(std::uint8_t parameter) {
  return (parameter >= kPrimaryNodeAddress && parameter <= kArbitrage) || parameter == kInitReset ||
         parameter == kHostBufferCount;
}

Message DriverRequest(std::uint8_t parameter) {
  return Message{.parameter = parameter, .kind = MessageKind::kRequest, .type = ParameterType::kChar};
}

Message DriverSend(std::uint8_t parameter, std::uint8_t value) {
  return Message{
      .parameter = parameter, .kind = MessageKind::kSend, .type = ParameterType::kChar, .value = value};
}

// Sets the chaining switches of the send slots for one host request and restores them after.
class ChainingFor {
 public:
  ChainingFor(ApplicationBuffer& slots, bool on)
      : slots_(slots), process_(slots.processChaining()), parameter_(slots.parameterChaining()) {
    slots_.SetChaining(on, on);
  }
  ~ChainingFor() { slots_.SetChaining(process_, parameter_); }

 private:
  ApplicationBuffer& slots_;
  bool process_;
  bool parameter_;
};

}  // namespace

HostMachine::HostMachine(DriverCore& core, std::function<void()> closePort)
    : core_(core), closePort_(std::move(closePort)) {}

void HostMachine::Action() {
  while (Step()) {
  }
}

bool HostMachine::Step() {
  Port& port = core_.CurrentPort();
  switch (state_) {
    case kStart:
      if (!port.IsOpen() || port.IsPendingReconfiguration()) return false;
      core_.ownNode = core_.network.Byte(NetworkConfiguration::kOwnNode);
      if (!port.IsSerial()) {
        // A card took its configuration when it opened; only its buffers are to be asked.
        hostTimer_ = core_.clock.NowMs();
        state_ = kHostBuffers;
        return true;
      }
      state_ = core_.ownNode != 0 ? kInitHost : kCheckHost;
      return true;
    case kCheckHost:
      SendCheckHost();
      return StartWaiting();
    case kInitHost:
      SendInitHost();
      return StartWaiting();
    case kConfigureHost:
      SendConfigureHost();
      return StartWaiting();
    case kResetHost:
      SendResetHost();
      return StartWaiting();
    case kWait:
      return AfterWait();
    case kHostBuffers:
      return HostBuffers();
    case kWaitHostBuffers:
      return WaitHostBuffers();
    case kPreviousNode:
      return PreviousNode();
    case kWaitPrevious:
      return WaitPrevious();
    case kSetDefaultLastNode:
      core_.systemLastNode = talnet32::kDefaultLastNode;
      configuring_ = false;
      state_ = kRunning;
      return true;
    case kRunning:
      return Running();
    case kClose:
      configuring_ = false;
      closePort_();
      state_ = kStart;
      return true;
  }
  state_ = kInitHost;
  return true;
}

bool HostMachine::StartWaiting() {
  lastHostCommand_ = state_;
  state_ = kWait;
  hostAnswer_ = kWaiting;
  awaitedAnswer_ = kAwaitHostCommand;
  return false;
}

bool HostMachine::AfterWait() {
  if (hostAnswer_ == kWaiting) return false;
  const bool ok = hostAnswer_ == kNoError;
  switch (lastHostCommand_) {
    case kCheckHost:
      if (ok) core_.ownNode = core_.network.Byte(NetworkConfiguration::kOwnNode);
      if (ok && core_.ownNode != 0) {
        hostTimer_ = core_.clock.NowMs();
        state_ = kHostBuffers;
      } else {
        state_ = kInitHost;
      }
      return true;
    case kInitHost:
      state_ = ok ? kConfigureHost : kClose;
      return true;
    case kConfigureHost:
      state_ = ok ? kResetHost : kClose;
      return true;
    case kResetHost:
      if (!ok) {
        state_ = kClose;
        return true;
      }
      hostTimer_ = core_.clock.NowMs();
      core_.ownNode = core_.network.Byte(NetworkConfiguration::kOwnNode);
      state_ = kHostBuffers;
      return true;
    default:
      state_ = kInitHost;
      return true;
  }
}

bool HostMachine::HostBuffers() {
  if (Elapsed(kConfigurationLimitMs)) {
    state_ = kClose;
    return true;
  }
  if (!SendHostBuffers()) return false;
  state_ = kWaitHostBuffers;
  hostAnswer_ = kWaiting;
  awaitedAnswer_ = kAwaitHostBuffers;
  return false;
}

bool HostMachine::WaitHostBuffers() {
  if (hostAnswer_ == kWaiting) return false;
  if (hostAnswer_ == kNodeBusy) {
    state_ = kHostBuffers;
  } else if (core_.ownNode != 0) {
    hostTimer_ = core_.clock.NowMs();
    state_ = kPreviousNode;
  } else {
    state_ = kSetDefaultLastNode;
  }
  return true;
}

bool HostMachine::PreviousNode() {
  if (Elapsed(kConfigurationLimitMs)) {
    state_ = kClose;
    return true;
  }
  if (!SendConfigurePrevious()) return false;
  state_ = kWaitPrevious;
  hostAnswer_ = kWaiting;
  awaitedAnswer_ = kAwaitPreviousNode;
  return false;
}

bool HostMachine::WaitPrevious() {
  if (hostAnswer_ == kWaiting) return false;
  if (hostAnswer_ == kNodeBusy) {
    hostTimer_ = core_.clock.NowMs();
    state_ = kPreviousNode;
  } else {
    configuring_ = false;
    state_ = kRunning;
  }
  return true;
}

bool HostMachine::Running() {
  const Port& port = core_.CurrentPort();
  if (!port.IsOpen()) {
    core_.ownNode = 0;
    state_ = kStart;
    return true;
  }
  if (port.IsPendingReconfiguration()) {
    state_ = kStart;
    return true;
  }
  MoveQueuedMessages();
  return false;
}

bool HostMachine::Elapsed(std::uint32_t limitMs) const { return core_.clock.NowMs() - hostTimer_ > limitMs; }

void HostMachine::SendCheckHost() {
  ChainingFor chaining(core_.sendSlots, true);
  for (std::uint8_t parameter = kPrimaryNodeAddress; parameter <= kArbitrage; ++parameter)
    if (!Queue(kConverterQueryNode, DriverRequest(parameter))) ShowDebugBox("PcHost::SendCheckHost");
}

void HostMachine::SendInitHost() {
  if (!Queue(core_.ownNode, DriverSend(kInitReset, kInitHostCommand))) ShowDebugBox("PcHost::SendInitHost");
}

void HostMachine::SendConfigureHost() {
  ChainingFor chaining(core_.sendSlots, true);
  const auto bytes = core_.network.bytes();
  for (std::uint8_t parameter = kPrimaryNodeAddress; parameter <= kArbitrage; ++parameter)
    if (!Queue(core_.ownNode, DriverSend(parameter, bytes[parameter - 1])))
      ShowDebugBox("PcHost::SendConfigureHost");
}

void HostMachine::SendResetHost() {
  if (!Queue(core_.ownNode, DriverSend(kInitReset, kResetHostCommand))) ShowDebugBox("PcHost::SendResetHost");
}

bool HostMachine::SendHostBuffers() {
  const Message request = DriverRequest(kHostBufferCount);
  if (!core_.sendSlots.CanChain(core_.ownNode, request)) return false;
  return Queue(core_.ownNode, request);
}

bool HostMachine::SendConfigurePrevious() {
  ChainingFor chaining(core_.sendSlots, false);
  return Queue(static_cast<std::uint8_t>(core_.ownNode + kPreviousNodeOffset),
               DriverRequest(kPreviousNodeAddress));
}

bool HostMachine::Queue(std::uint8_t node, Message message) {
  auto owned = std::make_unique<Message>(std::move(message));
  return core_.sendSlots.AddMessage(node, owned);
}

void HostMachine::MoveQueuedMessages() {
  bool moved = true;
  while (moved && core_.sendSlots.AnyFreeSlot()) {
    moved = false;
    for (std::uint8_t node : core_.outgoing.Nodes()) {
      const auto chainable = [&](const Message& message) { return core_.sendSlots.CanChain(node, message); };
      while (auto message = core_.outgoing.TakeFirstIf(node, chainable)) {
        if (!core_.sendSlots.AddMessage(node, message)) {
          MessageList refused;
          refused.Append(std::move(message));
          core_.Drop(std::move(refused));
          break;
        }
        moved = true;
      }
      if (moved) break;
    }
  }
}

void HostMachine::HandleDriverAnswer() {
  if (core_.scanning) return;
  std::uint8_t answerNode = 0;
  const std::unique_ptr<Message> taken = core_.answered.TakeFirstOfApplication(0, answerNode);
  if (!taken) return;
  const Message& answer = *taken;
  const bool fromHost = answerNode == core_.ownNode || answerNode == kConverterQueryNode;
  const bool hostParameter = answer.process == 0 && IsHostParameter(answer.parameter);
  if (fromHost && answer.status == kSuccess && answer.kind == MessageKind::kRequest && answer.process == 0) {
    const auto value = static_cast<std::uint8_t>(answer.value);
    if (answer.parameter == kPrimaryNodeAddress) {
      core_.network.SetByte(NetworkConfiguration::kOwnNode, value);
      // The converter's answer to this query settles the check, whatever it holds, so the
      // check can never wait for ever on a converter that has no address yet.
      if (awaitedAnswer_ == kAwaitHostCommand) hostAnswer_ = kNoError;
    } else if (answer.parameter > kPrimaryNodeAddress && answer.parameter <= kArbitrage &&
               core_.network.Byte(NetworkConfiguration::kOwnNode) != 0) {
      core_.network.SetByte(static_cast<NetworkConfiguration::Index>(answer.parameter - 1), value);
      if (answer.parameter == kArbitrage && awaitedAnswer_ == kAwaitHostCommand) hostAnswer_ = kNoError;
    } else if (answer.parameter == kHostBufferCount) {
      // A converter that claims no buffers at all still gets one slot, or nothing could be sent.
      const std::size_t slots = std::max<std::size_t>(value, 1);
      core_.sendSlots.Resize(slots);
      core_.receiveSlots.Resize(slots);
      if (awaitedAnswer_ == kAwaitHostBuffers) hostAnswer_ = kNoError;
    }
  } else if (fromHost && answer.status == kSuccess && answer.kind == MessageKind::kSend && hostParameter) {
    if (awaitedAnswer_ == kAwaitHostCommand) hostAnswer_ = kNoError;
  } else if (fromHost && answer.status != kSuccess && hostParameter) {
    hostAnswer_ = kSomeError;
  } else if (!fromHost && awaitedAnswer_ == kAwaitPreviousNode) {
    hostAnswer_ = answer.status;
  }
}

}  // namespace talnet32
