#include "bus/driver/interface_buffer.h"

#include <algorithm>
#include <new>

#include "automation/message_window.h"
#include "bus/driver/codes.h"
#include "bus/driver/debug_box.h"

namespace talnet32 {

void InterfaceBuffer::SetDriverAnswerHandler(DriverAnswerHandler handler) {
  std::lock_guard guard(semaphore_);
  driverAnswerHandler_ = std::move(handler);
}

int InterfaceBuffer::Add(std::uint8_t node, Message fields) {
  std::lock_guard guard(semaphore_);
  if (count_ >= kCapacity) return kStoreFull;
  try {
    NodeEntry* entry = EntryOf(node);
    if (entry == nullptr) entry = &entries_.emplace_back(NodeEntry{node, {}});
    const int result = entry->messages.AddMessage(std::move(fields));
    if (result != kSuccess) {
      DropIfEmpty(node);
      return result;
    }
  } catch (const std::bad_alloc&) {
    ShowDebugBox("Exception INTERFACE_LIST::AddNode");
    return kNoMemory;
  }
  ++count_;
  return kSuccess;
}

bool InterfaceBuffer::AddFinished(std::uint8_t node, std::unique_ptr<Message>& message,
                                  std::optional<std::uint32_t> stamp) {
  if (!message) return false;
  DriverAnswerHandler handler;
  std::optional<automation::WindowMessage> notice;
  std::int32_t window = 0;
  {
    std::lock_guard guard(semaphore_);
    if (count_ >= kCapacity) return false;
    NodeEntry* entry = EntryOf(node);
    if (entry == nullptr) entry = &entries_.emplace_back(NodeEntry{node, {}});
    if (stamp) {
      message->answerTime = *stamp;
      if (message->applicationId == 0) {
        handler = driverAnswerHandler_;
      } else if (message->window != 0) {
        window = message->window;
        notice = automation::WindowMessage{kAnswerStoredMessage, node,
                                           message->process * 256 + message->parameter};
      }
    }
    entry->messages.Append(std::move(message));
    ++count_;
  }
  if (handler) handler(node);
  if (notice) automation::PostWindowMessage(window, *notice);
  return true;
}

std::unique_ptr<Message> InterfaceBuffer::TakeFirst(std::uint8_t node) {
  std::lock_guard guard(semaphore_);
  if (count_ == 0) {
    ShowDebugBox("InterfaceBuffer::DeleteMessage");
    return nullptr;
  }
  NodeEntry* entry = EntryOf(node);
  return entry ? TakeFirstLocked(*entry) : nullptr;
}

std::unique_ptr<Message> InterfaceBuffer::TakeFirstIf(std::uint8_t node,
                                                      const std::function<bool(const Message&)>& test) {
  std::lock_guard guard(semaphore_);
  NodeEntry* entry = EntryOf(node);
  if (entry == nullptr || !test(*entry->messages.First())) return nullptr;
  return TakeFirstLocked(*entry);
}

bool InterfaceBuffer::Remove(std::uint16_t applicationId, std::uint8_t node, std::uint8_t process,
                             std::uint8_t parameter) {
  std::lock_guard guard(semaphore_);
  NodeEntry* entry = EntryOf(node);
  if (entry == nullptr || !entry->messages.DeleteMessage(applicationId, process, parameter)) return false;
  --count_;
  DropIfEmpty(node);
  return true;
}

InterfaceBuffer::Found InterfaceBuffer::Find(std::uint16_t applicationId, std::uint8_t node,
                                             std::uint8_t process, std::uint8_t parameter) {
  return FindLocked(node, [&](const Message& message) {
    return message.applicationId == applicationId && message.process == process &&
           message.parameter == parameter;
  });
}

InterfaceBuffer::Found InterfaceBuffer::FindClaimStatus(std::uint16_t applicationId, std::uint8_t node,
                                                        std::uint8_t process) {
  return FindLocked(node, [&](const Message& message) {
    return message.applicationId == applicationId && message.process == process &&
           (message.kind == MessageKind::kClaim || message.kind == MessageKind::kUnclaim);
  });
}

InterfaceBuffer::Found InterfaceBuffer::FindBroadcastStatus(std::uint16_t applicationId, std::uint8_t node,
                                                            std::uint8_t process) {
  return FindLocked(node, [&](const Message& message) {
    return message.applicationId == applicationId && message.process == process &&
           message.kind == MessageKind::kStartBroadcast;
  });
}

InterfaceBuffer::Found InterfaceBuffer::FindFirstOfApplication(std::uint16_t applicationId) {
  std::unique_lock lock(semaphore_);
  for (NodeEntry& entry : entries_) {
    Message* message = entry.messages.FindIf(
        [&](const Message& candidate) { return candidate.applicationId == applicationId; });
    if (message != nullptr) return Found(std::move(lock), message, entry.node);
  }
  return {};
}

std::unique_ptr<Message> InterfaceBuffer::TakeFirstOfApplication(std::uint16_t applicationId,
                                                                 std::uint8_t& node) {
  std::lock_guard guard(semaphore_);
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    std::unique_ptr<Message> message = entry->messages.TakeFirstOf(applicationId);
    if (!message) continue;
    node = entry->node;
    --count_;
    if (entry->messages.IsEmpty()) entries_.erase(entry);
    return message;
  }
  return nullptr;
}

