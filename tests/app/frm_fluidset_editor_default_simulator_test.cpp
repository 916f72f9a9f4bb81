// The program's one job against the instrument simulator as it starts, over its paced line: the
// editor opened on the customer's air fluidset, the fluid changed to argon, written with OK; after
// the program connected again, the instrument gives back what was written: the fluid, the
// capacity, the range and the curve, each as the instrument keeps a number (single precision). And
// condition boxes that hold no number, which leave the instrument's conditions as they were.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/core/number_texts.h"
#include "app/frm_fluidset_editor.h"
#include "datamodel/fluid_set.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/screenshot_folder.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::DefaultSimulatorTest;

// The simulator's fluidset of air set by the customer.
using testing::kCustomerSlot;
// A single-precision number's relative resolution.
constexpr double kSinglePrecision = 1.2e-7;

struct Written {
  std::string sFluid;
  double dCapacity = 0;
  double dCapMin = 0;
  double dCapMax = 0;
  std::vector<std::pair<double, double>> curve;
};

Written WrittenOf(const KVNDataClassic::FluidSet& fs) {
  Written written{fs.sFluid, fs.dCapacity, fs.dCapMin, fs.dCapMax, {}};
  for (std::int32_t i = 0; i < fs.lLUTElementCount(); ++i) {
    double dX = 0;
    double dY = 0;
    std::string sWarning;
    fs.GetLUTElement(i, dX, dY, sWarning);
    written.curve.emplace_back(dX, dY);
  }
  return written;
}

void ExpectSameNumber(double dRead, double dWritten, const char* sWhat) {
  EXPECT_NEAR(dRead, dWritten, std::abs(dWritten) * kSinglePrecision) << sWhat;
}

TEST_F(DefaultSimulatorTest, ArgonWrittenWithOkIsReadBackAfterConnectingAgain) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();

  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        QComboBox* fluids = probe.Combo("cboFluid");
        const int iArgon = fluids->findText("Ar");
        ASSERT_GE(iArgon, 0);
        fluids->setCurrentIndex(iArgon);
        EXPECT_EQ(probe.sDiagnosticShown(), "");
        probe.PressOk();
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_EQ(BoxTextsJoined(), "");
  const Written written = WrittenOf(*realEngine->oData()->aoFluidSets(kCustomerSlot));
  ASSERT_EQ(written.sFluid, "Ar");
  ASSERT_GE(written.curve.size(), 2U);

  SwitchOff(*window);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  std::string sWarning;
  ASSERT_EQ(realEngine->ReadFluidset(frmMainProbe::Conversation(*window), kCustomerSlot, sWarning), "");
  EXPECT_EQ(sWarning, "");
  const Written read = WrittenOf(*realEngine->oData()->aoFluidSets(kCustomerSlot));
  EXPECT_EQ(read.sFluid, "Ar");
  ExpectSameNumber(read.dCapacity, written.dCapacity, "capacity");
  ExpectSameNumber(read.dCapMin, written.dCapMin, "lowest capacity");
  ExpectSameNumber(read.dCapMax, written.dCapMax, "highest capacity");
  ASSERT_EQ(read.curve.size(), written.curve.size());
  for (std::size_t i = 0; i < read.curve.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSameNumber(read.curve[i].first, written.curve[i].first, "signal");
    ExpectSameNumber(read.curve[i].second, written.curve[i].second, "flow");
  }
  EXPECT_EQ(BoxTextsJoined(), "");
}

// Text that is no number in a condition box, or an empty box, read as 0 would pass as 0 bar (a) or
// 0 °C and be written: each is refused when the user leaves the box, the box shows the condition
// again, and the instrument keeps its own after OK.
TEST_F(DefaultSimulatorTest, ConditionsTypedAsNoNumberAreRefusedAndTheInstrumentKeepsItsOwn) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto held = [&](const char* sName) {
    return std::get<double>(simulator.GetValue(kNode, sName, {kCustomerSlot, -1}));
  };
  const double dOutlet = held("Pdownstream");
  const double dTemperature = held("FluidTemperature");

  std::vector<std::string> asShownAfter;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        for (const auto& [sBox, sTyped] :
             std::vector<std::pair<const char*, const char*>>{{"txtPdown", "abc"}, {"txtTemperature", ""}}) {
          QLineEdit* box = probe.Box(sBox);
          ASSERT_TRUE(box->isEnabled()) << sBox;
          form.activateWindow();
          box->setFocus();
          ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
          box->selectAll();
          QTest::keyClicks(box, sTyped);
          if (*sTyped == '\0') QTest::keyClick(box, Qt::Key_Delete);
          QTest::keyClick(box, Qt::Key_Tab);
          asShownAfter.push_back(box->text().toStdString());
        }
        EXPECT_TRUE(form.grab().save(QString::fromStdString(
            (testing::ScreenshotFolder() / "fluidset_editor_conditions_no_number.png").string())));
        QPushButton* calculate = probe.Button("cmdCalculate");
        if (calculate->isEnabled()) calculate->click();
        probe.PressOk();
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_EQ(BoxTextsJoined(), "Pressure outlet must be a number.\nTemperature must be a number.\n");
  EXPECT_EQ(asShownAfter, (std::vector<std::string>{Var2Str4GUI(dOutlet), Var2Str4GUI(dTemperature)}));
  EXPECT_EQ(held("Pdownstream"), dOutlet);
  EXPECT_EQ(held("FluidTemperature"), dTemperature);
}

