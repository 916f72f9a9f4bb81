#pragma once
// The user's steps around a calculation in the instrument that the line is lost in, as the window
// tests over the simulator and a user's session in a process of its own take them: the fluid chosen
// in the fluidset editor, the box that says the instrument is gone cancelled, and the program closed
// leaving what is owed for the next start.

#include <gtest/gtest.h>

#include <QComboBox>
#include <cstddef>
#include <string>
#include <vector>

#include "app/frm_fluidset_editor.h"
#include "app/frm_main.h"
#include "automation/scripted_prompter.h"
#include "tests/app/fluidset_editor_fixture.h"

namespace Mervane::testing {

// The texts of the boxes shown from the uFirst-th on, each on a line of its own.
inline std::string BoxesShownSince(const automation::ScriptedPrompter& prompter, std::size_t uFirst) {
  std::string sShown;
  const auto& shown = prompter.Shown();
  for (std::size_t i = uFirst; i < shown.size(); ++i) sShown += shown[i].text + "\n";
  return sShown;
}

// sFluid chosen in the editor while the line is lost as the instrument calculates it; the user
// cancels the box that says so. What he was told, in boxes and in the editor.
inline std::string ChooseTheFluidTheLineIsLostIn(frmEditFluidset& form,
                                                 automation::ScriptedPrompter& prompter, const char* sFluid) {
  frmEditFluidsetProbe probe(form);
  const std::size_t uBoxesBefore = prompter.Shown().size();
  prompter.Queue(automation::PromptAnswer::Cancel);
  QComboBox* fluids = probe.Combo("cboFluid");
  const int iFluid = fluids->findText(sFluid);
  EXPECT_GE(iFluid, 0) << sFluid;
  fluids->setCurrentIndex(iFluid);
  EXPECT_FALSE(probe.bCalcValid());
  const std::string sTold = BoxesShownSince(prompter, uBoxesBefore) + probe.sDiagnosticShown();
  EXPECT_NE(sTold.find("Instrument disconnected."), std::string::npos) << sTold;
  return sTold;
}

// The user closes the program while something is owed and, asked first, leaves it to the next
// start. The question he was asked.
inline std::string CloseLeavingWhatIsOwed(frmMain& window, automation::ScriptedPrompter& prompter) {
  const std::size_t uBoxesBefore = prompter.Shown().size();
  prompter.Queue(automation::PromptAnswer::No);
  window.close();
  const std::string sAsked = BoxesShownSince(prompter, uBoxesBefore);
  EXPECT_EQ(prompter.Shown().size(), uBoxesBefore + 1) << sAsked;
  EXPECT_NE(sAsked.find("No: the program closes and puts it right at the next connection."),
            std::string::npos)
      << sAsked;
  return sAsked;
}

}  // namespace Mervane::testing
