// The instrument actions against the simulated instrument: the slot check, names the dispatcher
// does not know, reading every fluidset, the writes the engine makes itself around a fluidset
// (formula type, controller speed, fieldbus settings), activations the instrument does not follow,
// a refused write read back, and an action run again after the user reconnected the instrument.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "automation/prompter.h"
#include "bus/messaging/parameter_table.h"
#include "tests/config/config_classes.h"
#include "tests/config/engine_simulator_test.h"
#include "tests/config/wrapping_conversation.h"

namespace KVNFluidConfigDLL {

struct DispatcherAccess {
  static std::string Run(Application& engine, KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                         const std::string& sAction, std::string& sWarning) {
    return engine.InstrumentAction_Internal(oCom, lFluidNr, sAction, sWarning, true, true);
  }
};

namespace {

using automation::PromptAnswer;
using automation::Variant;
using instrument_sim::FaultKind;
using KVNBusComTalnetDLL::IConversation;
using Strings = std::vector<std::string>;

constexpr std::int32_t kActiveFluidNrParameter = 24;
constexpr std::int32_t kCapacityParameter = 21;
constexpr std::int32_t kFieldbusAddressNr = 199;
constexpr std::int32_t kParityNr = 335;
constexpr std::int32_t kFlagged = 3 | 0x8000;
const Strings kConnectionCheckReads{"read SerialNr", "read Initreset"};

// The conversation of the test, with one action run before the first write of a parameter.
class HookedConversation : public testing::WrappingConversation {
 public:
  HookedConversation(IConversation& inner, std::string sParameter, std::function<void()> hook)
      : WrappingConversation(inner), sParameter_(std::move(sParameter)), hook_(std::move(hook)) {}
  std::string WriteDataDirect(const std::string& sParameter, const Variant& vntValue) override {
    if (hook_ && sParameter == sParameter_) std::exchange(hook_, nullptr)();
    return WrappingConversation::WriteDataDirect(sParameter, vntValue);
  }

