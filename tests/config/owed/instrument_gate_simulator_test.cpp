// Every connection passes one gate before it writes anything into the simulated instrument: its
// serial number read and its records held. Another copy holding them, or a serial number that cannot
// be read, ends the connection with only "read SerialNr" sent; a hold that cannot be taken (something
// else at the name of its file) saves nothing and refuses the work that needs a record; a hold whose
// file was removed or replaced since is no hold. Judged by every word of every fluidset, the
// telegrams and the records file byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "automation/prompter.h"
#include "config/owed/owed_fluidsets_file.h"
#include "tests/config/whole_instrument_test.h"
#include "tests/config/wrapping_conversation.h"

namespace KVNFluidConfigDLL {
namespace {

using automation::PromptAnswer;
using testing::kEdited;
using testing::ReadText;
using testing::Strings;
using testing::WholeInstrumentTest;

constexpr std::int32_t kSerialNrNr = 92;
// A read the driver sends once and resends three times.
constexpr int kTelegramsOfARead = 4;
constexpr const char* kHeldByAnother =
    "Another copy of the program is connected to the instrument with serial number SIM00003 and holds what "
    "is owed to it, so this one does not connect to it. Disconnect it there, or close that copy of the "
    "program, then connect again.";
constexpr const char* kUnseen = "another copy of the program may be connected to this instrument unseen";
constexpr const char* kNotOnThisLine =
    "The program is not connected to the instrument on this line: nothing was written to it.";

class InstrumentGateTest : public WholeInstrumentTest {
 protected:
  // What an earlier copy left: fluidset 4 owed to the instrument, in its file; that copy ended.
  void LeaveFluidsetFourOwedByAnEarlierCopy() {
    auto earlier = ReadyToCalculate();
    ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*earlier));
    earlier->EndConnection();
    ASSERT_TRUE(std::filesystem::exists(RecordPath()));
  }
  std::filesystem::path RecordPath() { return Started()->OwedFilePath(kSerialNr); }
  // The file whose lock holds the records, beside them.
  std::filesystem::path HeldPath() { return std::filesystem::path(RecordPath()).replace_extension(".held"); }
  std::string RecordText() {
    return std::filesystem::exists(RecordPath()) ? ReadText(RecordPath().string()) : "<no file>";
  }
  static Strings Writes(const Strings& asTransfers) {
    Strings asWrites;
    for (const std::string& sTransfer : asTransfers)
      if (!sTransfer.starts_with("read")) asWrites.push_back(sTransfer);
    return asWrites;
  }
  // The serial number's read of the next lost attempts at connecting lost whole, resends and all;
  // every one when lost is 0.
  void LoseTheSerialNumber(int iAttempts) {
    InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                 .iTimes = iAttempts * kTelegramsOfARead,
                 .lParameter = kSerialNrNr});
  }
};

// Who else is at the instrument as the second copy connects, and how often its serial number's read
// goes unanswered (-1: always).
struct GateCase {
  const char* sName;
  bool bAnotherCopyHolds;
  int iReadsLost;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.sName; }

class RefusedAtTheGateTest : public InstrumentGateTest, public ::testing::WithParamInterface<GateCase> {};

