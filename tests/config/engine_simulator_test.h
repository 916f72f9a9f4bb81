#pragma once
// The configuration engine against the simulated instrument on node 3: an engine connected the way
// the program connects (the "InitReset" value and the capability word read, the record's serial
// number, control mode and active fluidset as read at connect), the prompt seam answered by a
// script, and a prompter that lets a test change the instrument while a box is open (the user
// reconnecting an instrument before pressing Retry).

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

  // An engine of the variant after its connect; its "InitReset" read fails when bInitResetAnswered
  // is false.
  std::shared_ptr<Application> Connected(std::int32_t lApp = 3, bool bInitResetAnswered = true) {
    auto engine = automation::CreateObject<Application>(Application::kName);
    engine->lApp(lApp);
    EXPECT_EQ(engine->ClassInitialize(Debug()), "");
    if (!bInitResetAnswered)
      InjectFault({.kind = instrument_sim::FaultKind::kErrorStatus,
                   .iTimes = 0,
                   .lParameter = kInitResetNr,
                   .bytStatus = 6});
    std::string sConnectWarning;
    engine->DetermineInstrumentProperties(Conversation(), sConnectWarning);
    ClearFaults();
    auto& oInstrData = *engine->oData()->oInstrData();
    oInstrData.sSerialNr = kSerialNr;
    oInstrData.lControlMode = kHeldControlMode;
    oInstrData.lActiveFluidNr = 0;
    ClearTransfers();
    return engine;
  }

  // Puts another instrument on the node, as after its power-up.
  void SwapInstrument(const std::string& sSerialNr) {
    SetValue("SerialNr", sSerialNr);
    SetValue("ControlMode", std::int64_t{kHeldControlMode});
    SetValue("ValveOut", std::int64_t{5});
    SetValue("InitReset", std::int64_t{73});
  }

  static constexpr std::int32_t kInitResetNr = 7;
  static constexpr std::int32_t kLUTUnitNameNr = 242;

  std::shared_ptr<ReconnectingPrompter> prompter = std::make_shared<ReconnectingPrompter>();
  automation::ScopedBinding<automation::Prompter> promptBinding_{prompter};
  // The fluidset file component of the KORVEX variant, which these tests do not use.
  automation::ScopedRegistration files_{
      KVNMultiFluidFile::FileComponent::kName,
      automation::ScopedRegistration::Double<KVNMultiFluidFile::FileComponent>(
          KVNMultiFluidFile::FileComponent::kName, [] { return std::make_shared<FileComponentDouble>(""); })};
};

}  // namespace KVNFluidConfigDLL::testing
