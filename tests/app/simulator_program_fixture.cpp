#include "tests/app/simulator_program_fixture.h"

#include "automation/class_registry.h"
#include "bus/messaging/conversation.h"

namespace Mervane::testing {

std::string SimulatorBusCom::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  return "";
}

std::string SimulatorBusCom::GetListInterfaces(std::vector<std::string>& asInterfaces,
                                               std::string& sWarning) {
  asInterfaces = {kInterface};
  sWarning.clear();
  return "";
}

std::string SimulatorBusCom::SetInterface(const std::string& sInterface, std::string& sWarning) {
  sInterface_ = sInterface;
  sWarning.clear();
  return "";
}

std::string SimulatorBusCom::StartCommunication(std::string& sWarning) {
  sWarning.clear();
  if (sInterface_ != kInterface) {
    sWarning = "Unknown interface: " + sInterface_ + ".";
    return "";
  }
  std::string sError = line_.SetChaining(false);
  if (sError.empty()) sError = line_.queue().StartCommunication(sWarning);
  bOpen_ = sError.empty() && sWarning.empty();
  iOpened_ += bOpen_;
  return sError;
}

void SimulatorBusCom::OnWaitingForInstrument(const KVNBusComTalnetDLL::InstrumentWaitListener& listener) {
  waitingListener_ = listener;
  line_.queue().OnWaitingForInstrument(listener);
}

std::string SimulatorBusCom::StopCommunication() {
  bOpen_ = false;
  return line_.queue().StopCommunication();
}

std::string SimulatorBusCom::GetBusInstruments(
    std::shared_ptr<KVNBusCom::InstrumentCollection>& colBusInstruments) {
  colBusInstruments = std::make_shared<KVNBusCom::InstrumentCollection>();
  if (!bOpen_) return "";
  for (std::size_t i = 0; i < abyNodes.size(); ++i) {
    auto conversation = std::make_shared<KVNBusComTalnetDLL::Conversation>();
    conversation->ClassInitialize(oDebug_);
    conversation->lAddress(abyNodes[i]);
    conversation->oBusComTalnetDLL(line_.sharedQueue());
    conversation->OnWaitingForInstrument(waitingListener_);
    // Each instrument is identified before it is handed out, as the facade does.
    std::string sError;
    conversation->ReadDataDirect("IdentString", sError);
    if (!sError.empty()) return sError;
    auto instrument = std::make_shared<KVNBusInstruments::Instrument>();
    instrument->ClassInitialize(oDebug_);
    std::string sWarning;
    if (std::string sError = instrument->SetConversation(conversation, sWarning); !sError.empty())
      return sError;
    colBusInstruments->Add(instrument, std::to_string(i + 1));
  }
  return "";
}

SimulatorProgramTest::SimulatorProgramTest(const instrument_sim::LinePace& pace)
    : simulatorBus_(TALNET32_PATH, pace) {
  EXPECT_EQ(simulatorBus_.sError(), "");
  // The window opens the line itself.
  simulatorBus_.queue().StopCommunication();
  SetValue("IdentNr", std::int64_t{7});
  // Bit 3 without bit 0 of its properties word: a multi-range/multi-fluid instrument.
  SetValue("InstrumentProperties", std::int64_t{8});
  SetValue("InitReset", std::int64_t{0});
  SetValue("SerialNr", std::string(kSerialNr));
  SetValue("ControlMode", std::int64_t{0});
  SetValue("ValveOut", std::int64_t{0});
  SetValue("FluidNr", std::int64_t{0});
}

std::shared_ptr<FluidConfigPort> SimulatorProgramTest::WindowEngine() {
  realEngine =
      automation::CreateObject<KVNFluidConfigDLL::Application>(KVNFluidConfigDLL::Application::kName);
  return FluidConfigOf(realEngine);
}

instrument_sim::ParameterValue SimulatorProgramTest::Value(const std::string& sName) {
  return Simulator().GetValue(kNode, sName);
}

void SimulatorProgramTest::SetValue(const std::string& sName, const instrument_sim::ParameterValue& value) {
  Simulator().SetValue(kNode, sName, value);
}

void SimulatorProgramTest::SetPresent(std::int32_t lNr, bool bPresent) {
  Simulator().WithSimulator([&](instrument_sim::Simulator& s) { s.Node(kNode).SetPresent(lNr, bPresent); });
}

void SimulatorProgramTest::InjectFault(instrument_sim::Fault fault) {
  fault.bytNode = kNode;
  Simulator().InjectFault(fault);
}

void SimulatorProgramTest::ClearFaults() {
  Simulator().WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
}

}  // namespace Mervane::testing
