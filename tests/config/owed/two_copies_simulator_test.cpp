// Two copies of the program share one record folder (a second login of the user's, the same home on
// another computer, or another program using the engine): while one is connected to an instrument it
// holds that instrument's records, and the other, connecting to it meanwhile, is told so before it
// writes anything and goes no further, whatever the first does; it connects once the first has left,
// or was killed, and then finds what the first left. Copies at instruments of other serial numbers
// save side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
#include "config/engine_numbers.h"
#include "config/owed/owed_fluidsets_file.h"
#include "platform/known_folders.h"
#include "tests/app/session_line_lost.h"
#include "tests/app/session_process.h"
#include "tests/app/stage_line.h"
#include "tests/config/whole_instrument_test.h"
#include "tests/config/wrapping_conversation.h"
#include "tests/platform/temp_folder.h"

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
// What the child process of ACopyKilledWhileConnectedTest is told: the local application data of
// the test that started it, whose records it keeps there, and the name of the work it does.
constexpr const char* kParentsLocalAppDataVariable = "MERVANE_TEST_PARENTS_LOCAL_APPDATA";
constexpr const char* kChildsWorkVariable = "MERVANE_TEST_CHILDS_WORK";

// What a copy of the program killed while connected leaves owed: fluidset 4 lent to its
// calculation, or the controller idle in the safe state it holds the instrument in.
enum class LeftOwed { kFluidsetFourLent, kControllerIdle };

struct KilledLeaving {
  const char* sName;
  LeftOwed left;
};

void PrintTo(const KilledLeaving& c, std::ostream* os) { *os << c.sName; }

const KilledLeaving kKilledLeaving[] = {
    {"FluidsetFourLent", LeftOwed::kFluidsetFourLent},
    {"ControllerIdle", LeftOwed::kControllerIdle},
};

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
  // The transfers before were the connect's: they count for nothing.
  void CountFromHere() {
    bCounting_ = true;
    uTransfers_ = 0;
  }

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
    if (!bCounting_) return result;
    if (++uTransfers_ == uTransfer_ && try_) std::exchange(try_, {})();
    return result;
  }

  bool bCounting_ = false;
  std::size_t uTransfers_ = 0;
  std::size_t uTransfer_;
  std::function<void()> try_;
};

class TwoCopiesTest : public WholeInstrumentTest {
 protected:
  static std::string LocalAppDataVariable() {
    return platform::KnownFolders::OverrideVariable(platform::KnownFolders::kLocalAppData);
  }

  std::filesystem::path RecordPath(Application& engine) { return engine.OwedFilePath(kSerialNr); }
  InstrumentIdentity Simulated() { return {Value("KVNModel"), std::stoi(Value("IdentNr"))}; }

  // Work of a copy of the program at this instrument whose records no other copy of the test sees,
  // and which it leaves behind with them: its engines are to end in the work.
  template <typename Work>
  void WithRecordsOfItsOwn(Work&& work) {
    const mervane_test::TempFolder records;
    const mervane_test::ScopedEnvironment local(LocalAppDataVariable(), records.Path());
    work();
  }

  // A copy of the program connecting and leaving `left` owed: engine, still connected.
  void ConnectLeaving(LeftOwed left, std::shared_ptr<Application>& engine) {
    switch (left) {
      case LeftOwed::kFluidsetFourLent:
        engine = ReadyToCalculate();
        LeaveFluidsetFourOwed(*engine);
        break;
      case LeftOwed::kControllerIdle:
        engine = Started();
        ConnectAgain(*engine);
        break;
    }
  }

  // The leave as the main window makes it after the user's Yes to its return question: a controller
  // the program left idle at an earlier connection gets the mode it had before.
  std::string LeaveAfterYes(Application& engine) {
    auto& instrument = *engine.oData()->oInstrData();
    const std::optional<ControlModeLeft> left = engine.ControlModeLeftInSafeState();
    if (instrument.lControlMode == kControlModeIdle && left) instrument.lControlMode = left->lControlMode;
    return engine.LeaveInstrumentSafeState(Conversation(), sWarning);
  }

  // What the instrument holds: every word of every fluidset, the active fluidset and the mode of
  // its controller.
  Strings Held() {
    Strings asHeld = Instrument();
    asHeld.push_back("control mode: " + Value("ControlMode"));
    return asHeld;
  }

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

// The transfer of the first copy's work after which the second tries: the uNr-th from the work's
// start, or one found among all the transfers the work makes, so that a longer or shorter work
// still has its middle and its end tried.
struct TransferOfTheWork {
  enum class Counted { kFromTheStart, kMiddle, kBeforeTheLast, kLast };
  Counted counted;
  std::size_t uNr = 0;

