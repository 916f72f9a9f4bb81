#pragma once
// Time as the driver sees it: a millisecond tick, sleeps, and waits on its wake event. The
// steady clock serves the library; tests put a virtual clock in its place.

#include <atomic>
#include <cstdint>
#include <semaphore>

namespace talnet32 {

// An auto-reset event: Set wakes one waiter, or the next one to wait; Sets before that wait count
// as one. The serial thread sets it on every end of frame and every caller on every request, so
// a second Set before the wait is normal; a binary semaphore must not be released twice, so only
// the Set that finds the event clear releases it.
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

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds from an arbitrary start; wraps after 2^32.
  virtual std::uint32_t NowMs() = 0;
  virtual void SleepMs(std::uint32_t ms) = 0;
  // Waits until the event is set or the time has passed; true when it was set.
  virtual bool Wait(WakeEvent& event, std::uint32_t ms) = 0;
};

class SteadyClock : public Clock {
 public:
  std::uint32_t NowMs() override;
  void SleepMs(std::uint32_t ms) override;
  bool Wait(WakeEvent& event, std::uint32_t ms) override;
};

}  // namespace talnet32
