// Two copies of the program share one record folder (a second login of the user's, the same home on
// another computer, or another program using the engine): while one is connected to an instrument it
// holds that instrument's records, and the other, connecting to it meanwhile, is told so before it
// writes anything and goes no further, whatever the first does; it connects once the first has left,
// or was killed, and then finds what the first left. Copies at instruments of other serial numbers
// save side by side.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "automation/bindings.h"
#include "automation/steady_clock.h"
#include "config/owed/owed_fluidsets_file.h"
#include "tests/app/session_process.h"
#include "tests/config/whole_instrument_test.h"
#include "tests/config/wrapping_conversation.h"

namespace KVNFluidConfigDLL {
namespace {

using testing::kActiveBefore;
using testing::kConversionScratch;
using testing::kEdited;
using testing::MixtureTemperatureRefused;
using testing::ReadText;
using testing::Strings;
using testing::WholeInstrumentTest;

constexpr const char* kHeldByTheFirst =
    "Another copy of the program is connected to the instrument with serial number SIM00003 and holds what "
    "is owed to it, so this one does not connect to it. Disconnect it there, or close that copy of the "
    "program, then connect again.";
// The folder whose records the child process holds until it is killed.
constexpr const char* kHoldFolderVariable = "MERVANE_TEST_HOLD_OWED_FOLDER";
constexpr const char* kHeld = "held";

// A clock whose first sleep, which only a wait for the record folder takes here, lets the other copy
// of the program finish its save first.
class OtherCopyFinishingClock final : public automation::Clock {
 public:
  explicit OtherCopyFinishingClock(std::function<void()> finish) : finish_(std::move(finish)) {}
  TimePoint Now() const override { return real_.Now(); }
  void SleepFor(Duration duration) override {
    if (finish_) {
      std::exchange(finish_, {})();
    } else {
      real_.SleepFor(duration);
    }
  }
  bool WaitFor(automation::WakeEvent& event, Duration duration) override {
    return real_.WaitFor(event, duration);
  }

 private:
  automation::SteadyClock real_;
  std::function<void()> finish_;
};

// The conversation of the first copy, which lets the second copy try to connect once, right after
// the first copy's uTransfer-th read or write.
class TriesAfterTransfer final : public testing::WrappingConversation {
 public:
  TriesAfterTransfer(KVNBusComTalnetDLL::IConversation& oCom, std::size_t uTransfer,
                     std::function<void()> tryIt)
      : WrappingConversation(oCom), uTransfer_(uTransfer), try_(std::move(tryIt)) {}

  bool Tried() const { return !try_; }
  std::size_t Transfers() const { return uTransfers_; }

  automation::Variant ReadDataDirect(const std::string& sParameter, std::string& sError) override {
    return Counted(WrappingConversation::ReadDataDirect(sParameter, sError));
  }
  std::vector<automation::Variant> ReadDataDirectMultiple(const std::vector<std::string>& asParameters,
                                                          std::string& sError) override {
    return Counted(WrappingConversation::ReadDataDirectMultiple(asParameters, sError));
  }
  std::string WriteDataDirect(const std::string& sParameter, const automation::Variant& vntValue) override {
    return Counted(WrappingConversation::WriteDataDirect(sParameter, vntValue));
  }
  automation::Variant ReadParameterDirect(std::int32_t lParameter, std::string& sError) override {
    return Counted(WrappingConversation::ReadParameterDirect(lParameter, sError));
  }
  std::string WriteParameterDirect(std::int32_t lParameter, const automation::Variant& vntValue) override {
    return Counted(WrappingConversation::WriteParameterDirect(lParameter, vntValue));
  }

 private:
  template <typename Result>
  Result Counted(Result result) {
    if (++uTransfers_ == uTransfer_ && try_) std::exchange(try_, {})();
    return result;
  }

  std::size_t uTransfers_ = 0;
  std::size_t uTransfer_;
  std::function<void()> try_;
};

class TwoCopiesTest : public WholeInstrumentTest {
 protected:
  std::filesystem::path RecordPath(Application& engine) { return engine.OwedFilePath(kSerialNr); }
  InstrumentIdentity Simulated() { return {Value("KVNModel"), std::stoi(Value("IdentNr"))}; }

