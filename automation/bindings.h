#pragma once
// What the process's seams are bound to: the clock, the event pump, the prompter and the
// calendar. Each has a default that works without a user interface (the steady clock, the
// headless event pump, the headless prompter, the system calendar); the program binds its own at
// start, tests bind theirs for a scope.

#include <memory>
#include <utility>

#include "automation/calendar.h"
#include "automation/clock.h"
#include "automation/event_pump.h"
#include "automation/prompter.h"

namespace automation {

// The bound implementation of Seam (Clock, EventPump, Prompter or Calendar).
template <typename Seam>
std::shared_ptr<Seam> Current();

// Binds an implementation; nullptr binds the default again.
template <typename Seam>
void Bind(std::shared_ptr<Seam> implementation);

// Binds an implementation for the lifetime of this object, then the one bound before.
template <typename Seam>
class ScopedBinding {
 public:
  explicit ScopedBinding(std::shared_ptr<Seam> implementation) : previous_(Current<Seam>()) {
    Bind<Seam>(std::move(implementation));
  }
  ~ScopedBinding() { Bind<Seam>(std::move(previous_)); }
  ScopedBinding(const ScopedBinding&) = delete;
  ScopedBinding& operator=(const ScopedBinding&) = delete;

 private:
  std::shared_ptr<Seam> previous_;
};

}  // namespace automation