// A fluid chosen where it is not gas is refused with the fluid engine's reason in one message,
// whichever way the editor calculates fluid properties (the look-up database's records, the property
// library; switched to as the hidden button does): no good calculation, nothing to write, and the
// instrument's store stays word for word as it was.
class NotGasSimulatorTest : public DefaultSimulatorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NotGasSimulatorTest, AFluidThatIsNotGasIsRefusedWithItsReasonInOneMessage) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  while (frmMainProbe::sCalcMode(*window) != GetParam()) {
    window->findChild<QPushButton*>("cmdSwitchOxal")->click();
    ASSERT_NE(frmMainProbe::sCalcMode(*window), "DDDDDDDD") << GetParam();
  }
  const auto storeOf = [this] {
    return simulator.WithSimulator(
        [](instrument_sim::Simulator& s) { return s.Node(kNode).FluidsetStore(kCustomerSlot); });
  };
  const auto held = storeOf();
  const struct {
    const char* sFluid;
    const char* sInlet;  // bar (a)
  } cases[] = {{"C4H10 #1", "5"}, {"C4H10 #2", "5"}, {"SiH2Cl2", "5"}, {"C3H8", "10"}};

  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        QComboBox* fluids = probe.Combo("cboFluid");
        const int iAir = fluids->currentIndex();
        for (const auto& c : cases) {
          SCOPED_TRACE(std::string(c.sFluid) + " at " + c.sInlet + " bar (a)");
          fluids->setCurrentIndex(iAir);
          probe.Box("txtTemperature")->setText("20");
          probe.Box("txtPup")->setText(c.sInlet);
          probe.CalculateRange();
          ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
          const std::size_t uBoxesBefore = BoxTexts().size();
          const int iFluid = fluids->findText(c.sFluid);
          ASSERT_GE(iFluid, 0);
          fluids->setCurrentIndex(iFluid);
          std::vector<std::string> asShown = BoxTextsSince(uBoxesBefore);
          if (!probe.sDiagnosticShown().empty()) asShown.push_back(probe.sDiagnosticShown());
          EXPECT_EQ(asShown.size(), 1U) << ::testing::PrintToString(asShown);
          if (!asShown.empty()) {
            EXPECT_EQ(asShown.front().rfind(std::string(c.sFluid) + " is not gas at 20", 0), 0U)
                << asShown.front();
          }
          EXPECT_FALSE(probe.bCalcValid());
          EXPECT_FALSE(probe.Button("cmdOK")->isEnabled());
          EXPECT_TRUE(storeOf() == held) << "the instrument's fluidset changed";
          // Another unit chosen after the refusal says it again, in its own words and nothing more.
          const std::size_t uBoxesUnit = BoxTexts().size();
          QComboBox* units = probe.Combo("cboUnit");
          units->setCurrentIndex((units->currentIndex() + 1) % units->count());
          EXPECT_EQ(BoxTextsSince(uBoxesUnit), std::vector<std::string>{})
              << units->currentText().toStdString();
          EXPECT_EQ(probe.sDiagnosticShown().rfind(std::string(c.sFluid) + " is not gas at 20", 0), 0U)
              << probe.sDiagnosticShown();
          EXPECT_FALSE(probe.Button("cmdOK")->isEnabled());
        }
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_TRUE(storeOf() == held) << "the instrument's fluidset changed";
}

INSTANTIATE_TEST_SUITE_P(CalculationModes, NotGasSimulatorTest, ::testing::Values("DDDDDDDD", "FFFFFFFF"));

}  // namespace
}  // namespace Mervane
