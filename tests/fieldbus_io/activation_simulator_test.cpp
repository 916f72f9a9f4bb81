// Activating a fluidset on the simulated instrument: the exact transfers for each safe-state word
// found, refusals, and the word back at the value found whatever fails on the way.
#include <gtest/gtest.h>

#include "automation/conversions.h"
#include "tests/fieldbus_io/fieldbus_simulator.h"
#include "tools/instrument-sim/node_status.h"

namespace KVNMultiFluidWriteFB::testing {
namespace {

using instrument_sim::Fault;
using instrument_sim::FaultKind;
using instrument_sim::TelegramKind;
using Strings = std::vector<std::string>;

constexpr std::int32_t kInitResetNr = 7;
constexpr std::int32_t kFluidNrNr = 24;
// The driver sends a telegram, and again after each of its three time-outs, before it gives the
// message up as lost.
constexpr int kSendsOfALostTelegram = 4;

class ActivationTest : public FieldbusSimulatorTest {
 protected:
  // Activates fluid number lFluidNr with "InitReset" found at iFound; gives the result.
  std::string Activate(std::int32_t lFluidNr, std::int64_t iFound) {
    SetValue("FluidNr", std::int64_t{0});
    SetValue("Initreset", iFound);
    ClearTransfers();
    return automation::CStr(application->ActivateFluidset(Conversation(), lFluidNr, sWarning));
  }
};

TEST_F(ActivationTest, TheSafeStateWordFoundDecidesTheWritesAroundTheFluidNumber) {
  struct Case {
    std::int64_t iFound;
    std::int32_t lFluidNr;
    Strings transfers;
    std::string sEnd;
  };
  const Case cases[] = {
      {64, 3, {"read Initreset", "write FluidNr 3", "read FluidNr"}, "64"},
      {73,
       8,
       {"read Initreset", "write FluidNr 8", "read FluidNr", "write Initreset 82", "write Initreset 73"},
       "73"},
      {82,
       1,
       {"read Initreset", "write Initreset 64", "write FluidNr 1", "read FluidNr", "write Initreset 0"},
       "0"},
      {0,
       5,
       {"read Initreset", "write Initreset 64", "write FluidNr 5", "read FluidNr", "write Initreset 0"},
       "0"},
      {17,
       0,
       {"read Initreset", "write Initreset 64", "write FluidNr 0", "read FluidNr", "write Initreset 17"},
       "17"},
  };
  for (const Case& c : cases) {
    sWarning = "left over";
    EXPECT_EQ(Activate(c.lFluidNr, c.iFound), "") << c.iFound;
    EXPECT_EQ(sWarning, "") << c.iFound;
    EXPECT_EQ(Transfers(), c.transfers) << c.iFound;
    EXPECT_EQ(Value("FluidNr"), std::to_string(c.lFluidNr)) << c.iFound;
    EXPECT_EQ(Value("Initreset"), c.sEnd) << c.iFound;
  }
}

TEST_F(ActivationTest, AFluidNumberThatDoesNotStickIsTriedTwiceThenWarned) {
  InjectFault({.kind = FaultKind::kIgnoredWrite, .iTimes = 0, .lParameter = kFluidNrNr});
  EXPECT_EQ(Activate(8, 0), "");
  EXPECT_EQ(sWarning, "Fluidset 9 cannot be activated.");
  EXPECT_EQ(Transfers(), (Strings{"read Initreset", "write Initreset 64", "write FluidNr 8", "read FluidNr",
                                  "write FluidNr 8", "read FluidNr", "write Initreset 0"}));
  EXPECT_EQ(Value("FluidNr"), "0");
  EXPECT_EQ(Value("Initreset"), "0");
}

TEST_F(ActivationTest, ASecondTryThatSticksIsNoWarning) {
  InjectFault({.kind = FaultKind::kIgnoredWrite, .lParameter = kFluidNrNr});
  EXPECT_EQ(Activate(2, 64), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Transfers(), (Strings{"read Initreset", "write FluidNr 2", "read FluidNr", "write FluidNr 2",
                                  "read FluidNr"}));
  EXPECT_EQ(Value("FluidNr"), "2");
}

TEST_F(ActivationTest, ARefusedFluidNumberIsTheErrorTheWarningAndNoReadBack) {
  // The simulator has no tenth fluidset; a fault refuses a fluidset it has.
  for (const std::int32_t lFluidNr : {9, 4}) {
    if (lFluidNr == 4) {
      InjectFault({.kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = kFluidNrNr, .bytStatus = 6});
    }
    EXPECT_EQ(Activate(lFluidNr, 0), "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 1 Parm: 16)");
    EXPECT_EQ(sWarning, "Fluidset " + std::to_string(lFluidNr + 1) + " cannot be activated.");
    EXPECT_EQ(Transfers(), (Strings{"read Initreset", "write Initreset 64",
                                    "write FluidNr " + std::to_string(lFluidNr), "write Initreset 0"}));
    EXPECT_EQ(Value("Initreset"), "0");
  }
}

TEST_F(ActivationTest, AnInstrumentOutsideItsSafeStateRefusesTheFluidNumber) {
  // 64 does not stick: the instrument stays at 0 and refuses another fluidset there.
  InjectFault({.kind = FaultKind::kIgnoredWrite, .lParameter = kInitResetNr});
  EXPECT_EQ(Activate(3, 0), "Err: 0  MsgStatus: 16\r\n(Node: 3 Proc: 1 Parm: 16)");
  EXPECT_EQ(sWarning, "Fluidset 4 cannot be activated.");
  EXPECT_EQ(Value("FluidNr"), "0");
  EXPECT_EQ(Value("Initreset"), "0");
}

TEST_F(ActivationTest, AFailedWriteOfTheSafeStateWordStillEndsAtTheValueFound) {
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kInitResetNr,
               .bytStatus = 6,
               .abyWrittenValue = instrument_sim::Bytes{64}});
  EXPECT_EQ(Activate(3, 5), "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 0 Parm: 10)");
  EXPECT_EQ(sWarning, "Fluidset 4 cannot be activated.");
  EXPECT_EQ(Transfers(), (Strings{"read Initreset", "write Initreset 64", "write Initreset 5"}));
  EXPECT_EQ(Value("Initreset"), "5");
}

