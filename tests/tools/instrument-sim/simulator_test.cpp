#include "tools/instrument-sim/simulator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bus/messaging/parameter_table.h"
#include "tools/instrument-sim/frame_reader.h"
#include "tools/instrument-sim/instrument_layout.h"
#include "tools/instrument-sim/node_status.h"

namespace instrument_sim {
namespace {

using namespace std::chrono_literals;

// Frames a host telegram, runs it through the simulator and returns the writes it makes.
std::vector<Emission> Send(Simulator& simulator, std::uint8_t bytNode, const Bytes& telegram,
                           std::uint8_t bytSeq = 1) {
  return simulator.HandleBytes(EncodeFrame({bytSeq, bytNode, telegram, false}));
}

// The answer telegram of a request that is answered with exactly one frame in one write.
Bytes Exchange(Simulator& simulator, std::uint8_t bytNode, const Bytes& telegram) {
  auto writes = Send(simulator, bytNode, telegram);
  EXPECT_EQ(writes.size(), 1u);
  if (writes.size() != 1) return {};
  FrameReader reader;
  auto frames = reader.Feed(writes[0].abyBytes);
  EXPECT_EQ(frames.size(), 1u);
  return frames.empty() ? Bytes{} : frames[0].abyTelegram;
}

TEST(Simulator, AnswersTheHostConfigurationExchange) {
  Simulator simulator;
  // Check host: the five chained char requests of process 0 to node 128.
  const Bytes checkHost{0x04, 0x01, 0x80, 0x00, 0x01, 0x81, 0x00, 0x02, 0x82,
                        0x00, 0x03, 0x83, 0x00, 0x04, 0x04, 0x00, 0x05};
  auto writes = Send(simulator, 128, checkHost, 7);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], (Emission{0ms,
                                 {0x10, 0x02, 0x07, 0x80, 0x0C, 0x02, 0x00, 0x81, 0x03, 0x82, 0x00, 0x83,
                                  0x04, 0x84, 0x7D, 0x05, 0x03, 0x10, 0x03}}));
  // Init host (73), configure host (the five bytes back), reset host (82) to the own node.
  EXPECT_EQ(Exchange(simulator, 3, {0x01, 0x00, 0x0A, 0x49}), (Bytes{0x00, 0x00, 0x04}));
  EXPECT_EQ(Exchange(simulator, 3, {0x01, 0x00, 0x81, 0x03, 0x82, 0x7F, 0x83, 0x04, 0x84, 0x7D, 0x05, 0x03}),
            (Bytes{0x00, 0x00, 0x0C}));
  EXPECT_EQ(Exchange(simulator, 3, {0x01, 0x00, 0x0A, 0x52}), (Bytes{0x00, 0x00, 0x04}));
  EXPECT_EQ(simulator.Node(3).GetValue("Initreset"), ParameterValue{std::int64_t{82}});
  EXPECT_EQ(simulator.Node(3).GetValue("SecondaryNodeAddress"), ParameterValue{std::int64_t{127}});
  // Host buffers.
  EXPECT_EQ(Exchange(simulator, 3, {0x04, 0x01, 0x05, 0x00, 0x1A}), (Bytes{0x02, 0x00, 0x1A, 0x05}));
  // The previous node (own + 2) is not there: the converter says so with a status-only frame.
  writes = Send(simulator, 5, {0x04, 0x01, 0x06, 0x00, 0x03}, 9);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].abyBytes, (Bytes{0x10, 0x02, 0x09, 0x05, 0x00, kStatusOnlyNodeAbsent, 0x10, 0x03}));
  // The closing telegram.
  EXPECT_EQ(Exchange(simulator, 3, {0x01, 0x00, 0x11, 0x01}), (Bytes{0x00, 0x00, 0x04}));
  EXPECT_EQ(simulator.Converter().CloseCount(), 1);
}

TEST(Simulator, FurtherNodesAnswerForThemselves) {
  Simulator simulator({3, {5, 9}, 8});
  EXPECT_EQ(Exchange(simulator, 5, {0x04, 0x01, 0x06, 0x00, 0x03}), (Bytes{0x02, 0x00, 0x03, 0x06}));
  EXPECT_EQ(Exchange(simulator, 3, {0x04, 0x01, 0x05, 0x00, 0x1A}), (Bytes{0x02, 0x00, 0x1A, 0x08}));
  EXPECT_EQ(Exchange(simulator, 9, {0x04, 0x01, 0x05, 0x00, 0x1A}),
            (Bytes{0x00, kStatusUnknownParameter, 0x02}));
  EXPECT_THROW(simulator.AddNode(5), std::invalid_argument);
}

