// Two copies of the program share one record folder and one simulated instrument (a second login of
// the user's, or another program using the engine): what one copy saves is kept beside what the other
// saves, a record is forgotten only where the file says it was settled, and a save of the other's in
// the middle of this copy's work on what it owes leaves that work whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "automation/bindings.h"
#include "automation/steady_clock.h"
#include "config/owed/owed_fluidsets_file.h"
#include "tests/config/whole_instrument_test.h"
#include "tests/config/wrapping_conversation.h"

namespace KVNFluidConfigDLL {
namespace {

using testing::FaultKind;
using testing::kActiveBefore;
using testing::kConversionScratch;
using testing::kEdited;
using testing::kFluidNameNr;
using testing::ReadText;
using testing::Strings;
using testing::WholeInstrumentTest;
using testing::WithoutTrailingBlanks;

// Two copies of the program take turns at one instrument and share one record folder (a second
// login of the user's, or another program using the engine): the first leaves fluidset 4 owed, then
// the second, which connected before, has its write of fluidset 6 cut short. Neither record is written
// over: the first copy's next connection gives fluidset 4 back and finishes the second's write, and
// the second copy, connecting after, knows both settled.
TEST_F(WholeInstrumentTest, ARecordAnotherCopyWroteMeanwhileIsKeptBesideThisRunsAndApplied) {
  constexpr std::int32_t kWrittenBySecond = 5;
  SetCell("FluidSetProperties", -1, std::int64_t{1}, kWrittenBySecond);
  SetCell("FluidName", -1, std::string("Ar"), kWrittenBySecond);
  auto second = ReadyToCalculate();
  ASSERT_EQ(second->ReadFluidset(Conversation(), kWrittenBySecond, sWarning), "") << sWarning;
  auto first = ReadyToCalculate();
  const Strings asBefore = Store(kEdited);
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*first));

  second->oData()->aoFluidSets(kWrittenBySecond)->sFluid = "N2";
  InjectFault({.kind = FaultKind::kNoAnswer,
               .lParameter = kFluidNameNr,
               .telegramKind = instrument_sim::TelegramKind::kSend,
               .abyWrittenValue = instrument_sim::Bytes{'N', '2'},
               .lineAfter = instrument_sim::LineAfter::kSilent});
  prompter->Queue(automation::PromptAnswer::Cancel);
  sWarning.clear();
  ASSERT_NE(second->WriteFluidset(Conversation(), kWrittenBySecond, sWarning), "");
  LineBack();
  const std::string sRecord = first->OwedFilePath(kSerialNr);
  const std::string sBoth = ReadText(sRecord);
  EXPECT_NE(sBoth.find("\"lent\": [\n    {"), std::string::npos) << sBoth;
  EXPECT_NE(sBoth.find("\"action\": \"WriteFluidset\""), std::string::npos) << sBoth;

  const std::string sReport = ConnectAgain(*first);
  EXPECT_EQ(Store(kEdited), asBefore) << sReport;
  EXPECT_EQ(WithoutTrailingBlanks(Cell("FluidName", -1, kWrittenBySecond)), "N2") << sReport;
  EXPECT_EQ(Cell("FluidNr", -1), std::to_string(kActiveBefore)) << sReport;
  // Only the control mode of the safe state the connection holds the instrument in is owed.
  const auto fluidsetWorkOwed = [&] {
    const auto owed = OwedFluidsetsFile(std::filesystem::path(sRecord).parent_path()).Load(kSerialNr, {});
    return owed && (!owed->lent.empty() || !owed->writes.empty());
  };
  EXPECT_FALSE(fluidsetWorkOwed()) << ReadText(sRecord);

  const Strings asSettled = Instrument();
  EXPECT_EQ(ConnectAgain(*second), "") << "what the first copy settled is owed no more";
  EXPECT_EQ(Changed(asSettled, Instrument()), Strings{});
  EXPECT_FALSE(fluidsetWorkOwed()) << ReadText(sRecord);
}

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

// Another copy of the program shares the record folder (a second login of the user's): what one copy
// saves is kept beside what the other saves, and a record is forgotten only where the file says it
// was settled.
class TwoCopiesTest : public WholeInstrumentTest {
 protected:
  static constexpr std::int32_t kActivatedByOther = 5;
  // Another than the one a lending here activates again, which would settle the activation too.
  static constexpr std::int32_t kActiveBeforeOther = 6;

