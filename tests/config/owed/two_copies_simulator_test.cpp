// Two copies of the program share one record folder and one simulated instrument (a second login of
// the user's, or another program using the engine): what one copy saves is kept beside what the other
// saves, and a record is forgotten only where the file says it was settled.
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

namespace KVNFluidConfigDLL {
namespace {

using namespace testing;  // the fixtures and the words of the instrument they name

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

}  // namespace
}  // namespace KVNFluidConfigDLL
