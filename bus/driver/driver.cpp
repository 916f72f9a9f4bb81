#include "bus/driver/driver.h"

#include <algorithm>
#include <cstring>

#include "bus/driver/codes.h"
#include "bus/driver/kernel_card_device.h"
#include "bus/driver/line_error_log.h"

namespace talnet32 {

namespace {

constexpr std::string_view kSerialEntryPrefix = "RS232: \t";
constexpr std::string_view kCardEntryPrefix = "PC_ISA: \t";
// The card devices looked for: this name followed by 1 to 4.
constexpr std::string_view kCardDeviceName = "TalnetDev";
constexpr int kCardDevices = 4;
// Real-time records: the kind byte, then the time stamp and the value, most significant first.
constexpr std::uint8_t kRealTimeUnavailableKind = 1;
constexpr std::size_t kRealTimeStampAt = 2;
constexpr std::size_t kRealTimeValueAt = 6;

std::uint8_t RealTimeKindOf(ParameterType type) {
  switch (type) {
    case ParameterType::kChar:
      return 6;
    case ParameterType::kInt:
      return 7;
    default:
      return 9;
  }
}

std::int32_t BigEndian(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  for (std::uint8_t byte : bytes) value = (value << 8) | byte;
  return static_cast<std::int32_t>(value);
}

Message MessageTo(const Address& to, MessageKind kind, ParameterType type) {
  return Message{.process = to.process,
                 .parameter = to.parameter,
                 .kind = kind,
                 .type = type,
                 .applicationId = to.applicationId,
                 .window = to.window,
                 .messageId = to.messageId};
}

}  // namespace

Driver& Driver::Instance() {
  static SteadyClock clock;
  static Driver driver(clock, ComPortMap::FromSystem(), CardDeviceMap::FromSettings(), OpenKernelCardDevice,
                       LineTiming::OfThisBuild());
  return driver;
}

Driver::Driver(Clock& clock, const ComPortMap& ports, const CardDeviceMap& cards, CardDeviceOpener openCard,
               LineTiming timing)
    : clock_(clock),
      ports_(ports),
      cards_(cards),
      serial_(ports_, [this] { engine_.Wake(); }),
      core_(clock, serial_, timing),
      card_(core_, cards_, std::move(openCard), [this] { engine_.RunReceiveTask(); }),
      engine_(core_, serial_, card_),
      search_(core_, engine_),
      scan_(core_, engine_, nodeTable_) {}

Driver::~Driver() { CloseDLL(); }

std::int16_t Driver::OpenDLL() {
  core_.port = &serial_;
  engine_.WhileNoPass([this] {
    // A driver whose last client unregistered starts again with the initial slots.
    if (core_.sendSlots.Size() == 0) core_.sendSlots.Resize(ApplicationBuffer::kInitialSlots);
    if (core_.receiveSlots.Size() == 0) core_.receiveSlots.Resize(ApplicationBuffer::kInitialSlots);
  });
  engine_.StartMainTask();
  serial_.SetLog(LineErrorLog::PathFromSettings());
  const std::int16_t id = ++clients_;
  core_.pending.Reset(static_cast<std::uint16_t>(id));
  return id;
}

std::int16_t Driver::CloseDLL() {
  engine_.StopMainTask();
  if (core_.CurrentPort().IsOpen()) engine_.CloseCommunication(false);
  core_.DropAll(core_.outgoing);
  core_.DropAll(core_.answered);
  engine_.WhileNoPass([this] {
    core_.sendSlots.Resize(0);
    core_.receiveSlots.Resize(0);
  });
  std::int16_t clients = clients_;
  while (clients > 0 && !clients_.compare_exchange_weak(clients, static_cast<std::int16_t>(clients - 1))) {
  }
  return clients_;
}

int Driver::OpenCommunication(std::string_view interfaceName) {
  if (core_.CurrentPort().IsOpen()) engine_.CloseCommunication(false);
  core_.network.SetByte(NetworkConfiguration::kOwnNode, 0);
  core_.network.SetByte(NetworkConfiguration::kNextNode, 1);
  core_.ownNode = 0;
  const int opened = engine_.OpenCommunication(interfaceName);
  if (opened != kSuccess) return opened;
  if (core_.network.Byte(NetworkConfiguration::kOwnNode) != 0) return kSuccess;

  const std::uint8_t free = FindFirstFreeNode(1);
  if (free == 0) {
    if (core_.CurrentPort().IsOpen()) engine_.CloseCommunication(false);
    return kNotOpen;
  }
  if (free > 1) {
    const bool process = core_.sendSlots.processChaining();
    const bool parameter = core_.sendSlots.parameterChaining();
    core_.sendSlots.SetChaining(false, false);
    // Tell the node below that the interface follows it.
    Queue(static_cast<std::uint8_t>(free - 1),
          Message{.parameter = 3, .kind = MessageKind::kSend, .type = ParameterType::kChar, .value = free},
          false);
    core_.sendSlots.SetChaining(process, parameter);
  }
  auto bytes = core_.network.bytes();
  bytes[NetworkConfiguration::kOwnNode] = free;
  bytes[NetworkConfiguration::kNextNode] = static_cast<std::uint8_t>(free + 1);
  if (bytes[NetworkConfiguration::kLastNode] < free + 2)
    bytes[NetworkConfiguration::kLastNode] = static_cast<std::uint8_t>(free + 2);
  return ConfigureVorn(NetworkConfiguration::ToArgumentOrder(bytes), core_.network.deviceName());
}

int Driver::CloseCommunication() {
  if (core_.scanning && !engine_.IsHostOperationRunning() && core_.CurrentPort().IsOpen()) {
    scan_.Abort();
    search_.Abort();
    while (core_.scanning) clock_.SleepMs(1);
  }
  return engine_.CloseCommunication(false);
}

bool Driver::IsCommunicationOpen() const { return core_.CurrentPort().IsOpen(); }

std::string Driver::InterfaceType() const { return core_.CurrentPort().PortName(); }

int Driver::TakeError() { return core_.CurrentPort().TakeError(); }

void Driver::ConfigureChaining(bool process, bool parameter) {
  core_.sendSlots.SetChaining(process, parameter);
}

void Driver::GetRS232Config(std::string& name, std::uint16_t& baudCode) const {
  name = serial_.PortName();
  baudCode = serial_.baudCode();
}

int Driver::ConfigureRS232(std::string_view name, std::uint16_t baudCode) {
  const bool wasOpen = core_.CurrentPort().IsOpen();
  return RunReconfiguration(wasOpen, engine_.ReconfigureSerial(name, baudCode));
}

NetworkConfiguration::Bytes Driver::GetVornConfig(std::string& deviceName) const {
  deviceName = core_.network.deviceName();
  return NetworkConfiguration::ToArgumentOrder(core_.network.bytes());
}

int Driver::ConfigureVorn(const NetworkConfiguration::Bytes& arguments, std::string_view deviceName) {
  const bool wasOpen = core_.CurrentPort().IsOpen();
  if (wasOpen && core_.CurrentPort().IsSerial()) serial_.Configure(serial_.PortName(), serial_.baudCode());
  return RunReconfiguration(
      wasOpen, engine_.ReconfigureNetwork(NetworkConfiguration::FromArgumentOrder(arguments), deviceName));
}

int Driver::RunReconfiguration(bool wasOpen, int result) {
  // Settings given before the port is open are kept for the open; only a reconfiguration
  // that left an open port closed is reported as "not open".
  if (result != kSuccess || !wasOpen) return result;
  engine_.RunPassesWhileHostOperation();
  return core_.CurrentPort().IsOpen() ? kSuccess : kNotOpen;
}

int Driver::Queue(std::uint8_t node, Message message, bool counted) {
  if (!core_.CurrentPort().IsOpen()) return kNotOpen;
  const std::uint16_t owner = message.applicationId;
  const int result = core_.outgoing.Add(node, std::move(message));
  if (result == kSuccess) {
    if (counted) core_.pending.Raise(owner);
    engine_.Wake();
  }
  return result;
}

int Driver::QueueRead(const Address& to, ParameterType type, std::uint8_t expectedLength) {
  Message message = MessageTo(to, MessageKind::kRequest, type);
  message.stringLength = expectedLength;
  return Queue(to.node, std::move(message), true);
}

int Driver::QueueWrite(const Address& to, ParameterType type, std::int32_t value) {
  Message message = MessageTo(to, MessageKind::kSend, type);
  message.value = value;
  return Queue(to.node, std::move(message), true);
}

int Driver::QueueWriteString(const Address& to, std::uint8_t length, std::string_view text) {
  const std::size_t textLength = std::min(text.find('\0'), text.size());
  const std::size_t stored = length != 0 ? length : textLength + 1;
  if (stored > kMaxWrittenString) return kNoMemory;
  Message message = MessageTo(to, MessageKind::kSend, ParameterType::kString);
  message.stringValue = MakeStringValue(length, text);
  return Queue(to.node, std::move(message), true);
}

int Driver::QueueCommand(const Address& to, MessageKind kind, std::uint8_t value) {
  Message message = MessageTo(to, kind, ParameterType::kChar);
  message.parameter = 0;
  message.value = value;
  return Queue(to.node, std::move(message), false);
}

int Driver::CheckReceivedMsg(std::uint16_t applicationId, ReceivedMessage& received) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (auto found = core_.answered.FindFirstOfApplication(applicationId)) {
      received = {found.node(),
                  found->process,
                  found->parameter,
                  static_cast<std::uint8_t>(found->kind),
                  static_cast<std::uint8_t>(found->type),
                  static_cast<std::int16_t>(found->messageId)};
      return kSuccess;
    }
    if (core_.scanning) break;
    engine_.Pass(applicationId);
  }
  return kNoSuchMessage;
}