TEST(Simulator, ReadsEveryTypeAsTheWireCarriesIt) {
  Simulator simulator;
  Instrument& node = simulator.Node(3);
  node.SetValue("Setpoint", std::int64_t{-2});
  node.SetValue("ValveOut", std::int64_t{-123456});
  node.SetValue("Capacity", 100.0);
  node.SetValue("FluidName", std::string("Air"));
  node.SetValue("CapUnitName", std::string("ln/min"));
  struct Case {
    Bytes request;
    Bytes answer;
  };
  const Case cases[] = {
      {{0x04, 0x01, 0x00, 0x01, 0x04}, {0x02, 0x01, 0x04, 0x00}},                    // "ControlMode" char
      {{0x04, 0x01, 0x20, 0x01, 0x21}, {0x02, 0x01, 0x21, 0xFF, 0xFE}},              // "Setpoint" int
      {{0x04, 0x01, 0x40, 0x01, 0x4D}, {0x02, 0x01, 0x4D, 0x42, 0xC8, 0x00, 0x00}},  // "Capacity" float 100
      {{0x04, 0x01, 0x40, 0x72, 0x41}, {0x02, 0x72, 0x41, 0xFF, 0xFE, 0x1D, 0xC0}},  // "ValveOut" long
      {{0x04, 0x01, 0x60, 0x01, 0x71, 0x00}, {0x02, 0x01, 0x71, 0x00, 'A', 'i', 'r', 0x00}},  // "FluidName"
      {{0x04, 0x01, 0x60, 0x01, 0x7F, 0x07},
       {0x02, 0x01, 0x7F, 0x07, 'l', 'n', '/', 'm', 'i', 'n', ' '}},  // "CapUnitName", fixed 7
      {{0x04, 0x01, 0x80, 0x01, 0x04, 0x40, 0x01, 0x4D},
       {0x02, 0x01, 0x84, 0x00, 0x4D, 0x42, 0xC8, 0x00, 0x00}},  // two chained in one process
  };
  for (const Case& c : cases) EXPECT_EQ(Exchange(simulator, 3, c.request), c.answer);
}

TEST(Simulator, WritesTakeEffectAndAreAcknowledgedWithTheTelegramLength) {
  Simulator simulator;
  EXPECT_EQ(Exchange(simulator, 3, {0x01, 0x01, 0x04, 0x04}),
            (Bytes{0x00, 0x00, 0x04}));  // "ControlMode" := 4
  EXPECT_EQ(Exchange(simulator, 3, {0x01, 0x72, 0x41, 0x00, 0x00, 0x00, 0x00}), (Bytes{0x00, 0x00, 0x07}));
  EXPECT_EQ(Exchange(simulator, 3, {0x01, 0x01, 0x7F, 0x07, 'k', 'g', '/', 'h', 0, 0, 0}),
            (Bytes{0x00, 0x00, 0x0B}));
  EXPECT_EQ(Exchange(simulator, 3, {0x01, 0x01, 0x21, 0x9C, 0x40}), (Bytes{0x00, 0x00, 0x05}));  // 40000
  Instrument& node = simulator.Node(3);
  EXPECT_EQ(node.GetValue("ControlMode"), ParameterValue{std::int64_t{4}});
  EXPECT_EQ(node.GetValue("ValveOut"), ParameterValue{std::int64_t{0}});
  EXPECT_EQ(node.GetValue("CapUnitName"), ParameterValue{std::string("kg/h")});
  EXPECT_EQ(node.GetValue("Setpoint"), ParameterValue{std::int64_t{-25536}});
  // A refused item stops the node there: the items before it are taken, the ones after are not.
  // "ControlMode" := 5, "Measure" := 1 (read only), "SensorType" := 7.
  EXPECT_EQ(Exchange(simulator, 3, {0x01, 0x01, 0x84, 0x05, 0xA0, 0x00, 0x01, 0x0E, 0x07}),
            (Bytes{0x00, kStatusReadOnly, 0x04}));
  EXPECT_EQ(node.GetValue("ControlMode"), ParameterValue{std::int64_t{5}});
  EXPECT_EQ(node.GetValue("SensorType"), ParameterValue{std::int64_t{3}});
}