 private:
  std::string sParameter_;
  std::function<void()> hook_;
};

class InstrumentActionsTest : public testing::EngineSimulatorTest {
 protected:
  // The transfers that start with one of the prefixes, in order.
  Strings TransfersStartingWith(const Strings& asPrefixes) {
    Strings asFound;
    for (const auto& sTransfer : Transfers()) {
      for (const auto& sPrefix : asPrefixes) {
        if (sTransfer.starts_with(sPrefix)) asFound.push_back(sTransfer);
      }
    }
    return asFound;
  }
  static bool HasRun(const Strings& asTransfers, const Strings& asRun) {
    return std::search(asTransfers.begin(), asTransfers.end(), asRun.begin(), asRun.end()) !=
           asTransfers.end();
  }
  void Enable(int iFluidset) { SetCell("FluidSetProperties", -1, std::int64_t{1}, iFluidset); }
  void IgnoreActivations() {
    InjectFault({.kind = FaultKind::kIgnoredWrite, .iTimes = 0, .lParameter = kActiveFluidNrParameter});
  }
  // Every write went to the safe-state word or the fluid number: nothing reached a fluidset.
  void ExpectNoFluidsetWrite() {
    for (const auto& sTransfer : Transfers()) {
      if (sTransfer.starts_with("write")) {
        EXPECT_TRUE(sTransfer.starts_with("write Initreset") || sTransfer.starts_with("write FluidNr"))
            << sTransfer;
      }
    }
  }
};

TEST_F(InstrumentActionsTest, ASlotOutsideZeroToEightIsRefusedWithoutTraffic) {
  auto engine = Connected();
  std::string sDiagnostic;
  const std::vector<std::function<std::string(std::int32_t)>> actions{
      [&](std::int32_t n) { return engine->ReadFluidset(Conversation(), n, sWarning); },
      [&](std::int32_t n) { return engine->WriteFluidset(Conversation(), n, sWarning); },
      [&](std::int32_t n) { return engine->ActivateFluidset(Conversation(), n, sWarning); },
      [&](std::int32_t n) { return engine->ReadDiagnostic(Conversation(), n, sWarning, sDiagnostic); },
  };
  for (const std::int32_t lFluidNr : {9, -1}) {
    for (const auto& action : actions) {
      SCOPED_TRACE(lFluidNr);
      EXPECT_EQ(action(lFluidNr), "");
      EXPECT_EQ(sWarning, "Invalid fluid number selected.");
    }
  }
  EXPECT_EQ(Transfers(), Strings{});
}

TEST_F(InstrumentActionsTest, AnUnknownActionNameStillReturnsToTheActiveFluidset) {
  auto engine = Connected();
  EXPECT_EQ(DispatcherAccess::Run(*engine, Conversation(), 2, "readfluidset", sWarning), "");
  EXPECT_EQ(sWarning, "Unspecified fluidset command.");
  EXPECT_EQ(TransfersStartingWith({"read SerialNr", "write FluidNr"}),
            (Strings{"read SerialNr", "write FluidNr 0"}));
  EXPECT_EQ(engine->oData()->aoFluidSets(2)->lFluidNr, 2);
}

TEST_F(InstrumentActionsTest, ReadingEveryFluidsetDropsTheWarningsOfSingleSlots) {
  // Only an instrument with "LUTUnitName" tells which fluidsets are enabled; the disabled ones give
  // a warning each, and only the enabled ones have their diagnostic words read.
  for (const bool bUnitName : {false, true}) {
    SCOPED_TRACE(bUnitName ? "with LUTUnitName" : "without LUTUnitName");
    SetPresent(kLUTUnitNameNr, bUnitName);
    Enable(5);
    SetCell("Capacity", -1, 55.0, 5);
    auto engine = Connected();
    EXPECT_EQ(engine->ReadFluidsetsBasic(Conversation(), sWarning), "");
    EXPECT_EQ(sWarning, "");
    const Strings asActivations = TransfersStartingWith({"write FluidNr"});
    const int iLastSlot = bUnitName ? 8 : 7;
    for (int i = 0; i <= 8; ++i) {
      EXPECT_EQ(HasRun(asActivations, {"write FluidNr " + std::to_string(i)}), i <= iLastSlot) << i;
    }
    EXPECT_EQ(asActivations.back(), "write FluidNr 0") << "back to the active fluidset";
    EXPECT_EQ(engine->oData()->aoFluidSets(5)->dCapacity, 55.0);
    if (bUnitName) {
      EXPECT_EQ(engine->oData()->aoFluidSets(3)->lFluidSetProp, 0);
      EXPECT_EQ(TransfersStartingWith({"read AlarmReg1"}).size(), 4U) << "fluidsets 1, 2, 6 and 9";
    }
  }
}

// The observer hears of every slot once, in order, also of a slot whose read failed.
TEST_F(InstrumentActionsTest, ReadingEveryFluidsetTellsTheObserverSlotBySlot) {
  struct Recorder final : KVNFluidConfigDLL::ProgressObserver {
    void SlotRead(std::int32_t lSlotsRead, std::int32_t lSlotCount) override {
      asSeen.push_back(std::to_string(lSlotsRead) + "/" + std::to_string(lSlotCount));
    }
    Strings asSeen;
  };
  for (const bool bUnitName : {false, true}) {
    SCOPED_TRACE(bUnitName ? "with LUTUnitName" : "without LUTUnitName");
    SetPresent(kLUTUnitNameNr, bUnitName);
    auto engine = Connected();
    Recorder recorder;
    engine->SetProgressObserver(&recorder);
    EXPECT_EQ(engine->ReadFluidsetsBasic(Conversation(), sWarning), "");
    engine->SetProgressObserver(nullptr);
    const int iSlots = bUnitName ? 9 : 8;
    Strings asExpected;
    for (int i = 1; i <= iSlots; ++i) asExpected.push_back(std::to_string(i) + "/" + std::to_string(iSlots));
    EXPECT_EQ(recorder.asSeen, asExpected);
  }
}

TEST_F(InstrumentActionsTest, CapacityUnitTypesAreReadOnlyIntoASlotWithoutThem) {
  Enable(2);
  auto engine = Connected();
  for (const bool bHeldBefore : {false, true}) {
    SCOPED_TRACE(bHeldBefore ? "held" : "not held");
    ClearTransfers();
    EXPECT_EQ(engine->ReadFluidsetCapUnitTypes(Conversation(), 2, sWarning), "");
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(HasRun(Transfers(), {"read CapUnitTypeName"}), !bHeldBefore);
    EXPECT_EQ(engine->oData()->aoFluidSets(2)->GetListCapUnitType().front(), "Volume Flow");
  }
}

TEST_F(InstrumentActionsTest, TheKorvexVariantKeepsTheSourceCertificate) {
  SetPresent(kLUTUnitNameNr, true);
  SetCell("CalCertNr", -1, std::string("CERT-8   "), 8);
  auto engine = Connected(2);
  ASSERT_EQ(engine->lApp(), 2);
  EXPECT_EQ(engine->ReadFluidsetsBasic(Conversation(), sWarning), "");
  EXPECT_EQ(sWarning, "");
  const Strings asActivations = TransfersStartingWith({"write FluidNr"});
  ASSERT_GE(asActivations.size(), 3U);
  EXPECT_EQ(Strings(asActivations.end() - 3, asActivations.end()),
            (Strings{"write FluidNr 8", "write FluidNr 1", "write FluidNr 0"}));
  EXPECT_EQ(engine->oData()->aoFluidSets(8)->sCalCertNr, "CERT-8");
}

TEST_F(InstrumentActionsTest, TheFieldbusSettingsAreWrittenWhileEachIsConfirmed) {
  struct Case {
    const char* sWhat;
    std::string sOption;
    std::int32_t lBaudrate;
    std::int32_t lParity;
    std::optional<instrument_sim::Fault> fault;
    std::string sWarning;
    Strings asTransfers;
    std::int32_t lAddressAfter, lBaudrateAfter, lParityAfter;
  };
  const Strings kAddress{"write Initreset 64", "write FieldbusAddress 7", "read FieldbusAddress"};
  const auto with = [&](Strings asFirst, const Strings& asThen) {
    asFirst.insert(asFirst.end(), asThen.begin(), asThen.end());
    return asFirst;
  };
  const Case cases[] = {
      {"address only", "", -1, -1, std::nullopt, "",
       with(kConnectionCheckReads, with(kAddress, {"write Initreset 0"})), 7, 0, 0},
      {"baud rate in the option", "Set: br=19200", -1, -1, std::nullopt, "",
       with(kConnectionCheckReads,
            with(kAddress, {"write FieldbusBaudrate 19200", "read FieldbusBaudrate", "write Initreset 0"})),
       7, 19200, 0},
      {"letters after the baud-rate option", "Set: br=fast", -1, -1, std::nullopt, "",
       with(kConnectionCheckReads, with(kAddress, {"write Initreset 0"})), 7, 0, 0},
      {"no connection check", "Set: vc=False", -1, 2, std::nullopt, "",
       with(kAddress, {"write 335 2", "read 335", "write Initreset 0"}), 7, 0, 2},
      {"an address the instrument keeps", "", 19200, 2,
       instrument_sim::Fault{.kind = FaultKind::kIgnoredWrite, .iTimes = 0, .lParameter = kFieldbusAddressNr},
       "Unable to change instrument fieldbus address. Possibly the instrument has rotary switches to set its "
       "fieldbus address which are in a fixed address position.",
       with(kConnectionCheckReads, with(kAddress, {"write Initreset 0"})), 0, 0, 0},
      // The instrument data take the parity the instrument holds, not the one refused. A write refused
      // under 64 is followed by a read of "Initreset": an instrument that booted meanwhile refuses so.
      {"a refused parity", "", -1, 1,
       instrument_sim::Fault{.kind = FaultKind::kErrorStatus,
                             .iTimes = 0,
                             .lParameter = kParityNr,
                             .bytStatus = 6,
                             .telegramKind = instrument_sim::TelegramKind::kSend},
       "",
       with(kConnectionCheckReads,
            with(kAddress, {"write 335 1", "read Initreset", "read 335", "write Initreset 0"})),
       7, 0, 2},
      {"a refused parity the instrument does not tell", "", -1, 1,
       instrument_sim::Fault{
           .kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = kParityNr, .bytStatus = 6},
       "",
       with(kConnectionCheckReads,
            with(kAddress, {"write 335 1", "read Initreset", "read 335", "write Initreset 0"})),
       7, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    SetValue("FieldbusAddress", std::int64_t{0});
    auto engine = Connected();
    if (c.fault) InjectFault(*c.fault);
    sWarning = c.sOption;
    EXPECT_EQ(engine->ChangeFieldbusAddress(Conversation(), 7, sWarning, c.lBaudrate, c.lParity), "");
    EXPECT_EQ(sWarning, c.sWarning);
    EXPECT_EQ(Transfers(), c.asTransfers);
    const auto& oInstrData = *engine->oData()->oInstrData();
    EXPECT_EQ(oInstrData.lFieldbusAddress, c.lAddressAfter);
    EXPECT_EQ(oInstrData.lFieldbusBaudrate, c.lBaudrateAfter);
    EXPECT_EQ(oInstrData.aoInterface(0)->lFieldbusParity, c.lParityAfter);
    ClearFaults();
  }
}

TEST_F(InstrumentActionsTest, ClearingAFluidsetForgetsItsMarksAlsoWhenTheWriterFails) {
  Enable(2);
  auto engine = Connected();
  ASSERT_EQ(engine->ReadFluidset(Conversation(), 2, sWarning), "");
  ASSERT_TRUE(engine->abFluidsetRead()[2]);
  engine->oData()->aoFluidSets(2)->bDiagnosticBitPresent = true;
  // Refused on reading too, so that the refused removal cannot be read back.
  InjectFault({.kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = 238, .bytStatus = 6});
  EXPECT_NE(engine->ClearFluidset(Conversation(), 2, sWarning), "");
  EXPECT_FALSE(engine->abFluidsetRead()[2]);
  EXPECT_FALSE(engine->oData()->aoFluidSets(2)->bDiagnosticBitPresent);
  // The removal the instrument refused is not shown: the slot is enabled as the instrument holds it.
  ClearFaults();
  const auto held = Simulator().WithSimulator(
      [](instrument_sim::Simulator& simulator) { return simulator.Node(kNode).FluidsetStore(2); });
  ASSERT_TRUE(held.contains({238, -1}));
  EXPECT_EQ(held.at({238, -1}).back() & 1, 1);
  EXPECT_EQ(engine->oData()->aoFluidSets(2)->lFluidSetProp & 1, 1);
}

// A write of the user's that the instrument refuses, while it stays connected, is read back: the slot
// holds what the instrument holds, not what was to be written, and counts as read. One whose
// read-back is refused too leaves the slot unsure, and the engine tells that apart.
TEST_F(InstrumentActionsTest, AWriteTheInstrumentRefusesIsReadBack) {
  using Write = std::string (Application::*)(IConversation*, std::int32_t, std::string&);
  struct Case {
    const char* sWhat;
    Write write;
    std::int32_t lRefused;
  };
  constexpr std::int32_t kFluidSetPropertiesNr = 238;
  constexpr std::int32_t kKspeedNr = 254;
  const Case cases[] = {
      {"the whole fluidset", &Application::WriteFluidset, kCapacityParameter},
      {"the basic data", &Application::WriteFluidsetBasic, kCapacityParameter},
      {"a clear", &Application::ClearFluidset, kFluidSetPropertiesNr},
      {"the controller speed", &Application::WriteControllerSpeed, kKspeedNr},
  };
  const auto held = [&](const char* sName) {
    return std::get<double>(Simulator().GetValue(kNode, sName, {2, -1}));
  };
  Enable(2);
  SetCell("Capacity", -1, 1.5, 2);
  SetCell("Kspeed", -1, 0.5, 2);
  auto engine = Connected();
  KVNDataClassic::FluidSet& oSlot = *engine->oData()->aoFluidSets(2);
  for (const bool bReadRefused : {false, true}) {
    SCOPED_TRACE(bReadRefused ? "read-back refused" : "read back");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.sWhat);
      ASSERT_EQ(engine->ReadFluidset(Conversation(), 2, sWarning), "");
      oSlot.dCapacity = 2.5;
      oSlot.dKspeed = 0.75;
      instrument_sim::Fault refusal{
          .kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = c.lRefused, .bytStatus = 6};
      if (!bReadRefused) refusal.telegramKind = instrument_sim::TelegramKind::kSend;
      InjectFault(refusal);
      EXPECT_NE(((*engine).*c.write)(Conversation(), 2, sWarning), "");
      ClearFaults();
      EXPECT_EQ(engine->bRefusedWriteReadBack(), !bReadRefused);
      EXPECT_EQ(engine->abFluidsetRead()[2], !bReadRefused);
      EXPECT_EQ(Value("FluidNr"), "0") << "the active fluidset is active again";
      if (bReadRefused) continue;
      EXPECT_EQ(oSlot.lFluidSetProp & 1, 1);
      EXPECT_EQ(oSlot.dCapacity, held("Capacity"));
      EXPECT_EQ(oSlot.dKspeed, held("Kspeed"));
    }
  }
  ASSERT_EQ(engine->WriteFluidsetBasic(Conversation(), 2, sWarning), "");
  EXPECT_FALSE(engine->bRefusedWriteReadBack()) << "a clean write is not read back";
}

TEST_F(InstrumentActionsTest, AnActivationTheInstrumentDoesNotFollowKeepsTheActiveFluidNumber) {
  auto engine = Connected();
  IgnoreActivations();
  EXPECT_EQ(engine->ActivateFluidset(Conversation(), 3, sWarning), "");
  EXPECT_EQ(sWarning, "Fluidset 4 cannot be activated.");
  EXPECT_EQ(engine->oData()->oInstrData()->lActiveFluidNr, 0);
}

TEST_F(InstrumentActionsTest, AFailedActionRunsAgainOnTheInstrumentTheUserReconnected) {
  HookedConversation conversation(*Conversation(), "FluidNr", [&] {
    SwapInstrument("SIM99999");
    InjectFault({.kind = FaultKind::kErrorStatus,
                 .iTimes = 0,
                 .lParameter = kActiveFluidNrParameter,
                 .bytStatus = 6});
  });
  // Connected through the conversation it writes with; its connect writes no fluidset number.
  auto engine = Connected(3, true, &conversation);
  prompter->Queue(PromptAnswer::Retry, [&] {
    ClearFaults();
    SwapInstrument(kSerialNr);
  });
  // The instrument reconnected answers 73 while it boots, still after the program's wait: the user is
  // asked, its booting named first, and agrees.
  prompter->Queue(PromptAnswer::Yes);
  EXPECT_EQ(engine->ActivateFluidset(&conversation, 4, sWarning), "");
  EXPECT_EQ(sWarning, "");
  ASSERT_EQ(prompter->Shown().size(), 2U);
  EXPECT_NE(
      prompter->Shown()[1].text.find("may have been powered up again meanwhile: it answers 73 until it has "
                                     "booted"),
      std::string::npos)
      << prompter->Shown()[1].text;
  EXPECT_EQ(Value("FluidNr"), "4");
  EXPECT_EQ(engine->oData()->oInstrData()->lActiveFluidNr, 4);
  EXPECT_TRUE(HasRun(Transfers(), {"write ValveOut 0"}));
}

// The line lost right after the write of fluidset 3's capacities held "Initreset" at 64, and the user
// gives the instrument up: the warning says, as the record of the write notes, that the instrument may
// be left at 64, and that the next connection sets it back.
TEST_F(InstrumentActionsTest, AWriteGivenUpAtALostLineSaysWhatItMayHaveLeftInInitReset) {
  Enable(2);
  auto engine = Connected();
  ASSERT_EQ(engine->ReadFluidset(Conversation(), 2, sWarning), "") << sWarning;
  engine->oData()->aoFluidSets(2)->dCapacity = 1.3;
  // The activation's own 64 first, then the writer's.
  InjectFault({.kind = FaultKind::kNoAnswer,
               .iAfter = 1,
               .lParameter = 7,
               .telegramKind = instrument_sim::TelegramKind::kSend,
               .abyWrittenValue = instrument_sim::Bytes{64},
               .lineAfter = instrument_sim::LineAfter::kSilent});
  prompter->Queue(PromptAnswer::Cancel);
  EXPECT_NE(engine->WriteFluidsetBasic(Conversation(), 2, sWarning), "");
  ClearFaults();
  EXPECT_TRUE(sWarning.starts_with("Writing fluidset 3 was interrupted.")) << sWarning;
  EXPECT_NE(
      sWarning.find("\"InitReset\" may be left at 64, which the program wrote to hold the instrument for "
                    "its protected writes; the program sets it back when the instrument is connected "
                    "again."),
      std::string::npos)
      << sWarning;
}

// An instrument silent from the start of an action is waited for once; after the user reconnected
// it and pressed Retry it is asked again, although the action already met its silence, and the
// action is done.
TEST_F(InstrumentActionsTest, ARetryAsksTheInstrumentAgainAfterTheActionMetItsSilence) {
  auto engine = Connected();
  InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 0});
  prompter->Queue(PromptAnswer::Retry, [&] { ClearFaults(); });
  EXPECT_EQ(engine->ActivateFluidset(Conversation(), 4, sWarning), "");
  EXPECT_EQ(sWarning, "");
  ASSERT_EQ(prompter->Shown().size(), 1U);
  EXPECT_TRUE(prompter->Shown()[0].text.starts_with("Instrument disconnected.")) << prompter->Shown()[0].text;
  EXPECT_EQ(Value("FluidNr"), "4");
}

