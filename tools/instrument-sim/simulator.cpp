#include "tools/instrument-sim/simulator.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "bus/messaging/parameter_table.h"
#include "tools/instrument-sim/family_controller.h"
#include "tools/instrument-sim/node_status.h"
#include "tools/instrument-sim/parameter_numbers.h"

namespace instrument_sim {
namespace {

using KVNBusComTalnetDLL::ParameterTable;

// The host refuses a frame whose LEN has bit 7 set.
constexpr std::size_t kLongestAnswer = 127;

bool HasFault(const std::vector<Fault>& faults, FaultKind kind) {
  return std::any_of(faults.begin(), faults.end(), [kind](const Fault& f) { return f.kind == kind; });
}

const Fault* FirstFault(const std::vector<Fault>& faults, FaultKind kind) {
  auto found = std::find_if(faults.begin(), faults.end(), [kind](const Fault& f) { return f.kind == kind; });
  return found != faults.end() ? &*found : nullptr;
}

bool CarriesParameter(const ParseResult& parsed, std::int32_t lNr) {
  const auto* row = ParameterTable::FindRowByNumber(lNr);
  if (row == nullptr || !parsed.telegram) return false;
  return std::any_of(parsed.telegram->items.begin(), parsed.telegram->items.end(),
                     [row](const TelegramItem& item) {
                       return item.bytProc == row->bytProc && item.bytParm == row->bytParm;
                     });
}

// The host's init of its own interface: a send that carries "Initreset".
bool IsHostInit(const ParseResult& parsed) {
  const auto* row = ParameterTable::FindRowByName("Initreset");
  return row != nullptr && parsed.telegram && parsed.telegram->kind == TelegramKind::kSend &&
         CarriesParameter(parsed, row->lNr);
}

bool WritesValue(const ParseResult& parsed, const std::optional<std::int32_t>& lParameter,
                 const Bytes& value) {
  if (!parsed.telegram || parsed.telegram->kind != TelegramKind::kSend) return false;
  const auto* row = lParameter ? ParameterTable::FindRowByNumber(*lParameter) : nullptr;
  return std::any_of(parsed.telegram->items.begin(), parsed.telegram->items.end(),
                     [&](const TelegramItem& item) {
                       return item.abyValue == value &&
                              (!row || (item.bytProc == row->bytProc && item.bytParm == row->bytParm));
                     });
}

// An ignored write spoils only sends, so a read between does not use it up.
bool Matches(const Fault& fault, const Frame& request, const ParseResult& parsed) {
  const std::optional<TelegramKind> kind =
      fault.kind == FaultKind::kIgnoredWrite ? TelegramKind::kSend : fault.telegramKind;
  return (!fault.bytNode || *fault.bytNode == request.bytNode) &&
         (!fault.lParameter || CarriesParameter(parsed, *fault.lParameter)) &&
         (!kind || (parsed.telegram && parsed.telegram->kind == *kind)) &&
         (!fault.abyWrittenValue || WritesValue(parsed, fault.lParameter, *fault.abyWrittenValue));
}

std::uint8_t IndexByte(std::size_t uIndex) {
  return static_cast<std::uint8_t>(std::min<std::size_t>(uIndex, 255));
}

std::vector<Emission> SplitIntoWrites(const Bytes& bytes, int iParts, std::chrono::milliseconds gap) {
  const std::size_t uParts =
      std::clamp<std::size_t>(static_cast<std::size_t>(std::max(iParts, 1)), 1, bytes.size());
  std::vector<Emission> writes;
  std::size_t uStart = 0;
  for (std::size_t part = 0; part < uParts; ++part) {
    const std::size_t uEnd = bytes.size() * (part + 1) / uParts;
    writes.push_back({part == 0 ? std::chrono::milliseconds{0} : gap,
                      Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(uStart),
                            bytes.begin() + static_cast<std::ptrdiff_t>(uEnd))});
    uStart = uEnd;
  }
  return writes;
}

}  // namespace

Simulator::Simulator(SimulatorConfig config) : config_(std::move(config)) {
  MakeNodes(config_.bytConverterAddress);
}

void Simulator::MakeNodes(std::uint8_t bytConverterAddress) {
  Equipped(nodes_.emplace_back(bytConverterAddress, true));
  nodes_.back().SetHostBuffers(config_.bytHostBuffers);
  for (std::uint8_t bytAddress : config_.abyMoreNodes) AddNode(bytAddress);
}

void Simulator::Reset() {
  const std::uint8_t bytConverterAddress =
      config_.bytConverterAddress != 0 ? config_.bytConverterAddress : Converter().Address();
  nodes_.clear();
  faults_.clear();
  bStopped_ = false;
  stopped_.clear();
  received_.clear();
  abyHeld_.clear();
  MakeNodes(bytConverterAddress);
}