TEST(Simulator, EveryParameterOfTheTableIsReadAndWrittenWithItsType) {
  using KVNBusComTalnetDLL::ParameterTable;
  Simulator simulator;
  for (const auto& row : ParameterTable::Rows()) {
    const std::int32_t lNr = row.lNr;
    if (lNr == 244) continue;  // writing a capacity unit type name selects a row; tested on its own
    // The group that opens every parameter to writes, the certificate group included.
    simulator.Node(3).SetValue("Initreset", std::int64_t{kProtectedGroupOpen});
    const std::uint8_t bytTypeBits = static_cast<std::uint8_t>(WireClassOfType(row.bytParmType));
    const std::uint8_t bytParm = row.bytParm | bytTypeBits;
    Bytes value;
    switch (row.bytParmType) {
      case 0:
        value = {lNr == 2 ? std::uint8_t{3} : std::uint8_t{1}};  // the primary address stays where it is
        break;
      case 1:
        value = {0xFB, 0x2E};
        break;
      case 4:
        value = {'T', static_cast<std::uint8_t>('0' + lNr % 10)};
        break;
      default:
        value = {0xC1, 0x20, 0x00, 0x00};
        break;
    }
    Bytes write{0x01, row.bytProc, bytParm};
    if (row.bytParmType == 4) write.push_back(0);
    write.insert(write.end(), value.begin(), value.end());
    if (row.bytParmType == 4) write.push_back(0);
    const std::uint8_t bytExpected = lNr == 8 ? kStatusReadOnly : kStatusOk;
    EXPECT_EQ(Exchange(simulator, 3, write),
              (Bytes{0x00, bytExpected,
                     bytExpected == kStatusOk ? static_cast<std::uint8_t>(write.size()) : std::uint8_t{2}}))
        << lNr;

    Bytes read{0x04, 0x01, bytTypeBits, row.bytProc, bytParm};
    if (row.bytParmType == 4) read.push_back(0);
    Bytes answer{0x02, row.bytProc, bytParm};
    if (lNr == 8) {
      answer.insert(answer.end(), {0x00, 0x00});
    } else {
      if (row.bytParmType == 4) answer.push_back(0);
      answer.insert(answer.end(), value.begin(), value.end());
      if (row.bytParmType == 4) answer.push_back(0);
    }
    EXPECT_EQ(Exchange(simulator, 3, read), answer) << lNr;
  }
}

TEST(Simulator, MovesANodeAfterAnsweringAWriteOfItsPrimaryAddress) {
  Simulator simulator({3, {9}, 5});
  auto writes = Send(simulator, 3, {0x01, 0x00, 0x01, 0x07});
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].abyBytes, (Bytes{0x10, 0x02, 0x01, 0x03, 0x03, 0x00, 0x00, 0x04, 0x10, 0x03}));
  EXPECT_EQ(simulator.FindNode(3), nullptr);
  EXPECT_EQ(&simulator.Node(7), &simulator.Converter());
  EXPECT_EQ(Exchange(simulator, 7, {0x01, 0x00, 0x01, 0x09}), (Bytes{0x00, 0x00, 0x04}));  // taken: stays
  EXPECT_EQ(simulator.Converter().Address(), 7);
}

TEST(Simulator, AConverterWithoutAddressAnswersAtNodeZero) {
  Simulator simulator({0, {1, 2}, 5});
  EXPECT_EQ(Exchange(simulator, 128, {0x04, 0x01, 0x00, 0x00, 0x01}), (Bytes{0x02, 0x00, 0x01, 0x00}));
  EXPECT_EQ(Exchange(simulator, 2, {0x04, 0x01, 0x00, 0x00, 0x01}), (Bytes{0x02, 0x00, 0x01, 0x02}));
  EXPECT_EQ(Exchange(simulator, 0, {0x01, 0x00, 0x01, 0x03}), (Bytes{0x00, 0x00, 0x04}));
  EXPECT_EQ(simulator.Converter().Address(), 3);
}

