#pragma once
// The event-pump seam bound to Qt's event loop: DoEvents is QCoreApplication::processEvents, and
// timers are precise QTimers on the user-interface thread.

#include <QPointer>
#include <QTimer>
#include <map>

#include "automation/event_pump.h"

namespace Mervane {

class QtEventPump final : public automation::EventPump {
 public:
  ~QtEventPump() override;
  void ProcessPendingEvents() override;
  // Qt waits only by handling what arrives: the wait ends with the first batch of events handled
  // or at the deadline.
  void WaitForEvents(automation::Clock::TimePoint deadline) override;
  TimerId StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void StopTimer(TimerId id) override;
  // A queued call on the application object: Qt wakes its event loop for it from any thread.
  void Post(std::function<void()> handler) override;

 private:
  std::map<TimerId, QPointer<QTimer>> timers_;
  TimerId lastId_ = 0;
};

}  // namespace Mervane
