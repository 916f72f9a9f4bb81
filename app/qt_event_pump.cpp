#include "app/qt_event_pump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "automation/bindings.h"

namespace Mervane {

QtEventPump::~QtEventPump() {
  for (auto& [id, timer] : timers_) delete timer.data();
}

void QtEventPump::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void QtEventPump::WaitForEvents(automation::Clock::TimePoint deadline) {
  const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(
      deadline - automation::Current<automation::Clock>()->Now());
  if (remaining.count() <= 0) return;
  QTimer wake;
  wake.setTimerType(Qt::PreciseTimer);
  wake.setSingleShot(true);
  wake.start(static_cast<int>(std::min<std::chrono::milliseconds::rep>(remaining.count(), 1 << 30)));
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
  }
}

automation::EventPump::TimerId QtEventPump::StartTimer(std::chrono::milliseconds interval,
                                                       std::function<void()> tick) {
  auto* timer = new QTimer();
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
  timer->start(static_cast<int>(interval.count()));
  timers_.emplace(++lastId_, timer);
  return lastId_;
}

void QtEventPump::StopTimer(TimerId id) {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return;
  // A timer may be stopped from its own tick: it goes once control is back in the event loop.
  if (QTimer* timer = found->second.data()) {
    timer->stop();
    timer->deleteLater();
  }
  timers_.erase(found);
}

void QtEventPump::Post(std::function<void()> handler) {
  // Without an application object (before it is made, after it is gone) nothing handles events.
  if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(application, std::move(handler), Qt::QueuedConnection);
}

}  // namespace Mervane
