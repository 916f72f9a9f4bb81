#pragma once
// The node slots of the send side or the receive side: one telegram per slot, at most one slot
// in use per node. Only the engine touches them, under its own lock; the chaining switches are
// also set from client threads and are atomic for that.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "bus/driver/request_counter.h"
#include "bus/driver/slot.h"

namespace talnet32 {

class ApplicationBuffer {
 public:
  static constexpr std::size_t kInitialSlots = 5;
  // A start node meaning "from the first slot".
  static constexpr std::uint8_t kFromStart = 255;

  explicit ApplicationBuffer(RequestCounter& counter);

  // Keeps the first n slots (destroying the rest with their telegrams and messages) and adds
  // free slots until there are n.
  void Resize(std::size_t n);
  std::size_t Size() const { return slots_.size(); }
  bool AnyFreeSlot() const;

  void SetChaining(bool process, bool parameter);
  bool processChaining() const { return processChaining_; }
  bool parameterChaining() const { return parameterChaining_; }

  // Whether the message may go into the node's telegram.
  bool CanChain(std::uint8_t node, const Message& message) const;
  // Places the message in the node's telegram (or its waiting list, for a retry). On success
  // the slot owns it and `message` is empty; on refusal it stays with the caller.
  bool AddMessage(std::uint8_t node, std::unique_ptr<Message>& message);
  // Moves the first waiting retry of the node into the node's telegram. Messages that can no
  // longer be placed are given back to the caller, which accounts for them.
  MessageList ActivateBreakApart(std::uint8_t node);
  // On the receive side: takes a free slot for the answered telegram of a send slot, taking
  // over its messages.
  bool CopyListElement(Slot& source);
  // Ends the slot's telegram; it stays in use while retries wait for the node.
  void ClearSlot(std::uint8_t node, bool destroy);
  void ClearSlot(Slot& slot, bool destroy);
  // Loads a received answer into the node's slot; it keeps the length that was sent.
  void ReplaceTelegram(std::uint8_t node, const Protocol& received);

  // The slot in use for the node, or none.
  Slot* SlotOf(std::uint8_t node);
  const Slot* SlotOf(std::uint8_t node) const;
  // From the start node's slot on: the first slot whose telegram waits to be sent.
  Slot* NextReadySlot(std::uint8_t startNode);
  // From the start node's slot on: the first slot whose telegram has an outcome to hand out.
  Slot* NextAnsweredSlot(std::uint8_t startNode);
  std::vector<Slot*> SlotsInUse();
  // No telegram is ready, in flight or due to be sent again.
  bool IsSendQueueIdle() const;

 private:
  std::size_t IndexFrom(std::uint8_t startNode) const;
  template <class Predicate>
  Slot* FindFrom(std::size_t index, Predicate matches);
  Slot* FreeSlot();

  RequestCounter& counter_;
  std::vector<Slot> slots_;
  std::atomic<bool> processChaining_{false};
  std::atomic<bool> parameterChaining_{false};
};

}  // namespace talnet32