  // The second copy's connect as the main window begins it: what it was told, and what it sent
  // the instrument meanwhile (the telegrams of the first copy's before it are forgotten).
  struct Refused {
    std::string sText;
    std::string sWarning;
    Strings asSent;
  };
  Refused SecondConnects(Application& second) {
    Refused refused;
    ClearTransfers();
    refused.sText = second.DetermineInstrumentProperties(Conversation(), refused.sWarning);
    refused.asSent = Transfers();
    return refused;
  }
  void ExpectRefusedBeforeAnyWrite(const Refused& refused) {
    EXPECT_EQ(refused.sWarning, kHeldByTheFirst) << refused.sText;
    EXPECT_EQ(refused.sText, "");
    // It asked the instrument who it is, and nothing else.
    EXPECT_EQ(refused.asSent, Strings{"read SerialNr"});
  }
};

// What the first copy does while the second tries to connect to the same instrument.
enum class FirstsWork { kGiveBackAtConnect, kCalculation, kWrite, kLeave };

struct SecondConnectsDuring {
  const char* sName;
  FirstsWork work;
  std::size_t uAfterTransfer;
};

void PrintTo(const SecondConnectsDuring& c, std::ostream* os) { *os << c.sName; }

class SecondConnectsDuringTest : public TwoCopiesTest,
                                 public ::testing::WithParamInterface<SecondConnectsDuring> {};

// The second copy is refused before it writes anything, and the first copy's work runs whole; once
// the first has left, the second connects and finds what the first left: fluidset 4 owed where the
// first's calculation could not give it back, which it gives back; nothing else.
TEST_P(SecondConnectsDuringTest, TheSecondIsRefusedBeforeAnyWriteAndConnectsOnceTheFirstHasLeft) {
  const SecondConnectsDuring& c = GetParam();
  auto first = ReadyToCalculate();
  const Strings asEditedBefore = Store(kEdited);
  auto second = Started();
  std::optional<Refused> refused;
  TriesAfterTransfer conversation(*Conversation(), c.uAfterTransfer,
                                  [&] { refused = SecondConnects(*second); });
  std::string sText;
  std::string sReport;
  switch (c.work) {
    case FirstsWork::kGiveBackAtConnect: {
      ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*first));
      first = Started();
      std::string sConnectWarning;
      first->DetermineInstrumentProperties(&conversation, sConnectWarning);
      ASSERT_EQ(first->ReadInstrumentData(&conversation, sConnectWarning), "");
      ASSERT_EQ(first->EnterInstrumentSafeState(&conversation, sConnectWarning), "");
      sText = first->GiveBackLentFluidsets(&conversation, sReport);
      EXPECT_EQ(Store(kEdited), asEditedBefore) << sReport;
      break;
    }
    case FirstsWork::kCalculation:
      InjectFault(MixtureTemperatureRefused());
      sText = first->ConvertFluidset(&conversation, testing::kSource, kConversionScratch, "Ar", "ln/min",
                                     sWarning);
      EXPECT_NE(sText, "") << "the give-back refused, fluidset 4 is owed";
      ClearFaults();
      break;
    case FirstsWork::kWrite:
      first->oData()->aoFluidSets(kEdited)->sFluid = "Ar";
      sText = first->WriteFluidset(&conversation, kEdited, sWarning);
      EXPECT_EQ(sText, "") << sWarning;
      break;
    case FirstsWork::kLeave: {
      std::string sConnectWarning;
      ASSERT_EQ(first->EnterInstrumentSafeState(Conversation(), sConnectWarning), "");
      sText = first->LeaveInstrumentSafeState(&conversation, sConnectWarning);
      EXPECT_EQ(sText, "") << sConnectWarning;
      break;
    }
  }
  ASSERT_TRUE(conversation.Tried()) << "the work took " << conversation.Transfers() << " transfers";
  ASSERT_TRUE(refused.has_value());
  ExpectRefusedBeforeAnyWrite(*refused);

  first->EndConnection();
  const Strings asLeft = Instrument();
  const std::string sSecondsReport = ConnectAgain(*second);
  if (c.work == FirstsWork::kCalculation) {
    EXPECT_EQ(Store(kEdited), asEditedBefore) << sSecondsReport;
    EXPECT_EQ(Cell("FluidNr", -1), std::to_string(kActiveBefore)) << sSecondsReport;
  } else {
    EXPECT_EQ(sSecondsReport, "");
    EXPECT_EQ(Changed(asLeft, Instrument()), Strings{}) << sSecondsReport;
  }
  EXPECT_EQ(second->OwedInstruments(), Strings{}) << ReadText(RecordPath(*second).string());
}

const SecondConnectsDuring kConnectsDuring[] = {
    // The first copy holds the records from its second transfer on: its first reads the serial number.
    {"GiveBackAtConnectAfter2", FirstsWork::kGiveBackAtConnect, 2},
    {"GiveBackAtConnectAfter25", FirstsWork::kGiveBackAtConnect, 25},
    {"GiveBackAtConnectAfter200", FirstsWork::kGiveBackAtConnect, 200},
    {"CalculationAfter2", FirstsWork::kCalculation, 2},
    {"CalculationAfter200", FirstsWork::kCalculation, 200},
    {"WriteAfter2", FirstsWork::kWrite, 2},
    {"WriteAfter25", FirstsWork::kWrite, 25},
    {"LeaveAfter1", FirstsWork::kLeave, 1},
};
INSTANTIATE_TEST_SUITE_P(SpreadOfTransfers, SecondConnectsDuringTest, ::testing::ValuesIn(kConnectsDuring),
                         [](const auto& info) { return std::string(info.param.sName); });

// The child process of ACopyKilledWhileConnectedLetsGo: a copy of the program that holds the records
// of the instrument until it is killed. Skipped where it is not that child.
TEST(HeldUntilKilled, TheRecordsOfTheInstrument) {
  const char* sFolder = std::getenv(kHoldFolderVariable);
  if (sFolder == nullptr) GTEST_SKIP() << "run only as the child of ACopyKilledWhileConnectedLetsGo";
  const OwedFluidsetsFile file(sFolder);
  for (;;) {
    const std::optional<InstrumentHold> held = file.HoldInstrument("SIM00003");
    if (!held) continue;
    Mervane::testing::StageLine(Mervane::testing::kSessionLineFd).Say(kHeld);
    for (;;) ::pause();
  }
}

