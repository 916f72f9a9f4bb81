#pragma once
// Faults the simulator can play on its answers, to exercise the host's error handling.

#include <chrono>
#include <cstdint>
#include <optional>

#include "tools/instrument-sim/frame.h"
#include "tools/instrument-sim/telegram.h"

namespace instrument_sim {

enum class FaultKind {
  kNoAnswer,             // the request is lost: nothing is done, nothing is answered
  kLostAnswer,           // the request is done, but its answer is lost on the way back
  kLateAnswer,           // the answer waits for `delay` before it is written
  kWrongSequence,        // the answer carries another sequence number than the request
  kWrongLength,          // the answer's LEN is one less than the data it carries
  kGarbageBeforeStart,   // `abyGarbage` is written in front of the answer's DLE STX
  kTwoFramesInOneWrite,  // the answer is held back and written together with the next answer
  kSplitAnswer,          // the answer is written in `iParts` pieces, `delay` apart
  kErrorStatus,          // a status answer with `bytStatus` instead of the real answer; nothing is done
  kStatusOnly,           // a status-only frame (LEN 0) with the code `bytStatus`; nothing is done
  kIgnoredWrite,         // a send is answered as taken, but the node keeps its values (an activation
                         // that does not happen, a value that does not stick)
  kPowerDip,             // the request is done and answered, then the node's power dips: it powers up
                         // again (Instrument::PowerUpAgain), booting for `bootTime`
};

// What the line does once a fault was taken: as before; silent, every later request lost until
// the faults are cleared (a cable pulled); or stopped, every later request, the fault's own
// included, kept unread until Simulator::Resume carries them out in order (a process stopped and
// continued: the host has long given their answers up, so none is sent).
enum class LineAfter { kAsBefore, kSilent, kStopped };

struct Fault {
  FaultKind kind = FaultKind::kNoAnswer;
  // Answers the fault spoils before it is used up; 0 spoils every answer until the faults are cleared.
  int iTimes = 1;
  // Matching requests answered as usual before the fault takes the next one.
  int iAfter = 0;
  // Only requests to this node; any node when empty.
  std::optional<std::uint8_t> bytNode{};
  // Only telegrams that carry this parameter (number of the parameter table); any when empty.
  std::optional<std::int32_t> lParameter{};
  std::uint8_t bytStatus = 0;
  std::chrono::milliseconds delay{0};
  std::chrono::milliseconds bootTime{0};
  Bytes abyGarbage{0x55, kDle, 0x41, 0xAA};
  int iParts = 2;
  // Only telegrams of this kind (kSend: writes, kRequest: reads); any when empty.
  std::optional<TelegramKind> telegramKind{};
  // Only sends that write this raw value (to `lParameter` when given); any when empty.
  std::optional<Bytes> abyWrittenValue{};
  LineAfter lineAfter = LineAfter::kAsBefore;
};

}  // namespace instrument_sim
