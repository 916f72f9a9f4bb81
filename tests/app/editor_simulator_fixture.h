#pragma once
// The program's main window over the real configuration engine against a simulated controller
// that holds the sample gas controller's air and nitrogen fluidsets, and the fluidset editor opened
// from it: the instrument set up once for the editor's simulator tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/adv_msg_box_layout.h"
#include "app/core/adv_prompter.h"
#include "app/frm_fluidset_editor.h"
#include "app/switch_led.h"
#include "automation/regional_settings.h"
#include "datamodel/fluid_set_copy.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/simulator_program_fixture.h"
#include "tests/app/simulator_test_names.h"
#include "tests/conversion/sample_instruments.h"

namespace Mervane::testing {

// The slots the sample's fluidsets are written into: air in the first and in the source fluidset
// (kSourceSlot), nitrogen in the second, which is the active one.
inline constexpr std::int32_t kAirSlot = 0;
inline constexpr std::int32_t kActiveSlot = 1;
// The fluidset kinds: set by the customer, and the source fluidset the instrument was calibrated on.
inline constexpr std::int32_t kSetByCustomer = 1;
inline constexpr std::int32_t kSourceKind = 5;
inline constexpr std::int32_t kConvertsInInstrumentNr = 345;
// What an instrument that converts a fluidset itself calculates for it: the capacity (kCapacityNr), its
// range, and the sensor's and the valve's range.
inline constexpr std::int32_t kCapacityMinimumNr = 247;
inline constexpr std::int32_t kCapacityMaximumNr = 248;
inline constexpr std::int32_t kSensorMinNr = 355;
inline constexpr std::int32_t kSensorMaxNr = 356;
inline constexpr std::int32_t kValveMinNr = 357;
inline constexpr std::int32_t kValveMaxNr = 358;

class EditorSimulatorFixture : public SimulatorProgramTest {
 protected:
  using GasController = KVNMultiFluidDLL::testing::GasController;

  explicit EditorSimulatorFixture(std::int64_t lSensorCode, const instrument_sim::LinePace& pace = {})
      : SimulatorProgramTest(pace) {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
    bProgramDialogs = true;
    // The sample controller's sensor, restriction, seals and valve.
    SetValue("SensorCode", lSensorCode);
    SetValue("SensorRevisionCode", std::int64_t{0});
    SetValue("RestrictionCode", std::int64_t{GasController::kRestrictionCode});
    SetValue("RestrictionNxP", std::int64_t{GasController::kNxP});
    SetValue("Seals", std::string("V,V"));
    SetValue("Orifice", GasController::kOrificeMm);
    SetValue("ValveCode", std::int64_t{GasController::kValveCode});
  }
  ~EditorSimulatorFixture() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  // The window switched on and connected to the instrument with full access.
  std::unique_ptr<frmMain> SwitchedOn() {
    auto window = Start();
    if (!window) return window;
    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(true);
    EXPECT_TRUE(frmMainProbe::bConnected(*window));
    EXPECT_TRUE(frmMainProbe::bMRMF(*window));
    return window;
  }

  // Writes the sample's air into the first fluidset (set by the customer) and the source fluidset
  // and its nitrogen into the second one, which is made active. Each write and the activation hold
  // the window's poll off, as the window's own actions do.
  void PrepareSlots(frmMain& window) {
    WriteSample(window, GasController::kAirSlot, kAirSlot, kSetByCustomer);
    WriteSample(window, GasController::kNitrogenSlot, kActiveSlot, kSetByCustomer);
    WriteSample(window, GasController::kAirSlot, kSourceSlot, kSourceKind);
    std::string sWarning;
    frmMainProbe::AsTheWindowsAction(window, [&] {
      EXPECT_EQ(realEngine->ActivateFluidset(frmMainProbe::Conversation(window), kActiveSlot, sWarning), "");
    });
    EXPECT_EQ(ActiveFluidNr(), kActiveSlot);
  }

