// The conversation through the real driver against the simulated instrument on a pty.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/bus/messaging/simulator_bus.h"

namespace KVNBusComTalnetDLL::testing {
namespace {

using automation::Variant;
using instrument_sim::Bytes;
using ::testing::ElementsAre;

class ConversationSimulatorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bus = new SimulatorBus(TALNET32_PATH); }
  static void TearDownTestSuite() {
    delete bus;
    bus = nullptr;
  }

  void SetUp() override {
    ASSERT_EQ(bus->sError(), "");
    // The tests share the simulator: each starts from the instrument as freshly set.
    bus->simulator().Reset();
  }

  Conversation& conversation() { return bus->conversation(); }
  instrument_sim::PtySimulator& simulator() { return bus->simulator(); }
  std::size_t FramesSent() { return simulator().ReceivedFrames().size(); }

  static SimulatorBus* bus;
};

SimulatorBus* ConversationSimulatorTest::bus = nullptr;

TEST_F(ConversationSimulatorTest, NamesInAnyLetterCaseAddressTheSameParameter) {
  simulator().SetValue(SimulatorBus::kNode, "Initreset", std::int64_t{64});
  for (const char* sName : {"InitReset", "initreset", "INITRESET"}) {
    std::string sError;
    EXPECT_EQ(conversation().ReadDataDirect(sName, sError), Variant(std::uint8_t{64})) << sName;
    EXPECT_EQ(sError, "") << sName;
  }
  const auto frames = simulator().ReceivedFrames();
  ASSERT_EQ(frames.size(), 3u);
  for (const auto& frame : frames) {
    // A request: command 4, a block start, the destination byte, process 0, parameter 10 as char.
    ASSERT_EQ(frame.abyTelegram.size(), 5u);
    EXPECT_EQ(frame.abyTelegram[0], 4);
    EXPECT_EQ(frame.abyTelegram[3], 0);
    EXPECT_EQ(frame.abyTelegram[4], 10);
  }
}

TEST_F(ConversationSimulatorTest, ReadsComeBackInTheParametersType) {
  simulator().SetValue(SimulatorBus::kNode, "ControlMode", std::int64_t{9});
  simulator().SetValue(SimulatorBus::kNode, "Measure", std::int64_t{-25536});
  simulator().SetValue(SimulatorBus::kNode, "Capacity", 150.5);
  simulator().SetValue(SimulatorBus::kNode, "ValveOut", std::int64_t{-123456});
  simulator().SetValue(SimulatorBus::kNode, "FluidName", std::string("Air"));
  std::string sError;
  EXPECT_EQ(conversation().ReadDataDirect("ControlMode", sError), Variant(std::uint8_t{9}));
  EXPECT_EQ(conversation().ReadDataDirect("Measure", sError), Variant(std::int16_t{-25536}));
  EXPECT_EQ(conversation().ReadDataDirect("Capacity", sError), Variant(150.5f));
  EXPECT_EQ(conversation().ReadDataDirect("ValveOut", sError), Variant(std::int32_t{-123456}));
  EXPECT_EQ(conversation().ReadDataDirect("FluidName", sError), Variant("Air"));
  EXPECT_EQ(sError, "");
}

TEST_F(ConversationSimulatorTest, AnIntWrittenAbove32767ReadsBackSigned) {
  EXPECT_EQ(conversation().WriteDataDirect("Setpoint", Variant(std::int32_t{40000})), "");
  std::string sError;
  EXPECT_EQ(conversation().ReadDataDirect("Setpoint", sError), Variant(std::int16_t{-25536}));
}

TEST_F(ConversationSimulatorTest, AWriteSendsItsExactTelegram) {
  EXPECT_EQ(conversation().WriteDataDirect("ControlMode", Variant(std::int32_t{4})), "");
  const auto frames = simulator().ReceivedFrames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].bytNode, SimulatorBus::kNode);
  EXPECT_EQ(frames[0].abyTelegram, (Bytes{1, 1, 4, 4}));
  EXPECT_EQ(simulator().GetValue(SimulatorBus::kNode, "ControlMode"),
            instrument_sim::ParameterValue(std::int64_t{4}));
}

TEST_F(ConversationSimulatorTest, WritesOfEveryTypeSendTheirExactTelegrams) {
  struct Case {
    const char* sName;
    Variant value;
    Bytes telegram;
    instrument_sim::ParameterValue stored;
  };
  const Case cases[] = {
      {"Setpoint", Variant(std::int32_t{4112}), {1, 1, 0x21, 0x10, 0x10}, std::int64_t{4112}},
      {"Capacity", Variant(250.5), {1, 1, 0x4D, 0x43, 0x7A, 0x80, 0x00}, 250.5},
      {"ValveOut",
       Variant(std::int32_t{-123456}),
       {1, 114, 0x41, 0xFF, 0xFE, 0x1D, 0xC0},
       std::int64_t{-123456}},
      {"FluidName", Variant("Air"), {1, 1, 0x71, 0x00, 'A', 'i', 'r', 0x00}, std::string("Air")},
      // A fixed-length text is padded with blanks and sent without its NUL.
      {"CapUnitName",
       Variant("ln/min"),
       {1, 1, 0x7F, 0x07, 'l', 'n', '/', 'm', 'i', 'n', ' '},
       std::string("ln/min ")},
  };
  for (const auto& c : cases) {
    simulator().WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); });
    EXPECT_EQ(conversation().WriteDataDirect(c.sName, c.value), "") << c.sName;
    const auto frames = simulator().ReceivedFrames();
    ASSERT_EQ(frames.size(), 1u) << c.sName;
    EXPECT_EQ(frames[0].abyTelegram, c.telegram) << c.sName;
    EXPECT_EQ(simulator().GetValue(SimulatorBus::kNode, c.sName), c.stored) << c.sName;
  }
}

