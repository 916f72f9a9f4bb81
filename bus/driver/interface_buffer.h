#pragma once
// A store of messages keyed by node: the outgoing store (messages waiting to be packed) and
// the answered store (finished messages waiting for their owner). Shared by client threads and
// the engine; every operation holds the store's lock, and a find hands the held lock to its
// caller inside the result, so it is released on every path once the caller is done reading.

#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <vector>

#include "bus/driver/message_list.h"
#include "bus/driver/talnet32.h"

namespace talnet32 {

class InterfaceBuffer {
 public:
  static constexpr std::size_t kCapacity = 500;

  // A message found in the store, read under the store's lock, which it holds until it goes.
  class Found {
   public:
    Found() = default;
    Found(std::unique_lock<std::mutex> lock, Message* message, std::uint8_t node)
        : lock_(std::move(lock)), message_(message), node_(node) {}

    explicit operator bool() const { return message_ != nullptr; }
    Message& operator*() const { return *message_; }
    Message* operator->() const { return message_; }
    std::uint8_t node() const { return node_; }

   private:
    std::unique_lock<std::mutex> lock_;
    Message* message_ = nullptr;
    std::uint8_t node_ = 0;
  };

  // Told the node of every stamped finished message that belongs to the driver itself; called
  // after the store's lock is released.
  using DriverAnswerHandler = std::function<void(std::uint8_t node)>;
  void SetDriverAnswerHandler(DriverAnswerHandler handler);

  // Makes a message at the tail of its node's list: 0; 29 when the store is full; 16 when no
  // message can be made.
  int Add(std::uint8_t node, Message fields);
  // Told to the owner's window of a finished message.
  static constexpr std::uint32_t kAnswerStoredMessage = TALNET32_ANSWER_STORED;

  // Appends a finished message; with a stamp its answer time is set and its owner told: the
  // driver's own answer handler, or a client's window when the message names one.
  // Refused when the store is full: the message then stays with the caller.
  bool AddFinished(std::uint8_t node, std::unique_ptr<Message>& message, std::optional<std::uint32_t> stamp);

  // Takes the node's first message out of the store.
  std::unique_ptr<Message> TakeFirst(std::uint8_t node);
  // Takes the node's first message out when it passes the test, in one step under the lock.
  std::unique_ptr<Message> TakeFirstIf(std::uint8_t node, const std::function<bool(const Message&)>& test);
  // Removes the first message of that owner, node, process and parameter.
  bool Remove(std::uint16_t applicationId, std::uint8_t node, std::uint8_t process, std::uint8_t parameter);

  Found Find(std::uint16_t applicationId, std::uint8_t node, std::uint8_t process, std::uint8_t parameter);
  // The first claim or unclaim of that owner and process.
  Found FindClaimStatus(std::uint16_t applicationId, std::uint8_t node, std::uint8_t process);
  // The first start broadcast of that owner and process.
  Found FindBroadcastStatus(std::uint16_t applicationId, std::uint8_t node, std::uint8_t process);
  // The owner's first message over all nodes, in the order the nodes entered the store.
  Found FindFirstOfApplication(std::uint16_t applicationId);

  // Takes the owner's first message over all nodes out of the store, with its node.
  std::unique_ptr<Message> TakeFirstOfApplication(std::uint16_t applicationId, std::uint8_t& node);

  // The nodes holding messages, in the order they entered the store.
  std::vector<std::uint8_t> Nodes() const;
  std::size_t Count() const;
  // Takes out, node by node from the head, the messages stamped more than maxAgeMs before now.
  MessageList TakeOlderThan(std::uint32_t nowMs, std::uint32_t maxAgeMs);
  MessageList TakeAll();

 private:
  struct NodeEntry {
    std::uint8_t node;
    MessageList messages;
  };

  NodeEntry* EntryOf(std::uint8_t node);
  std::unique_ptr<Message> TakeFirstLocked(NodeEntry& entry);
  void DropIfEmpty(std::uint8_t node);
  Found FindLocked(std::uint8_t node, const std::function<bool(const Message&)>& test);

  mutable std::mutex semaphore_;
  std::list<NodeEntry> entries_;
  std::size_t count_ = 0;
  DriverAnswerHandler driverAnswerHandler_;
};

}  // namespace talnet32