TEST(Simulator, AConverterWithoutAddressTakesTheAddressTheHostInitsItOn) {
  Simulator simulator({0, {1}, 5});
  const Bytes askAddress{0x04, 0x01, 0x00, 0x00, 0x01};
  const Bytes init{0x01, 0x00, 0x0A, 0x49};
  // Nobody holds node 2: the free-node search gets the converter's status-only answer.
  auto writes = Send(simulator, 2, askAddress, 4);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].abyBytes, (Bytes{0x10, 0x02, 0x04, 0x02, 0x00, kStatusOnlyNodeAbsent, 0x10, 0x03}));
  // Only the host's init moves the converter, and never onto a node that is taken.
  EXPECT_EQ(Exchange(simulator, 2, {0x01, 0x00, 0x04, 0x05}), (Bytes{kStatusOnlyNodeAbsent}));
  EXPECT_EQ(Exchange(simulator, 1, init), (Bytes{0x00, 0x00, 0x04}));
  EXPECT_EQ(simulator.Converter().Address(), 0);
  EXPECT_EQ(Exchange(simulator, 2, init), (Bytes{0x00, 0x00, 0x04}));
  EXPECT_EQ(&simulator.Node(2), &simulator.Converter());
  // The configuration then writes the address it already has.
  EXPECT_EQ(Exchange(simulator, 2, {0x01, 0x00, 0x01, 0x02}), (Bytes{0x00, 0x00, 0x04}));
  EXPECT_EQ(Exchange(simulator, 2, askAddress), (Bytes{0x02, 0x00, 0x01, 0x02}));
}

// What a test that shares the simulator starts from: after a reset every node holds what a fresh
// simulator of the same configuration holds (every fluidset's words, the active fluidset, the row
// indexes), in either role, and a node added, a fault and the frames received are gone; a
// converter keeps the address the host gave it.
TEST(Simulator, AResetLeavesTheNodesAsTheConfigurationMadeThem) {
  for (const Role role : {Role::kGasController, Role::kFamilyController}) {
    const SimulatorConfig config{3, {5}, 5, role};
    Simulator simulator(config);
    simulator.Node(3).SetValue("FluidNr", std::int64_t{1});
    simulator.Node(5).SetValue("Capacity", 42.0, {0, -1});
    simulator.Node(3).SetValue("LookFreqI", std::int64_t{3});
    simulator.AddNode(9);
    simulator.InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 0});

    simulator.Reset();
    Simulator fresh(config);
    EXPECT_TRUE(simulator.ReceivedFrames().empty());
    EXPECT_EQ(simulator.FindNode(9), nullptr);
    for (const std::uint8_t bytNode : {3, 5}) {
      for (int iFluidset = 0; iFluidset < 9; ++iFluidset) {
        EXPECT_EQ(simulator.Node(bytNode).FluidsetStore(iFluidset),
                  fresh.Node(bytNode).FluidsetStore(iFluidset))
            << int{bytNode} << " / " << iFluidset;
      }
      for (const char* sName : {"FluidNr", "LookFreqI", "Capacity"}) {
        EXPECT_EQ(simulator.Node(bytNode).GetValue(sName), fresh.Node(bytNode).GetValue(sName))
            << int{bytNode} << " " << sName;
      }
    }
    EXPECT_EQ(Exchange(simulator, 3, {0x04, 0x01, 0x00, 0x01, 0x10}), (Bytes{0x02, 0x01, 0x10, 0x00}))
        << "answered again: the fault is gone";
  }
  Simulator moved({0, {1}, 5});
  Exchange(moved, 2, {0x01, 0x00, 0x0A, 0x49});
  moved.Reset();
  EXPECT_EQ(moved.Converter().Address(), 2);
}

TEST(Simulator, AnswersWhatItCannotReadWithAStatus) {
  Simulator simulator;
  EXPECT_EQ(Exchange(simulator, 3, {0x07, 0x00}), (Bytes{0x00, kStatusUnknownCommand, 0x00}));
  EXPECT_EQ(Exchange(simulator, 3, {0x01, 0x01, 0x21, 0x9C}), (Bytes{0x00, kStatusMalformedTelegram, 0x03}));
  EXPECT_EQ(Exchange(simulator, 3, {0x08, 0x01}), (Bytes{0x00, 0x00, 0x02}));  // a claim is taken
  // Texts too long for one answer frame.
  simulator.Node(3).SetValue("DeviceType", std::string(60, 'D'));
  simulator.Node(3).SetValue("KVNModel", std::string(60, 'M'));
  EXPECT_EQ(Exchange(simulator, 3, {0x04, 0x01, 0xE0, 0x71, 0x61, 0x00, 0x60, 0x71, 0x62, 0x00}),
            (Bytes{0x00, kStatusAnswerTooLong, 0x01}));
}

