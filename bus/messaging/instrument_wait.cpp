#include "bus/messaging/instrument_wait.h"

#include <algorithm>
#include <array>
#include <exception>
#include <future>
#include <thread>
#include <utility>

#include "automation/bindings.h"
#include "automation/clock.h"
#include "automation/event_pump.h"
#include "bus/messaging/wait.h"

namespace KVNBusComTalnetDLL {

namespace {

struct Stage {
  std::chrono::milliseconds after;
  InstrumentWait stage;
};
// The stages after the first time-out of this process's driver, which a test may have shortened in a
// build for the tests.
std::array<Stage, 2> Stages() {
  const std::chrono::milliseconds first{talnet32::LineTiming::OfThisBuild().answerTimeoutMs};
  return {Stage{kAnswerAwaitedAfter * first.count() / kFirstTimeout.count(), InstrumentWait::kAnswerAwaited},
          Stage{first, InstrumentWait::kAnswerOverdue}};
}

// A wait without a limit looks at the clock again after this long, however long it goes on.
constexpr std::chrono::milliseconds kUnlimitedRound{1000};

}  // namespace

// Keyed to the clock, not to a count of rounds: on a loaded machine a round of event handling
// outlasts its interval, and the listener is still told once each stage's time has passed.
bool WaitForInstrument(std::optional<std::chrono::milliseconds> limit, const std::function<bool()>& done,
                       const InstrumentWaitListener& listener) {
  // Its own copy: the listener a conversation holds may be replaced while the events are handled.
  const InstrumentWaitListener tell = listener;
  const auto clock = automation::Current<automation::Clock>();
  const auto start = clock->Now();
  // Waits until `until` after the start; true when `done` came.
  const auto waitUntil = [&](std::chrono::milliseconds until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - (clock->Now() - start));
    return WaitProcessingEvents(std::max(left, std::chrono::milliseconds::zero()), done);
  };
  bool bTold = false;
  bool bDone = false;
  for (const Stage& stage : Stages()) {
    if (limit && stage.after >= *limit) break;
    bDone = waitUntil(stage.after);
    if (bDone) break;
    if (!tell) continue;
    tell(stage.stage);
    bTold = true;
  }
  if (!bDone && limit) bDone = waitUntil(*limit);
  while (!bDone && !limit) bDone = WaitProcessingEvents(kUnlimitedRound, done);
  if (bTold) tell(InstrumentWait::kOver);
  return bDone;
}

std::int16_t CallWaitingForInstrument(const std::function<std::int16_t()>& call,
                                      const InstrumentWaitListener& listener) {
  if (!listener) return call();
  const auto pump = automation::Current<automation::EventPump>();
  std::promise<std::int16_t> result;
  std::future<std::int16_t> answered = result.get_future();
  // The posted handler only ends this thread's sleep at once; the result is in before it is posted.
  const std::jthread caller([&call, &result, pump] {
    try {
      result.set_value(call());
    } catch (...) {
      result.set_exception(std::current_exception());
    }
    pump->Post([] {});
  });
  const auto bAnswered = [&] {
    return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  };
  WaitForInstrument(std::nullopt, bAnswered, listener);
  return answered.get();
}

}  // namespace KVNBusComTalnetDLL