// Each attempt sends only "read SerialNr" and writes nothing; a lost read is told as the line's
// failure, another copy by its own words. Once the read is answered and nobody else holds the
// records, the connection goes on and gives fluidset 4 back.
TEST_P(RefusedAtTheGateTest, NothingIsWrittenUntilTheSerialNumberIsReadAndTheRecordsHeld) {
  const GateCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwedByAnEarlierCopy());
  const Strings asBefore = Instrument();
  const std::string sRecordBefore = RecordText();
  const OwedFluidsetsFile file(RecordPath().parent_path().string());
  std::optional<InstrumentHold> other =
      c.bAnotherCopyHolds ? file.HoldInstrument(kSerialNr) : std::optional<InstrumentHold>();
  ASSERT_EQ(other.has_value(), c.bAnotherCopyHolds);
  if (c.iReadsLost != 0) LoseTheSerialNumber(c.iReadsLost < 0 ? 0 : c.iReadsLost);
  auto second = Started();
  const int iAttempts = c.iReadsLost < 0 ? 3 : c.iReadsLost + 1;
  for (int iAttempt = 1; iAttempt <= iAttempts; ++iAttempt) {
    SCOPED_TRACE("attempt " + std::to_string(iAttempt));
    const bool bLost = c.iReadsLost < 0 || iAttempt <= c.iReadsLost;
    if (!bLost && !c.bAnotherCopyHolds) break;
    ClearTransfers();
    std::string sConnectWarning;
    const std::string sText = second->DetermineInstrumentProperties(Conversation(), sConnectWarning);
    EXPECT_EQ(Transfers(), Strings{"read SerialNr"});
    EXPECT_EQ(Writes(Transfers()), Strings{});
    if (bLost) {
      EXPECT_NE(sText, "") << "a lost line";
      EXPECT_EQ(sConnectWarning, "");
    } else {
      EXPECT_EQ(sText, "");
      EXPECT_EQ(sConnectWarning, kHeldByAnother);
    }
    EXPECT_EQ(Changed(asBefore, Instrument()), Strings{});
    EXPECT_EQ(RecordText(), sRecordBefore);
  }
  ClearFaults();
  other.reset();
  const std::string sReport = ConnectAgain(*second);
  EXPECT_EQ(Changed(asBefore, Instrument()).empty(), false) << "fluidset 4 given back: " << sReport;
  EXPECT_NE(RecordText().find("\"lent\": []"), std::string::npos) << sReport;
}

