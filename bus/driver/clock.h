#pragma once
// Time as the driver sees it: a millisecond tick, sleeps, and waits on its wake event. The
// steady clock serves the library; tests put a virtual clock in its place.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace talnet32 {

// An auto-reset event: one Set wakes one waiter, or the next one to wait.
class WakeEvent {
 public:
  void Set();
  // True when the event was set (and is now reset).
  bool TakeIfSet();
  template <class Duration>
  bool WaitFor(Duration timeout) {
    std::unique_lock lock(lock_);
    const bool set = changed_.wait_for(lock, timeout, [&] { return set_; });
    set_ = false;
    return set;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool set_ = false;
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
