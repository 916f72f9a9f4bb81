#pragma once
// The telegrams the simulated instruments received from the program, by parameter number, to find
// the stages of a transfer at which a test can stop the instrument.

#include <cstdint>
#include <vector>

#include "bus/messaging/parameter_table.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace Mervane::testing {

// One telegram the program sent: a write or a read of a parameter, by number, with the value of
// its first item.
struct Telegram {
  instrument_sim::TelegramKind kind;
  std::int32_t lNr;
  instrument_sim::Bytes abyValue;
};

// What the simulator received since its frames were last cleared; telegrams of parameters outside
// the parameter table are left out.
inline std::vector<Telegram> ReceivedTelegrams(instrument_sim::PtySimulator& simulator) {
  std::vector<Telegram> telegrams;
  for (const auto& frame : simulator.ReceivedFrames()) {
    const auto parsed = instrument_sim::ParseHostTelegram(frame.abyTelegram);
    if (!parsed.telegram || parsed.telegram->items.empty()) continue;
    const auto& item = parsed.telegram->items.front();
    for (const auto& row : KVNBusComTalnetDLL::ParameterTable::Rows()) {
      if (row.bytProc != item.bytProc || row.bytParm != item.bytParm) continue;
      telegrams.push_back({parsed.telegram->kind, row.lNr, item.abyValue});
      break;
    }
  }
  return telegrams;
}

// The values (each telegram's first byte) the program wrote to parameter lNr since the simulator's
// frames were last cleared.
inline std::vector<std::int64_t> FirstBytesWritten(instrument_sim::PtySimulator& simulator,
                                                   std::int32_t lNr) {
  std::vector<std::int64_t> alWritten;
  for (const auto& telegram : ReceivedTelegrams(simulator)) {
    if (telegram.kind == instrument_sim::TelegramKind::kSend && telegram.lNr == lNr &&
        !telegram.abyValue.empty())
      alWritten.push_back(telegram.abyValue.front());
  }
  return alWritten;
}

}  // namespace Mervane::testing
