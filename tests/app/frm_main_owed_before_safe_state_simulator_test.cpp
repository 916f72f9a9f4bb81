// What an earlier run left owed to the instrument, kept in its file as a crash would leave it, and
// what the next connection does with it.
//
// Every kind of record (a write, a removal, an activation, a lending, a return to the active
// fluidset, each with the instrument measuring with the fluidset it holds or with the one active
// before): connecting writes nothing to the instrument before the user agreed to its safe state, the
// probe of the capability word's test text included, but for the closing of a protected group the
// record says the program left open. Answered No, the instrument holds every word as it was found,
// the record stays as it was and the user is told each piece of owed work that waits and what was
// written, if anything; answered Yes, the program puts it right, the fluidset active before is
// active again and the capability word is taken whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/core/adv_prompter.h"
#include "app/core/safe_state_texts.h"
#include "config/owed/owed_fluidsets_file.h"
#include "datamodel/fluid_set_copy.h"
#include "fieldbus_io/capability_word.h"
#include "platform/known_folders.h"
#include "tests/app/instrument_words.h"
#include "tests/app/owed_record_fixture.h"
#include "tests/app/received_telegrams.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using KVNFluidConfigDLL::InterruptedWrite;
using KVNFluidConfigDLL::LentFluidset;
using KVNFluidConfigDLL::OwedRecords;

using testing::kInitResetNr;
constexpr std::uint8_t kGroupClosed = 82;
constexpr std::int64_t kGroupOpen = 73;
constexpr std::int32_t kActiveBefore = testing::OwedRecordFixture::kActiveBefore;
using testing::kCustomerSlot;
using testing::kFirstEmptySlot;

enum class Owed { kWrite, kRemoval, kActivation, kLending, kReturn };

struct OwedCase {
  const char* sName;
  Owed owed;
  std::int32_t lSlot;
  // The instrument measures with the fluidset the record holds, as the work cut short left it.
  bool bOnTheOwed;
  // The work left the protected group open.
  bool bGroupOpen = false;
};

void PrintTo(const OwedCase& c, std::ostream* os) { *os << c.sName; }

// The owed work the user is told waits, a line each: the activation of the fluidset active before
// only where the instrument measures with another.
std::string WorkThatWaits(const OwedCase& c) {
  const std::string sSlot = "fluidset " + std::to_string(c.lSlot + 1);
  const std::string sActivateAgain =
      c.bOnTheOwed ? "\r\n- activating fluidset " + std::to_string(kActiveBefore + 1) + " again" : "";
  switch (c.owed) {
    case Owed::kWrite:
      return "\r\n- finishing writing " + sSlot + sActivateAgain;
    case Owed::kRemoval:
      return "\r\n- finishing removing " + sSlot + sActivateAgain;
    case Owed::kLending:
      return "\r\n- giving back " + sSlot + ", lent to a calculation" + sActivateAgain;
    case Owed::kActivation:
    case Owed::kReturn:
      break;
  }
  return sActivateAgain;
}

const OwedCase kOwedCases[] = {
    {"WriteLeftActive", Owed::kWrite, kFirstEmptySlot, true},
    {"WriteNotActive", Owed::kWrite, kFirstEmptySlot, false},
    {"WriteLeftActiveWithTheGroupOpen", Owed::kWrite, kFirstEmptySlot, true, true},
    {"RemovalLeftActive", Owed::kRemoval, kCustomerSlot, true},
    {"RemovalNotActive", Owed::kRemoval, kCustomerSlot, false},
    {"ActivationLeftActive", Owed::kActivation, kCustomerSlot, true},
    {"ActivationNotActive", Owed::kActivation, kCustomerSlot, false},
    {"LendingLeftActive", Owed::kLending, kCustomerSlot, true},
    {"LendingNotActive", Owed::kLending, kCustomerSlot, false},
    {"ReturnLeftActive", Owed::kReturn, kCustomerSlot, true},
    {"ReturnNotActive", Owed::kReturn, kCustomerSlot, false},
};

// Answers the safe-state question as told, with what the instrument received up to it kept.
class SafeStateWatch final : public AdvPrompter {
 public:
  SafeStateWatch(instrument_sim::PtySimulator& simulator, std::int32_t nAnswer)
      : simulator_(simulator), nAnswer_(nAnswer) {}
  AdvAnswer Answer(const AdvPrompt& prompt) override {
    if (prompt.sWarning != kStateChangeBanner || received) return CloseBoxAnswer(prompt);
    received = testing::ReceivedTelegrams(simulator_);
    return {nAnswer_, false};
  }
  std::optional<std::vector<testing::Telegram>> received;

 private:
  instrument_sim::PtySimulator& simulator_;
  std::int32_t nAnswer_;
};

