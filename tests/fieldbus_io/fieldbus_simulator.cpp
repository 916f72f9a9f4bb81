#include "tests/fieldbus_io/fieldbus_simulator.h"

#include <cstdio>
#include <variant>

#include "automation/class_registry.h"
#include "bus/messaging/parameter_table.h"
#include "tests/fieldbus_io/fieldbus_classes.h"
#include "tests/fieldbus_io/simulator_environment.h"
#include "tools/instrument-sim/telegram.h"

namespace KVNMultiFluidWriteFB::testing {

namespace {

std::string Text(const instrument_sim::ParameterValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", std::get<double>(value));
  return buffer;
}

// "read Name", or "write Name value", for one item of a host telegram.
std::string Transfer(const instrument_sim::TelegramItem& item, instrument_sim::TelegramKind kind) {
  for (const auto& row : KVNBusComTalnetDLL::ParameterTable::Rows()) {
    if (row.bytProc != item.bytProc || row.bytParm != item.bytParm ||
        instrument_sim::WireClassOfType(row.bytParmType) != item.wireClass) {
      continue;
    }
    const std::string sName = row.sName.empty() ? std::to_string(row.lNr) : std::string(row.sName);
    if (kind != instrument_sim::TelegramKind::kSend) return "read " + sName;
    return "write " + sName + " " +
           Text(instrument_sim::DecodeParameterValue(row.bytParmType, item.abyValue));
  }
  return "unknown " + std::to_string(item.bytProc) + "/" + std::to_string(item.bytParm);
}

}  // namespace

struct FieldbusSimulatorTest::Environment : SimulatorEnvironment {};

FieldbusSimulatorTest::Environment* FieldbusSimulatorTest::environment_ = nullptr;

void FieldbusSimulatorTest::SetUpTestSuite() { environment_ = new Environment(); }

void FieldbusSimulatorTest::TearDownTestSuite() {
  delete environment_;
  environment_ = nullptr;
}

void FieldbusSimulatorTest::SetUp() {
  ASSERT_EQ(environment_->bus.sError(), "");
  // The tests share the simulator: each starts from the instrument as freshly set, whatever the
  // test before it wrote or left lent.
  Simulator().Reset();
  application = automation::CreateObject<Application>("KVNMultiFluidWriteFB.Application");
  ASSERT_EQ(application->CreateDebugObject("", ""), "");
  ClearTransfers();
}

KVNBusComTalnetDLL::IConversation* FieldbusSimulatorTest::Conversation() {
  return &environment_->bus.conversation();
}

instrument_sim::PtySimulator& FieldbusSimulatorTest::Simulator() { return environment_->bus.simulator(); }

void FieldbusSimulatorTest::InjectFault(instrument_sim::Fault fault) {
  fault.bytNode = kNode;
  Simulator().InjectFault(fault);
}

void FieldbusSimulatorTest::ClearFaults() {
  Simulator().WithSimulator([](instrument_sim::Simulator& simulator) { simulator.ClearFaults(); });
}

void FieldbusSimulatorTest::LineBack() {
  Simulator().WithSimulator([](instrument_sim::Simulator& simulator) {
    simulator.ClearFaults();
    simulator.Resume();
  });
}

std::string FieldbusSimulatorTest::StartCommunicationAgain() { return environment_->bus.StartAgain(); }

void FieldbusSimulatorTest::ClearTransfers() {
  Simulator().WithSimulator([](instrument_sim::Simulator& simulator) { simulator.ClearReceivedFrames(); });
}

std::vector<std::string> FieldbusSimulatorTest::Transfers() {
  std::vector<std::string> transfers;
  for (const auto& frame : Simulator().ReceivedFrames()) {
    const auto parsed = instrument_sim::ParseHostTelegram(frame.abyTelegram);
    if (!parsed.telegram) continue;
    for (const auto& item : parsed.telegram->items) {
      std::string sTransfer = Transfer(item, parsed.telegram->kind);
      // The driver sends a telegram again when its answer was refused or did not come.
      if (transfers.empty() || transfers.back() != sTransfer) transfers.push_back(std::move(sTransfer));
    }
  }
  return transfers;
}

std::string FieldbusSimulatorTest::Value(const std::string& sName) {
  return Text(Simulator().GetValue(kNode, sName));
}

std::string FieldbusSimulatorTest::Value(std::int32_t lNr) {
  return Text(
      Simulator().WithSimulator([lNr](instrument_sim::Simulator& s) { return s.Node(kNode).GetValue(lNr); }));
}

void FieldbusSimulatorTest::SetCell(const std::string& sName, int iRow,
                                    const instrument_sim::ParameterValue& value, int iFluidset) {
  Simulator().SetValue(kNode, sName, value, {iFluidset, iRow});
}

void FieldbusSimulatorTest::SetCell(std::int32_t lNr, int iRow, const instrument_sim::ParameterValue& value,
                                    int iFluidset) {
  Simulator().WithSimulator([&](instrument_sim::Simulator& s) {
    s.Node(kNode).SetValue(lNr, value, {iFluidset, iRow});
  });
}

std::string FieldbusSimulatorTest::Cell(const std::string& sName, int iRow, int iFluidset) {
  return Text(Simulator().GetValue(kNode, sName, {iFluidset, iRow}));
}

std::string FieldbusSimulatorTest::Cell(std::int32_t lNr, int iRow, int iFluidset) {
  return Text(Simulator().WithSimulator([&](instrument_sim::Simulator& s) {
    return s.Node(kNode).GetValue(lNr, {iFluidset, iRow});
  }));
}

void FieldbusSimulatorTest::SetPresent(std::int32_t lNr, bool bPresent) {
  Simulator().WithSimulator([&](instrument_sim::Simulator& s) { s.Node(kNode).SetPresent(lNr, bPresent); });
}

void FieldbusSimulatorTest::SetRowCount(std::int32_t lIndexNr, int iRows) {
  Simulator().WithSimulator(
      [&](instrument_sim::Simulator& s) { s.Node(kNode).SetRowCount(lIndexNr, iRows); });
}

void FieldbusSimulatorTest::SetValue(const std::string& sName, const instrument_sim::ParameterValue& value) {
  Simulator().SetValue(kNode, sName, value);
}

void FieldbusSimulatorTest::SetValue(std::int32_t lNr, const instrument_sim::ParameterValue& value) {
  Simulator().WithSimulator([&](instrument_sim::Simulator& s) { s.Node(kNode).SetValue(lNr, value); });
}

}  // namespace KVNMultiFluidWriteFB::testing
