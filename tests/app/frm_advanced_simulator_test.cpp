// The custom fluid dialog ("Advanced") opened as a user opens it on the simulator playing a family
// instrument, as `tools/run --simulator --role family` starts it: from the fluidset editor on the
// fluidset set by the customer, as the editor read it, after the user typed other conditions and
// after the instrument calculated another fluid. It opens without a box, and each density box shows
// a density the fluidset holds, never a 0 for one it does not.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/core/number_texts.h"
#include "app/frm_advanced.h"
#include "app/frm_fluidset_editor.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/fluidset_editor_fixture.h"

namespace Mervane {
namespace {

// The family instrument's fluidset of air set by the customer.
constexpr std::int32_t kCustomerSlot = 1;

class AdvancedOnFamilyInstrumentTest : public testing::DefaultSimulatorTest {
 protected:
  AdvancedOnFamilyInstrumentTest() : DefaultSimulatorTest(instrument_sim::Role::kFamilyController) {}
};

TEST_F(AdvancedOnFamilyInstrumentTest, ItOpensWithoutABoxAndShowsNoDensityItDoesNotHold) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  // The box given the value, left for the next box, which takes it.
  const auto type = [](frmEditFluidset& form, const char* sBox, const char* sValue, const char* sNext) {
    QLineEdit* box = frmEditFluidsetProbe(form).Box(sBox);
    box->selectAll();
    QTest::keyClicks(box, sValue);
    frmEditFluidsetProbe(form).Box(sNext)->setFocus();
  };
  const struct {
    const char* sWhat;
    const char* sButton;
    std::function<void(frmEditFluidset&)> before;
    const char* sActualConditions;
  } cases[] = {
      {"a new fluidset", "cmdAdd", [](frmEditFluidset&) {}, "kg/m3 @ 20 °C, 4.013 bar (a)"},
      {"as read", "cmdEdit", [](frmEditFluidset&) {}, "kg/m3 @ 20 °C, 5 bar (a)"},
      // The instrument's calculation leaves no density at the record's conditions.
      {"other conditions calculated", "cmdEdit",
       [&](frmEditFluidset& form) {
         type(form, "txtPup", "4", "txtTemperature");
         type(form, "txtTemperature", "30", "txtPdown");
         QTest::mouseClick(frmEditFluidsetProbe(form).Button("cmdCalculate"), Qt::LeftButton);
       },
       "kg/m3 @ 30 °C, 4 bar (a)"},
      {"another fluid calculated", "cmdEdit",
       [](frmEditFluidset& form) {
         QComboBox* fluids = frmEditFluidsetProbe(form).Combo("cboFluid");
         fluids->setCurrentIndex(fluids->findText("CO2"));
       },
       "kg/m3 @ 20 °C, 5 bar (a)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sWhat);
    testing::OpenEditor(
        *window, *advPrompter, c.sButton, kCustomerSlot,
        [&](frmEditFluidset& form) {
          c.before(form);
          const std::size_t uBoxes = BoxTexts().size();
          testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
            EXPECT_EQ(::testing::PrintToString(BoxTextsSince(uBoxes)), "{}");
            for (const char* sBox :
                 {"txtDensityActual", "txtDensityCustom", "txtDensityNormal", "txtDensityStandard"}) {
              const std::string sShown = dialog.Box(sBox)->text().toStdString();
              const std::optional<double> dShown = TypedNumber(sShown);
              EXPECT_TRUE(sShown.empty() || (dShown && *dShown > 0)) << sBox << " shows " << sShown;
            }
            EXPECT_EQ(dialog.Label("lblDensAct")->text().toStdString(), c.sActualConditions);
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
          });
        },
        [this] { return BoxTextsJoined(); });
  }
}

}  // namespace
}  // namespace Mervane
