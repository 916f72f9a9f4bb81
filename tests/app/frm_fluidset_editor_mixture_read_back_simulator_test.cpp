// The family instrument the simulator plays: its customer's fluidset given 80 % argon and 20 % carbon
// dioxide by moles in the mixture editor and written with OK; the program connected again, the
// editor opened on it reads the mixture back and offers its actual conditions as it offers them for a
// fluid of the list, ready to be calculated where the user types them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/frm_edit_mix.h"
#include "app/frm_fluidset_editor.h"
#include "tests/app/box_typing.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/mixture_rows.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::kCustomerSlot;

class MixtureReadBackTest : public testing::DefaultSimulatorTest {
 protected:
  MixtureReadBackTest() : DefaultSimulatorTest(instrument_sim::Role::kFamilyController) {}
};

// Which condition boxes take input, one digit each: inlet, outlet, temperature.
std::string ConditionsOpen(frmEditFluidsetProbe& probe) {
  std::string sDigits;
  for (const char* sBox : {"txtPup", "txtPdown", "txtTemperature"})
    sDigits += probe.Box(sBox)->isEnabled() ? '1' : '0';
  return sDigits;
}

TEST_F(MixtureReadBackTest, TheConditionsOfAMixtureReadBackAreOpen) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [](frmEditMix& dialog) {
          dialog.FractionTypeOption(MixFractionType::kMole)->setChecked(true);
          testing::FillMixtureRow(dialog, 0, "80", "Ar");
          testing::FillMixtureRow(dialog, 1, "20", "CO2");
          QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
          EXPECT_FALSE(dialog.isVisible());
        });
        frmEditFluidsetProbe probe(form);
        EXPECT_EQ(probe.Selected("cboFluid"), "Mix");
        EXPECT_EQ(ConditionsOpen(probe), "111") << "after the mixture editor";
        testing::WriteWithOk(form);
      },
      [this] { return BoxTextsJoined(); });
  ASSERT_EQ(BoxTextsJoined(), "");
  SwitchOff(*window);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();

  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        EXPECT_EQ(probe.Selected("cboFluid"), "Mix");
        EXPECT_TRUE(probe.bCalcValid()) << probe.sStatus() << " / " << probe.sDiagnosticShown();
        EXPECT_EQ(ConditionsOpen(probe), "111")
            << "status: " << probe.sStatus() << "\npanel: " << probe.sDiagnosticShown()
            << "\ntool tip: " << probe.Box("txtPup")->toolTip().toStdString();
        // A typed inlet is calculated with the mixture the fluidset holds.
        testing::TypeAndLeave(form, probe.Box("txtPup"), "4");
        QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
        EXPECT_TRUE(probe.bCalcValid()) << probe.sStatus() << " / " << probe.sDiagnosticShown();
        EXPECT_EQ(probe.Box("txtPup")->text().toStdString(), "4");
        EXPECT_EQ(probe.Selected("cboFluid"), "Mix");
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_EQ(frmEditFluidsetProbe::BesidesMoves(BoxTexts()), std::vector<std::string>{})
      << "nothing refused, at most the capacity moved into the mixture's range at 4 bar (a)";
}

}  // namespace
}  // namespace Mervane
