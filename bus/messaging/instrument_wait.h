#pragma once
// Every wait on the instrument, told in stages to whoever shows the user what the program waits
// for: the transfers of a conversation and the driver's opening of the line alike. The bus keeps
// its own time-outs and retries meanwhile; the stages only say what the wait is for.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "bus/driver/line_timing.h"

namespace KVNBusComTalnetDLL {

// How far a wait for the instrument's answers has come; or, kInstrumentBooting, that the program
// gives an instrument that may be booting its time before it asks it again.
enum class InstrumentWait { kOver, kAnswerAwaited, kAnswerOverdue, kInstrumentBooting };

// Told each stage a wait for the instrument reaches: awaited once it lasts long enough for the
// user to wonder what the program waits for, overdue once it outlasts the first time-out of the
// bus (the instrument let an answer go by), over when a wait told anything ends.
using InstrumentWaitListener = std::function<void(InstrumentWait stage)>;

// A wait longer than this says what it waits for: the instrument's answer.
inline constexpr std::chrono::milliseconds kAnswerAwaitedAfter{1000};
// The driver's wait for an answer before it sends a telegram again: a wait longer than this means
// the instrument let an answer go by. Where a test shortened the driver's wait, both stages come
// that much sooner.
inline constexpr std::chrono::milliseconds kFirstTimeout{talnet32::kAnswerTimeoutMs};

// Waits for `done` at most `limit` of elapsed time (none: until it holds) while the thread keeps
// processing its events, and tells the listener each stage the wait reaches on the clock; true
// when `done` ended it.
bool WaitForInstrument(std::optional<std::chrono::milliseconds> limit, const std::function<bool()>& done,
                       const InstrumentWaitListener& listener);

// Gives the result of one call into the driver that holds its caller while it talks to the
// instrument (opening the line). With a listener the call runs on a thread of its own while this
// thread waits for it as for the instrument's answers, processing its events, so that the user sees
// what it waits for; without one there is nothing to tell, and it runs here.
std::int16_t CallWaitingForInstrument(const std::function<std::int16_t()>& call,
                                      const InstrumentWaitListener& listener);

}  // namespace KVNBusComTalnetDLL