std::vector<Emission> Simulator::HandleBytes(std::span<const std::uint8_t> bytes) {
  std::vector<Emission> writes;
  for (const Frame& frame : reader_.Feed(bytes)) {
    if (observer_) observer_(frame);
    auto answer = HandleFrame(frame);
    writes.insert(writes.end(), answer.begin(), answer.end());
  }
  return writes;
}

std::vector<Emission> Simulator::HandleFrame(const Frame& request) {
  if (bStopped_) {
    stopped_.push_back(request);
    return {};
  }
  received_.push_back(request);
  const ParseResult parsed = request.bStatusOnly ? ParseResult{} : ParseHostTelegram(request.abyTelegram);
  const std::vector<Fault> faults = TakeFaults(request, parsed);
  if (bStopped_) {
    received_.pop_back();
    stopped_.push_back(request);
    return {};
  }
  if (HasFault(faults, FaultKind::kNoAnswer)) return {};
  if (HasFault(faults, FaultKind::kLostAnswer)) {
    Answer(request, parsed);
    return {};
  }
  if (const Fault* fault = FirstFault(faults, FaultKind::kErrorStatus)) {
    return Emit({request.bytSeq, request.bytNode, BuildStatusAnswer(fault->bytStatus, 1), false}, faults);
  }
  if (const Fault* fault = FirstFault(faults, FaultKind::kStatusOnly)) {
    return Emit({request.bytSeq, request.bytNode, {fault->bytStatus}, true}, faults);
  }
  if (HasFault(faults, FaultKind::kIgnoredWrite)) {
    return Emit({request.bytSeq, request.bytNode,
                 BuildStatusAnswer(kStatusOk, IndexByte(request.abyTelegram.size())), false},
                faults);
  }
  std::vector<Emission> writes = Emit(Answer(request, parsed), faults);
  if (const Fault* dip = FirstFault(faults, FaultKind::kPowerDip)) {
    if (Instrument* node = Target(request, parsed)) node->PowerUpAgain(dip->bootTime);
  }
  return writes;
}

Instrument* Simulator::Target(const Frame& request, const ParseResult& parsed) {
  if (request.bytNode == kConverterQueryNode) return &Converter();
  if (Instrument* node = FindNode(request.bytNode)) return node;
  // A converter without an address takes the free address the host chose for it: the host
  // inits its interface on that address before its configuration writes it.
  Instrument& converter = Converter();
  if (converter.Address() == 0 && request.bytNode <= kHighestNodeAddress && IsHostInit(parsed)) {
    converter.MoveTo(request.bytNode);
    return &converter;
  }
  return nullptr;
}

Frame Simulator::Answer(const Frame& request, const ParseResult& parsed) {
  Frame answer{request.bytSeq, request.bytNode, {}, false};
  Instrument* node = Target(request, parsed);
  if (node == nullptr) {
    answer.abyTelegram = {kStatusOnlyNodeAbsent};
    answer.bStatusOnly = true;
    return answer;
  }
  if (!parsed.telegram) {
    const std::uint8_t bytStatus = parsed.uStopIndex == 0 ? kStatusUnknownCommand : kStatusMalformedTelegram;
    answer.abyTelegram = BuildStatusAnswer(bytStatus, IndexByte(parsed.uStopIndex));
    return answer;
  }
  answer.abyTelegram = AnswerTelegram(*node, *parsed.telegram, request.abyTelegram.size());
  ApplyAddressChange(*node);
  return answer;
}

Bytes Simulator::AnswerTelegram(Instrument& node, const HostTelegram& telegram, std::size_t uLength) {
  switch (telegram.kind) {
    case TelegramKind::kSend:
      // The node takes the items in order and stops at the first it refuses.
      for (const TelegramItem& item : telegram.items) {
        if (std::uint8_t bytStatus = node.Write(item); bytStatus != kStatusOk) {
          return BuildStatusAnswer(bytStatus, IndexByte(item.uIndex));
        }
      }
      break;
    case TelegramKind::kRequest: {
      std::vector<AnswerValue> values;
      for (const TelegramItem& item : telegram.items) {
        ReadResult read = node.Read(item);
        if (read.bytStatus != kStatusOk) return BuildStatusAnswer(read.bytStatus, IndexByte(item.uIndex));
        values.push_back(std::move(read.value));
      }
      Bytes answer = BuildDataAnswer(values);
      if (answer.size() > kLongestAnswer) return BuildStatusAnswer(kStatusAnswerTooLong, 1);
      return answer;
    }
    case TelegramKind::kClaim:
    case TelegramKind::kUnclaim:
    case TelegramKind::kBroadcast:
      break;
  }
  return BuildStatusAnswer(kStatusOk, IndexByte(uLength));
}

