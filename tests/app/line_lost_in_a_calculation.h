#pragma once
// The line lost as the family instrument is told to calculate its customer's fluidset for the
// propane the user chose in the fluidset editor (its formula type written with the flag that has it
// convert): a cable pulled (every later request lost) or a process stopped (its requests carried
// out once it goes on, after the user gave up). The user cancels the box that says so and then the
// editor.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/frm_fluidset_editor.h"
#include "app/frm_main.h"
#include "automation/scripted_prompter.h"
#include "tests/app/editor_opening.h"
#include "tests/app/line_lost_while_calculating.h"
#include "tests/app/simulator_test_names.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace Mervane::testing {

// What the user was told, which says to connect again; `context` adds what the test knows to a
// failure's message.
inline std::string LoseTheLineWhileTheInstrumentCalculates(frmMain& window, ScriptedAdvPrompter& advPrompter,
                                                           automation::ScriptedPrompter& prompter,
                                                           instrument_sim::PtySimulator& simulator,
                                                           instrument_sim::LineAfter line,
                                                           const std::function<std::string()>& context) {
  constexpr std::int32_t kFormulaTypeNr = 249;
  std::string sTold;
  OpenEditor(
      window, advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        ASSERT_EQ(frmEditFluidsetProbe(form).Box("txtPup")->text().toStdString(), "5");
        simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                               .lParameter = kFormulaTypeNr,
                               .telegramKind = instrument_sim::TelegramKind::kSend,
                               .abyWrittenValue = instrument_sim::Bytes{0x80, 0x13},
                               .lineAfter = line});
        sTold = ChooseTheFluidTheLineIsLostIn(form, prompter, "C3H8");
        if (line == instrument_sim::LineAfter::kStopped) {
          simulator.WithSimulator([](instrument_sim::Simulator& s) {
            s.ClearFaults();
            s.Resume();
          });
        }
      },
      context);
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  return sTold;
}

}  // namespace Mervane::testing
