#pragma once
// Opening the fluidset editor from the main window as a user does: the row of the slot clicked in
// the fluidset list, then Edit (or Add, which takes the first empty slot), the safe-state question
// answered with Yes.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <functional>
#include <string>

#include "app/core/adv_msg_box_layout.h"
#include "app/frm_fluidset_editor.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/main_window_fixture.h"

namespace Mervane::testing {

// The editor's load and the engine's bus work take longer than a box's time-out.
inline constexpr int kEditorLoadTimeoutMs = 60000;

// `whileOpen` runs once the load has ended, and the editor is closed after it unless it closed
// itself; `context` adds what the test knows to a failure's message.
inline void OpenEditor(frmMain& window, ScriptedAdvPrompter& advPrompter, const char* sButton,
                       std::int32_t lSlot, const std::function<void(frmEditFluidset&)>& whileOpen,
                       const std::function<std::string()>& context) {
  auto& grid = *window.findChild<QTableWidget*>("grdFluidsets");
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(lSlot, 1)).center());
  advPrompter.Queue({kResultYes, false});
  bool bOpened = false;
  // Found as soon as it is shown, before its load, which then runs while the step waits.
  WhenTheEditorHasLoaded(
      [&](frmEditFluidset& form) {
        bOpened = true;
        whileOpen(form);
        if (form.isVisible()) form.done(QDialog::Rejected);
      },
      kEditorLoadTimeoutMs, context);
  window.findChild<QPushButton*>(sButton)->click();
  EXPECT_TRUE(bOpened);
}

// Nitrogen chosen in the editor that the button opens on the slot, and OK, which writes it.
inline void WriteNitrogen(frmMain& window, ScriptedAdvPrompter& advPrompter, const char* sButton,
                          std::int32_t lSlot, const std::function<std::string()>& context) {
  OpenEditor(
      window, advPrompter, sButton, lSlot,
      [](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        QComboBox* fluids = probe.Combo("cboFluid");
        fluids->setCurrentIndex(fluids->findText("N2"));
        ASSERT_TRUE(probe.bCalcValid()) << probe.sStatus();
        probe.PressOk();
      },
      context);
}

}  // namespace Mervane::testing
