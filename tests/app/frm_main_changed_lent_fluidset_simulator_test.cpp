// A fluidset lent to a calculation, or written by the user, cut short, the program closed with it
// owed, and the fluidset changed by other means before the next start (its fluid, formula type or
// calibration date; a fluidset added meanwhile). The next connection writes nothing into it before
// the user chose: it shows what the fluidset holds, and gives back or finishes what is owed (Yes),
// keeps what it holds and forgets the record (No), or leaves both for the next connection (Cancel);
// the fluidset active before is activated again after Yes, the one the instrument was found on stays
// active after No and Cancel, and the report names the fluidset the instrument measures with, as the
// list shows it.
// A fluidset holding what the program's own writes can have left there is given back without a
// question. Judged by what the simulated instrument holds and by the record on disk, at the question
// (where a program ended then would leave them) and after; a program closed with the decision left
// for later asks again after a new start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "automation/bindings.h"
#include "automation/headless_prompter.h"
#include "config/owed/fluidset_marks.h"
#include "config/owed/owed_fluidsets_file.h"
#include "tests/app/fluidset_list_rows.h"
#include "tests/app/instrument_words.h"
#include "tests/app/owed_record_fixture.h"

namespace Mervane {
namespace {

using automation::PromptAnswer;
using KVNFluidConfigDLL::FluidsetMarks;
using KVNFluidConfigDLL::FormulaTypeText;
using testing::kCustomerSlot;

// What the lent fluidset holds at the next start.
enum class Held { kAsKept, kAsTheLendingWrote, kAnotherFluid, kAnotherFormulaType, kAnotherCalDate };

struct ChangedCase {
  const char* sName;
  Held held;
  // The user's answer where he is asked.
  PromptAnswer answer;
};

void PrintTo(const ChangedCase& c, std::ostream* os) { *os << c.sName; }

const ChangedCase kChangedCases[] = {
    {"AsKept", Held::kAsKept, PromptAnswer::Cancel},
    {"AsTheLendingWrote", Held::kAsTheLendingWrote, PromptAnswer::Cancel},
    {"AnotherFluidGivenBack", Held::kAnotherFluid, PromptAnswer::Yes},
    {"AnotherFluidKept", Held::kAnotherFluid, PromptAnswer::No},
    {"AnotherFluidLeftForLater", Held::kAnotherFluid, PromptAnswer::Cancel},
    {"AnotherFormulaTypeGivenBack", Held::kAnotherFormulaType, PromptAnswer::Yes},
    {"AnotherFormulaTypeKept", Held::kAnotherFormulaType, PromptAnswer::No},
    {"AnotherFormulaTypeLeftForLater", Held::kAnotherFormulaType, PromptAnswer::Cancel},
    {"AnotherCalDateGivenBack", Held::kAnotherCalDate, PromptAnswer::Yes},
    {"AnotherCalDateKept", Held::kAnotherCalDate, PromptAnswer::No},
    {"AnotherCalDateLeftForLater", Held::kAnotherCalDate, PromptAnswer::Cancel},
};

bool IsChanged(Held held) { return held != Held::kAsKept && held != Held::kAsTheLendingWrote; }

// Answers the question about the changed fluidset as told, keeping what the instrument and the
// record held when it was asked; every other box as no user is there to answer.
class ChangedFluidsetWatch final : public automation::HeadlessPrompter {
 public:
  ChangedFluidsetWatch(std::function<void()> atQuestion, PromptAnswer answer)
      : atQuestion_(std::move(atQuestion)), answer_(answer) {}
  PromptAnswer Answer(const automation::Prompt& prompt) override {
    shown.push_back(prompt.text);
    if (prompt.title != "Fluidset changed") return HeadlessPrompter::Answer(prompt);
    questions.push_back(prompt.text);
    atQuestion_();
    return answer_;
  }
  std::vector<std::string> shown;
  std::vector<std::string> questions;

