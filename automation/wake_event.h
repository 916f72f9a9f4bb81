#pragma once
// An auto-reset event that any thread may set: Set wakes one waiter, or the next one to wait; Sets
// before that wait count as one. Those who set it set it on every occasion, so a second Set
// before the wait is normal; a binary semaphore must not be released twice, so only the Set that
// finds the event clear releases it.

#include <atomic>
#include <semaphore>

namespace automation {

class WakeEvent {
 public:
  void Set() {
    if (!pending_.exchange(true)) semaphore_.release();
  }
  // True when the event was set (and is now reset).
  bool TakeIfSet() { return Taken(semaphore_.try_acquire()); }
  template <class Duration>
  bool WaitFor(Duration timeout) {
    return Taken(semaphore_.try_acquire_for(timeout));
  }

 private:
  // Clears the event once its release is taken; a Set that came in between was folded into it.
  bool Taken(bool acquired) {
    if (acquired) pending_.exchange(false);
    return acquired;
  }

  std::binary_semaphore semaphore_{0};
  std::atomic<bool> pending_{false};
};

}  // namespace automation