std::vector<std::uint8_t> InterfaceBuffer::Nodes() const {
  std::lock_guard guard(semaphore_);
  std::vector<std::uint8_t> nodes;
  for (const NodeEntry& entry : entries_) nodes.push_back(entry.node);
  return nodes;
}

std::size_t InterfaceBuffer::Count() const {
  std::lock_guard guard(semaphore_);
  return count_;
}

MessageList InterfaceBuffer::TakeOlderThan(std::uint32_t nowMs, std::uint32_t maxAgeMs) {
  std::lock_guard guard(semaphore_);
  MessageList old;
  for (NodeEntry& entry : entries_) {
    // Tick arithmetic in unsigned 32 bits, so the age stays right across the tick's wrap.
    while (!entry.messages.IsEmpty() && nowMs - entry.messages.First()->answerTime > maxAgeMs) {
      old.Append(entry.messages.TakeFirst());
      --count_;
    }
  }
  std::erase_if(entries_, [](const NodeEntry& entry) { return entry.messages.IsEmpty(); });
  return old;
}

MessageList InterfaceBuffer::TakeAll() {
  std::lock_guard guard(semaphore_);
  MessageList all;
  for (NodeEntry& entry : entries_)
    while (auto message = entry.messages.TakeFirst()) all.Append(std::move(message));
  entries_.clear();
  count_ = 0;
  return all;
}

InterfaceBuffer::NodeEntry* InterfaceBuffer::EntryOf(std::uint8_t node) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const NodeEntry& entry) { return entry.node == node; });
  return found == entries_.end() ? nullptr : &*found;
}

std::unique_ptr<Message> InterfaceBuffer::TakeFirstLocked(NodeEntry& entry) {
  const std::uint8_t node = entry.node;
  std::unique_ptr<Message> first = entry.messages.TakeFirst();
  if (first) --count_;
  DropIfEmpty(node);
  return first;
}

void InterfaceBuffer::DropIfEmpty(std::uint8_t node) {
  std::erase_if(entries_,
                [&](const NodeEntry& entry) { return entry.node == node && entry.messages.IsEmpty(); });
}

InterfaceBuffer::Found InterfaceBuffer::FindLocked(std::uint8_t node,
                                                   const std::function<bool(const Message&)>& test) {
  std::unique_lock lock(semaphore_);
  NodeEntry* entry = EntryOf(node);
  Message* message = entry ? entry->messages.FindIf(test) : nullptr;
  if (message == nullptr) return {};
  return Found(std::move(lock), message, node);
}

}  // namespace talnet32