void Simulator::ApplyAddressChange(Instrument& node) {
  auto bytAddress = node.TakeAddressChange();
  if (bytAddress && FindNode(*bytAddress) == nullptr) node.MoveTo(*bytAddress);
}

std::vector<Fault> Simulator::TakeFaults(const Frame& request, const ParseResult& parsed) {
  std::vector<Fault> taken;
  for (auto it = faults_.begin(); it != faults_.end();) {
    if (!Matches(*it, request, parsed)) {
      ++it;
      continue;
    }
    if (it->iAfter > 0) {
      --it->iAfter;
      ++it;
      continue;
    }
    taken.push_back(*it);
    if (it->iTimes > 0 && --it->iTimes == 0) {
      it = faults_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Fault& fault : taken) {
    if (fault.lineAfter == LineAfter::kSilent) faults_.push_back({.kind = FaultKind::kNoAnswer, .iTimes = 0});
    if (fault.lineAfter == LineAfter::kStopped) bStopped_ = true;
  }
  return taken;
}

std::vector<Emission> Simulator::Emit(const Frame& answer, const std::vector<Fault>& faults) {
  Frame sent = answer;
  if (HasFault(faults, FaultKind::kWrongSequence))
    sent.bytSeq = static_cast<std::uint8_t>(sent.bytSeq % 255 + 1);
  Bytes bytes = EncodeFrame(sent, HasFault(faults, FaultKind::kWrongLength) ? -1 : 0);
  if (const Fault* fault = FirstFault(faults, FaultKind::kGarbageBeforeStart)) {
    bytes.insert(bytes.begin(), fault->abyGarbage.begin(), fault->abyGarbage.end());
  }
  if (HasFault(faults, FaultKind::kTwoFramesInOneWrite)) {
    abyHeld_.insert(abyHeld_.end(), bytes.begin(), bytes.end());
    return {};
  }
  bytes.insert(bytes.begin(), abyHeld_.begin(), abyHeld_.end());
  abyHeld_.clear();
  const Fault* split = FirstFault(faults, FaultKind::kSplitAnswer);
  std::vector<Emission> writes = split ? SplitIntoWrites(bytes, split->iParts, split->delay)
                                       : std::vector<Emission>{{{}, std::move(bytes)}};
  if (const Fault* late = FirstFault(faults, FaultKind::kLateAnswer)) writes.front().delay += late->delay;
  return writes;
}

Instrument* Simulator::FindNode(std::uint8_t bytAddress) {
  auto found = std::find_if(nodes_.begin(), nodes_.end(),
                            [bytAddress](const Instrument& node) { return node.Address() == bytAddress; });
  return found != nodes_.end() ? &*found : nullptr;
}

Instrument& Simulator::Node(std::uint8_t bytAddress) {
  Instrument* node = FindNode(bytAddress);
  if (node == nullptr) throw std::out_of_range("no node at address " + std::to_string(bytAddress));
  return *node;
}

Instrument& Simulator::Converter() {
  return *std::find_if(nodes_.begin(), nodes_.end(),
                       [](const Instrument& node) { return node.IsConverter(); });
}

Instrument& Simulator::AddNode(std::uint8_t bytAddress) {
  if (bytAddress == 0 || bytAddress > kHighestNodeAddress || FindNode(bytAddress) != nullptr) {
    throw std::invalid_argument("node address " + std::to_string(bytAddress) + " is taken or not 1 to 125");
  }
  return Equipped(nodes_.emplace_back(bytAddress, false));
}

Instrument& Simulator::Equipped(Instrument& node) const {
  if (config_.role == Role::kFamilyController) FamilyController::Play(node);
  FieldbusInterface::Equip(node, config_.fieldbus);
  return node;
}

void Simulator::InjectFault(const Fault& fault) { faults_.push_back(fault); }

void Simulator::LetTimePass(Instrument::Duration elapsed) {
  for (Instrument& node : nodes_) node.LetTimePass(elapsed);
}

void Simulator::ClearFaults() {
  faults_.clear();
  abyHeld_.clear();
}

void Simulator::Resume() {
  bStopped_ = false;
  for (const Frame& request : std::exchange(stopped_, {})) HandleFrame(request);
}

void Simulator::ResumeWithTheFirstKeptOnly() {
  if (stopped_.size() > 1) stopped_.resize(1);
  Resume();
}

}  // namespace instrument_sim
