// The user's write of a fluidset's capacities while the program holds the instrument in its safe
// state, the instrument's power dipping right after one of the write's transfers, each in turn: the
// instrument boots until the program waits, or its boot ends while the answer to the next transfer is
// under way (the program then meets a booting 73 and, a moment later, an instrument that has booted).
// Three polls, the next action or the leave of the safe state follow. Afterwards "InitReset" holds 0,
// the instrument is held in its safe state again (or, after the leave, runs in its own mode), the user
// was told what the program found, the engine names the fluidset the instrument measures with as the
// active one, and nothing asks about, or names, another program: only the power dipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "config/booting_wait.h"
#include "tests/app/received_telegrams.h"
#include "tests/config/engine_simulator_test.h"
#include "tests/config/wrapping_conversation.h"

namespace KVNFluidConfigDLL {
namespace {
// Its own names: the simulator tests are compiled together.
namespace capacity_write_dip {

using instrument_sim::FaultKind;
using instrument_sim::TelegramKind;
using Mervane::testing::Telegram;

constexpr std::int32_t kWrittenSlot = 2;
constexpr double kHeldCapacity = 1.0;
constexpr double kWrittenCapacity = 1.3;
constexpr std::int32_t kValveOutNr = 55;
// More transfers than the write of capacities makes, its checks included.
constexpr int kTransfers = 40;
// A boot that is over while the next transfer's late answer is under way.
constexpr std::chrono::milliseconds kShortBoot{20};
constexpr std::chrono::milliseconds kLateAnswer{150};

enum class Boot { kUntilTheProgramWaits, kOverDuringTheNextAnswer };
enum class Then { kThreePolls, kNextAction, kLeave };

struct DipCase {
  const char* sName;
  Boot boot;
  Then then;
};
void PrintTo(const DipCase& c, std::ostream* os) { *os << c.sName; }

// The boot that is over while the next answer is under way: the program meets 73 only once, which
// only the watch of "InitReset" sees.
const DipCase kBootOverThenPolls{"BootOverAtTheNextTransferThenPolls", Boot::kOverDuringTheNextAnswer,
                                 Then::kThreePolls};
const DipCase kCases[] = {
    {"BootsUntilTheWaitThenPolls", Boot::kUntilTheProgramWaits, Then::kThreePolls},
    {"BootsUntilTheWaitThenTheNextAction", Boot::kUntilTheProgramWaits, Then::kNextAction},
    {"BootsUntilTheWaitThenTheLeave", Boot::kUntilTheProgramWaits, Then::kLeave},
    kBootOverThenPolls,
    {"BootOverAtTheNextTransferThenTheNextAction", Boot::kOverDuringTheNextAnswer, Then::kNextAction},
    {"BootOverAtTheNextTransferThenTheLeave", Boot::kOverDuringTheNextAnswer, Then::kLeave},
};

// The fault that takes the telegram at index iAt of asSent, counted as the simulator counts matching
// telegrams: by kind and parameter, and for a send by the value written.
instrument_sim::Fault FaultAt(const std::vector<Telegram>& asSent, std::size_t uAt, FaultKind kind) {
  const Telegram& at = asSent.at(uAt);
  const bool bSend = at.kind == TelegramKind::kSend;
  int iAfter = 0;
  for (std::size_t i = 0; i < uAt; ++i) {
    const Telegram& before = asSent[i];
    if (before.kind == at.kind && before.lNr == at.lNr && (!bSend || before.abyValue == at.abyValue))
      ++iAfter;
  }
  instrument_sim::Fault fault{.kind = kind, .iAfter = iAfter, .lParameter = at.lNr, .telegramKind = at.kind};
  if (bSend) fault.abyWrittenValue = at.abyValue;
  return fault;
}

class PowerDipInCapacityWriteTest : public testing::EngineSimulatorTest,
                                    public ::testing::WithParamInterface<std::tuple<DipCase, int>> {
 protected:
  // Connected through oCom (none: the test's own conversation) and held in its safe state, fluidset 3
  // read whole and given a new capacity to write; the instrument as at power-up long ago, on
  // fluidset 1.
  std::shared_ptr<Application> Prepared(KVNBusComTalnetDLL::IConversation* oCom = nullptr) {
    if (oCom == nullptr) oCom = Conversation();
    ClearFaults();
    Simulator().WithSimulator([](instrument_sim::Simulator& simulator) {
      simulator.LetTimePass(testing::kBootsLonger + testing::kBootsLonger);
    });
    SetValue("InitReset", std::int64_t{0});
    SetValue("ControlMode", std::int64_t{kHeldControlMode});
    SetValue("ValveOut", std::int64_t{0});
    SetValue("FluidNr", std::int64_t{0});
    SetCell("FluidSetProperties", -1, std::int64_t{1}, kWrittenSlot);
    SetCell("Capacity", -1, kHeldCapacity, kWrittenSlot);
    auto engine = Connected(3, true, oCom);
    EXPECT_EQ(engine->EnterInstrumentSafeState(oCom, sWarning), "") << sWarning;
    EXPECT_EQ(engine->ReadFluidset(oCom, kWrittenSlot, sWarning), "") << sWarning;
    engine->oData()->aoFluidSets(kWrittenSlot)->dCapacity = kWrittenCapacity;
    ClearTransfers();
    return engine;
  }
  // What the user saw in boxes since uShownBefore.
  std::string ShownSince(std::size_t uShownBefore) const {
    std::string sShown;
    for (std::size_t i = uShownBefore; i < prompter->Shown().size(); ++i)
      sShown += prompter->Shown()[i].text + "\n";
    return sShown;
  }

  // The write with the dip after transfer iDipAfter as c has it, through oCom (none: the engine's
  // own conversation), and what the user is told and the instrument holds afterwards.
  void DipInTheWrite(const DipCase& c, int iDipAfter, KVNBusComTalnetDLL::IConversation* oCom = nullptr);
};

void PowerDipInCapacityWriteTest::DipInTheWrite(const DipCase& c, int iDipAfter,
                                                KVNBusComTalnetDLL::IConversation* oCom) {
  if (oCom == nullptr) oCom = Conversation();
  // The write with nothing dipping, to know its transfers.
  std::vector<Telegram> asSent;
  {
    auto engine = Prepared();
    ASSERT_EQ(engine->WriteFluidsetBasic(Conversation(), kWrittenSlot, sWarning), "") << sWarning;
    asSent = Mervane::testing::ReceivedTelegrams(Simulator());
  }
  ASSERT_LT(asSent.size(), static_cast<std::size_t>(kTransfers)) << "the table reaches every transfer";
  const auto uDipAfter = static_cast<std::size_t>(iDipAfter);
  if (uDipAfter >= asSent.size()) GTEST_SKIP() << "the write makes " << asSent.size() << " transfers";
  // The last read of the controller the write itself makes: a dip after it is seen only by what
  // follows.
  std::size_t uLastControllerRead = 0;
  for (std::size_t i = 0; i < asSent.size(); ++i) {
    if (asSent[i].kind == TelegramKind::kRequest && asSent[i].lNr == kValveOutNr) uLastControllerRead = i;
  }

  auto engine = Prepared(oCom);
  const std::size_t uShownBefore = prompter->Shown().size();
  instrument_sim::Fault dip = FaultAt(asSent, uDipAfter, FaultKind::kPowerDip);
  dip.bootTime = c.boot == Boot::kUntilTheProgramWaits ? std::chrono::milliseconds(kBootingWait) : kShortBoot;
  InjectFault(dip);
  if (c.boot == Boot::kOverDuringTheNextAnswer && uDipAfter + 1 < asSent.size()) {
    instrument_sim::Fault late = FaultAt(asSent, uDipAfter + 1, FaultKind::kLateAnswer);
    late.delay = kLateAnswer;
    InjectFault(late);
  }
  sWarning.clear();
  const std::string sWriteText = engine->WriteFluidsetBasic(oCom, kWrittenSlot, sWarning);
  ClearFaults();
  // A put-back the write met is told once it is over, as the write's own story.
  const std::string sShownByTheWrite = ShownSince(uShownBefore);
  std::string sTold = sWriteText + "\n" + sWarning + "\n";
  switch (c.then) {
    case Then::kThreePolls:
      for (int iPoll = 0; iPoll < 3; ++iPoll) {
        if (iPoll > 0) LetTimePass(kBootingWait);
        bool bRetried = false;
        bool bCancelled = false;
        std::string sPollWarning;
        EXPECT_EQ(engine->VerifyConnectionAtPoll(oCom, bRetried, bCancelled, sPollWarning), "");
        sTold += sPollWarning + "\n";
      }
      break;
    case Then::kNextAction: {
      std::string sActionWarning;
      EXPECT_EQ(engine->ReadFluidsetBasic(oCom, kWrittenSlot, sActionWarning), "") << sActionWarning;
      sTold += sActionWarning + "\n";
      break;
    }
    case Then::kLeave: {
      std::string sLeaveWarning;
      EXPECT_EQ(engine->LeaveInstrumentSafeState(oCom, sLeaveWarning), "") << sLeaveWarning;
      sTold += sLeaveWarning + "\n";
      break;
    }
  }
  sTold += ShownSince(uShownBefore);
  const std::string sAll = "dip after transfer " + std::to_string(uDipAfter) + "\n" + sTold;

  EXPECT_EQ(sTold.find("nother program"), std::string::npos) << sAll;
  EXPECT_EQ(sTold.find("did not leave it so"), std::string::npos) << sAll;
  EXPECT_EQ(engine->oData()->oInstrData()->lActiveFluidNr, std::stoi(Value("FluidNr")))
      << "the engine names the fluidset the instrument measures with\n"
      << sAll;
  if (sWriteText.empty()) {
    EXPECT_EQ(Cell("Capacity", -1, kWrittenSlot), "1.3") << sAll;
  }
  if (c.then == Then::kLeave) {
    EXPECT_EQ(Value("ControlMode"), std::to_string(kHeldControlMode)) << sAll;
  } else {
    EXPECT_EQ(Value("ControlMode"), "4") << sAll;
    EXPECT_EQ(Value("ValveOut"), "0") << sAll;
    EXPECT_TRUE(engine->bHeldInSafeState()) << sAll;
  }
  if (c.then != Then::kLeave || uDipAfter < uLastControllerRead) {
    EXPECT_NE(sTold.find("out of its safe state"), std::string::npos) << "told what the program found\n"
                                                                      << sAll;
  }
  if (sShownByTheWrite.find("out of its safe state") != std::string::npos) {
    EXPECT_NE(sShownByTheWrite.find("The program found the instrument out of its safe state"),
              std::string::npos)
        << sAll;
    EXPECT_NE(sShownByTheWrite.find(" it wrote the capacity of fluidset 3, "), std::string::npos)
        << "told as the write's story\n"
        << sAll;
  }
  // Once any boot is over, "InitReset" holds what the instrument boots into: nothing the program wrote
  // back over it.
  LetTimePass(kBootingWait);
  EXPECT_EQ(Value("InitReset"), "0") << sAll;
}

TEST_P(PowerDipInCapacityWriteTest, OnlyThePowerDippedAndTheProgramSaysSo) {
  const auto& [c, iDipAfter] = GetParam();
  DipInTheWrite(c, iDipAfter);
}

INSTANTIATE_TEST_SUITE_P(EveryTransfer, PowerDipInCapacityWriteTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Range(0, kTransfers)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).sName) + "_AfterTransfer" +
                                  std::to_string(std::get<1>(info.param));
                         });