TEST_F(ConversationSimulatorTest, RefusedValuesAndUnknownNumbersCauseNoTraffic) {
  EXPECT_EQ(conversation().WriteDataDirect("ControlMode", Variant(std::int32_t{300})),
            "Err: 6  MsgStatus: 0\r\n(Node: 3 Proc: 1 Parm: 4)");
  EXPECT_EQ(conversation().WriteDataDirect("Capacity", Variant("plenty")),
            "Err: 5  MsgStatus: 0\r\n(Node: 3 Proc: 1 Parm: 13)");
  std::string sError;
  EXPECT_TRUE(conversation().ReadParameterDirect(999, sError).IsEmpty());
  EXPECT_EQ(sError, "Parameter 999 not found in parameter table.");
  EXPECT_EQ(FramesSent(), 0u);
}

TEST_F(ConversationSimulatorTest, AReadOnlyParameterRefusesAWrite) {
  EXPECT_EQ(conversation().WriteDataDirect("Measure", Variant(std::int32_t{5})),
            "Err: 0  MsgStatus: 13 (read only)\r\n(Node: 3 Proc: 1 Parm: 0)");
}

TEST_F(ConversationSimulatorTest, AGroupIsReadAndStopsAtTheFirstFailure) {
  simulator().SetValue(SimulatorBus::kNode, "Capacity", 20.0);
  simulator().SetValue(SimulatorBus::kNode, "CapUnit", std::int64_t{7});
  std::string sError;
  EXPECT_THAT(conversation().ReadDataDirectMultiple({"Capacity", "CapUnit"}, sError),
              ElementsAre(Variant(20.0f), Variant(std::uint8_t{7})));
  EXPECT_EQ(sError, "");

  instrument_sim::Fault refusal;
  refusal.kind = instrument_sim::FaultKind::kErrorStatus;
  refusal.iTimes = 0;       // every answer, retries included, until the next test clears it
  refusal.lParameter = 23;  // CapUnit
  refusal.bytStatus = 6;
  simulator().InjectFault(refusal);
  const auto values = conversation().ReadDataDirectMultiple({"Capacity", "CapUnit", "FluidNr"}, sError);
  EXPECT_EQ(sError, "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 1 Parm: 15)");
  EXPECT_THAT(values, ElementsAre(Variant(20.0f), Variant(), Variant()));
}

// Within an action the instrument's silence is waited for once: its first unanswered transfer
// runs out the bus's time-outs and retries (and the listener is told while it waits), the next fails
// at once without a telegram, until the conversation listens again; a single lost answer is no
// silence.
TEST_F(ConversationSimulatorTest, AnActionWaitsForASilentInstrumentOnce) {
  std::vector<InstrumentWait> told;
  conversation().OnWaitingForInstrument([&](InstrumentWait stage) { told.push_back(stage); });
  simulator().InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer, .iTimes = 0});
  const std::string sUnanswered = "Err: 0  MsgStatus: 12\r\n(Node: 3 Proc: 1 Parm: 4)";
  std::string sError;
  {
    const ActionScope action(&conversation());
    conversation().ReadDataDirect("ControlMode", sError);
    EXPECT_EQ(sError, sUnanswered);
    EXPECT_EQ(told, (std::vector<InstrumentWait>{InstrumentWait::kAnswerAwaited,
                                                 InstrumentWait::kAnswerOverdue, InstrumentWait::kOver}));
    const std::size_t uFrames = FramesSent();
    EXPECT_GT(uFrames, 1u) << "the driver sent it again after its time-outs";
    EXPECT_EQ(conversation().WriteDataDirect("ControlMode", Variant(std::int32_t{4})), sUnanswered);
    conversation().ReadDataDirectMultiple({"ControlMode", "Capacity"}, sError);
    EXPECT_EQ(sError, sUnanswered);
    EXPECT_EQ(FramesSent(), uFrames) << "nothing more was sent to the silent instrument";
    EXPECT_EQ(told.size(), 3u);

    simulator().WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
    conversation().ReadDataDirect("ControlMode", sError);
    EXPECT_EQ(sError, sUnanswered) << "still silent for this action";
    conversation().ListenAgain();
    conversation().ReadDataDirect("ControlMode", sError);
    EXPECT_EQ(sError, "") << "asked again";
    EXPECT_EQ(FramesSent(), uFrames + 1);
  }
  simulator().InjectFault({.kind = instrument_sim::FaultKind::kLostAnswer, .iTimes = 1});
  {
    const ActionScope action(&conversation());
    conversation().ReadDataDirect("ControlMode", sError);
    EXPECT_EQ(sError, "") << "one lost answer is no silence: the driver's resend is answered";
  }
  conversation().OnWaitingForInstrument({});
}

}  // namespace
}  // namespace KVNBusComTalnetDLL::testing