TEST(Simulator, RecordsTheFramesItReceives) {
  Simulator simulator;
  Bytes bytes = EncodeFrame({1, 3, {0x01, 0x01, 0x04, 0x04}, false});
  bytes.insert(bytes.end(), {0x10, 0x02, 0x05, 0x10, 0x03});  // refused: too short
  simulator.HandleBytes(bytes);
  ASSERT_EQ(simulator.ReceivedFrames().size(), 1u);
  EXPECT_EQ(simulator.ReceivedFrames()[0], (Frame{1, 3, {0x01, 0x01, 0x04, 0x04}, false}));
  EXPECT_EQ(simulator.RefusedFrameCount(), 1u);
  simulator.ClearReceivedFrames();
  EXPECT_TRUE(simulator.ReceivedFrames().empty());
}

// The observer hears of each frame read before the simulator acts on it (the write not yet carried
// out), a frame the line stops on too; a refused one is not read, and a cleared observer hears nothing.
TEST(Simulator, TellsItsObserverOfEachFrameBeforeItActsOnIt) {
  Simulator simulator;
  std::vector<std::pair<Frame, std::int64_t>> heard;
  simulator.ObserveReceivedFrames([&](const Frame& frame) {
    heard.emplace_back(frame, std::get<std::int64_t>(simulator.Node(3).GetValue("ControlMode")));
  });
  simulator.Node(3).SetValue("ControlMode", std::int64_t{0});
  const Frame write{1, 3, {0x01, 0x01, 0x04, 0x04}, false};
  Bytes bytes = EncodeFrame(write);
  bytes.insert(bytes.end(), {0x10, 0x02, 0x05, 0x10, 0x03});  // refused: too short
  simulator.HandleBytes(bytes);
  simulator.InjectFault({.kind = FaultKind::kNoAnswer, .lineAfter = LineAfter::kStopped});
  const Frame stopped{2, 3, {0x01, 0x01, 0x04, 0x00}, false};
  simulator.HandleBytes(EncodeFrame(stopped));
  simulator.ObserveReceivedFrames({});
  simulator.HandleBytes(EncodeFrame({3, 3, {0x01, 0x01, 0x04, 0x00}, false}));
  EXPECT_EQ(heard, (std::vector<std::pair<Frame, std::int64_t>>{{write, 0}, {stopped, 4}}));
}

class SimulatorFaults : public ::testing::Test {
 protected:
  const Bytes kWrite{0x01, 0x01, 0x04, 0x04};  // "ControlMode" := 4
  const Bytes kAnswer{0x10, 0x02, 0x01, 0x03, 0x03, 0x00, 0x00, 0x04, 0x10, 0x03};
  Simulator simulator;

  std::vector<Emission> SendWrite(std::uint8_t bytSeq = 1) { return Send(simulator, 3, kWrite, bytSeq); }
  std::int64_t ControlMode() { return std::get<std::int64_t>(simulator.Node(3).GetValue("ControlMode")); }
};

TEST_F(SimulatorFaults, NoAnswerLosesTheRequestOnceALostAnswerOnlyItsAnswer) {
  for (const auto& [kind, lDone] :
       {std::pair{FaultKind::kNoAnswer, 0}, std::pair{FaultKind::kLostAnswer, 4}}) {
    SCOPED_TRACE(static_cast<int>(kind));
    simulator.Node(3).SetValue("ControlMode", std::int64_t{0});
    simulator.InjectFault({.kind = kind});
    EXPECT_TRUE(SendWrite().empty());
    EXPECT_EQ(ControlMode(), lDone);
    EXPECT_EQ(SendWrite(), (std::vector<Emission>{{0ms, kAnswer}}));
    EXPECT_EQ(ControlMode(), 4);
  }
}