const GateCase kGateCases[] = {
    {"AnotherCopyHolds", true, 0},      {"AnotherCopyHoldsAndTheReadIsLostOnce", true, 1},
    {"TheReadIsLostOnce", false, 1},    {"TheReadIsLostTwice", false, 2},
    {"TheReadIsLostAlways", false, -1},
};
INSTANTIATE_TEST_SUITE_P(WhoElseAndTheLine, RefusedAtTheGateTest, ::testing::ValuesIn(kGateCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// What stands at the name of the file whose lock holds the records, in place of the program's own.
struct InTheWay {
  const char* sName;
  std::function<void(const std::filesystem::path&)> put;
  const char* sNamed;
};

void PrintTo(const InTheWay& c, std::ostream* os) { *os << c.sName; }

class HoldNotTakenTest : public InstrumentGateTest, public ::testing::WithParamInterface<InTheWay> {};

// The connection goes on, as on a file system without locks: the user is told at the safe state why
// no record can be kept, what stands in the way and that another copy may be connected unseen, and
// chooses to go on. Nothing of the file is given back nor saved, and the calculation, which needs a
// record, is refused: every word of the instrument and of the file stays as it was.
TEST_P(HoldNotTakenTest, NothingIsSavedAndTheWorkThatNeedsARecordIsRefused) {
  const InTheWay& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwedByAnEarlierCopy());
  std::filesystem::remove(HeldPath());
  c.put(HeldPath());
  if (IsSkipped()) return;
  const Strings asBefore = Instrument();
  const std::string sRecordBefore = RecordText();
  auto second = Started();
  prompter->Queue(PromptAnswer::Yes);
  std::string sConnectWarning;
  ASSERT_EQ(second->DetermineInstrumentProperties(Conversation(), sConnectWarning), "");
  ASSERT_EQ(sConnectWarning, "");
  ASSERT_EQ(second->ReadInstrumentData(Conversation(), sConnectWarning), "");
  ASSERT_EQ(second->EnterInstrumentSafeState(Conversation(), sConnectWarning), "") << sConnectWarning;
  ASSERT_EQ(prompter->Shown().size(), 1U);
  const std::string sTold = prompter->Shown().front().text;
  EXPECT_NE(sTold.find(HeldPath().string() +
                       ", the file that holds it against other copies of the program, " + c.sNamed),
            std::string::npos)
      << sTold;
  EXPECT_NE(sTold.find(kUnseen), std::string::npos) << sTold;
  std::string sReport;
  second->GiveBackLentFluidsets(Conversation(), sReport);
  const std::string sRefused = CalculateAgain(*second);
  EXPECT_TRUE(sRefused.starts_with("The instrument did not calculate.")) << sRefused;
  EXPECT_NE(sRefused.find(kUnseen), std::string::npos) << sRefused;

  EXPECT_EQ(Changed(asBefore, Instrument()), Strings{}) << sReport;
  EXPECT_EQ(RecordText(), sRecordBefore);
}

// Nothing owed, and no record to keep of the text the capability probe writes its test text over:
// the connection writes nothing before the user chose at the safe state to go on without a record,
// and nothing where he declines.
TEST_P(HoldNotTakenTest, NothingOwedTheConnectionWritesNothingBeforeTheUserGoesOnWithoutARecord) {
  const InTheWay& c = GetParam();
  std::filesystem::create_directories(HeldPath().parent_path());
  c.put(HeldPath());
  if (IsSkipped()) return;
  const Strings asBefore = Instrument();
  auto engine = Started();
  ClearTransfers();
  prompter->Queue(PromptAnswer::No);
  std::string sConnectWarning;
  ASSERT_EQ(engine->DetermineInstrumentProperties(Conversation(), sConnectWarning), "");
  ASSERT_EQ(sConnectWarning, "");
  ASSERT_EQ(engine->ReadInstrumentData(Conversation(), sConnectWarning), "");
  engine->EnterInstrumentSafeState(Conversation(), sConnectWarning);
  ASSERT_EQ(prompter->Shown().size(), 1U);
  EXPECT_NE(prompter->Shown().front().text.find(kUnseen), std::string::npos)
      << prompter->Shown().front().text;
  EXPECT_EQ(Writes(Transfers()), Strings{});
  EXPECT_EQ(Changed(asBefore, Instrument()), Strings{});
}

const InTheWay kInTheWay[] = {
    {"AFolder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
     "is a folder"},
    {"ALink",
     [](const std::filesystem::path& path) {
       std::ofstream(path.string() + " target") << "";
       std::filesystem::create_symlink(path.string() + " target", path);
     },
     "is a link"},
    {"ADanglingLink",
     [](const std::filesystem::path& path) {
       std::filesystem::create_symlink(path.string() + " gone", path);
     },
     "is a link that leads nowhere"},
    {"AnotherUsersFile",
     [](const std::filesystem::path& path) {
       std::ofstream(path.string()) << "";
       if (::chown(path.c_str(), ::geteuid() + 4242, static_cast<gid_t>(-1)) != 0)
         GTEST_SKIP() << "only root can give a file to another user here";
     },
     "belongs to another user"},
    {"AReadOnlyFile",
     [](const std::filesystem::path& path) {
       std::ofstream(path.string()) << "";
       ::chmod(path.c_str(), S_IRUSR);
       if (::geteuid() == 0) GTEST_SKIP() << "root writes a read-only file all the same";
     },
     "cannot be opened"},
};
INSTANTIATE_TEST_SUITE_P(AtTheNameOfTheHold, HoldNotTakenTest, ::testing::ValuesIn(kInTheWay),
                         [](const auto& info) { return std::string(info.param.sName); });

// What the first copy does after the hold's file was removed or replaced while it held the records.
enum class AfterTheHoldWasTaken {
  kCalculates,            // its calculation's save, before any transfer
  kSecondCopyConnects,    // another copy connects meanwhile, holding a file of its own, then it calculates
  kChecksAfterALostLine,  // the user's Retry with the line back
  kChecksAfterAPowerDip,  // the instrument powered up again, its controller running
};

struct HoldTakenCase {
  const char* sName;
  bool bReplacedByAFolder;
  AfterTheHoldWasTaken after;
  // What the first copy finds at the name of its hold's file.
  const char* sWas;
};

void PrintTo(const HoldTakenCase& c, std::ostream* os) { *os << c.sName; }

class HoldTakenTest : public InstrumentGateTest, public ::testing::WithParamInterface<HoldTakenCase> {};

// The first copy, connected and holding its instrument in its safe state, saves nothing once the name
// of its hold's file no longer stands for the file it locked: its calculation is refused with why,
// and its next check of the line, whatever the line met, gives the instrument up with why, before
// anything is written (neither the put-back of the safe state after a Retry or a power dip nor any
// other write). The file stays as it was.
TEST_P(HoldTakenTest, TheFirstCopySavesAndWritesNothingAndGivesTheInstrumentUp) {
  const HoldTakenCase& c = GetParam();
  auto first = ReadyToCalculate();
  std::string sConnectWarning;
  ASSERT_EQ(first->EnterInstrumentSafeState(Conversation(), sConnectWarning), "") << sConnectWarning;
  std::filesystem::remove(HeldPath());
  if (c.bReplacedByAFolder) std::filesystem::create_directory(HeldPath());
  const Strings asBefore = Instrument();
  const std::string sRecordBefore = RecordText();
  const std::string sTaken =
      HeldPath().string() + ", the file that holds it against other copies of the program, was " + c.sWas;
  ClearTransfers();

  switch (c.after) {
    case AfterTheHoldWasTaken::kSecondCopyConnects: {
      auto second = Started();
      std::string sSecondsWarning;
      EXPECT_EQ(second->DetermineInstrumentProperties(Conversation(), sSecondsWarning), "");
      second->EndConnection();
      ClearTransfers();
      [[fallthrough]];
    }
    case AfterTheHoldWasTaken::kCalculates: {
      const std::string sRefused = CalculateAgain(*first);
      EXPECT_NE(sRefused.find(sTaken), std::string::npos) << sRefused;
      break;
    }
    case AfterTheHoldWasTaken::kChecksAfterALostLine:
      InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                   .iTimes = 0,
                   .lineAfter = instrument_sim::LineAfter::kSilent});
      prompter->Queue(PromptAnswer::Retry, [this] { ClearFaults(); });
      break;
    case AfterTheHoldWasTaken::kChecksAfterAPowerDip:
      PowerUpAgain(std::chrono::seconds(0));
      break;
  }
  bool bRetried = false;
  bool bCancelled = false;
  std::string sCheckWarning;
  const std::string sText =
      first->VerifyConnectionBySerialNr(Conversation(), bRetried, bCancelled, sCheckWarning);
  EXPECT_TRUE(
      sText.starts_with("This copy of the program no longer holds what is owed to the instrument "
                        "with serial number SIM00003 against other copies: " +
                        sTaken))
      << sText;
  EXPECT_TRUE(first->bInstrumentGone());
  EXPECT_EQ(Writes(Transfers()), Strings{});
  EXPECT_EQ(Changed(asBefore, Instrument()), Strings{});
  EXPECT_EQ(RecordText(), sRecordBefore);
}