  std::filesystem::path RecordPath(Application& engine) { return engine.OwedFilePath(kSerialNr); }
  InstrumentIdentity Simulated() { return {Value("KVNModel"), std::stoi(Value("IdentNr"))}; }
  // The other copy's activation of fluidset 6, cut short, with fluidset 7 active before.
  InterruptedWrite OthersActivation() {
    return {kSerialNr, "ActivateFluidset", kActivatedByOther, kActiveBeforeOther, nullptr,
            nullptr,   Simulated()};
  }
};

// The other copy's save comes between this run's read of the file and its rename over it: this run
// waits for it and keeps its record beside its own; the next connection gives fluidset 4 back.
TEST_F(TwoCopiesTest, ASaveOfTheOtherBetweenThisRunsReadAndRenameIsKept) {
  auto engine = ReadyToCalculate();
  const Strings asBefore = Store(kEdited);
  const std::filesystem::path path = RecordPath(*engine);
  const OwedFluidsetsFile file(path.parent_path().string());
  // The other copy's save begun: the folder held, the file read, its record added.
  std::optional<FolderHold> held(file.Hold());
  OwedRecords others = file.Load(kSerialNr, Simulated()).value_or(OwedRecords());
  others.writes.push_back(OthersActivation());
  others.identity = Simulated();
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
  EXPECT_EQ(owed->writes, std::vector<InterruptedWrite>{OthersActivation()}) << ReadText(path.string());
  const std::string sReport = ConnectAgain(*engine);
  EXPECT_EQ(Store(kEdited), asBefore) << sReport;
}

// A save of the other copy that leaves out a record this run saw in the file, without saying it was
// settled (it read the file before this run wrote the record there): this run keeps the record and
// the next connection gives fluidset 4 back.
TEST_F(TwoCopiesTest, ARecordTheOtherLeftOutUnsettledIsKept) {
  auto engine = ReadyToCalculate();
  const Strings asBefore = Store(kEdited);
  ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*engine));
  OwedRecords others;
  others.writes.push_back(OthersActivation());
  others.identity = Simulated();
  OwedFluidsetsFile(RecordPath(*engine).parent_path().string()).Save(kSerialNr, others);

  const std::string sReport = ConnectAgain(*engine);
  EXPECT_EQ(Store(kEdited), asBefore) << sReport;
  EXPECT_EQ(engine->OwedInstruments(), Strings{}) << sReport;
}

// The conversation of the engine, which lets the other copy of the program save once, right after
// the engine's uTransfer-th read or write.
class SavesAfterTransfer final : public testing::WrappingConversation {
 public:
  SavesAfterTransfer(KVNBusComTalnetDLL::IConversation& oCom, std::size_t uTransfer,
                     std::function<void()> save)
      : WrappingConversation(oCom), uTransfer_(uTransfer), save_(std::move(save)) {}

  bool Saved() const { return !save_; }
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
    if (++uTransfers_ == uTransfer_ && save_) std::exchange(save_, {})();
    return result;
  }

  std::size_t uTransfers_ = 0;
  std::size_t uTransfer_;
  std::function<void()> save_;
};

// What the other copy's save does to the file while this run works on what is owed: it adds its own
// lending of fluidset 6, or it settled the record this run works on.
enum class OthersSave { kAddsALending, kSettlesThisOne };
// The work of this run's during which the other copy saves: the give-back at connect of fluidset 4,
// which the run before left lent; a calculation's lending of fluidset 4; the finishing at connect of
// a write of fluidset 7 that the run before left cut short.
enum class WorkOfThisRun { kGiveBackAtConnect, kLending, kWriteFinishedAtConnect };

struct SaveDuringWork {
  const char* sName;
  WorkOfThisRun work;
  OthersSave save;
  std::size_t uAfterTransfer;
};