TEST_F(InstrumentActionsTest, TheDiagnosticWordsAreReadOnceTheInstrumentIsNoLongerBusy) {
  const auto word = [](std::initializer_list<int> aiBytes) {
    std::string sBytes;
    for (const int iByte : aiBytes) sBytes += static_cast<char>(iByte);
    return instrument_sim::ParameterValue{sBytes};
  };
  auto engine = Connected();
  ASSERT_NE(engine->lInstrProp() & 512, 0) << "the simulated instrument reports diagnostic words";
  // Reads repeated at once count once in the transfers; the busy line missing shows the second read.
  struct Case {
    const char* sWhat;
    std::vector<instrument_sim::ParameterValue> warningWords;
    instrument_sim::ParameterValue errorWord;
    Strings asWordReads;
    std::string sLines;
  };
  const Case cases[] = {
      {"busy, then liquid; error bits 31 and 20",
       {word({0, 0, 0x30, 0}), word({0, 0, 0x20, 0})},
       word({0, 0, 0x10, 0x80}),
       {"read AlarmReg1", "read AlarmReg2"},
       "The fluid at actual conditions is in liquid state.\r\nThe fluidset data configured in the instrument "
       "is "
       "invalid."},
      {"warning word 1, 0, 0, 0",
       {word({1, 0, 0, 0})},
       word({0, 0, 0, 0}),
       {"read AlarmReg1", "read AlarmReg2"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    Simulator().WithSimulator([&](instrument_sim::Simulator& simulator) {
      simulator.Node(kNode).QueueReadValues(61, c.warningWords);
      simulator.Node(kNode).SetValue(62, c.errorWord);
    });
    ClearTransfers();
    std::string sDiagnostic;
    EXPECT_EQ(engine->ReadDiagnostic(Conversation(), 0, sWarning, sDiagnostic), "");
    EXPECT_EQ(sDiagnostic, c.sLines);
    EXPECT_EQ(TransfersStartingWith({"read AlarmReg"}), c.asWordReads);
    EXPECT_EQ(engine->oData()->aoFluidSets(0)->bDiagnosticBitPresent, !c.sLines.empty());
  }
}

// An instrument holds its warning and error words as zero bytes until it has something to report.
TEST_F(InstrumentActionsTest, AnInstrumentNoWordWasGivenReportsNoDiagnostic) {
  auto engine = Connected();
  std::string sDiagnostic;
  EXPECT_EQ(engine->ReadDiagnostic(Conversation(), 0, sWarning, sDiagnostic), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(sDiagnostic, "");
  EXPECT_FALSE(engine->oData()->aoFluidSets(0)->bDiagnosticBitPresent);
}

class FluidsetWriteTest : public InstrumentActionsTest {
 protected:
  void SetUp() override {
    InstrumentActionsTest::SetUp();
    Enable(2);
    SetCell("FormulaType", -1, std::int64_t{3}, 2);
    engine = Connected();
    ASSERT_EQ(engine->ReadFluidset(Conversation(), 2, sWarning), "");
    Slot().lFormulaType = kFlagged;
    ClearTransfers();
  }
  KVNDataClassic::FluidSet& Slot() const { return *engine->oData()->aoFluidSets(2); }
  // The formula type written without the conversion flag first and with it last, between 73 and
  // 82 each time; the instrument and the data object end with the flag.
  void ExpectConversionSwitchedOffAndOnAgain() {
    const Strings asWrites = FormulaTypeWrites();
    ASSERT_GE(asWrites.size(), 6U);
    EXPECT_EQ(Strings(asWrites.begin(), asWrites.begin() + 3), kSwitchedOff);
    EXPECT_EQ(Strings(asWrites.end() - 3, asWrites.end()), kSwitchedOn);
    EXPECT_EQ(Cell("FormulaType", -1, 2), "-32765");
    EXPECT_EQ(Slot().lFormulaType, kFlagged);
  }
  Strings FormulaTypeWrites() {
    return TransfersStartingWith({"write Initreset 73", "write Initreset 82", "write FormulaType"});
  }

  std::shared_ptr<Application> engine;
  const Strings kSwitchedOff{"write Initreset 73", "write FormulaType 3", "write Initreset 82"};
  const Strings kSwitchedOn{"write Initreset 73", "write FormulaType -32765", "write Initreset 82"};
};

TEST_F(FluidsetWriteTest, AFluidsetTheInstrumentConvertsIsWrittenWithItsConversionOff) {
  EXPECT_EQ(engine->WriteFluidset(Conversation(), 2, sWarning), "");
  ExpectConversionSwitchedOffAndOnAgain();
}

TEST_F(FluidsetWriteTest, AFailedFluidsetWriteStillSwitchesTheConversionBackOn) {
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kCapacityParameter,
               .bytStatus = 6,
               .telegramKind = instrument_sim::TelegramKind::kSend});
  EXPECT_NE(engine->WriteFluidset(Conversation(), 2, sWarning), "");
  ExpectConversionSwitchedOffAndOnAgain();
}

// An activation the instrument ignores is the failure of the write; one it refuses is the fluid
// number write's error, and the warning names the fluidset the write was for, not the active one
// the engine returned to (which the instrument refuses as well).
TEST_F(FluidsetWriteTest, NothingIsWrittenIntoAFluidsetTheInstrumentDidNotSwitchTo) {
  using Write = std::string (Application::*)(IConversation*, std::int32_t, std::string&);
  struct Case {
    const char* sWhat;
    std::int32_t lFormulaType;
    Write write;
  };
  const Case cases[] = {
      {"a fluidset the instrument converts", kFlagged, &Application::WriteFluidset},
      {"a fluidset converted here", 3, &Application::WriteFluidset},
      {"the basic data", 3, &Application::WriteFluidsetBasic},
      {"a cleared fluidset", 3, &Application::ClearFluidset},
      {"the controller speed", 3, &Application::WriteControllerSpeed},
  };
  constexpr const char* kNotActivated = "Fluidset 3 cannot be activated.";
  // Where the refused fluid number write went, as the conversation's error text ends.
  const auto& fluidNr = *KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(kActiveFluidNrParameter);
  const std::string sFluidNrPlace = "(Node: " + std::to_string(kNode) +
                                    " Proc: " + std::to_string(fluidNr.bytProc) +
                                    " Parm: " + std::to_string(fluidNr.bytParm) + ")";
  const std::string sActiveFormulaType = Cell("FormulaType", -1, 0);
  for (const bool bRefused : {false, true}) {
    SCOPED_TRACE(bRefused ? "activation refused" : "activation ignored");
    if (bRefused) {
      InjectFault({.kind = FaultKind::kErrorStatus,
                   .iTimes = 0,
                   .lParameter = kActiveFluidNrParameter,
                   .bytStatus = 6,
                   .telegramKind = instrument_sim::TelegramKind::kSend});
    } else {
      IgnoreActivations();
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(c.sWhat);
      Slot().lFormulaType = c.lFormulaType;
      Slot().lFluidSetProp = 1;
      ClearTransfers();
      const std::string sText = ((*engine).*c.write)(Conversation(), 2, sWarning);
      if (bRefused) {
        EXPECT_TRUE(sText.starts_with("Err: ") && sText.find("MsgStatus: 6 ") != std::string::npos &&
                    sText.ends_with(sFluidNrPlace))
            << sText;
        EXPECT_EQ(sWarning, kNotActivated);
      } else {
        EXPECT_EQ(sText, kNotActivated);
        EXPECT_EQ(sWarning, "");
      }
      ExpectNoFluidsetWrite();
      EXPECT_EQ(Slot().lFormulaType, c.lFormulaType);
      EXPECT_EQ(Cell("FormulaType", -1, 0), sActiveFormulaType);
    }
    ClearFaults();
  }
}

TEST_F(FluidsetWriteTest, TheControllerSpeedGoesIntoItsOwnFluidset) {
  engine->oData()->aoFluidSets(3)->dKspeed = 0.25;
  SetCell("Kspeed", -1, 0.75, 0);
  ClearTransfers();
  EXPECT_EQ(engine->WriteControllerSpeed(Conversation(), 3, sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_TRUE(HasRun(Transfers(), {"write FluidNr 3"}));
  EXPECT_TRUE(HasRun(Transfers(), {"write Initreset 64", "write Kspeed 0.25", "write Initreset 0"}));
  EXPECT_EQ(Cell("Kspeed", -1, 3), "0.25");
  EXPECT_EQ(Cell("Kspeed", -1, 0), "0.75");
  EXPECT_EQ(Value("FluidNr"), "0");
}

}  // namespace
}  // namespace KVNFluidConfigDLL