TEST_F(SimulatorFaults, ShapesTheAnswerFrame) {
  struct Case {
    Fault fault;
    std::vector<Emission> writes;
  };
  const Case cases[] = {
      {{.kind = FaultKind::kLateAnswer, .delay = 2500ms}, {{2500ms, kAnswer}}},
      {{.kind = FaultKind::kWrongSequence},
       {{0ms, {0x10, 0x02, 0x02, 0x03, 0x03, 0x00, 0x00, 0x04, 0x10, 0x03}}}},
      {{.kind = FaultKind::kWrongLength},
       {{0ms, {0x10, 0x02, 0x01, 0x03, 0x02, 0x00, 0x00, 0x04, 0x10, 0x03}}}},
      {{.kind = FaultKind::kGarbageBeforeStart},
       {{0ms, {0x55, 0x10, 0x41, 0xAA, 0x10, 0x02, 0x01, 0x03, 0x03, 0x00, 0x00, 0x04, 0x10, 0x03}}}},
      {{.kind = FaultKind::kSplitAnswer, .delay = 20ms, .iParts = 3},
       {{0ms, {0x10, 0x02, 0x01}}, {20ms, {0x03, 0x03, 0x00}}, {20ms, {0x00, 0x04, 0x10, 0x03}}}},
      {{.kind = FaultKind::kErrorStatus, .bytStatus = 13},
       {{0ms, {0x10, 0x02, 0x01, 0x03, 0x03, 0x00, 0x0D, 0x01, 0x10, 0x03}}}},
      {{.kind = FaultKind::kStatusOnly, .bytStatus = 5},
       {{0ms, {0x10, 0x02, 0x01, 0x03, 0x00, 0x05, 0x10, 0x03}}}},
  };
  for (const Case& c : cases) {
    simulator.InjectFault(c.fault);
    EXPECT_EQ(SendWrite(), c.writes) << static_cast<int>(c.fault.kind);
    EXPECT_EQ(SendWrite(), (std::vector<Emission>{{0ms, kAnswer}})) << "used up";
  }
}

TEST_F(SimulatorFaults, ErrorStatusesLeaveTheValueAlone) {
  simulator.InjectFault({.kind = FaultKind::kErrorStatus, .bytStatus = 6});
  SendWrite();
  EXPECT_EQ(ControlMode(), 0);
}

TEST_F(SimulatorFaults, AnIgnoredWriteIsAnsweredAsTakenAndChangesNothing) {
  simulator.InjectFault({.kind = FaultKind::kIgnoredWrite, .lParameter = 12});
  EXPECT_FALSE(Send(simulator, 3, {0x04, 0x01, 0x04, 0x01, 0x04}).empty()) << "a read does not use it up";
  EXPECT_EQ(SendWrite(), (std::vector<Emission>{{0ms, kAnswer}}));
  EXPECT_EQ(ControlMode(), 0);
  SendWrite();
  EXPECT_EQ(ControlMode(), 4);
}

TEST_F(SimulatorFaults, AFaultCanSpoilOnlyWritesOrOnlyReads) {
  const Bytes read{0x04, 0x01, 0x04, 0x01, 0x04};  // "ControlMode" asked for
  simulator.InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 0, .telegramKind = TelegramKind::kSend});
  EXPECT_FALSE(Send(simulator, 3, read).empty());
  EXPECT_TRUE(SendWrite().empty());
  simulator.ClearFaults();
  simulator.InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 0, .telegramKind = TelegramKind::kRequest});
  EXPECT_TRUE(Send(simulator, 3, read).empty());
  EXPECT_FALSE(SendWrite().empty());
}

TEST_F(SimulatorFaults, AFaultCanSpoilOnlyTheWritesOfOneValue) {
  simulator.InjectFault(
      {.kind = FaultKind::kNoAnswer, .iTimes = 0, .lParameter = 12, .abyWrittenValue = Bytes{4}});
  EXPECT_FALSE(Send(simulator, 3, {0x01, 0x01, 0x04, 0x05}).empty());  // "ControlMode" := 5
  EXPECT_TRUE(SendWrite().empty());                                    // := 4
  EXPECT_FALSE(Send(simulator, 3, {0x01, 0x01, 0x03, 0x04}).empty());  // another parameter := 4
  EXPECT_EQ(ControlMode(), 5);
}