class OtherCopySavesDuringWorkTest : public TwoCopiesTest,
                                     public ::testing::WithParamInterface<SaveDuringWork> {
 protected:
  static constexpr std::int32_t kLentByOther = 5;
  static constexpr std::int32_t kWritten = 6;

  // The other copy's save as its own save makes it: the folder held, the file read, its change, the
  // file replaced; a record it settled noted settled.
  void OtherCopySaves(Application& engine, OthersSave save, std::int32_t lSettled) {
    const OwedFluidsetsFile file(RecordPath(engine).parent_path().string());
    const FolderHold held = file.Hold();
    OwedRecords records = file.Load(kSerialNr, Simulated()).value_or(OwedRecords());
    if (save == OthersSave::kAddsALending) {
      LentFluidset lending;
      lending.sSerialNr = kSerialNr;
      lending.lFluidNr = kLentByOther;
      lending.lActiveFluidNr = kActiveBeforeOther;
      lending.bGivenBack = true;
      lending.identity = Simulated();
      records.lent.push_back(std::move(lending));
    } else {
      const auto settle = [&](auto& list) {
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const auto& record) { return record.lFluidNr == lSettled; });
        if (found == list.end()) return;
        records.asSettled.push_back(SettledMark(RecordText(*found)));
        list.erase(found);
      };
      settle(records.lent);
      settle(records.writes);
    }
    records.identity = Simulated();
    file.Save(kSerialNr, records);
  }

  // A write of fluidset 7 (Ar) cut short while the fluid name went out, the line lost.
  void LeaveAWriteCutShort(Application& engine) {
    SetCell("FluidSetProperties", -1, std::int64_t{1}, kWritten);
    SetCell("FluidName", -1, std::string("N2"), kWritten);
    ASSERT_EQ(engine.ReadFluidset(Conversation(), kWritten, sWarning), "") << sWarning;
    engine.oData()->aoFluidSets(kWritten)->sFluid = "Ar";
    InjectFault({.kind = FaultKind::kNoAnswer,
                 .lParameter = kFluidNameNr,
                 .telegramKind = instrument_sim::TelegramKind::kSend,
                 .abyWrittenValue = instrument_sim::Bytes{'A', 'r'},
                 .lineAfter = instrument_sim::LineAfter::kSilent});
    prompter->Queue(automation::PromptAnswer::Cancel);
    sWarning.clear();
    ASSERT_NE(engine.WriteFluidset(Conversation(), kWritten, sWarning), "");
    LineBack();
  }

  // The records the file keeps, "lent 6", "write 7".
  Strings InFile(Application& engine) {
    const auto owed =
        OwedFluidsetsFile(RecordPath(engine).parent_path().string()).Load(kSerialNr, Simulated());
    Strings asRecords;
    if (!owed) return asRecords;
    for (const LentFluidset& lending : owed->lent)
      asRecords.push_back("lent " + std::to_string(lending.lFluidNr + 1));
    for (const InterruptedWrite& write : owed->writes)
      asRecords.push_back("write " + std::to_string(write.lFluidNr + 1));
    return asRecords;
  }
};