class OwedBeforeSafeStateTest : public testing::OwedRecordFixture,
                                public ::testing::WithParamInterface<OwedCase> {
 protected:
  // The record the case's work cut short leaves, made from what a first connection read.
  OwedRecords Record() {
    const OwedCase& c = GetParam();
    OwedRecords records;
    switch (c.owed) {
      case Owed::kWrite: {
        auto oWritten = Copy(kCustomerSlot);
        oWritten->lFluidNr = c.lSlot;
        records.writes.push_back(
            {kSerialNr, "WriteFluidset", c.lSlot, kActiveBefore, oWritten, HeldBefore(c.lSlot)});
        // Cut inside the protected group, the write noted that it may leave it open.
        if (c.bGroupOpen) records.writes.back().initReset.alLeftOpen = std::set<std::int32_t>{73};
        break;
      }
      case Owed::kRemoval:
        records.writes.push_back(
            {kSerialNr, "ClearFluidset", c.lSlot, kActiveBefore, Copy(c.lSlot), HeldBefore(c.lSlot)});
        break;
      case Owed::kActivation:
        records.writes.push_back({kSerialNr, "ActivateFluidset", c.lSlot, kActiveBefore, nullptr});
        break;
      case Owed::kLending:
        records.lent.push_back(Lending(c.lSlot));
        break;
      case Owed::kReturn:
        records.writes.push_back({kSerialNr, "ReturnToActiveFluidset", c.lSlot, kActiveBefore, nullptr});
        break;
    }
    return records;
  }

  // The record in the instrument's file, and the instrument as the case's work cut short left it.
  void StageTheRecord() {
    const OwedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OwedRecordFixture::StageTheRecord([this] { return Record(); }));
    simulator.SetValue(kNode, "FluidNr", std::int64_t{c.bOnTheOwed ? c.lSlot : kActiveBefore});
    if (c.bGroupOpen) simulator.SetValue(kNode, "InitReset", kGroupOpen);
  }

  // Connects with the safe-state question answered nAnswer; what the instrument received before it.
  std::vector<testing::Telegram> ConnectAnswering(frmMain& window, std::int32_t nAnswer) {
    simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); });
    auto watch = std::make_shared<SafeStateWatch>(simulator, nAnswer);
    {
      const ScopedAdvPrompter answering(watch);
      Switch(window).setChecked(true);
    }
    EXPECT_TRUE(watch->received.has_value()) << "the safe-state question was not asked";
    return watch->received.value_or(std::vector<testing::Telegram>{});
  }

  // The only write before the question is the closing of the group the record explains.
  void ExpectNothingWrittenBefore(const std::vector<testing::Telegram>& received) {
    for (const testing::Telegram& telegram : received) {
      if (telegram.kind != instrument_sim::TelegramKind::kSend) continue;
      const bool bClosesTheGroup = GetParam().bGroupOpen && telegram.lNr == kInitResetNr &&
                                   telegram.abyValue == instrument_sim::Bytes{kGroupClosed};
      EXPECT_TRUE(bClosesTheGroup) << "parameter " << telegram.lNr
                                   << " written before the user agreed to the safe state";
    }
  }
};

TEST_P(OwedBeforeSafeStateTest, DeclinedLeavesTheInstrumentAndTheRecordAsFoundAndSaysItWaits) {
  ASSERT_NO_FATAL_FAILURE(StageTheRecord());
  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);
  const std::string sRecord = Contents(OwedFile());
  auto window = Start();
  ASSERT_NE(window, nullptr);
  const std::size_t uBoxesBefore = BoxTexts().size();
  ExpectNothingWrittenBefore(ConnectAnswering(*window, kResultNo));
  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  std::string sTold;
  for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sTold += sBox + "\n";
  const std::string sWritten = GetParam().bGroupOpen ? "Before it asked, the program wrote to the instrument "
                                                       "only this:\r\nIt set \"InitReset\" from 73 to "
                                                       "82: it closed the group of protected parameters"
                                                     : "The program changed nothing on the instrument.";
  // An activation of the fluidset the instrument measures with is owed no more: nothing waits.
  const std::string sWork = WorkThatWaits(GetParam());
  if (sWork.empty()) {
    EXPECT_EQ(sTold.find("work that was cut short earlier"), std::string::npos) << sTold;
  } else {
    EXPECT_NE(sTold.find("The program owes the instrument with serial number " + std::string(kSerialNr) +
                         " work that was cut short earlier. The instrument did not go to its safe state, so "
                         "this waits for the next connection:" +
                         sWork + "\r\n" + sWritten),
              std::string::npos)
        << sTold;
  }
  const std::vector<std::string> asAfter = testing::InstrumentWords(simulator, kNode);
  EXPECT_EQ(asAfter, asBefore) << ::testing::PrintToString(testing::ChangedWords(asBefore, asAfter));
  EXPECT_EQ(Contents(OwedFile()), sRecord) << "the record is kept as it was";
  window->close();
  EXPECT_EQ(Contents(OwedFile()), sRecord) << "the record is kept as it was";
}

TEST_P(OwedBeforeSafeStateTest, AgreedPutsItRightAfterTheQuestion) {
  ASSERT_NO_FATAL_FAILURE(StageTheRecord());
  auto window = Start();
  ASSERT_NE(window, nullptr);
  ExpectNothingWrittenBefore(ConnectAnswering(*window, kResultYes));
  EXPECT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")), kActiveBefore)
      << "the fluidset active before is active again";
  EXPECT_NE(realEngine->lInstrProp() & KVNMultiFluidWriteFB::CapabilityWord::kParameter352TakesNe, 0)
      << "the test text is probed once the user agreed";
  // The controller held in its safe state is owed until the switch-off gives it back its mode.
  SwitchOff(*window);
  EXPECT_FALSE(std::filesystem::exists(OwedFile())) << "nothing is owed any more: " << BoxTextsJoined();
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfRecord, OwedBeforeSafeStateTest, ::testing::ValuesIn(kOwedCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
