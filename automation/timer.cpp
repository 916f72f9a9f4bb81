#include "automation/timer.h"

#include <utility>

#include "automation/bindings.h"

namespace automation {

Timer::Timer(std::chrono::milliseconds interval, std::function<void()> tick)
    : interval_(interval), tick_(std::move(tick)) {
  Start();
}

Timer::~Timer() { Stop(); }

void Timer::Start() {
  if (IsRunning() || interval_.count() <= 0) return;
  // The timer stays on the pump it started on, even when another is bound meanwhile.
  pump_ = Current<EventPump>();
  id_ = pump_->StartTimer(interval_, tick_);
}

void Timer::Stop() {
  if (!IsRunning()) return;
  pump_->StopTimer(*id_);
  id_.reset();
  pump_.reset();
}

void Timer::SetInterval(std::chrono::milliseconds interval) {
  const bool wasRunning = IsRunning();
  Stop();
  interval_ = interval;
  if (wasRunning) Start();
}

}  // namespace automation
