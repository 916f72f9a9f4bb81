#pragma once
// An auto-reset event that any thread may set: Set wakes one waiter, or the next one to wait; Sets
// before that wait count as one. Those who set it set it on every occasion, so a second Set
// before the wait is normal.
//
// A waiter sleeps on a condition variable from the start. A semaphore's timed wait spins and
// yields before it sleeps: on a busy machine each yield hands the processor to another thread
// for a whole time slice, so the wake comes milliseconds late and the spinning costs processor
// time besides.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace automation {

class WakeEvent {
 public:
  void Set() {
    // Notified under the lock: a waiter cannot return, and its owner destroy the event, before
    // this Set is done with it.
    std::lock_guard lock(mutex_);
    set_ = true;
    setCondition_.notify_one();
  }
  // True when the event was set (and is now reset).
  bool TakeIfSet() {
    std::lock_guard lock(mutex_);
    return std::exchange(set_, false);
  }
  // Waits until the event is set, or until `timeout` has passed on the steady clock (a change of
  // the system's time neither ends nor stretches it); true when it was set (and is now reset).
  template <class Duration>
  bool WaitFor(Duration timeout) {
    std::unique_lock lock(mutex_);
    // The condition is checked again after every wake-up, so a spurious one does not end the wait.
    if (!setCondition_.wait_for(lock, timeout, [this] { return set_; })) return false;
    set_ = false;
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable setCondition_;
  bool set_ = false;
};

}  // namespace automation
