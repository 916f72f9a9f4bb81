// The fluidset editor writes what it shows, over the paced simulator as a user runs it (the gas
// controller and the family instrument) and on the demonstration data, judged by what the
// instrument holds afterwards: a condition typed into its box is calculated with before OK writes
// it, never replaced by the old one; a capacity the program puts into the box itself is said in the
// status line and lies within the range shown, or the editor shows what the fluidset holds, marked,
// with OK closed, as it shows a held controller speed outside the speed's scale; and a calculation
// that leaves no range says why and leaves OK closed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/core/capacity_edit.h"
#include "app/core/editor_texts.h"
#include "app/core/number_texts.h"
#include "app/frm_fluidset_editor.h"
#include "automation/text.h"
#include "tests/app/box_typing.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/instrument_words.h"
#include "tests/app/screenshot_folder.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::TypeAndLeave;

using instrument_sim::Role;
using testing::DefaultSimulatorTest;

// The simulator's fluidset of air set by the customer (1.5 ln/min at 5 bar (a), 1 bar (a), 20 °C),
// and the demonstration's nitrogen.
using testing::kCustomerSlot;
constexpr std::int32_t kDemoSlot = 0;

void Choose(frmEditFluidsetProbe& probe, const char* sList, const char* sEntry) {
  QComboBox* list = probe.Combo(sList);
  const int iEntry = list->findText(sEntry);
  ASSERT_GE(iEntry, 0) << sEntry;
  list->setCurrentIndex(iEntry);
}

std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

// The simulator playing the role a case names.
template <typename Case>
class RoleSimulatorTest : public DefaultSimulatorTest, public ::testing::WithParamInterface<Case> {
 protected:
  RoleSimulatorTest() : DefaultSimulatorTest(::testing::WithParamInterface<Case>::GetParam().role) {}

  std::map<std::pair<std::int32_t, int>, instrument_sim::Bytes> Store() {
    return simulator.WithSimulator(
        [](instrument_sim::Simulator& s) { return s.Node(kNode).FluidsetStore(kCustomerSlot); });
  }
  instrument_sim::ParameterValue Held(const char* sName) {
    return simulator.GetValue(kNode, sName, {kCustomerSlot, -1});
  }
  // The program connected to the simulated instrument, or showing the demonstration data; none when
  // it could not connect.
  std::unique_ptr<frmMain> Connected(bool bDemo) {
    auto window = Start(bDemo);
    if (window == nullptr) return nullptr;
    if (!bDemo) SwitchOn(*window);
    if (frmMainProbe::bConnected(*window)) return window;
    ADD_FAILURE() << "not connected: " << BoxTextsJoined();
    return nullptr;
  }
  // What the instrument holds, as the program connected again reads it back.
  const KVNDataClassic::FluidSet& ReadBack(frmMain& window) {
    SwitchOff(window);
    SwitchOn(window);
    EXPECT_TRUE(frmMainProbe::bConnected(window)) << BoxTextsJoined();
    std::string sWarning;
    EXPECT_EQ(realEngine->ReadFluidset(frmMainProbe::Conversation(window), kCustomerSlot, sWarning), "");
    return *realEngine->oData()->aoFluidSets(kCustomerSlot);
  }
};

// A condition typed and accepted by its box closes OK until it is calculated with; a fluid chosen
// then is calculated at it, the box keeps it, and OK writes it.
struct ConditionCase {
  const char* sName;
  Role role;
  const char* sBox;
  const char* sTyped;
  const char* sFluid;
};
void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.sName; }

using TypedConditionTest = RoleSimulatorTest<ConditionCase>;

