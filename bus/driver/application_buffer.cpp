#include "bus/driver/application_buffer.h"

#include <algorithm>
#include <utility>

#include "bus/driver/codes.h"
#include "bus/driver/debug_box.h"

namespace talnet32 {

namespace {

bool IsReady(const Slot& slot) {
  const TelegramState state = slot.State();
  return state == TelegramState::kPacked || state == TelegramState::kResend;
}

bool HasOutcome(const Slot& slot) {
  switch (slot.State()) {
    case TelegramState::kWriteRefused:
    case TelegramState::kResend:
    case TelegramState::kGivenUp:
    case TelegramState::kAnswered:
      return true;
    default:
      return false;
  }
}

void StartTelegram(Slot& slot, std::uint8_t node) {
  slot.inUse = 1;
  slot.node = node;
  slot.sequence = 0;
  slot.retries = 0;
  slot.error = 0;
  slot.SetState(TelegramState::kPacked);
}

}  // namespace

ApplicationBuffer::ApplicationBuffer(RequestCounter& counter) : counter_(counter) { Resize(kInitialSlots); }

void ApplicationBuffer::Resize(std::size_t n) { slots_.resize(n); }

bool ApplicationBuffer::AnyFreeSlot() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.inUse == 0; });
}

void ApplicationBuffer::SetChaining(bool process, bool parameter) {
  processChaining_ = process;
  parameterChaining_ = parameter;
}

bool ApplicationBuffer::CanChain(std::uint8_t node, const Message& message) const {
  const Slot* slot = SlotOf(node);
  if (slot == nullptr) return AnyFreeSlot();
  if (slot->messages.IsEmpty()) return true;
  if (!processChaining_ && !parameterChaining_) return false;
  const Message& first = *slot->messages.First();
  // A retried telegram takes no fresh messages: they would be lost with it if it fails again.
  if (first.IsRetry() && !message.IsRetry()) return false;
  if (first.state != TelegramState::kPacked || message.kind != first.kind) return false;
  const bool chainingAllowed = message.process == first.process ? parameterChaining_ : processChaining_;
  if (!chainingAllowed) return false;
  // Nothing may follow a string value.
  if (slot->messages.Last()->type == ParameterType::kString) return false;
  return slot->telegram.HasRoomFor(message);
}

bool ApplicationBuffer::AddMessage(std::uint8_t node, std::unique_ptr<Message>& message) {
  if (!message) return false;
  Slot* slot = SlotOf(node);
  if (slot == nullptr) slot = FreeSlot();
  if (slot == nullptr) return false;
  if (!processChaining_ && !parameterChaining_ && slot->inUse && message->applicationId != 0) {
    if (message->IsRetry()) ShowDebugBox("ApplicationBuffer::AddMessage2");
    return false;
  }
  if (message->IsRetry() && !slot->messages.IsEmpty()) {
    slot->breakApart.Append(std::move(message));
    return true;
  }
  if (slot->telegram.AppendMessage(message.get(), counter_) != kSuccess) return false;
  slot->messages.Append(std::move(message));
  StartTelegram(*slot, node);
  return true;
}

MessageList ApplicationBuffer::ActivateBreakApart(std::uint8_t node) {
  MessageList dropped;
  Slot* slot = SlotOf(node);
  if (slot == nullptr || slot->breakApart.IsEmpty()) return dropped;
  std::unique_ptr<Message> waiting = slot->breakApart.TakeFirst();
  if (slot->telegram.AppendMessage(waiting.get(), counter_) == kSuccess) {
    slot->messages.Append(std::move(waiting));
    StartTelegram(*slot, node);
    return dropped;
  }
  ShowDebugBox("ApplicationBuffer::ActivateBreakApart2");
  dropped.Append(std::move(waiting));
  while (auto next = slot->breakApart.TakeFirst()) dropped.Append(std::move(next));
  slot->inUse = 0;
  return dropped;
}

bool ApplicationBuffer::CopyListElement(Slot& source) {
  Slot* target = FreeSlot();
  if (target == nullptr || source.messages.IsEmpty()) return false;
  target->inUse = 1;
  target->node = source.node;
  target->retries = source.retries;
  target->error = source.error;
  target->sentTime = source.sentTime;
  target->sequence = source.sequence;
  target->telegram = source.telegram;
  target->messages = std::move(source.messages);
  source.messages = MessageList();
  target->breakApart.Clear();
  return true;
}

void ApplicationBuffer::ClearSlot(std::uint8_t node, bool destroy) {
  if (Slot* slot = SlotOf(node)) ClearSlot(*slot, destroy);
}

void ApplicationBuffer::ClearSlot(Slot& slot, bool destroy) {
  slot.sentTime = 0;
  slot.inUse = slot.breakApart.IsEmpty() ? 0 : 1;
  slot.telegram.Reset();
  if (destroy) slot.messages.Clear();
}

void ApplicationBuffer::ReplaceTelegram(std::uint8_t node, const Protocol& received) {
  Slot* slot = SlotOf(node);
  if (slot == nullptr) return;
  const int sentLength = slot->telegram.sentLength();
  slot->telegram = received;
  slot->telegram.setSentLength(sentLength);
}

Slot* ApplicationBuffer::SlotOf(std::uint8_t node) {
  return const_cast<Slot*>(std::as_const(*this).SlotOf(node));
}

const Slot* ApplicationBuffer::SlotOf(std::uint8_t node) const {
  auto found = std::find_if(slots_.begin(), slots_.end(),
                            [&](const Slot& slot) { return slot.inUse && slot.node == node; });
  return found == slots_.end() ? nullptr : &*found;
}

Slot* ApplicationBuffer::NextReadySlot(std::uint8_t startNode) {
  return FindFrom(IndexFrom(startNode), IsReady);
}

Slot* ApplicationBuffer::NextAnsweredSlot(std::uint8_t startNode) {
  return FindFrom(IndexFrom(startNode), HasOutcome);
}

std::vector<Slot*> ApplicationBuffer::SlotsInUse() {
  std::vector<Slot*> inUse;
  for (Slot& slot : slots_)
    if (slot.inUse) inUse.push_back(&slot);
  return inUse;
}

bool ApplicationBuffer::IsSendQueueIdle() const {
  return std::none_of(slots_.begin(), slots_.end(), [](const Slot& slot) {
    const TelegramState state = slot.State();
    return slot.inUse && (state == TelegramState::kPacked || state == TelegramState::kSent ||
                          state == TelegramState::kResend);
  });
}

std::size_t ApplicationBuffer::IndexFrom(std::uint8_t startNode) const {
  if (startNode == kFromStart) return 0;
  const Slot* slot = SlotOf(startNode);
  return slot == nullptr ? 0 : static_cast<std::size_t>(slot - slots_.data());
}

template <class Predicate>
Slot* ApplicationBuffer::FindFrom(std::size_t index, Predicate matches) {
  for (; index < slots_.size(); ++index) {
    Slot& slot = slots_[index];
    if (slot.inUse && matches(slot)) return &slot;
  }
  return nullptr;
}

Slot* ApplicationBuffer::FreeSlot() {
  auto found = std::find_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.inUse == 0; });
  return found == slots_.end() ? nullptr : &*found;
}

}  // namespace talnet32