// Another copy of the program saves while this run works on what it owes: this run finds each record
// again after every save, so that it gives back, lends and finishes what it set out to, leaves the
// other's lending of fluidset 6 alone and in the file, and drops a record the other settled, saying so.
TEST_P(OtherCopySavesDuringWorkTest, ThisRunWorksOnWhatItSetOutToAndKeepsTheOthersRecords) {
  const SaveDuringWork& c = GetParam();
  const bool bWrite = c.work == WorkOfThisRun::kWriteFinishedAtConnect;
  const std::int32_t lWorkedOn = bWrite ? kWritten : kEdited;
  auto engine = ReadyToCalculate();
  const Strings asBefore = Instrument();
  const Strings asEditedBefore = Store(kEdited);
  std::string sReport;
  std::string sText;
  SavesAfterTransfer conversation(*Conversation(), c.uAfterTransfer,
                                  [&] { OtherCopySaves(*engine, c.save, lWorkedOn); });
  if (c.work == WorkOfThisRun::kLending) {
    sText = engine->ConvertFluidset(&conversation, testing::kSource, kConversionScratch, "Ar", "ln/min",
                                    sWarning);
  } else {
    if (bWrite) {
      ASSERT_NO_FATAL_FAILURE(LeaveAWriteCutShort(*engine));
    } else {
      ASSERT_NO_FATAL_FAILURE(LeaveFluidsetFourOwed(*engine));
    }
    engine = Started();
    std::string sConnectWarning;
    engine->DetermineInstrumentProperties(Conversation(), sConnectWarning);
    ASSERT_EQ(engine->ReadInstrumentData(Conversation(), sConnectWarning), "");
    ASSERT_EQ(engine->EnterInstrumentSafeState(Conversation(), sConnectWarning), "");
    sText = engine->GiveBackLentFluidsets(&conversation, sReport);
  }
  ASSERT_TRUE(conversation.Saved()) << "the work took " << conversation.Transfers() << " transfers";
  const bool bSettledByOther = c.save == OthersSave::kSettlesThisOne;
  const std::string sSettledByOther = "Fluidset " + std::to_string(lWorkedOn + 1) +
                                      " was put right by another copy of the program meanwhile: this one "
                                      "stopped its work on it and keeps nothing of it.";
  const std::string sTold = c.work == WorkOfThisRun::kLending ? sText + sWarning : sReport;
  EXPECT_EQ(sTold.find(sSettledByOther) != std::string::npos, bSettledByOther) << sTold;
  if (!bSettledByOther) {
    EXPECT_EQ(sText, "") << sReport;
    EXPECT_EQ(Store(kEdited), asEditedBefore) << sReport;
    if (bWrite) {
      EXPECT_EQ(WithoutTrailingBlanks(Cell("FluidName", -1, kWritten)), "Ar") << sReport;
    }
  }
  // Nothing but the work of this run touched the instrument: fluidset 6 holds what it held. The
  // instrument measures with the fluidset it measured with before, unless this run stopped its work
  // for the other copy, which returns to it.
  Strings asChanged = Changed(asBefore, Instrument());
  if (bSettledByOther)
    std::erase_if(asChanged, [](const std::string& s) { return s.starts_with("active: "); });
  for (const std::string& sChanged : asChanged) {
    EXPECT_TRUE(sChanged.starts_with(std::to_string(lWorkedOn + 1) + "/")) << sChanged << "\n" << sTold;
  }
  if (!bSettledByOther) {
    EXPECT_EQ(Cell("FluidNr", -1), std::to_string(kActiveBefore)) << sTold;
  }
  const Strings asKept = c.save == OthersSave::kAddsALending ? Strings{"lent 6"} : Strings{};
  EXPECT_EQ(InFile(*engine), asKept) << ReadText(RecordPath(*engine).string());
  EXPECT_EQ(engine->OwedInstruments(), asKept.empty() ? Strings{} : Strings{kSerialNr}) << sTold;
}

const SaveDuringWork kSavesDuringWork[] = {
    {"GiveBackAddsAfter1", WorkOfThisRun::kGiveBackAtConnect, OthersSave::kAddsALending, 1},
    {"GiveBackAddsAfter2", WorkOfThisRun::kGiveBackAtConnect, OthersSave::kAddsALending, 2},
    {"GiveBackAddsAfter25", WorkOfThisRun::kGiveBackAtConnect, OthersSave::kAddsALending, 25},
    {"GiveBackAddsAfter200", WorkOfThisRun::kGiveBackAtConnect, OthersSave::kAddsALending, 200},
    {"GiveBackSettledAfter2", WorkOfThisRun::kGiveBackAtConnect, OthersSave::kSettlesThisOne, 2},
    {"GiveBackSettledAfter25", WorkOfThisRun::kGiveBackAtConnect, OthersSave::kSettlesThisOne, 25},
    {"GiveBackSettledAfter200", WorkOfThisRun::kGiveBackAtConnect, OthersSave::kSettlesThisOne, 200},
    {"LendingAddsAfter2", WorkOfThisRun::kLending, OthersSave::kAddsALending, 2},
    {"LendingAddsAfter25", WorkOfThisRun::kLending, OthersSave::kAddsALending, 25},
    {"LendingAddsAfter200", WorkOfThisRun::kLending, OthersSave::kAddsALending, 200},
    {"WriteAddsAfter2", WorkOfThisRun::kWriteFinishedAtConnect, OthersSave::kAddsALending, 2},
    {"WriteAddsAfter25", WorkOfThisRun::kWriteFinishedAtConnect, OthersSave::kAddsALending, 25},
    {"WriteSettledAfter25", WorkOfThisRun::kWriteFinishedAtConnect, OthersSave::kSettlesThisOne, 25},
};
INSTANTIATE_TEST_SUITE_P(SpreadOfTransfers, OtherCopySavesDuringWorkTest,
                         ::testing::ValuesIn(kSavesDuringWork),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace KVNFluidConfigDLL