  // One fluidset of the sample written into a slot of the instrument with the kind and the extra
  // formula-type bits given and its capacity range 0.1 to 2.6 ln/min; `GiveProperties` says what
  // the fluidset carries besides.
  void WriteSample(frmMain& window, std::int32_t lFrom, std::int32_t lTo, std::int32_t lFluidSetProp,
                   std::int32_t lFormulaBits = 0) {
    auto data = realEngine->oData();
    std::string sWarning;
    KVNDataClassic::CopyFluidSetData(sample_, lFrom, data, lTo, sWarning);
    EXPECT_EQ(sWarning, "");
    auto& fs = *data->aoFluidSets(lTo);
    fs.lFluidSetProp = lFluidSetProp;
    fs.lFormulaType |= lFormulaBits;
    fs.dCapMin = 0.1;
    fs.dCapMax = 2.6;
    GiveProperties(fs);
    frmMainProbe::AsTheWindowsAction(window, [&] {
      EXPECT_EQ(realEngine->WriteFluidset(frmMainProbe::Conversation(window), lTo, sWarning), "");
    });
    EXPECT_EQ(sWarning, "");
  }
  virtual void GiveProperties(KVNDataClassic::FluidSet& fs) = 0;

  // Opens the editor through the button on the slot's row (Edit) or on the first empty slot (Add);
  // `whileOpen` runs once the load has ended, and the editor is closed after it unless it closed
  // itself.
  void OpenEditor(frmMain& window, const char* sButton, std::int32_t lSlot,
                  const std::function<void(frmEditFluidset&)>& whileOpen) {
    testing::OpenEditor(window, *advPrompter, sButton, lSlot, whileOpen, [this] { return BoxTextsJoined(); });
  }

  // Clicks the button and runs `whileReady` on the editor it opens once the editor's load has ended.
  // The editor is looked for on each pass of the event loop, not waited for inside it, so a load
  // longer than a box's time-out, or one that closes the editor itself, is followed as well; an
  // editor that `whileReady` leaves open is cancelled. True when `whileReady` ran.
  static bool WhenTheEditorIsReady(QPushButton& button,
                                   const std::function<void(frmEditFluidset&)>& whileReady) {
    bool bRan = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* form = dynamic_cast<frmEditFluidset*>(QApplication::activeModalWidget());
      if (form == nullptr || !form->isVisible() || !frmEditFluidsetProbe(*form).bReady()) return;
      poll.stop();
      bRan = true;
      whileReady(*form);
      if (form->isVisible()) form->done(QDialog::Rejected);
    });
    poll.start(5);
    button.click();
    return bRan;
  }

  // What the instrument's own conversion leaves in the fluidset it converts: a capacity range of 0.2
  // to 2.4 ln/min, a capacity of 2, and the values given besides.
  void InstrumentConversionLeaves(
      std::vector<std::pair<std::int32_t, instrument_sim::ParameterValue>> besides = {}) {
    besides.insert(besides.begin(),
                   {{kCapacityMinimumNr, 0.2}, {kCapacityMaximumNr, 2.4}, {kCapacityNr, 2.0}});
    InstrumentConversionLeavesOnly(std::move(besides));
  }
  // Only these values, as the family instrument's conversion leaves only what it works out itself
  // (the sensor's and the valve's ranges, the properties left to it, its error word) and keeps the
  // capacities written.
  void InstrumentConversionLeavesOnly(
      std::vector<std::pair<std::int32_t, instrument_sim::ParameterValue>> values) {
    const instrument_sim::OwnConversion conversion{std::move(values)};
    Simulator().WithSimulator(
        [&](instrument_sim::Simulator& simulator) { simulator.Node(kNode).SetOwnConversion(conversion); });
  }

  std::int64_t ActiveFluidNr() { return std::get<std::int64_t>(Value("FluidNr")); }
  std::vector<int> ConvertedInInstrument() {
    return Simulator().WithSimulator(
        [](instrument_sim::Simulator& simulator) { return simulator.Node(kNode).ConvertedFluidsets(); });
  }

  static constexpr AdvAnswer kAnswerYes{kResultYes, false};
  static constexpr double kNormalPressureBara = 1.01325;

  const std::shared_ptr<KVNDataClassic::Data> sample_ = GasController::Make();
};

}  // namespace Mervane::testing
