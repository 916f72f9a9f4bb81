#pragma once
// A repeating timer on the bound event pump, as a VB Timer control: it ticks every interval from
// inside the event handling while it runs, and stops at the latest when it is destroyed.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "automation/event_pump.h"

namespace automation {

class Timer {
 public:
  // Starts at once; an interval of 0 or less leaves the timer stopped, as VB's Interval 0 does.
  Timer(std::chrono::milliseconds interval, std::function<void()> tick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void Start();
  void Stop();
  bool IsRunning() const { return id_.has_value(); }

  std::chrono::milliseconds Interval() const { return interval_; }
  // A running timer starts counting the new interval from now.
  void SetInterval(std::chrono::milliseconds interval);

 private:
  std::chrono::milliseconds interval_;
  std::function<void()> tick_;
  std::shared_ptr<EventPump> pump_;
  std::optional<EventPump::TimerId> id_;
};

}  // namespace automation
