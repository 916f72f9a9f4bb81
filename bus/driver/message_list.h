#pragma once
// The messages of one node or one telegram, in order; the list owns them, and a message
// changes list by moving, never by copying.

#include <cstdint>
#include <list>
#include <memory>

#include "bus/driver/message.h"

namespace talnet32 {

class MessageList {
 public:
  using Messages = std::list<std::unique_ptr<Message>>;

  // Appends a new message made from the given fields: 0, or 16 when none can be made.
  int AddMessage(Message fields);
  // Appends an existing message: 0, or 16 when none is given.
  int Append(std::unique_ptr<Message> message);

  Message* First() const;
  Message* Last() const;
  std::unique_ptr<Message> TakeFirst();
  // Takes the owner's first message out of the list; none when the owner has none here.
  std::unique_ptr<Message> TakeFirstOf(std::uint16_t applicationId);
  // Removes the first message of that owner, process and parameter; true when one was removed.
  bool DeleteMessage(std::uint16_t applicationId, std::uint8_t process, std::uint8_t parameter);
  void Clear();

  bool IsEmpty() const { return messages_.empty(); }
  std::size_t Size() const { return messages_.size(); }

  template <class Predicate>
  Message* FindIf(const Predicate& matches) const {
    for (const auto& message : messages_)
      if (matches(*message)) return message.get();
    return nullptr;
  }

 private:
  Messages messages_;
};

}  // namespace talnet32