// A copy killed while it holds the instrument's records (a crash, a power cut of its computer) lets
// go of them: the system drops its lock with the process.
TEST_F(TwoCopiesTest, ACopyKilledWhileConnectedLetsGo) {
  auto engine = Started();
  const std::string sFolder = RecordPath(*engine).parent_path().string();
  Mervane::testing::SessionProcess killed("/proc/self/exe", {"--gtest_filter=HeldUntilKilled.*"},
                                          {std::string(kHoldFolderVariable) + "=" + sFolder});
  ASSERT_EQ(killed.Line().Hear(std::chrono::seconds(30)), std::optional<std::string>(kHeld));
  ExpectRefusedBeforeAnyWrite(SecondConnects(*engine));

  killed.Kill();
  EXPECT_EQ(ConnectAgain(*engine), "");
}

// The close reads what the file keeps for an instrument this copy has left: once another copy gave
// fluidset 4 back, nothing is owed to it any more, whatever this copy remembers of its lending.
TEST_F(TwoCopiesTest, TheCloseNamesWhatTheFileKeepsForAnInstrumentLeft) {
  auto first = ReadyToCalculate();
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*first));
  first->EndConnection();
  ASSERT_EQ(first->WorkOwedToEachInstrument().size(), 1U);
  auto second = Started();
  ConnectAgain(*second);
  ASSERT_EQ(second->LeaveInstrumentSafeState(Conversation(), sWarning), "") << sWarning;
  second->EndConnection();

  for (const WorkOwed& work : first->WorkOwedToEachInstrument())
    EXPECT_EQ(work.asWork, Strings{}) << work.sSerialNr;
}

// Copies at instruments of other serial numbers hold and save side by side: each file keeps its own
// copy's lending of fluidset 4.
TEST_F(TwoCopiesTest, CopiesAtInstrumentsOfOtherSerialNumbersKeepBothRecords) {
  auto first = ReadyToCalculate();
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*first));
  // The other instrument, as freshly set up but for its serial number.
  SetUp();
  SetValue("SerialNr", std::string("SIM00004"));
  auto second = ReadyToCalculate();
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*second));

  const OwedFluidsetsFile file(RecordPath(*first).parent_path().string());
  for (const char* sSerialNr : {"SIM00003", "SIM00004"}) {
    const auto owed = file.Load(sSerialNr, Simulated());
    ASSERT_TRUE(owed.has_value()) << sSerialNr;
    ASSERT_EQ(owed->lent.size(), 1U) << ReadText(file.Path(sSerialNr));
    EXPECT_EQ(owed->lent.front().lFluidNr, kEdited) << sSerialNr;
  }
}

// The other copy, at another instrument given the same serial number, saves its record between this
// run's read of the file and its rename over it: this run waits for it and keeps its record beside
// its own; the next connection gives fluidset 4 back.
TEST_F(TwoCopiesTest, ASaveOfAnotherInstrumentsRecordsBetweenThisRunsReadAndRenameIsKept) {
  auto engine = ReadyToCalculate();
  const Strings asBefore = Store(kEdited);
  const std::filesystem::path path = RecordPath(*engine);
  const OwedFluidsetsFile file(path.parent_path().string());
  const InstrumentIdentity other{"OTHER", 1};
  const InterruptedWrite othersActivation{kSerialNr, "ActivateFluidset", 5, 6, nullptr, nullptr, other};
  // The other copy's save begun: the folder held, the file read, its record added.
  std::optional<FolderHold> held(file.Hold());
  OwedRecords others = file.Load(kSerialNr, other).value_or(OwedRecords());
  others.writes.push_back(othersActivation);
  others.identity = other;
  const auto finish = [&] {
    if (!held) return;
    file.Save(kSerialNr, others);
    held.reset();
  };
  bool bFinishedDuringTheWait = false;
  automation::ScopedBinding<automation::Clock> clock(std::make_shared<OtherCopyFinishingClock>([&] {
    bFinishedDuringTheWait = true;
    finish();
  }));
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*engine));
  finish();
  EXPECT_TRUE(bFinishedDuringTheWait) << "this run waited for the other copy's save";

  const auto owed = file.Load(kSerialNr, Simulated());
  ASSERT_TRUE(owed.has_value());
  EXPECT_EQ(owed->lent.size(), 1U) << ReadText(path.string());
  const auto othersOwed = file.Load(kSerialNr, other);
  ASSERT_TRUE(othersOwed.has_value());
  EXPECT_EQ(othersOwed->writes, std::vector<InterruptedWrite>{othersActivation}) << ReadText(path.string());
  const std::string sReport = ConnectAgain(*engine);
  EXPECT_EQ(Store(kEdited), asBefore) << sReport;
}

}  // namespace
}  // namespace KVNFluidConfigDLL