const HoldTakenCase kHoldTaken[] = {
    {"RemovedThenItCalculates", false, AfterTheHoldWasTaken::kCalculates, "removed"},
    {"ReplacedThenItCalculates", true, AfterTheHoldWasTaken::kCalculates, "replaced by a folder"},
    // The other copy made a file of its own there, and held it.
    {"RemovedThenAnotherCopyConnects", false, AfterTheHoldWasTaken::kSecondCopyConnects, "replaced since"},
    {"RemovedThenTheLineIsLostAndBack", false, AfterTheHoldWasTaken::kChecksAfterALostLine, "removed"},
    {"ReplacedThenTheLineIsLostAndBack", true, AfterTheHoldWasTaken::kChecksAfterALostLine,
     "replaced by a folder"},
    {"RemovedThenThePowerDips", false, AfterTheHoldWasTaken::kChecksAfterAPowerDip, "removed"},
};
INSTANTIATE_TEST_SUITE_P(WhileHeld, HoldTakenTest, ::testing::ValuesIn(kHoldTaken),
                         [](const auto& info) { return std::string(info.param.sName); });

// What the engine connected on the test's line is asked to do through another conversation with the
// same instrument, one that never passed the gate: its controller held in the safe state first, the
// controller set running by other means since (the check would put it back), fluidset 4 owed.
struct OffTheLineCase {
  const char* sName;
  bool bInSafeState;
  bool bRunningSince;
  bool bFluidsetFourOwed;
  std::function<std::string(Application&, KVNBusComTalnetDLL::IConversation*, std::string&)> ask;
};