int Driver::GetStatus(const Address& at, std::uint8_t& status, std::int16_t& messageId) {
  auto found = core_.answered.Find(at.applicationId, at.node, at.process, at.parameter);
  if (!found) return kNoSuchMessage;
  status = static_cast<std::uint8_t>(found->status);
  messageId = static_cast<std::int16_t>(found->messageId);
  return kSuccess;
}

int Driver::GetCommandStatus(const Address& at, MessageKind kind, std::uint8_t& status,
                             std::int16_t& messageId) {
  auto found = kind == MessageKind::kStartBroadcast
                   ? core_.answered.FindBroadcastStatus(at.applicationId, at.node, at.process)
                   : core_.answered.FindClaimStatus(at.applicationId, at.node, at.process);
  if (!found) return kNoSuchMessage;
  status = static_cast<std::uint8_t>(found->status);
  messageId = static_cast<std::int16_t>(found->messageId);
  return kSuccess;
}

int Driver::GetValue(const Address& at, std::int32_t& value, std::int16_t& messageId) {
  auto found = core_.answered.Find(at.applicationId, at.node, at.process, at.parameter);
  if (!found) return kNoSuchMessage;
  if (found->status != kSuccess) return found->status;
  value = found->value;
  messageId = static_cast<std::int16_t>(found->messageId);
  return kSuccess;
}

