#pragma once
// The custom fluid dialog or the mixture editor opened from the fluidset editor as a user opens it:
// the editor's button clicked, the dialog worked while it is shown; and the editor's OK once the
// calculation allowed it.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/frm_fluidset_editor.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/modal_dialog_driver.h"

namespace Mervane::testing {

template <typename Dialog>
void LaunchFluidDialog(frmEditFluidset& form, const char* sButton,
                       const std::function<void(Dialog&)>& inDialog) {
  QPushButton* button = frmEditFluidsetProbe(form).Button(sButton);
  ASSERT_TRUE(button->isEnabled()) << sButton;
  bool bShown = false;
  WhenModalDialogOfClassOpens<Dialog>([&](Dialog& dialog) {
    bShown = true;
    inDialog(dialog);
  });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(bShown) << sButton;
}

inline void WriteWithOk(frmEditFluidset& form) {
  frmEditFluidsetProbe probe(form);
  EXPECT_TRUE(probe.bCalcValid()) << probe.sStatus() << " / " << probe.sDiagnosticShown();
  ASSERT_NO_FATAL_FAILURE(probe.PressOk());
  EXPECT_FALSE(form.isVisible()) << probe.sStatus();
}

}  // namespace Mervane::testing