// A power dip inside the write, where the engine is given a conversation that wraps its own, is found
// as without the wrapper: the wrapper passes the watch of "InitReset" on with the transfers.
class PowerDipThroughAWrappingConversationTest : public PowerDipInCapacityWriteTest {};

// A wrapper that passes on its transfers and nothing of the watch cannot be made.
struct PassesOnTheTransfersOnly : KVNBusComTalnetDLL::IConversation {
  std::int32_t lAddress() const override { return 0; }
  automation::Variant ReadDataDirect(const std::string&, std::string&) override { return {}; }
  std::vector<automation::Variant> ReadDataDirectMultiple(const std::vector<std::string>&,
                                                          std::string&) override {
    return {};
  }
  std::string WriteDataDirect(const std::string&, const automation::Variant&) override { return {}; }
  automation::Variant ReadParameterDirect(std::int32_t, std::string&) override { return {}; }
  std::string WriteParameterDirect(std::int32_t, const automation::Variant&) override { return {}; }
  bool IsParameterAvailable(std::int32_t) override { return false; }
};
static_assert(std::is_abstract_v<PassesOnTheTransfersOnly>);

TEST_P(PowerDipThroughAWrappingConversationTest, IsFoundAsWithoutIt) {
  const auto& [c, iDipAfter] = GetParam();
  testing::WrappingConversation wrapping(*Conversation());
  DipInTheWrite(c, iDipAfter, &wrapping);
}

INSTANTIATE_TEST_SUITE_P(EveryTransfer, PowerDipThroughAWrappingConversationTest,
                         ::testing::Combine(::testing::Values(kBootOverThenPolls),
                                            ::testing::Range(0, kTransfers)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).sName) + "_AfterTransfer" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace capacity_write_dip
}  // namespace
}  // namespace KVNFluidConfigDLL