int Driver::GetString(const Address& at, std::int16_t& messageId, std::span<char> text,
                      std::uint8_t& length) {
  auto found = core_.answered.Find(at.applicationId, at.node, at.process, at.parameter);
  if (!found) return kNoSuchMessage;
  if (found->status != kSuccess) return found->status;
  const std::span<const std::uint8_t> stored = found->stringValue;
  const std::uint8_t declared = stored.empty() ? 0 : stored[0];
  const auto body = stored.empty() ? stored : stored.subspan(1);
  const std::size_t characters =
      declared != 0 ? std::min<std::size_t>(declared, body.size())
                    : static_cast<std::size_t>(std::find(body.begin(), body.end(), 0) - body.begin());
  if (text.size() < characters + 1) return kNoMemory;
  std::copy_n(body.begin(), characters, text.begin());
  text[characters] = '\0';
  length = declared != 0 ? declared : static_cast<std::uint8_t>(characters + 1);
  messageId = static_cast<std::int16_t>(found->messageId);
  return kSuccess;
}

int Driver::GetRealTime(const Address& at, ParameterType type, RealTimeValue& value,
                        std::int16_t& messageId) {
  auto found = core_.answered.Find(at.applicationId, at.node, at.process, at.parameter);
  if (!found) return kNoSuchMessage;
  if (found->status != kSuccess) return found->status;
  messageId = static_cast<std::int16_t>(found->messageId);
  // Only a message that carries a record can be read as one; a plain number is no record.
  const std::span<const std::uint8_t> record = found->stringValue;
  if (record.empty()) return kWrongRealTimeKind;
  if (record[0] == kRealTimeUnavailableKind) return kRealTimeUnavailable;
  if (record[0] != RealTimeKindOf(type)) return kWrongRealTimeKind;
  const std::size_t size = Protocol::ValueSize(Message{.type = type});
  if (record.size() < kRealTimeValueAt + size) return kWrongRealTimeKind;
  value.timeStamp = BigEndian(record.subspan(kRealTimeStampAt, 4));
  value.value = BigEndian(record.subspan(kRealTimeValueAt, size));
  return kSuccess;
}

bool Driver::RemoveMsg(const Address& at) {
  if (!core_.answered.Remove(at.applicationId, at.node, at.process, at.parameter)) return false;
  core_.pending.Lower(at.applicationId);
  return true;
}

std::uint16_t Driver::PendingCount(std::uint16_t applicationId) const {
  return core_.pending.Count(applicationId);
}

std::uint8_t Driver::FindFirstFreeNode(std::uint8_t start) {
  scannedLast_ = false;
  return search_.Find(start);
}

int Driver::ReadSystemConfig(int nodes) {
  scannedLast_ = true;
  return scan_.Run(nodes);
}

int Driver::Progress() const { return scannedLast_ ? scan_.Progress() : search_.Progress(); }

std::uint8_t Driver::SystemLastNode() const { return core_.systemLastNode; }

void Driver::SetSystemLastNode(std::uint8_t node) { core_.systemLastNode = node; }

std::vector<InterfaceEntry> Driver::InterfaceList() {
  std::vector<InterfaceEntry> entries;
  for (const std::string& name : ports_.Names()) {
    const auto device = ports_.DeviceFor(name);
    const int state = device ? SerialPort::Probe(*device) : -1;
    if (state < 0) continue;
    entries.push_back({state == 1, std::string(kSerialEntryPrefix) + name});
  }
  for (int number = 1; number <= kCardDevices; ++number) {
    const std::string name = std::string(kCardDeviceName) + std::to_string(number);
    const int state = card_.Probe(name);
    if (state >= 0) entries.push_back({state == 1, std::string(kCardEntryPrefix) + name});
  }
  return entries;
}

int Driver::CheckPCISA() const {
  if (card_.IsOpen()) return 1;
  for (int number = 1; number <= kCardDevices; ++number)
    if (card_.Probe(std::string(kCardDeviceName) + std::to_string(number)) >= 0) return 1;
  return 0;
}

}  // namespace talnet32