TEST_F(SimulatorFaults, TwoFramesInOneWrite) {
  simulator.InjectFault({.kind = FaultKind::kTwoFramesInOneWrite});
  EXPECT_TRUE(SendWrite(1).empty());
  Bytes both = kAnswer;
  Bytes second{0x10, 0x02, 0x02, 0x03, 0x03, 0x00, 0x00, 0x04, 0x10, 0x03};
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(SendWrite(2), (std::vector<Emission>{{0ms, both}}));
}

TEST_F(SimulatorFaults, MatchesNodeParameterAndCount) {
  simulator.AddNode(5);
  simulator.InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 2, .bytNode = 3, .lParameter = 12});
  EXPECT_FALSE(Send(simulator, 5, kWrite).empty());                    // another node
  EXPECT_FALSE(Send(simulator, 3, {0x01, 0x01, 0x03, 0x01}).empty());  // another parameter
  EXPECT_TRUE(SendWrite().empty());
  EXPECT_TRUE(SendWrite().empty());
  EXPECT_FALSE(SendWrite().empty());
  simulator.InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 0});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SendWrite().empty());
  simulator.ClearFaults();
  EXPECT_FALSE(SendWrite().empty());
}

// From the request a fault takes on, after the matches it lets through, the line goes silent
// (every request lost until the faults are cleared) or stops (every request kept, then carried out
// in order, unanswered, when it goes on).
TEST_F(SimulatorFaults, AFaultCanSilenceOrStopTheLineFromTheRequestItTakes) {
  const Bytes other{0x01, 0x01, 0x03, 0x01};  // another parameter := 1
  for (const LineAfter line : {LineAfter::kSilent, LineAfter::kStopped}) {
    SCOPED_TRACE(static_cast<int>(line));
    simulator.ClearFaults();
    simulator.Node(3).SetValue("ControlMode", std::int64_t{0});
    simulator.InjectFault({.kind = FaultKind::kNoAnswer, .iAfter = 1, .lParameter = 12, .lineAfter = line});
    EXPECT_FALSE(SendWrite().empty()) << "let through";
    simulator.Node(3).SetValue("ControlMode", std::int64_t{0});
    EXPECT_TRUE(SendWrite().empty());
    EXPECT_TRUE(Send(simulator, 3, other).empty());
    EXPECT_EQ(ControlMode(), 0);
    simulator.ClearFaults();
    simulator.Resume();
    EXPECT_EQ(ControlMode(), line == LineAfter::kStopped ? 4 : 0);
    EXPECT_FALSE(Send(simulator, 3, other).empty());
  }
}

}  // namespace
}  // namespace instrument_sim

namespace instrument_sim {
namespace {

// The fieldbus interface of the option, on every node (the converter's and a further one): its
// name, address, baud rate and parity as the settings window reads them; without the option, none.
TEST(Simulator, TheFieldbusOptionGivesEveryNodeItsInterface) {
  struct Case {
    const char* sOption;
    std::string sName;
    std::int64_t lAddress;
    std::int64_t lBaudrate;
    std::int64_t lParity;
  };
  for (const Case& c :
       {Case{"modbus", "Modbus", 1, 19200, 2}, Case{"devicenet", "DeviceNet", 63, 125000, 0}}) {
    SCOPED_TRACE(c.sOption);
    const auto fieldbus = FieldbusInterface::Named(c.sOption);
    ASSERT_TRUE(fieldbus);
    Simulator simulator({.abyMoreNodes = {5}, .fieldbus = *fieldbus});
    for (const std::uint8_t bytNode : {std::uint8_t{3}, std::uint8_t{5}}) {
      const Instrument& node = simulator.Node(bytNode);
      EXPECT_EQ(std::get<std::string>(node.GetValue("Fieldbus")), c.sName);
      EXPECT_EQ(std::get<std::int64_t>(node.GetValue("FieldbusAddress")), c.lAddress);
      EXPECT_EQ(std::get<std::int64_t>(node.GetValue("FieldbusBaudrate")), c.lBaudrate);
      EXPECT_EQ(std::get<std::int64_t>(node.GetValue(FieldbusInterface::kParityNr)), c.lParity);
    }
  }
  EXPECT_FALSE(FieldbusInterface::Named("profibus"));
  EXPECT_FALSE(FieldbusInterface::Named("Modbus"));
  EXPECT_EQ(std::get<std::string>(Simulator().Node(3).GetValue("Fieldbus")), "");
}

}  // namespace
}  // namespace instrument_sim
