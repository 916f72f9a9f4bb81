#pragma once
// The user adds nitrogen in the first empty slot, and the line to the simulated instrument is lost
// at the write of one parameter of it: silent from then on until the test clears the fault.

#include <gtest/gtest.h>

#include <QComboBox>
#include <cstdint>
#include <functional>
#include <string>

#include "app/frm_fluidset_editor.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/simulator_test_names.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace Mervane::testing {

inline void AddNitrogenLosingTheLineAt(frmMain& window, ScriptedAdvPrompter& advPrompter,
                                       instrument_sim::PtySimulator& simulator, std::int32_t lParameter,
                                       const std::function<std::string()>& context) {
  OpenEditor(
      window, advPrompter, "cmdAdd", kFirstEmptySlot,
      [&](frmEditFluidset& form) {
        QComboBox* fluids = frmEditFluidsetProbe(form).Combo("cboFluid");
        const int iFluid = fluids->findText("N2");
        ASSERT_GE(iFluid, 0);
        fluids->setCurrentIndex(iFluid);
        simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                               .lParameter = lParameter,
                               .telegramKind = instrument_sim::TelegramKind::kSend,
                               .lineAfter = instrument_sim::LineAfter::kSilent});
        WriteWithOk(form);
      },
      context);
}

}  // namespace Mervane::testing