TEST_P(TypedConditionTest, IsCalculatedWithBeforeOkWritesItAndNeverReplacedByTheOldOne) {
  const ConditionCase& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto before = Store();
  std::vector<std::string> asMoved;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        QLineEdit* box = probe.Box(c.sBox);
        ASSERT_TRUE(box->isEnabled());
        // While the box still has the focus, OK closes as the condition is typed and the status line
        // says why at once; Enter, which presses OK, then writes nothing.
        testing::TypeInto(form, box, c.sTyped);
        EXPECT_FALSE(probe.Button("cmdOK")->isEnabled());
        EXPECT_EQ(probe.sStatus(), kCalculateRangeFirst);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(probe.sStatus(), kCalculateRangeFirst);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(Text(box), c.sTyped);
        EXPECT_FALSE(probe.Button("cmdOK")->isEnabled()) << "OK would write without the typed condition";
        EXPECT_EQ(probe.sStatus(), kCalculateRangeFirst);
        probe.Button("cmdOK")->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(Store() == before) << "nothing written";

        Choose(probe, "cboFluid", c.sFluid);
        EXPECT_EQ(Text(box), c.sTyped) << "the calculation used the typed condition";
        EXPECT_TRUE(probe.bCalcValid()) << BoxTextsJoined() << probe.sDiagnosticShown();
        // Where the range at the typed condition leaves out the capacity, it is set to the end and
        // said in a box too.
        if (!probe.sMoveSaid().empty()) asMoved.push_back(probe.sMoveSaid());
        probe.PressOk();
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_EQ(BoxTexts(), asMoved);
  const KVNDataClassic::FluidSet& read = ReadBack(*window);
  EXPECT_EQ(std::string(automation::TrimEnd(read.sFluid)), c.sFluid);
  const double dHeld = std::string(c.sBox) == "txtPup"     ? read.dPup
                       : std::string(c.sBox) == "txtPdown" ? read.dPdown
                                                           : read.dFluidTemp;
  EXPECT_FLOAT_EQ(dHeld, std::stod(c.sTyped));
}

INSTANTIATE_TEST_SUITE_P(
    EveryConditionBox, TypedConditionTest,
    ::testing::Values(ConditionCase{"GasInlet", Role::kGasController, "txtPup", "4", "Ar"},
                      ConditionCase{"GasOutlet", Role::kGasController, "txtPdown", "0.5", "Ar"},
                      ConditionCase{"GasTemperature", Role::kGasController, "txtTemperature", "30", "Ar"},
                      ConditionCase{"FamilyInlet", Role::kFamilyController, "txtPup", "3", "N2"},
                      ConditionCase{"FamilyOutlet", Role::kFamilyController, "txtPdown", "0.5", "N2"},
                      ConditionCase{"FamilyTemperature", Role::kFamilyController, "txtTemperature", "30",
                                    "N2"}),
    [](const auto& info) { return std::string(info.param.sName); });

// Whenever the program puts a capacity into the box itself (a fluid chosen, a unit chosen, the
// opening, a calculation), it says so in the status line, with the digits the box shows, and the box
// lies within the range shown; one it moved into the range it says in a box too, as it does of a
// typed one;
// the opening shows what the fluidset holds, marked where it lies outside the range, with OK closed
// until the box holds a capacity within it. OK then writes what the box shows. On the gas
// controller, the family instrument and the demonstration data; the fluidset starts with a capacity
// outside its range (3 ln/min against 0.3386 to 1.544, the demonstration's 1950 ln/h against 20.33
// to 83.94) for all but the fluid chosen, which starts at the range's end, and a unit type chosen,
// whose conversion of the held 1.5 ln/min gives more digits than four. What the instrument then holds
// is the number the box showed, to its last digit (an end the end itself), and never beyond the
// range's end.
enum class Target { kGasController, kFamily, kDemo };
enum class Action { kOpening, kUnit, kUnitType, kCalculation, kFluid };
struct ProgramSetCase {
  const char* sName;
  Role role;
  Target target;
  Action action;
};
void PrintTo(const ProgramSetCase& c, std::ostream* out) { *out << c.sName; }

using ProgramSetCapacityTest = RoleSimulatorTest<ProgramSetCase>;

