#pragma once
// The configuration engine against the simulated instrument on node 3: an engine connected the way
// the program connects (the "InitReset" value and the capability word read, the record's serial
// number, control mode and active fluidset as read at connect), the prompt seam answered by a
// script, and a prompter that lets a test change the instrument while a box is open (the user
// reconnecting an instrument before pressing Retry). The program's waits on its clock take no real
// time: the simulated instrument lives through them instead (one powered up again boots meanwhile).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/bindings.h"
#include "automation/class_registry.h"
#include "automation/scripted_prompter.h"
#include "config/application.h"
#include "tests/config/config_test_environment.h"
#include "tests/fieldbus_io/fieldbus_simulator.h"
#include "tests/tools/instrument-sim/instrument_time_clock.h"

namespace KVNFluidConfigDLL::testing {

// Runs the test's action for the next box before the script answers it.
class ReconnectingPrompter final : public automation::Prompter {
 public:
  void Queue(automation::PromptAnswer answer, std::function<void()> beforeAnswer = {}) {
    script_.Queue(answer);
    actions_.push_back(std::move(beforeAnswer));
  }
  automation::PromptAnswer Answer(const automation::Prompt& prompt) override {
    if (next_ < actions_.size() && actions_[next_]) actions_[next_]();
    ++next_;
    return script_.Answer(prompt);
  }
  const std::vector<automation::Prompt>& Shown() const { return script_.Shown(); }

 private:
  automation::ScriptedPrompter script_;
  std::vector<std::function<void()>> actions_;
  std::size_t next_ = 0;
};

// Longer than every wait of the program's in a test.
inline constexpr std::chrono::seconds kBootsLonger{3600};

class EngineSimulatorTest : public KVNMultiFluidWriteFB::testing::FieldbusSimulatorTest {
 protected:
  static constexpr const char* kSerialNr = "SIM00003";
  static constexpr std::int32_t kHeldControlMode = 1;
  static constexpr const char* kBoxTitle = "Instrument connection";

  void SetUp() override {
    FieldbusSimulatorTest::SetUp();
    SetValue("InitReset", std::int64_t{0});
    SetValue("SerialNr", std::string(kSerialNr));
    SetValue("ControlMode", std::int64_t{kHeldControlMode});
    SetValue("ValveOut", std::int64_t{0});
    SetValue("FluidNr", std::int64_t{0});
    SetPresent(kLUTUnitNameNr, true);
  }

  // An engine of the variant after its connect through oCom (none: the test's own conversation), the
  // only conversation it then writes through; its "InitReset" read fails when bInitResetAnswered is
  // false.
  std::shared_ptr<Application> Connected(std::int32_t lApp = 3, bool bInitResetAnswered = true,
                                         KVNBusComTalnetDLL::IConversation* oCom = nullptr) {
    auto engine = automation::CreateObject<Application>(Application::kName);
    engine->lApp(lApp);
    EXPECT_EQ(engine->ClassInitialize(Debug()), "");
    if (!bInitResetAnswered)
      InjectFault({.kind = instrument_sim::FaultKind::kErrorStatus,
                   .iTimes = 0,
                   .lParameter = kInitResetNr,
                   .bytStatus = 6});
    std::string sConnectWarning;
    engine->DetermineInstrumentProperties(oCom != nullptr ? oCom : Conversation(), sConnectWarning);
    ClearFaults();
    auto& oInstrData = *engine->oData()->oInstrData();
    oInstrData.sSerialNr = kSerialNr;
    oInstrData.lControlMode = kHeldControlMode;
    oInstrData.lActiveFluidNr = 0;
    ClearTransfers();
    return engine;
  }

  // Puts another instrument on the node, powered up: it boots for bootTime, answering "InitReset" 73
  // meanwhile, longer than the program waits unless told otherwise; its controller runs in the held
  // mode, its valve output released.
  void SwapInstrument(const std::string& sSerialNr, std::chrono::seconds bootTime = kBootsLonger) {
    SetValue("SerialNr", sSerialNr);
    SetValue("ControlMode", std::int64_t{kHeldControlMode});
    PowerUpAgain(bootTime);
  }
  void PowerUpAgain(std::chrono::seconds bootTime) {
    Simulator().WithSimulator(
        [&](instrument_sim::Simulator& simulator) { simulator.Node(kNode).PowerUpAgain(bootTime); });
  }
  // Time passing while the program does not wait, a box open or between two polls.
  void LetTimePass(std::chrono::seconds duration) { clock->SleepFor(duration); }

  static constexpr std::int32_t kInitResetNr = 7;
  static constexpr std::int32_t kLUTUnitNameNr = 242;

  std::shared_ptr<instrument_sim::testing::InstrumentTimeClock> clock =
      std::make_shared<instrument_sim::testing::InstrumentTimeClock>(Simulator());
  automation::ScopedBinding<automation::Clock> clockBinding_{clock};
  std::shared_ptr<ReconnectingPrompter> prompter = std::make_shared<ReconnectingPrompter>();
  automation::ScopedBinding<automation::Prompter> promptBinding_{prompter};
  // The fluidset file component of the KORVEX variant, which these tests do not use.
  automation::ScopedRegistration files_{
      KVNMultiFluidFile::FileComponent::kName,
      automation::ScopedRegistration::Double<KVNMultiFluidFile::FileComponent>(
          KVNMultiFluidFile::FileComponent::kName, [] { return std::make_shared<FileComponentDouble>(""); })};
};

}  // namespace KVNFluidConfigDLL::testing
