#include "bus/driver/message_list.h"

#include <algorithm>
#include <new>

#include "bus/driver/codes.h"

namespace talnet32 {

int MessageList::AddMessage(Message fields) {
  try {
    return Append(std::make_unique<Message>(std::move(fields)));
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
}

int MessageList::Append(std::unique_ptr<Message> message) {
  if (!message) return kNoMemory;
  messages_.push_back(std::move(message));
  return kSuccess;
}

Message* MessageList::First() const { return messages_.empty() ? nullptr : messages_.front().get(); }

Message* MessageList::Last() const { return messages_.empty() ? nullptr : messages_.back().get(); }

std::unique_ptr<Message> MessageList::TakeFirst() {
  if (messages_.empty()) return nullptr;
  std::unique_ptr<Message> first = std::move(messages_.front());
  messages_.pop_front();
  return first;
}

std::unique_ptr<Message> MessageList::TakeFirstOf(std::uint16_t applicationId) {
  auto found = std::find_if(messages_.begin(), messages_.end(),
                            [&](const auto& message) { return message->applicationId == applicationId; });
  if (found == messages_.end()) return nullptr;
  std::unique_ptr<Message> message = std::move(*found);
  messages_.erase(found);
  return message;
}

bool MessageList::DeleteMessage(std::uint16_t applicationId, std::uint8_t process, std::uint8_t parameter) {
  auto found = std::find_if(messages_.begin(), messages_.end(), [&](const auto& message) {
    return message->applicationId == applicationId && message->process == process &&
           message->parameter == parameter;
  });
  if (found == messages_.end()) return false;
  messages_.erase(found);
  return true;
}

void MessageList::Clear() { messages_.clear(); }

}  // namespace talnet32