 private:
  std::function<void()> atQuestion_;
  PromptAnswer answer_;
};

// What a record made by hand leaves owed, and the words of a fluidset of the simulated instrument.
class ChangedFluidsetFixture : public testing::OwedRecordFixture {
 protected:
  std::vector<std::string> SlotWords(std::int32_t lSlot) {
    const std::string sPrefix = std::to_string(lSlot + 1) + "/";
    std::vector<std::string> asWords;
    for (const std::string& sWord : testing::InstrumentWords(simulator, kNode))
      if (sWord.rfind(sPrefix, 0) == 0) asWords.push_back(sWord);
    return asWords;
  }
  std::int64_t Active() { return std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")); }

  // One item of the work that waits, and how every box that names it says it.
  struct WorkWithItsCondition {
    std::string sWork;
    std::string sWithItsCondition;
  };

  // A connection the user declines at the safe state, in the same run (the window given, switched
  // off) or after a new start (none given), then the program closed: every box that names the work
  // of an item (the list of work that waits, the question at close) says it with its condition, and
  // nothing is written into fluidset lSlot. Another program writes a fluidset meanwhile where told
  // ("InitReset" 64 as the user connects).
  void ExpectADeclinedConnectionToSay(std::unique_ptr<frmMain> window, bool bAnotherProgramWrites,
                                      const std::vector<WorkWithItsCondition>& items, std::int32_t lSlot) {
    ASSERT_FALSE(items.empty());
    const std::string& sWork = items.front().sWork;
    const std::vector<std::string> asWords = SlotWords(lSlot);
    if (!window) window = Start();
    ASSERT_NE(window, nullptr);
    const std::size_t uAtStart = BoxTexts().size();
    const std::size_t uAskedBefore = advPrompter->Shown().size();
    if (bAnotherProgramWrites) simulator.SetValue(kNode, "InitReset", std::int64_t{64});
    advPrompter->Queue({kResultNo, false});
    Switch(*window).setChecked(true);
    simulator.SetValue(kNode, "InitReset", std::int64_t{0});
    EXPECT_GT(advPrompter->Shown().size(), uAskedBefore) << "the safe state was not asked about";
    EXPECT_EQ(SlotWords(lSlot), asWords) << "written into the fluidset though the user declined";
    const std::size_t uAtClose = BoxTexts().size();
    const std::vector<std::string> asAtTheConnection = BoxTextsSince(uAtStart);
    EXPECT_TRUE(std::ranges::any_of(
        asAtTheConnection,
        [&](const std::string& sShown) { return sShown.find(sWork) != std::string::npos; }))
        << "the work that waits was not listed:\n"
        << BoxTextsJoined();
    window->close();
    for (const WorkWithItsCondition& item : items) {
      for (const std::string& sShown : BoxTextsSince(uAtStart)) {
        if (sShown.find(item.sWork) == std::string::npos) continue;
        EXPECT_NE(sShown.find(item.sWithItsCondition), std::string::npos) << sShown;
      }
    }
    ASSERT_EQ(BoxTextsSince(uAtClose).size(), 1U) << BoxTextsJoined();
    for (const WorkWithItsCondition& item : items)
      EXPECT_NE(BoxTexts().back().find(item.sWithItsCondition), std::string::npos) << BoxTexts().back();
  }
};

class ChangedLentFluidsetTest : public ChangedFluidsetFixture,
                                public ::testing::WithParamInterface<ChangedCase> {
 protected:
  static constexpr std::int32_t kLentSlot = kCustomerSlot;

  // The words of the lent fluidset.
  std::vector<std::string> LentWords() { return SlotWords(kLentSlot); }

  // The lending of the customer's fluidset cut short, as the earlier run left it: the marks of N2
  // noted before the write, the instrument left on the lent fluidset; then the change of the case.
  void Stage() {
    ASSERT_NO_FATAL_FAILURE(StageTheRecord([this] {
      KVNFluidConfigDLL::OwedRecords records;
      records.lent.push_back(Lending(kLentSlot));
      kept_ = FluidsetMarks::Of(*records.lent.back().oKept);
      lendingWrote_ = {"N2", (kept_.lFormulaType & 0x7FFF) | 0x8000, "20261215"};
      records.lent.back().written.push_back(lendingWrote_);
      return records;
    }));
    asKeptWords_ = LentWords();
    simulator.SetValue(kNode, "FluidNr", std::int64_t{kLentSlot});
    const auto set = [&](const char* sName, const instrument_sim::ParameterValue& value) {
      simulator.SetValue(kNode, sName, value, {kLentSlot, -1});
    };
    switch (GetParam().held) {
      case Held::kAsKept:
        break;
      case Held::kAsTheLendingWrote:
        set("FluidName", lendingWrote_.sFluid);
        set("FormulaType", std::int64_t{lendingWrote_.lFormulaType});
        set("CalDate", lendingWrote_.sCalDate);
        break;
      case Held::kAnotherFluid:
        set("FluidName", std::string("RECAL"));
        break;
      case Held::kAnotherFormulaType:
        set("FormulaType", std::int64_t{(kept_.lFormulaType & 0x7FFF) == 0 ? 1 : 0});
        break;
      case Held::kAnotherCalDate:
        set("CalDate", std::string("19991231"));
        break;
    }
    asHeldWords_ = LentWords();
  }

  // The record of the lending as the earlier run left it, whatever else the file says (the control
  // mode the program holds the instrument's safe state from, say).
  void ExpectTheLendingOwedOnDisk(const char* sWhen) {
    const KVNFluidConfigDLL::InstrumentIdentity instrument{
        std::get<std::string>(simulator.GetValue(kNode, "KVNModel")),
        static_cast<std::int32_t>(std::get<std::int64_t>(simulator.GetValue(kNode, "IdentNr")))};
    const auto owed = KVNFluidConfigDLL::OwedFluidsetsFile(OwedFolder()).Load(kSerialNr, instrument);
    ASSERT_TRUE(owed.has_value()) << sWhen;
    ASSERT_EQ(owed->lent.size(), 1U) << sWhen;
    const KVNFluidConfigDLL::LentFluidset& lent = owed->lent.front();
    EXPECT_EQ(lent.lFluidNr, kLentSlot) << sWhen;
    EXPECT_EQ(lent.lActiveFluidNr, kActiveBefore) << sWhen;
    EXPECT_FALSE(lent.bGivenBack) << sWhen;
    ASSERT_NE(lent.oKept, nullptr) << sWhen;
    EXPECT_EQ(FluidsetMarks::Of(*lent.oKept), kept_) << sWhen;
    EXPECT_EQ(lent.written, std::vector<FluidsetMarks>{lendingWrote_}) << sWhen;
  }

  // Connects with the safe state agreed and the question answered as the case says.
  std::shared_ptr<ChangedFluidsetWatch> Connect(frmMain& window) {
    auto watch = std::make_shared<ChangedFluidsetWatch>(
        [this] {
          EXPECT_EQ(LentWords(), asHeldWords_) << "written into the fluidset before the user chose";
          ExpectTheLendingOwedOnDisk("at the question");
        },
        GetParam().answer);
    const automation::ScopedBinding<automation::Prompter> answering(watch);
    SwitchOn(window);
    EXPECT_TRUE(frmMainProbe::bConnected(window)) << BoxTextsJoined();
    return watch;
  }

  FluidsetMarks kept_;
  FluidsetMarks lendingWrote_;
  std::vector<std::string> asKeptWords_;
  std::vector<std::string> asHeldWords_;
};

TEST_P(ChangedLentFluidsetTest, NothingIsWrittenIntoAChangedFluidsetButWhatTheUserChose) {
  const ChangedCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Stage());
  auto window = Start();
  ASSERT_NE(window, nullptr);
  const auto watch = Connect(*window);
  if (!IsChanged(c.held)) {
    EXPECT_TRUE(watch->questions.empty()) << watch->questions.front();
  } else {
    ASSERT_EQ(watch->questions.size(), 1U);
    FluidsetMarks held = kept_;
    if (c.held == Held::kAnotherFluid) held.sFluid = "RECAL";
    if (c.held == Held::kAnotherFormulaType) held.lFormulaType = (kept_.lFormulaType & 0x7FFF) == 0 ? 1 : 0;
    if (c.held == Held::kAnotherCalDate) held.sCalDate = "19991231";
    // The one mark that differs, named in the sentence and listed beside the one kept.
    const auto line = [&](const char* sParameter, const std::string& sHeld, const std::string& sKept) {
      return "Its " + std::string(sParameter) +
             " now holds what the calculation cannot have left there: it " +
             "was changed since by other means.\r\nValues that differ from what the program kept:\r\n- " +
             sParameter + ": " + sHeld + " where the program kept " + sKept +
             " (changed since by other means)\r\n";
    };
    const std::string sChanged =
        c.held == Held::kAnotherFluid
            ? line("parameter 25 (FluidName)", "\"RECAL\"", "\"" + kept_.sFluid + "\"")
        : c.held == Held::kAnotherFormulaType
            ? line("parameter 249 (FormulaType)", FormulaTypeText(held.lFormulaType),
                   FormulaTypeText(kept_.lFormulaType))
            : line("parameter 172 (CalDate)", "\"19991231\"", "\"" + kept_.sCalDate + "\"");
    EXPECT_NE(watch->questions.front().find(sChanged), std::string::npos) << watch->questions.front();
    EXPECT_NE(watch->questions.front().find("The program kept " + kept_.Text()), std::string::npos)
        << watch->questions.front();
  }
  const bool bGivenBack = !IsChanged(c.held) || c.answer == PromptAnswer::Yes;
  EXPECT_EQ(LentWords(), bGivenBack ? asKeptWords_ : asHeldWords_);
  // Kept what it holds, or left for the next connection, the lending is not finished, and its return
  // to the fluidset active before neither: the instrument measures with the fluidset it was found
  // on, as the question said. Given back, the fluidset active before the lending is active again.
  const bool bLeftForLater = IsChanged(c.held) && c.answer == PromptAnswer::Cancel;
  const bool bKept = IsChanged(c.held) && c.answer != PromptAnswer::Yes;
  EXPECT_EQ(Active(), bKept ? kLentSlot : kActiveBefore);
  EXPECT_EQ(testing::BoldRows(*window), std::vector<int>{static_cast<int>(Active())}) << "the list shows it";
  if (bKept) {
    EXPECT_NE(watch->questions.front().find("The instrument goes on measuring with fluidset " +
                                            std::to_string(kLentSlot + 1)),
              std::string::npos)
        << watch->questions.front();
  }
  // The report names the fluidset the instrument measures with, as it holds it.
  const std::string sTold = "The instrument measures with fluidset " + std::to_string(Active() + 1) +
                            (bLeftForLater ? "; activating fluidset " + std::to_string(kActiveBefore + 1) +
                                                 " again waits for that answer too."
                             : bKept ? "."
                                     : " again.");
  std::string sShown;
  for (const std::string& sBox : watch->shown) sShown += sBox + "\n";
  EXPECT_NE(sShown.find(sTold), std::string::npos) << sShown;
  SwitchOff(*window);
  if (c.answer != PromptAnswer::Cancel || !IsChanged(c.held)) {
    window->close();
    EXPECT_FALSE(std::filesystem::exists(OwedFile())) << "nothing is owed any more";
    return;
  }
  // Left for the next connection: every text of that work says the program asks again, at a
  // connection the user declines in the same run (another program writing a fluidset) and after a new
  // start, and at each close; kept on disk, and asked again after a new start.
  // The activation that ends the lending waits for the same answer.
  const std::string sWhenAskedAgain =
      ", if you choose so when it asks you again (fluidset 2 was changed by other means)";
  const std::string sActivation = "activating fluidset " + std::to_string(kActiveBefore + 1) + " again";
  for (const bool bNewStart : {false, true}) {
    SCOPED_TRACE(bNewStart ? "after a new start" : "in the same run");
    ASSERT_NO_FATAL_FAILURE(ExpectADeclinedConnectionToSay(
        bNewStart ? nullptr : std::move(window), !bNewStart,
        {{"giving back fluidset 2", "giving back fluidset 2, lent to a calculation" + sWhenAskedAgain},
         {sActivation, sActivation + sWhenAskedAgain}},
        kLentSlot));
    ASSERT_NO_FATAL_FAILURE(ExpectTheLendingOwedOnDisk("after the program closed"));
  }
  auto again = Start();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Connect(*again)->questions.size(), 1U);
  EXPECT_EQ(LentWords(), asHeldWords_);
  again->close();
}

INSTANTIATE_TEST_SUITE_P(EveryChangeAndAnswer, ChangedLentFluidsetTest, ::testing::ValuesIn(kChangedCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// Fluidset 3 added by the user (N2 at 60) cut short, the program closed with the write owed, and
// fluidset 3 added by other means meanwhile (N2 at 40): the next connection writes nothing into it
// before the user chose, and finishes the write (Yes), keeps what it holds and forgets the write
// (No), or leaves both for the next connection (Cancel).
class ChangedWrittenFluidsetTest : public ChangedFluidsetFixture,
                                   public ::testing::WithParamInterface<PromptAnswer> {
 protected:
  static constexpr std::int32_t kAddedSlot = kFirstEmptySlot;

  double Capacity() { return std::get<double>(simulator.GetValue(kNode, "Capacity", {kAddedSlot, -1})); }
};

TEST_P(ChangedWrittenFluidsetTest, NothingIsWrittenOverAFluidsetAddedByOtherMeansButWhatTheUserChose) {
  const PromptAnswer answer = GetParam();
  ASSERT_NO_FATAL_FAILURE(StageTheRecord([this] {
    KVNFluidConfigDLL::OwedRecords records;
    auto oWritten = Copy(kCustomerSlot);
    oWritten->lFluidNr = kAddedSlot;
    oWritten->sFluid = "N2";
    oWritten->dCapacity = 60;
    records.writes.push_back(
        {kSerialNr, "WriteFluidset", kAddedSlot, kActiveBefore, oWritten, HeldBefore(kAddedSlot)});
    return records;
  }));
  const auto set = [&](const char* sName, const instrument_sim::ParameterValue& value) {
    simulator.SetValue(kNode, sName, value, {kAddedSlot, -1});
  };
  set("FluidName", std::string("N2"));
  set("Capacity", 40.0);
  set("FluidSetProperties", std::int64_t{1});
  const std::vector<std::string> asAdded = SlotWords(kAddedSlot);

  auto window = Start();
  ASSERT_NE(window, nullptr);
  auto watch = std::make_shared<ChangedFluidsetWatch>(
      [&] {
        EXPECT_EQ(SlotWords(kAddedSlot), asAdded) << "written into the fluidset before the user chose";
        EXPECT_EQ(WritesOnDisk(), 1U) << "the write is owed at the question";
      },
      answer);
  {
    const automation::ScopedBinding<automation::Prompter> answering(watch);
    SwitchOn(*window);
  }
  EXPECT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  ASSERT_EQ(watch->questions.size(), 1U) << BoxTextsJoined();
  EXPECT_NE(watch->questions.front().find("Writing fluidset 3 of the instrument was cut short"),
            std::string::npos)
      << watch->questions.front();
  if (answer == PromptAnswer::Yes) {
    EXPECT_EQ(Capacity(), 60.0) << "the write finished as the user chose";
  } else {
    EXPECT_EQ(SlotWords(kAddedSlot), asAdded) << "the fluidset keeps what it holds";
  }
  SwitchOff(*window);
  if (answer != PromptAnswer::Cancel) {
    window->close();
    EXPECT_EQ(WritesOnDisk(), 0U);
    return;
  }
  // Left for the next connection: every text of that work says the program asks again, at a
  // connection the user declines in the same run (another program writing a fluidset) and after a new
  // start, and at each close; what the user left for later stays with the record.
  // The activation that ends the write waits for the same answer.
  const std::string sWhenAskedAgain =
      ", if you choose so when it asks you again (fluidset 3 was changed by other means)";
  const std::string sActivation = "activating fluidset " + std::to_string(kActiveBefore + 1) + " again";
  for (const bool bNewStart : {false, true}) {
    SCOPED_TRACE(bNewStart ? "after a new start" : "in the same run");
    ASSERT_NO_FATAL_FAILURE(ExpectADeclinedConnectionToSay(
        bNewStart ? nullptr : std::move(window), !bNewStart,
        {{"finishing writing fluidset 3", "finishing writing fluidset 3" + sWhenAskedAgain},
         {sActivation, sActivation + sWhenAskedAgain}},
        kAddedSlot));
    EXPECT_EQ(WritesOnDisk(), 1U);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, ChangedWrittenFluidsetTest,
                         ::testing::Values(PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel),
                         [](const auto& info) {
                           return std::string(info.param == PromptAnswer::Yes  ? "FinishedOverIt"
                                              : info.param == PromptAnswer::No ? "Kept"
                                                                               : "LeftForLater");
                         });

}  // namespace
}  // namespace Mervane
