#include "tests/bus/driver/simulated_card.h"

#include <algorithm>

#include "tools/instrument-sim/telegram.h"

namespace talnet32::testing {

namespace {

using card_record::PutWord;
using card_record::WordAt;

constexpr std::uint8_t kHostBufferParameter = 26;
constexpr std::uint8_t kUnknownParameter = 4;

}  // namespace

class SimulatedCard::OpenCard : public CardDevice {
 public:
  explicit OpenCard(SimulatedCard& card) : card_(card) {}
  ~OpenCard() override { card_.Closed(); }
  OpenCard(const OpenCard&) = delete;
  OpenCard& operator=(const OpenCard&) = delete;

  std::optional<std::size_t> Control(CardControl code, std::span<const std::uint8_t> input,
                                     std::span<std::uint8_t> output) override {
    return card_.Control(code, input, output);
  }

 private:
  SimulatedCard& card_;
};

SimulatedCard::SimulatedCard(std::string devicePath, const instrument_sim::SimulatorConfig& bus,
                             std::uint8_t hostBuffers)
    : devicePath_(std::move(devicePath)), hostBuffers_(hostBuffers), simulator_(bus) {}

CardDeviceOpening SimulatedCard::Open(const std::string& path) {
  std::lock_guard guard(lock_);
  if (path != devicePath_) return {};
  if (open_) return {nullptr, true};
  open_ = true;
  return {std::make_unique<OpenCard>(*this), false};
}

void SimulatedCard::Closed() {
  std::lock_guard guard(lock_);
  open_ = false;
  answers_.clear();
}

std::vector<CardControl> SimulatedCard::Controls() const {
  std::lock_guard guard(lock_);
  return controls_;
}

NetworkConfiguration::Bytes SimulatedCard::LoadedConfiguration() const {
  std::lock_guard guard(lock_);
  return configuration_;
}

std::vector<SimulatedCard::Written> SimulatedCard::WrittenTelegrams() const {
  std::lock_guard guard(lock_);
  return written_;
}

std::optional<std::size_t> SimulatedCard::Control(CardControl code, std::span<const std::uint8_t> input,
                                                  std::span<std::uint8_t> output) {
  std::lock_guard guard(lock_);
  controls_.push_back(code);
  switch (code) {
    case CardControl::kLoadConfiguration:
      if (input.size() != configuration_.size()) return std::nullopt;
      std::copy(input.begin(), input.end(), configuration_.begin());
      return 0;
    case CardControl::kQueryBusy:
      if (output.empty()) return std::nullopt;
      output[0] = answers_.size() >= hostBuffers_ ? 1 : 0;
      return 1;
    case CardControl::kWriteTelegram:
      if (input.size() < card_record::kWriteTelegramAt) return std::nullopt;
      TakeTelegram(input);
      return 0;
    case CardControl::kReadAnswer:
      return PutAnswer(output);
    default:
      return 0;
  }
}

void SimulatedCard::TakeTelegram(std::span<const std::uint8_t> record) {
  const std::uint16_t node = WordAt(record, card_record::kWriteNodeAt);
  const std::uint16_t sequence = WordAt(record, card_record::kWriteSequenceAt);
  const std::size_t length = std::min<std::size_t>(WordAt(record, card_record::kWriteLengthAt),
                                                   record.size() - card_record::kWriteTelegramAt);
  const auto telegram = record.subspan(card_record::kWriteTelegramAt, length);
  written_.push_back({static_cast<std::uint8_t>(node), sequence});
  const instrument_sim::Frame request{static_cast<std::uint8_t>(sequence), static_cast<std::uint8_t>(node),
                                      instrument_sim::Bytes(telegram.begin(), telegram.end()), false};
  if (request.bytNode == configuration_[NetworkConfiguration::kOwnNode]) {
    answers_.push_back({request.bytSeq, request.bytNode, OwnAnswer(request.abyTelegram), false});
    return;
  }
  // The bus answers as the simulator plays it, faults included; timing aside, frames are frames.
  for (const instrument_sim::Emission& emission : simulator_.HandleFrame(request))
    for (instrument_sim::Frame& answer : answerReader_.Feed(emission.abyBytes))
      answers_.push_back(std::move(answer));
}

// The card itself knows only its number of host buffers.
instrument_sim::Bytes SimulatedCard::OwnAnswer(const instrument_sim::Bytes& telegram) const {
  const instrument_sim::ParseResult parsed = instrument_sim::ParseHostTelegram(telegram);
  const bool asksHostBuffers = parsed.telegram &&
                               parsed.telegram->kind == instrument_sim::TelegramKind::kRequest &&
                               parsed.telegram->items.size() == 1 && parsed.telegram->items[0].bytProc == 0 &&
                               parsed.telegram->items[0].bytParm == kHostBufferParameter;
  if (!asksHostBuffers) return instrument_sim::BuildStatusAnswer(kUnknownParameter, 1);
  const instrument_sim::AnswerValue value{
      0, kHostBufferParameter, instrument_sim::WireClass::kChar, {hostBuffers_}};
  return instrument_sim::BuildDataAnswer(std::span(&value, 1));
}

std::size_t SimulatedCard::PutAnswer(std::span<std::uint8_t> output) {
  std::fill(output.begin(), output.end(), 0);
  if (answers_.empty()) return std::min<std::size_t>(output.size(), 2);
  const instrument_sim::Frame answer = std::move(answers_.front());
  answers_.pop_front();
  const std::size_t length = answer.bStatusOnly ? 0 : answer.abyTelegram.size();
  const std::size_t size = card_record::kAnswerTelegramAt + answer.abyTelegram.size();
  if (size > output.size()) return 0;
  PutWord(output, card_record::kAnswerResultAt, 1);
  PutWord(output, card_record::kAnswerNodeAt, answer.bytNode);
  output[card_record::kAnswerSequenceAt] = answer.bytSeq;
  PutWord(output, card_record::kAnswerLengthAt, static_cast<std::uint16_t>(length));
  std::copy(answer.abyTelegram.begin(), answer.abyTelegram.end(),
            output.begin() + card_record::kAnswerTelegramAt);
  return size;
}

}  // namespace talnet32::testing
