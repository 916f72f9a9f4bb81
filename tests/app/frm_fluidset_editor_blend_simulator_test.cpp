// A blend the factory named in the customer's fluidset of the gas controller the simulator plays as
// it starts, an instrument whose fluidsets the program calculates itself: the editor calculates the
// blend as the mixture it holds, another unit is chosen, OK writes it, and the instrument holds the
// blend as it was, its name and every mixture word, in the new unit with the capacity and range the
// editor showed; connected again, the editor opens it with that range, ready to be written again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "app/core/number_texts.h"
#include "app/frm_fluidset_editor.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/factory_blend.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/instrument_words.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::kFactoryBlend;

// The simulator's fluidset of air set by the customer.
using testing::kCustomerSlot;
// The unit the blend is calculated for, other than the fluidset's ln/min.
constexpr const char* kOtherUnit = "ln/h";

class BlendSimulatorTest : public testing::DefaultSimulatorTest {
 protected:
  double HeldNumber(const char* sName) {
    return std::get<double>(simulator.GetValue(kNode, sName, {kCustomerSlot, -1}));
  }
  std::string HeldText(const char* sName) {
    return testing::WithoutTrailingBlanks(
        std::get<std::string>(simulator.GetValue(kNode, sName, {kCustomerSlot, -1})));
  }
  testing::MixtureWordMap HeldMixtureWords() {
    return testing::MixtureWords(simulator, kNode, kCustomerSlot);
  }

  // The editor opened on the customer's fluidset, showing the blend calculated without a word.
  void InEditor(frmMain& window, const std::function<void(frmEditFluidset&, frmEditFluidsetProbe&)>& act) {
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          EXPECT_EQ(probe.Selected("cboFluid"), kFactoryBlend);
          EXPECT_EQ(probe.sDiagnosticShown(), "") << "at the load";
          EXPECT_TRUE(probe.bCalcValid());
          act(form, probe);
        },
        [this] { return BoxTextsJoined(); });
    EXPECT_EQ(BoxTextsJoined(), "");
  }

  static std::string RangeShown(frmEditFluidsetProbe& probe) {
    return probe.Label("lblCapRange")->text().toStdString();
  }
};

TEST_F(BlendSimulatorTest, AFactoryBlendIsCalculatedAsItsMixtureAndWrittenWithItsWords) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  testing::GiveFactoryBlend(simulator, kNode, kCustomerSlot);
  const testing::MixtureWordMap blend = HeldMixtureWords();

  std::string sRange;
  std::string sCapacity;
  InEditor(*window, [&](frmEditFluidset& form, frmEditFluidsetProbe& probe) {
    QComboBox* units = probe.Combo("cboUnit");
    ASSERT_TRUE(units->isEnabled());
    units->setCurrentIndex(units->findText(kOtherUnit));
    EXPECT_EQ(probe.sDiagnosticShown(), "") << "after the unit";
    EXPECT_EQ(BoxTextsJoined(), "");
    sRange = RangeShown(probe);
    sCapacity = probe.Box("txtCapacity")->text().toStdString();
    probe.PressOk();
    EXPECT_FALSE(form.isVisible()) << probe.sStatus();
  });
  EXPECT_NE(sRange.find(std::string(" ") + kOtherUnit + " " + kFactoryBlend), std::string::npos) << sRange;
  EXPECT_EQ(HeldText("FluidName"), kFactoryBlend);
  EXPECT_TRUE(HeldMixtureWords() == blend) << "every mixture word as the factory left it";
  EXPECT_EQ(HeldText("CapUnitName"), kOtherUnit);
  EXPECT_EQ(Var2Str4GUI(HeldNumber("Capacity")), sCapacity);
  // The range as shown, with the digits a capacity is set with at its ends:
  // "Full scale capacity range: 20.3056 - 92.6514 ln/h".
  std::istringstream shown(sRange.substr(sRange.find(": ") + 2));
  double dShownMin = 0;
  std::string sTo;
  double dShownMax = 0;
  shown >> dShownMin >> sTo >> dShownMax;
  EXPECT_GT(dShownMax, dShownMin) << sRange;
  EXPECT_NEAR(HeldNumber("CapacityMinimum"), dShownMin, 0.005) << sRange;
  EXPECT_NEAR(HeldNumber("CapacityMaximum"), dShownMax, 0.005) << sRange;

  SwitchOff(*window);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  InEditor(*window, [&](frmEditFluidset&, frmEditFluidsetProbe& probe) {
    EXPECT_EQ(RangeShown(probe), sRange);
    EXPECT_EQ(probe.Box("txtCapacity")->text().toStdString(), sCapacity);
  });
}

}  // namespace
}  // namespace Mervane