  std::size_t Nr(std::size_t uTransfers) const {
    switch (counted) {
      case Counted::kFromTheStart:
        return uNr;
      case Counted::kMiddle:
        return (uTransfers + 1) / 2;
      case Counted::kBeforeTheLast:
        return uTransfers - 1;
      case Counted::kLast:
        return uTransfers;
    }
    return uNr;
  }
};
constexpr TransferOfTheWork After(std::size_t uNr) {
  return {TransferOfTheWork::Counted::kFromTheStart, uNr};
}
constexpr TransferOfTheWork kTheMiddle{TransferOfTheWork::Counted::kMiddle};
constexpr TransferOfTheWork kTheOneBeforeTheLast{TransferOfTheWork::Counted::kBeforeTheLast};
constexpr TransferOfTheWork kTheLast{TransferOfTheWork::Counted::kLast};

struct SecondConnectsDuring {
  const char* sName;
  FirstsWork work;
  TransferOfTheWork transfer;
};

void PrintTo(const SecondConnectsDuring& c, std::ostream* os) { *os << c.sName; }

class SecondConnectsDuringTest : public TwoCopiesTest,
                                 public ::testing::WithParamInterface<SecondConnectsDuring> {
 protected:
  // The first copy's work, every transfer of it through `conversation`, on the instrument as
  // freshly set: first is the copy that did it, still connected.
  void FirstWorks(FirstsWork work, TriesAfterTransfer& conversation, std::shared_ptr<Application>& first) {
    // The first copy works through the conversation it connected through; the give-back at connect
    // counts its connect's transfers too.
    const bool bAtConnect = work == FirstsWork::kGiveBackAtConnect;
    first = bAtConnect ? ReadyToCalculate() : ReadyToCalculate(kActiveBefore, &conversation);
    const Strings asEditedBefore = Store(kEdited);
    if (work != FirstsWork::kLeave) conversation.CountFromHere();
    switch (work) {
      case FirstsWork::kGiveBackAtConnect: {
        ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*first));
        first = Started();
        std::string sConnectWarning;
        first->DetermineInstrumentProperties(&conversation, sConnectWarning);
        ASSERT_EQ(first->ReadInstrumentData(&conversation, sConnectWarning), "");
        ASSERT_EQ(first->EnterInstrumentSafeState(&conversation, sConnectWarning), "");
        std::string sReport;
        EXPECT_EQ(first->GiveBackLentFluidsets(&conversation, sReport), "");
        EXPECT_EQ(Store(kEdited), asEditedBefore) << sReport;
        break;
      }
      case FirstsWork::kCalculation:
        InjectFault(MixtureTemperatureRefused());
        EXPECT_NE(first->ConvertFluidset(&conversation, testing::kSource, kConversionScratch, "Ar", "ln/min",
                                         sWarning),
                  "")
            << "the give-back refused, fluidset 4 is owed";
        ClearFaults();
        break;
      case FirstsWork::kWrite:
        first->oData()->aoFluidSets(kEdited)->sFluid = "Ar";
        EXPECT_EQ(first->WriteFluidset(&conversation, kEdited, sWarning), "") << sWarning;
        break;
      case FirstsWork::kLeave: {
        std::string sConnectWarning;
        ASSERT_EQ(first->EnterInstrumentSafeState(&conversation, sConnectWarning), "");
        conversation.CountFromHere();
        EXPECT_EQ(first->LeaveInstrumentSafeState(&conversation, sConnectWarning), "") << sConnectWarning;
        break;
      }
    }
  }

  // How many transfers the work makes where nobody else tries to connect, done by a copy whose
  // records the test's copies never see; the instrument is as freshly set again afterwards.
  std::size_t TransfersOf(FirstsWork work) {
    TriesAfterTransfer counting(*Conversation(), 0, {});
    WithRecordsOfItsOwn([&] {
      std::shared_ptr<Application> first;
      FirstWorks(work, counting, first);
    });
    SetUp();
    return counting.Transfers();
  }
};