TEST_P(ProgramSetCapacityTest, IsSaidLiesInTheRangeShownAndIsWhatOkWrites) {
  const ProgramSetCase& c = GetParam();
  const bool bDemo = c.target == Target::kDemo;
  auto window = Connected(bDemo);
  ASSERT_NE(window, nullptr);
  const std::int32_t lSlot = bDemo ? kDemoSlot : kCustomerSlot;
  const char* sHeld = bDemo ? "1950" : "3";
  if (c.action != Action::kFluid && c.action != Action::kUnitType) {
    if (bDemo) {
      realEngine->oData()->aoFluidSets(kDemoSlot)->dCapacity = 1950;
    } else {
      simulator.SetValue(kNode, "Capacity", 3.0, {kCustomerSlot, -1});
    }
  }
  std::string sShown;
  std::string sUnit;
  std::vector<std::string> asMoved;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", lSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        QLineEdit* capacity = probe.Box("txtCapacity");
        const auto rangeEnd = [&] { return probe.Label("lblCapMax")->text().toStdString(); };
        const std::string sFluid = probe.Selected("cboFluid");
        // The box shows the range's end with the digits OK writes; the status line says those, and a
        // box too, as it does of a typed capacity it moves.
        const auto expectSaid = [&](const std::string& sFrom) {
          asMoved.push_back(probe.sStatus());
          sUnit = probe.Selected("cboUnit");
          const std::string sFront =
              "Full scale capacity " + sFrom + " " + sUnit + " lies outside the range of ";
          EXPECT_EQ(probe.sStatus().rfind(sFront, 0), 0U) << probe.sStatus();
          const std::string sBack = "; set to " + Text(capacity) + " " + sUnit + ".";
          EXPECT_TRUE(probe.sStatus().ends_with(sBack)) << probe.sStatus() << " / " << sBack;
          EXPECT_EQ(Text(capacity), rangeEnd()) << "the end the range shows, to the digit";
          EXPECT_TRUE(probe.Button("cmdOK")->isEnabled());
        };
        if (c.action == Action::kUnitType) {
          const std::string sFrom = Text(capacity) + " " + probe.Selected("cboUnit");
          Choose(probe, "cboUnitType", "Standard Volume Flow");
          sUnit = probe.Selected("cboUnit");
          EXPECT_EQ(probe.sStatus(),
                    "Full scale capacity " + sFrom + " converted to " + Text(capacity) + " " + sUnit + ".");
          EXPECT_NE(Text(capacity), Var2Str4GUI(automation::Variant(StrToDbl(Text(capacity)))))
              << "a conversion with more digits than four";
        } else if (c.action == Action::kFluid) {
          const std::string sEnd = rangeEnd();
          TypeAndLeave(form, capacity, sEnd);
          Choose(probe, "cboFluid", "CO2");
          ASSERT_TRUE(probe.bCalcValid()) << probe.sDiagnosticShown();
          expectSaid(sEnd);
        } else {
          // The opening shows what the fluidset holds, marked, and says why OK is closed.
          EXPECT_EQ(Text(capacity), sHeld);
          EXPECT_EQ(capacity->palette().color(QPalette::Base), QColor(255, 0, 0)) << "marked";
          EXPECT_EQ(probe.sStatus().rfind("The fluidset holds " + std::string(sHeld) + " " +
                                              probe.Selected("cboUnit") + ", outside the range of " + sFluid,
                                          0),
                    0U)
              << probe.sStatus();
          EXPECT_FALSE(probe.Button("cmdOK")->isEnabled()) << "OK would write a capacity outside the range";
          EXPECT_TRUE(probe.sStatus().ends_with(": type a capacity within it.")) << probe.sStatus();
          EXPECT_TRUE(capacity->toolTip().toStdString().ends_with(": type a capacity within it."))
              << capacity->toolTip().toStdString();
          if (c.action == Action::kOpening) {
            TypeAndLeave(form, capacity, sHeld);
            EXPECT_EQ(probe.sStatus().rfind("The fluidset holds " + std::string(sHeld), 0), 0U)
                << "the reason stands while the box is not corrected: " << probe.sStatus();
            const std::string sEnd = rangeEnd();
            TypeAndLeave(form, capacity, sEnd);
            EXPECT_TRUE(probe.Button("cmdOK")->isEnabled());
          } else if (c.action == Action::kUnit) {
            const std::string sFrom = probe.Selected("cboUnit");
            Choose(probe, "cboUnit", sFrom == "ln/min" ? "ln/h" : "ln/min");
            const double dConverted = std::stod(sHeld) * (sFrom == "ln/min" ? 60.0 : 1.0 / 60.0);
            expectSaid(KeptNumberText(dConverted));
          } else {
            probe.CalculateRange();
            expectSaid(sHeld);
          }
        }
        EXPECT_NE(capacity->palette().color(QPalette::Base), QColor(255, 0, 0)) << "no longer marked";
        sShown = Text(capacity);
        sUnit = probe.Selected("cboUnit");
        // Within the range shown, by the digits shown of the capacity and of each end.
        const auto [dMin, dMax] = probe.CapacityRange();
        EXPECT_FALSE(OutsideRange(StrToDbl(sShown), {dMin, dMax})) << sShown;
        EXPECT_TRUE(form.grab().save(QString::fromStdString(
            (testing::ScreenshotFolder() / ("fluidset_editor_program_set_" + std::string(c.sName) + ".png"))
                .string())));
        probe.PressOk();
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_EQ(BoxTexts(), asMoved);
  if (bDemo) {
    // An end the box was set to is written as the end itself, which shows as the box did.
    const auto& written = *realEngine->oData()->aoFluidSets(kDemoSlot);
    EXPECT_EQ(KeptNumberText(written.dCapacity), sShown);
    EXPECT_GE(written.dCapacity, written.dCapMin);
    EXPECT_LE(written.dCapacity, written.dCapMax);
    EXPECT_EQ(written.sCapUnit, sUnit);
  } else {
    // On the wire the value the editor held, which the box shows to its six digits: a unit change
    // converts the value held, not the digits shown.
    const double dWritten = std::get<double>(Held("Capacity"));
    EXPECT_EQ(KeptNumberText(dWritten), sShown);
    // Within the range the instrument holds afterwards, as its single precision holds both.
    EXPECT_LE(static_cast<float>(dWritten), static_cast<float>(std::get<double>(Held("CapacityMaximum"))));
    EXPECT_GE(static_cast<float>(dWritten), static_cast<float>(std::get<double>(Held("CapacityMinimum"))));
    const KVNDataClassic::FluidSet& read = ReadBack(*window);
    EXPECT_EQ(KeptNumberText(read.dCapacity), sShown);
    EXPECT_EQ(std::string(automation::TrimEnd(read.sCapUnit)), sUnit);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayAndInstrument, ProgramSetCapacityTest,
    ::testing::Values(
        ProgramSetCase{"GasOpening", Role::kGasController, Target::kGasController, Action::kOpening},
        ProgramSetCase{"GasUnit", Role::kGasController, Target::kGasController, Action::kUnit},
        ProgramSetCase{"GasUnitType", Role::kGasController, Target::kGasController, Action::kUnitType},
        ProgramSetCase{"GasCalculation", Role::kGasController, Target::kGasController, Action::kCalculation},
        ProgramSetCase{"GasFluid", Role::kGasController, Target::kGasController, Action::kFluid},
        ProgramSetCase{"FamilyOpening", Role::kFamilyController, Target::kFamily, Action::kOpening},
        ProgramSetCase{"FamilyUnit", Role::kFamilyController, Target::kFamily, Action::kUnit},
        ProgramSetCase{"FamilyUnitType", Role::kFamilyController, Target::kFamily, Action::kUnitType},
        ProgramSetCase{"FamilyCalculation", Role::kFamilyController, Target::kFamily, Action::kCalculation},
        ProgramSetCase{"FamilyFluid", Role::kFamilyController, Target::kFamily, Action::kFluid},
        ProgramSetCase{"DemoOpening", Role::kGasController, Target::kDemo, Action::kOpening},
        ProgramSetCase{"DemoUnit", Role::kGasController, Target::kDemo, Action::kUnit},
        ProgramSetCase{"DemoCalculation", Role::kGasController, Target::kDemo, Action::kCalculation},
        ProgramSetCase{"DemoFluid", Role::kGasController, Target::kDemo, Action::kFluid}),
    [](const auto& info) { return std::string(info.param.sName); });

// A controller speed the fluidset holds outside the speed's scale (0.2 to 5) is shown as held, not
// as the scale's end, and said in the status line as long as the box shows it: OK keeps it, and a
// speed the user gives instead (also the scale's end the box used to show) is what OK writes. On the
// gas controller, the family instrument and the demonstration data.
struct HeldSpeedCase {
  const char* sName;
  Role role;
  Target target;
  const char* sTyped;  // nullptr: the box left as it opened
  double dWritten;
};
void PrintTo(const HeldSpeedCase& c, std::ostream* out) { *out << c.sName; }

using HeldSpeedTest = RoleSimulatorTest<HeldSpeedCase>;

TEST_P(HeldSpeedTest, IsShownAsHeldAndSaidAndOkWritesTheSpeedShown) {
  const HeldSpeedCase& c = GetParam();
  const bool bDemo = c.target == Target::kDemo;
  auto window = Connected(bDemo);
  ASSERT_NE(window, nullptr);
  const std::int32_t lSlot = bDemo ? kDemoSlot : kCustomerSlot;
  if (bDemo) {
    realEngine->oData()->aoFluidSets(kDemoSlot)->dKspeed = 7;
  } else {
    simulator.SetValue(kNode, "Kspeed", 7.0, {kCustomerSlot, -1});
  }
  const std::string sSaid =
      "The fluidset holds speed 7, outside the speed's range (0.2 - 5): OK keeps it unless another speed is "
      "given.";
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", lSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        QLineEdit* speed = probe.Box("txtKspeed");
        ASSERT_TRUE(probe.bCalcValid()) << probe.sDiagnosticShown();
        EXPECT_EQ(Text(speed), "7.0");
        EXPECT_EQ(speed->toolTip().toStdString(), sSaid);
        EXPECT_EQ(probe.sStatus(), sSaid);
        TypeAndLeave(form, speed, "7.0");
        EXPECT_EQ(probe.sStatus(), sSaid) << "said while the box shows it";
        if (c.sTyped != nullptr) {
          TypeAndLeave(form, speed, c.sTyped);
          EXPECT_EQ(probe.sStatus(), "Ready");
          EXPECT_EQ(speed->toolTip().toStdString(), "");
        }
        EXPECT_TRUE(probe.Button("cmdOK")->isEnabled());
        probe.PressOk();
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_EQ(BoxTextsJoined(), "");
  if (bDemo) {
    EXPECT_EQ(realEngine->oData()->aoFluidSets(kDemoSlot)->dKspeed, c.dWritten);
  } else {
    EXPECT_FLOAT_EQ(ReadBack(*window).dKspeed, c.dWritten);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryInstrument, HeldSpeedTest,
    ::testing::Values(HeldSpeedCase{"GasScaleEnd", Role::kGasController, Target::kGasController, "5", 5},
                      HeldSpeedCase{"GasKept", Role::kGasController, Target::kGasController, nullptr, 7},
                      HeldSpeedCase{"FamilyScaleEnd", Role::kFamilyController, Target::kFamily, "5", 5},
                      HeldSpeedCase{"DemoTyped", Role::kGasController, Target::kDemo, "2", 2}),
    [](const auto& info) { return std::string(info.param.sName); });

// A calculation of the family instrument that gives no capacity range (an inlet pressure so near
// the outlet's that the valve passes less than the sensor's least) says why in words, gives no
// accuracy hint for a range it does not show, and closes OK; OK pressed writes nothing, and the
// instrument keeps every word it held.
class NoRangeTest : public DefaultSimulatorTest {
 protected:
  NoRangeTest() : DefaultSimulatorTest(Role::kFamilyController) {}
};

TEST_F(NoRangeTest, SaysWhyAndOkWritesNothing) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        TypeAndLeave(form, probe.Box("txtPup"), "1.05");
        probe.Button("cmdCalculate")->click();
        EXPECT_FALSE(probe.Label("lblCapMax")->isVisible());
        EXPECT_FALSE(probe.bMarksShown("lblInfo"))
            << "no hint where no capacity can lie in the sensor's range";
        const std::string sReason = probe.sDiagnosticShown();
        EXPECT_NE(
            sReason.find("The actual conditions cause no overlap in the capacity ranges of the sensor and "
                         "the valve.\r\nPlease increase the pressure difference to resolve this situation."),
            std::string::npos)
            << sReason;
        EXPECT_FALSE(probe.bCalcValid());
        EXPECT_FALSE(probe.Button("cmdOK")->isEnabled());
        EXPECT_TRUE(form.grab().save(QString::fromStdString(
            (testing::ScreenshotFolder() / "fluidset_editor_no_range_family.png").string())));
        probe.Button("cmdOK")->click();
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_EQ(testing::ChangedWords(asBefore, testing::InstrumentWords(simulator, kNode)),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace Mervane
