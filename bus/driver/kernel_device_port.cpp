#include "bus/driver/kernel_device_port.h"

#include <algorithm>
#include <array>
#include <utility>

#include "bus/driver/codes.h"

namespace talnet32 {

namespace {

using card_record::PutWord;
using card_record::WordAt;

constexpr std::uint8_t kCardState = 2;
constexpr int kReceiveRunsWhileBusy = 2;

}  // namespace

KernelDevicePort::KernelDevicePort(DriverCore& core, const CardDeviceMap& devices, CardDeviceOpener open,
                                   std::function<void()> runReceiveTask)
    : core_(core), devices_(devices), open_(std::move(open)), runReceiveTask_(std::move(runReceiveTask)) {}

std::optional<std::size_t> KernelDevicePort::Control(CardControl code, std::span<const std::uint8_t> input,
                                                     std::span<std::uint8_t> output) {
  if (!device_) return std::nullopt;
  return device_->Control(code, input, output);
}

int KernelDevicePort::Open() {
  if (device_) Close();
  const auto path = devices_.DeviceFor(PortName());
  CardDeviceOpening opening = path ? open_(*path) : CardDeviceOpening{};
  device_ = std::move(opening.device);
  const int result = device_ ? kSuccess : kNotOpen;
  SetError(result);
  // What the card makes of the opening steps is not looked at: a card that took them runs.
  if (device_) RunOpeningSteps();
  SetOpen(result == kSuccess);
  ResetReceive();
  return result;
}

void KernelDevicePort::RunOpeningSteps() {
  const std::array<std::uint8_t, 2> prepare{0, 0};
  const std::array<std::uint8_t, 2> state{kCardState, 0};
  const NetworkConfiguration::Bytes configuration = core_.network.bytes();
  std::array<std::uint8_t, card_record::kFinishOpeningCapacity> finished{};
  Control(CardControl::kPrepare, prepare);
  Control(CardControl::kStart);
  core_.clock.SleepMs(kStartMs);
  Control(CardControl::kSetState, state);
  Control(CardControl::kLoadConfiguration, configuration);
  Control(CardControl::kFinishOpening, {}, finished);
  core_.clock.SleepMs(kSettleMs);
  core_.ownNode = configuration[NetworkConfiguration::kOwnNode];
}

int KernelDevicePort::Close() {
  int result = kCloseFailed;
  if (device_) {
    const std::array<std::uint8_t, 2> state{kCardState, 0};
    Control(CardControl::kSetState, state);
    result = kSuccess;
    core_.ownNode = 0;
    device_.reset();
  }
  SetError(result);
  // A card without its device is closed, whatever the close reported.
  SetOpen(false);
  return result;
}

int KernelDevicePort::Reopen() {
  if (!device_) return kSuccess;
  const int closed = Close();
  return closed == kSuccess ? Open() : closed;
}

std::uint8_t KernelDevicePort::Frame(const Protocol& telegram, std::uint8_t node) {
  // The first telegram after load carries 2; after 255 comes 1.
  if (sequence_ == 0) sequence_ = 1;
  sequence_ = sequence_ == 255 ? 1 : static_cast<std::uint8_t>(sequence_ + 1);
  const auto bytes = telegram.Bytes();
  if (bytes.empty() || bytes.size() > kMaxTelegram) {
    transmit_.clear();
    return 0;
  }
  destination_ = node;
  transmit_.assign(bytes.begin(), bytes.end());
  return sequence_;
}

bool KernelDevicePort::Write() {
  if (transmit_.empty()) {
    SetError(kWriteFailed);
    return false;
  }
  for (int attempt = 0; attempt < kWriteTries; ++attempt) {
    bool failed = false;
    if (WaitUntilFree(failed)) return SendTransmit();
    if (failed) {
      SetError(kWriteFailed);
      return false;
    }
    // Answers the card holds take its room: collect them before the next try.
    for (int run = 0; run < kReceiveRunsWhileBusy; ++run)
      if (runReceiveTask_) runReceiveTask_();
    SetError(kNodeOccupied);
  }
  return false;
}

bool KernelDevicePort::WaitUntilFree(bool& failed) {
  const std::uint32_t start = core_.clock.NowMs();
  while (true) {
    std::array<std::uint8_t, 1> busy{};
    const auto returned = Control(CardControl::kQueryBusy, {}, busy);
    if (!returned || *returned < busy.size()) {
      failed = true;
      return false;
    }
    if (busy[0] == 0) return true;
    if (core_.clock.NowMs() - start >= kBusyLimitMs) return false;
    core_.clock.SleepMs(1);
  }
}

bool KernelDevicePort::SendTransmit() {
  std::vector<std::uint8_t> record(card_record::kWriteTelegramAt + transmit_.size());
  PutWord(record, card_record::kWriteNodeAt, destination_);
  PutWord(record, card_record::kWriteSequenceAt, sequence_);
  PutWord(record, card_record::kWriteLengthAt, static_cast<std::uint16_t>(transmit_.size()));
  std::copy(transmit_.begin(), transmit_.end(), record.begin() + card_record::kWriteTelegramAt);
  if (Control(CardControl::kWriteTelegram, record)) return true;
  SetError(kWriteFailed);
  return false;
}

bool KernelDevicePort::Receive() {
  if (answerReady_) return true;
  if (auto answer = ReadAnswer()) {
    answer_ = std::move(*answer);
    answerReady_ = true;
  }
  return answerReady_;
}

std::optional<KernelDevicePort::Answer> KernelDevicePort::ReadAnswer() {
  std::array<std::uint8_t, card_record::kAnswerCapacity> record{};
  const auto returned = Control(CardControl::kReadAnswer, {}, record);
  if (!returned || *returned < card_record::kAnswerTelegramAt ||
      WordAt(record, card_record::kAnswerResultAt) == 0)
    return std::nullopt;
  // Everything the card reports is checked against what it delivered before it is used.
  const std::span<const std::uint8_t> delivered(record.data(), std::min(*returned, record.size()));
  const std::uint16_t node = WordAt(delivered, card_record::kAnswerNodeAt);
  const std::uint16_t length = WordAt(delivered, card_record::kAnswerLengthAt);
  const std::size_t available = delivered.size() - card_record::kAnswerTelegramAt;
  const std::size_t needed = length == 0 ? 1 : length;
  if (node > 0xFF || length > Protocol::kMaxReceived || needed > available) {
    SetError(kProtocolError);
    return std::nullopt;
  }
  Answer answer;
  answer.node = static_cast<std::uint8_t>(node);
  answer.sequence = delivered[card_record::kAnswerSequenceAt];
  const auto telegram = delivered.subspan(card_record::kAnswerTelegramAt, needed);
  if (length == 0)
    answer.status = telegram[0];
  else
    answer.telegram.assign(telegram.begin(), telegram.end());
  return answer;
}

bool KernelDevicePort::GetAnswerHeader(std::uint8_t& node, std::uint8_t& sequence) {
  if (!answerReady_) {
    SetError(kProtocolError);
    return false;
  }
  node = answer_.node;
  sequence = answer_.sequence;
  return true;
}

std::uint8_t KernelDevicePort::Unframe(Protocol& answer, std::uint8_t& node) {
  if (!answerReady_) return 0;
  if (answer_.telegram.empty())
    answer.SetStatusOnly(answer_.status);
  else
    answer.SetTelegram(answer_.telegram);
  node = answer_.node;
  return answer_.sequence;
}

void KernelDevicePort::ResetReceive() {
  answerReady_ = false;
  answer_ = {};
}

int KernelDevicePort::Probe(const std::string& deviceName) const {
  const auto path = devices_.DeviceFor(deviceName);
  if (!path) return -1;
  const CardDeviceOpening opening = open_(*path);
  if (opening.device) return 0;
  return opening.busy ? 1 : -1;
}

}  // namespace talnet32
