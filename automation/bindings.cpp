#include "automation/bindings.h"

#include <mutex>

#include "automation/calendar.h"
#include "automation/headless_event_pump.h"
#include "automation/headless_prompter.h"
#include "automation/steady_clock.h"

namespace automation {

namespace {

// The process's bindings, in one place.
struct Bound {
  std::mutex mutex;
  std::shared_ptr<Clock> clock;
  std::shared_ptr<EventPump> eventPump;
  std::shared_ptr<Prompter> prompter;
  std::shared_ptr<Calendar> calendar;
};

Bound& Bindings() {
  static Bound bound;
  return bound;
}

std::shared_ptr<Clock>& Slot(Bound& bound, Clock*) { return bound.clock; }
std::shared_ptr<EventPump>& Slot(Bound& bound, EventPump*) { return bound.eventPump; }
std::shared_ptr<Prompter>& Slot(Bound& bound, Prompter*) { return bound.prompter; }
std::shared_ptr<Calendar>& Slot(Bound& bound, Calendar*) { return bound.calendar; }

std::shared_ptr<Clock> DefaultOf(Clock*) { return std::make_shared<SteadyClock>(); }
std::shared_ptr<EventPump> DefaultOf(EventPump*) { return std::make_shared<HeadlessEventPump>(); }
std::shared_ptr<Prompter> DefaultOf(Prompter*) { return std::make_shared<HeadlessPrompter>(); }
std::shared_ptr<Calendar> DefaultOf(Calendar*) { return std::make_shared<SystemCalendar>(); }

}  // namespace

template <typename Seam>
std::shared_ptr<Seam> Current() {
  auto& bound = Bindings();
  std::lock_guard lock(bound.mutex);
  auto& slot = Slot(bound, static_cast<Seam*>(nullptr));
  if (!slot) slot = DefaultOf(static_cast<Seam*>(nullptr));
  return slot;
}

template <typename Seam>
void Bind(std::shared_ptr<Seam> implementation) {
  auto& bound = Bindings();
  std::lock_guard lock(bound.mutex);
  Slot(bound, static_cast<Seam*>(nullptr)) = std::move(implementation);
}

template std::shared_ptr<Clock> Current<Clock>();
template std::shared_ptr<EventPump> Current<EventPump>();
template std::shared_ptr<Prompter> Current<Prompter>();
template std::shared_ptr<Calendar> Current<Calendar>();
template void Bind<Clock>(std::shared_ptr<Clock>);
template void Bind<EventPump>(std::shared_ptr<EventPump>);
template void Bind<Prompter>(std::shared_ptr<Prompter>);
template void Bind<Calendar>(std::shared_ptr<Calendar>);

void ProcessPendingEvents() { Current<EventPump>()->ProcessPendingEvents(); }

}  // namespace automation