TEST_F(ActivationTest, AFailedCloseOfTheProtectedGroupStillWritesBackTheOpenGroup) {
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kInitResetNr,
               .bytStatus = 6,
               .abyWrittenValue = instrument_sim::Bytes{82}});
  EXPECT_EQ(Activate(6, 73), "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 0 Parm: 10)");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Transfers(), (Strings{"read Initreset", "write FluidNr 6", "read FluidNr", "write Initreset 82",
                                  "write Initreset 73"}));
  EXPECT_EQ(Value("FluidNr"), "6");
  EXPECT_EQ(Value("Initreset"), "73");
}

TEST_F(ActivationTest, AWordThatCannotBeReadIsNeverWritten) {
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kInitResetNr,
               .bytStatus = 6,
               .telegramKind = TelegramKind::kRequest});
  EXPECT_EQ(Activate(3, 0), "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 0 Parm: 10)");
  EXPECT_EQ(sWarning, "Fluidset 4 cannot be activated.");
  EXPECT_EQ(Transfers(), Strings{"read Initreset"});
}

TEST_F(ActivationTest, AnInstrumentThatStopsAnsweringStillGetsItsWordBack) {
  // No answer to anything about the fluid number: the driver gives up on it after its retries.
  InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 0, .lParameter = kFluidNrNr});
  const std::string sResult = Activate(3, 0);
  EXPECT_NE(sResult, "");
  EXPECT_EQ(sWarning, "Fluidset 4 cannot be activated.");
  EXPECT_EQ(Transfers(),
            (Strings{"read Initreset", "write Initreset 64", "write FluidNr 3", "write Initreset 0"}));
  EXPECT_EQ(Value("Initreset"), "0");
}

TEST_F(ActivationTest, AWriteBackLostOnTheLineIsSentAgainAndTheOperationsOwnErrorStays) {
  // Lost on its way to the instrument, also when the fluid number was refused, whose error stays
  // the result; or lost on the way back after the instrument took the value, which is no error.
  struct Case {
    const char* sWhat;
    FaultKind kind;
    bool bFluidNrRefused;
    std::string sResult;
  };
  const Case cases[] = {
      {"not heard", FaultKind::kNoAnswer, true,
       "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 1 Parm: 16)"},
      {"answer lost", FaultKind::kLostAnswer, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    ClearFaults();
    if (c.bFluidNrRefused)
      InjectFault({.kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = kFluidNrNr, .bytStatus = 6});
    InjectFault({.kind = c.kind,
                 .iTimes = kSendsOfALostTelegram,
                 .lParameter = kInitResetNr,
                 .telegramKind = TelegramKind::kSend,
                 .abyWrittenValue = instrument_sim::Bytes{0}});
    EXPECT_EQ(Activate(5, 0), c.sResult);
    EXPECT_EQ(Value("Initreset"), "0");
    EXPECT_EQ(Value("FluidNr"), c.bFluidNrRefused ? "0" : "5");
  }
}

TEST_F(ActivationTest, AWriteBackThatStaysLostIsTheError) {
  InjectFault({.kind = FaultKind::kNoAnswer,
               .iTimes = 0,
               .lParameter = kInitResetNr,
               .telegramKind = TelegramKind::kSend,
               .abyWrittenValue = instrument_sim::Bytes{0}});
  EXPECT_EQ(Activate(5, 0), "Err: 0  MsgStatus: 12\r\n(Node: 3 Proc: 0 Parm: 10)");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Value("FluidNr"), "5");
  EXPECT_EQ(Value("Initreset"), "64");
}

}  // namespace
}  // namespace KVNMultiFluidWriteFB::testing