// The second copy is refused before it writes anything, and the first copy's work runs whole; once
// the first has left, the second connects and finds what the first left: fluidset 4 owed where the
// first's calculation could not give it back, which it gives back; nothing else.
TEST_P(SecondConnectsDuringTest, TheSecondIsRefusedBeforeAnyWriteAndConnectsOnceTheFirstHasLeft) {
  const SecondConnectsDuring& c = GetParam();
  const bool bCounted = c.transfer.counted != TransferOfTheWork::Counted::kFromTheStart;
  const std::size_t uTransfers = bCounted ? TransfersOf(c.work) : 0;
  ASSERT_FALSE(HasFailure()) << "the work alone, counting its transfers";
  const std::size_t uAfterTransfer = c.transfer.Nr(uTransfers);
  ASSERT_GE(uAfterTransfer, 1U) << "the work makes " << uTransfers << " transfers";

  const Strings asEditedBefore = Store(kEdited);
  auto second = Started();
  std::optional<Refused> refused;
  TriesAfterTransfer conversation(*Conversation(), uAfterTransfer,
                                  [&] { refused = SecondConnects(*second); });
  std::shared_ptr<Application> first;
  ASSERT_NO_FATAL_FAILURE(FirstWorks(c.work, conversation, first));
  ASSERT_TRUE(conversation.Tried()) << "the work took " << conversation.Transfers() << " transfers";
  if (bCounted) {
    EXPECT_EQ(conversation.Transfers(), uTransfers) << "the work runs as it does where nobody else tries";
  }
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

// The first copy holds the records from its second transfer on: its first reads the serial number.
const SecondConnectsDuring kConnectsDuring[] = {
    {"GiveBackAtConnectAfter2", FirstsWork::kGiveBackAtConnect, After(2)},
    {"GiveBackAtConnectAfter25", FirstsWork::kGiveBackAtConnect, After(25)},
    {"GiveBackAtConnectAfter200", FirstsWork::kGiveBackAtConnect, After(200)},
    {"GiveBackAtConnectInTheMiddle", FirstsWork::kGiveBackAtConnect, kTheMiddle},
    {"GiveBackAtConnectBeforeTheLast", FirstsWork::kGiveBackAtConnect, kTheOneBeforeTheLast},
    {"GiveBackAtConnectAfterTheLast", FirstsWork::kGiveBackAtConnect, kTheLast},
    {"CalculationAfter2", FirstsWork::kCalculation, After(2)},
    {"CalculationAfter200", FirstsWork::kCalculation, After(200)},
    {"CalculationInTheMiddle", FirstsWork::kCalculation, kTheMiddle},
    {"CalculationBeforeTheLast", FirstsWork::kCalculation, kTheOneBeforeTheLast},
    {"CalculationAfterTheLast", FirstsWork::kCalculation, kTheLast},
    {"WriteAfter2", FirstsWork::kWrite, After(2)},
    {"WriteAfter25", FirstsWork::kWrite, After(25)},
    {"WriteInTheMiddle", FirstsWork::kWrite, kTheMiddle},
    {"WriteBeforeTheLast", FirstsWork::kWrite, kTheOneBeforeTheLast},
    {"WriteAfterTheLast", FirstsWork::kWrite, kTheLast},
    {"LeaveAfter1", FirstsWork::kLeave, After(1)},
    {"LeaveInTheMiddle", FirstsWork::kLeave, kTheMiddle},
    {"LeaveBeforeTheLast", FirstsWork::kLeave, kTheOneBeforeTheLast},
    {"LeaveAfterTheLast", FirstsWork::kLeave, kTheLast},
};
INSTANTIATE_TEST_SUITE_P(SpreadOfTransfers, SecondConnectsDuringTest, ::testing::ValuesIn(kConnectsDuring),
                         [](const auto& info) { return std::string(info.param.sName); });

// Every word of a fluidset on one line, as the child process says it.
std::string OnOneLine(const Strings& asWords) {
  std::string sLine;
  for (const std::string& sWord : asWords) sLine += sWord + ";";
  return sLine;
}

class KilledWhileConnected : public TwoCopiesTest {};

// The child process of ACopyKilledWhileConnectedTest: a copy of the program with the records of the
// test that started it, at an instrument of the same serial number on a line of its own. It connects
// and does the work it is told, says what its instrument then holds, and stays connected until it is
// killed. Skipped where it is not that child.
TEST_F(KilledWhileConnected, TheCopyConnectedLeavingItsWorkOwed) {
  const char* sLocalAppData = std::getenv(kParentsLocalAppDataVariable);
  const char* sWork = std::getenv(kChildsWorkVariable);
  if (sLocalAppData == nullptr || sWork == nullptr)
    GTEST_SKIP() << "run only as the child of ACopyKilledWhileConnectedTest";
  const auto* work = std::find_if(std::begin(kKilledLeaving), std::end(kKilledLeaving),
                                  [&](const KilledLeaving& c) { return std::string(c.sName) == sWork; });
  ASSERT_NE(work, std::end(kKilledLeaving)) << sWork;
  const mervane_test::ScopedEnvironment sameUser(LocalAppDataVariable(), sLocalAppData);
  std::shared_ptr<Application> engine;
  ASSERT_NO_FATAL_FAILURE(ConnectLeaving(work->left, engine));
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(Mervane::testing::StageLine(Mervane::testing::kSessionLineFd).Say(OnOneLine(Held())));
  for (;;) ::pause();
}

class ACopyKilledWhileConnectedTest : public TwoCopiesTest,
                                      public ::testing::WithParamInterface<KilledLeaving> {};

// A copy killed while connected (a crash, a power cut of its computer) lets go of the instrument's
// records, as the system drops its lock with the process, and what its work left owed survives it:
// the next copy to connect puts it right, and leaves the instrument as it was before either.
TEST_P(ACopyKilledWhileConnectedTest, LetsGoAndTheNextCopyPutsRightWhatItLeftOwed) {
  const KilledLeaving& c = GetParam();
  const Strings asBefore = Held();
  // The child's instrument is a simulator of its own: this one is brought to what the child's work
  // leaves in its own by the same work, of a copy whose records nobody sees.
  WithRecordsOfItsOwn([&] {
    std::shared_ptr<Application> engine;
    ConnectLeaving(c.left, engine);
  });
  ASSERT_FALSE(HasFailure());
  const Strings asLeft = Held();
  ASSERT_NE(asLeft, asBefore) << "the work leaves the instrument other than it was";

  auto engine = Started();
  const OwedFluidsetsFile file(RecordPath(*engine).parent_path().string());
  const platform::KnownFolder localAppData =
      platform::KnownFolders::Resolve(platform::KnownFolders::kLocalAppData);
  // The child's temporary files are among this test's, where its kill leaves them too.
  const mervane_test::TempFolder childsTemporary;
  Mervane::testing::SessionProcess killed(
      "/proc/self/exe", {"--gtest_filter=KilledWhileConnected.*"},
      {std::string(kParentsLocalAppDataVariable) + "=" + localAppData.sPath,
       std::string(kChildsWorkVariable) + "=" + c.sName, "TMPDIR=" + childsTemporary.Path()});
  ASSERT_EQ(killed.Line().Hear(Mervane::testing::kSessionStepLimit), OnOneLine(asLeft))
      << "the child's work left its instrument as this one";
  ExpectRefusedBeforeAnyWrite(SecondConnects(*engine));

  killed.Kill();
  const auto owed = file.Load(kSerialNr, Simulated());
  ASSERT_TRUE(owed.has_value()) << "the record survives the copy that wrote it";
  switch (c.left) {
    case LeftOwed::kFluidsetFourLent:
      ASSERT_EQ(owed->lent.size(), 1U) << ReadText(file.Path(kSerialNr));
      EXPECT_EQ(owed->lent.front().lFluidNr, kEdited);
      break;
    case LeftOwed::kControllerIdle:
      EXPECT_EQ(owed->lControlMode, std::optional<std::int32_t>(kHeldControlMode))
          << ReadText(file.Path(kSerialNr));
      break;
  }
  const std::string sReport = ConnectAgain(*engine);
  EXPECT_EQ(engine->OwedInstruments(), Strings{}) << ReadText(file.Path(kSerialNr));
  EXPECT_EQ(LeaveAfterYes(*engine), "") << sWarning;
  EXPECT_EQ(sWarning, "");
  engine->EndConnection();
  EXPECT_EQ(Changed(asBefore, Held()), Strings{}) << sReport;
  EXPECT_FALSE(std::filesystem::exists(file.Path(kSerialNr))) << ReadText(file.Path(kSerialNr));
}

INSTANTIATE_TEST_SUITE_P(WhatItLeftOwed, ACopyKilledWhileConnectedTest, ::testing::ValuesIn(kKilledLeaving),
                         [](const auto& info) { return std::string(info.param.sName); });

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

// The mode the close offers to give back to the controller of an instrument this copy has left is the
// one the file keeps: this copy's, until another copy gives it back (nothing owed), then the one
// another copy left owed after it found the controller running in another mode.
TEST_F(TwoCopiesTest, TheCloseTakesTheModeToGiveBackFromTheFile) {
  const auto modeOwed = [](Application& engine) {
    std::vector<std::optional<std::int32_t>> modes;
    for (const WorkOwed& work : engine.WorkOwedToEachInstrument())
      if (!work.asWork.empty()) modes.push_back(work.lControlMode);
    return modes;
  };
  using Modes = std::vector<std::optional<std::int32_t>>;
  SetValue("ControlMode", std::int64_t{0});
  auto first = Started();
  ConnectAgain(*first);
  first->EndConnection();
  EXPECT_EQ(modeOwed(*first), (Modes{0})) << ReadText(RecordPath(*first).string());

  auto second = Started();
  ConnectAgain(*second);
  second->oData()->oInstrData()->lControlMode = 0;
  ASSERT_EQ(second->LeaveInstrumentSafeState(Conversation(), sWarning), "") << sWarning;
  second->EndConnection();
  ASSERT_EQ(Value("ControlMode"), "0");
  EXPECT_EQ(modeOwed(*first), Modes{}) << ReadText(RecordPath(*first).string());

  SetValue("ControlMode", std::int64_t{1});
  auto third = Started();
  ConnectAgain(*third);
  third->EndConnection();
  EXPECT_EQ(modeOwed(*first), (Modes{1})) << ReadText(RecordPath(*first).string());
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