void PrintTo(const OffTheLineCase& c, std::ostream* os) { *os << c.sName; }

class OffTheLineTest : public InstrumentGateTest, public ::testing::WithParamInterface<OffTheLineCase> {};

// Each sends nothing at all to the instrument, leaves every word of it and the record as they were,
// and says why in the one sentence of the gate.
TEST_P(OffTheLineTest, WritesNothingAndSaysSo) {
  const OffTheLineCase& c = GetParam();
  auto engine = ReadyToCalculate();
  if (c.bFluidsetFourOwed) {
    ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*engine));
  }
  std::string sAskWarning;
  if (c.bInSafeState) {
    ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sAskWarning), "") << sAskWarning;
  }
  if (c.bRunningSince) SetValue("ControlMode", std::int64_t{1});
  testing::WrappingConversation other(*Conversation());
  const Strings asBefore = Instrument();
  const Strings asControllerBefore{Value("ControlMode"), Value("ValveOut"), Value("FluidNr")};
  const std::string sRecordBefore = RecordText();
  ClearTransfers();
  sAskWarning.clear();
  EXPECT_EQ(c.ask(*engine, &other, sAskWarning), kNotOnThisLine) << sAskWarning;
  EXPECT_EQ(Transfers(), Strings{});
  EXPECT_EQ(Changed(asBefore, Instrument()), Strings{});
  EXPECT_EQ((Strings{Value("ControlMode"), Value("ValveOut"), Value("FluidNr")}), asControllerBefore);
  EXPECT_EQ(RecordText(), sRecordBefore);
}

const OffTheLineCase kOffTheLine[] = {
    {"WritesAFluidset", false, false, false,
     [](Application& a, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       return a.WriteFluidset(oCom, kEdited, sWarning);
     }},
    {"WritesACapacity", false, false, false,
     [](Application& a, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       return a.WriteFluidsetBasic(oCom, kEdited, sWarning);
     }},
    {"ActivatesAFluidset", false, false, false,
     [](Application& a, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       return a.ActivateFluidset(oCom, kEdited, sWarning);
     }},
    // A read activates the fluidset it reads.
    {"ReadsAFluidset", false, false, false,
     [](Application& a, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       return a.ReadFluidset(oCom, kEdited, sWarning);
     }},
    {"EntersTheSafeState", false, false, false,
     [](Application& a, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       return a.EnterInstrumentSafeState(oCom, sWarning);
     }},
    {"LeavesTheSafeState", true, false, false,
     [](Application& a, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       return a.LeaveInstrumentSafeState(oCom, sWarning);
     }},
    {"ChecksTheControllerSetRunning", true, true, false,
     [](Application& a, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       bool bRetried = false;
       bool bCancelled = false;
       return a.VerifyConnectionAtPoll(oCom, bRetried, bCancelled, sWarning);
     }},
    {"Calculates", false, false, false,
     [](Application& a, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       return a.ConvertFluidset(oCom, testing::kSource, testing::kConversionScratch, "Ar", "ln/min",
                                sWarning);
     }},
    {"GivesBackWhatIsOwed", false, false, true,
     [](Application& a, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       return a.GiveBackLentFluidsets(oCom, sWarning);
     }},
    {"ChangesTheFieldbusAddress", false, false, false,
     [](Application& a, KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
       return a.ChangeFieldbusAddress(oCom, 4, sWarning);
     }},
};
INSTANTIATE_TEST_SUITE_P(EveryWrite, OffTheLineTest, ::testing::ValuesIn(kOffTheLine),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace KVNFluidConfigDLL
