// What a record of the program's own work says "InitReset" may be left at, when the program is killed
// at a step of that work, as a crash or a power cut ends it. Then the next start, as the same user:
//
// - A record of work that left nothing open when it was killed: a write, a removal, an activation or
//   a read before a write of the user's, killed before its work's first "InitReset" write, or a read
//   killed after its activation closed what it opened. The record on disk says its work left none.
//   Another program then opens its protected group (73); the next start asks the user about it and,
//   declined, writes nothing: the record explains no group. Agreed, it closes the group and names in
//   its note no work of its own as what the group may have left in a fluidset.
// - A lending left owed by a killed session, given back at connect by a new start that is killed in
//   turn right after the give-back's own "InitReset" 64 or 73: the next start closes it unasked, as
//   its own, and gives the fluidset back, with no question about another program.
//
// Judged by the record on disk, the simulator's words and the boxes the user sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "automation/bindings.h"
#include "automation/headless_prompter.h"
#include "tests/app/group_open_questions.h"
#include "tests/app/process_end_fixture.h"
#include "tests/app/received_telegrams.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using automation::PromptAnswer;
using instrument_sim::Bytes;
using instrument_sim::Fault;
using testing::kCertificateGroupOpen;
using testing::kGroupQuestionAtConnect;
using testing::kSafeStateGroupOpen;
using testing::StopOnRead;
using testing::StopOnWrite;

constexpr std::int32_t kSerialNrNr = 92;
// What the question about a protected group held open at connect says of a record of the program's
// own work that did not leave it so.
constexpr const char* kNotLeftByOwnWork = "did not leave it so";
constexpr const char* kGivenBackText =
    "Fluidset 2 of the instrument, lent to a calculation in the instrument, had not been given back. The "
    "program gave it back as it was before: it now holds AiR with a capacity of 1.5 ln/min.";

// Gives one answer to every question about "InitReset" held open; every other box as no user is
// there.
class GroupAnswer final : public automation::HeadlessPrompter {
 public:
  explicit GroupAnswer(PromptAnswer answer) : answer_(answer) {}
  PromptAnswer Answer(const automation::Prompt& prompt) override {
    shown += prompt.text + "\n";
    if (prompt.text.find("\"InitReset\"") != std::string::npos &&
        prompt.text.find(kGroupQuestionAtConnect) != std::string::npos)
      return answer_;
    return HeadlessPrompter::Answer(prompt);
  }
  std::string shown;

 private:
  PromptAnswer answer_;
};

class KilledRecordFixture : public testing::ProcessEndFixture {
 protected:
  explicit KilledRecordFixture(instrument_sim::Role role) : ProcessEndFixture(role) {}

  // What each record on disk says its work may have left open.
  std::vector<nlohmann::json> LeftOpenOnDisk() const {
    std::vector<nlohmann::json> leftOpen;
    const nlohmann::json document = nlohmann::json::parse(OwedOnDisk(), nullptr, false);
    if (document.is_discarded()) return {"unreadable: " + OwedOnDisk()};
    for (const char* sKind : {"lent", "interruptedWrites"}) {
      if (!document.contains(sKind)) continue;
      for (const nlohmann::json& record : document.at(sKind))
        leftOpen.push_back(record.value("initResetLeftOpen", nlohmann::json("(not noted)")));
    }
    return leftOpen;
  }
};

// A user's action, killed after its record was saved with nothing left open in "InitReset": as its
// check of the connection reads the serial number, before its work wrote the word, or in a read
// after its activation closed the word again.
struct KilledWithNothingLeftOpen {
  const char* sName;
  // The session program's test that makes it, and the request the line stops on.
  const char* sSession;
  Fault stop;
  // The instrument measures with the fluidset the action is on from the start.
  bool bOnTheActive = false;
};

void PrintTo(const KilledWithNothingLeftOpen& c, std::ostream* os) { *os << c.sName; }

// Each action's check of the connection reads the serial number first, after its record was saved;
// a write's and a removal's follows that of the read of what the fluidset holds before them.
const KilledWithNothingLeftOpen kKilledWithNothingLeftOpen[] = {
    {"WholeWriteKilledAtItsCheck", "UserWriteSession.WritesAFluidsetWhole", StopOnRead(kSerialNrNr, 1)},
    {"RemovalKilledAtItsCheck", "UserWriteSession.RemovesAFluidset", StopOnRead(kSerialNrNr, 1)},
    {"ActivationKilledAtItsCheck", "UserWriteSession.ActivatesAnotherFluidset", StopOnRead(kSerialNrNr)},
    {"ReadBeforeAWriteKilledAtItsCheck", "UserWriteSession.WritesTheCapacityInTheFluidsetEditor",
     StopOnRead(kSerialNrNr)},
    {"ReadBeforeAWriteOfTheActiveKilledAtItsCheck", "UserWriteSession.WritesTheCapacityInTheFluidsetEditor",
     StopOnRead(kSerialNrNr), true},
    {"ReadBeforeAWriteKilledInTheRead", "UserWriteSession.WritesTheCapacityInTheFluidsetEditor",
     StopOnRead(testing::kCapacityNr)},
};

class KilledWithNothingLeftOpenTest : public KilledRecordFixture,
                                      public ::testing::WithParamInterface<KilledWithNothingLeftOpen> {
 protected:
  KilledWithNothingLeftOpenTest() : KilledRecordFixture(instrument_sim::Role::kGasController) {}

  // The case's action, killed at its stop.
  void KillTheAction() {
    const KilledWithNothingLeftOpen& c = GetParam();
    if (c.bOnTheActive) Measure(testing::kCustomerSlot);
    testing::SessionProcess session = StartSession(c.sSession);
    ASSERT_EQ(session.Line().Hear(testing::kSessionStepLimit), testing::kWriting);
    ASSERT_NO_FATAL_FAILURE(KillAtTheStop(session, c.stop, testing::kGoOn));
  }
};

TEST_P(KilledWithNothingLeftOpenTest, ItsRecordExplainsNoGroupAnotherProgramOpens) {
  ASSERT_NO_FATAL_FAILURE(KillTheAction());
  ASSERT_EQ(InitReset(), 0) << "the killed action wrote no \"InitReset\"";
  const std::vector<nlohmann::json> leftOpen = LeftOpenOnDisk();
  ASSERT_FALSE(leftOpen.empty()) << OwedOnDisk();
  for (const nlohmann::json& noted : leftOpen)
    EXPECT_EQ(noted, nlohmann::json::array()) << "its work left nothing open:\n" << OwedOnDisk();

  simulator.SetValue(kNode, "InitReset", kCertificateGroupOpen);
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); });
  auto window = Start();
  ASSERT_NE(window, nullptr);
  const auto declining = std::make_shared<GroupAnswer>(PromptAnswer::No);
  {
    const automation::ScopedBinding<automation::Prompter> binding(declining);
    SwitchOn(*window);
  }
  EXPECT_NE(declining->shown.find(kGroupQuestionAtConnect), std::string::npos) << declining->shown;
  const std::vector<std::int64_t> alWritten = testing::FirstBytesWritten(simulator, testing::kInitResetNr);
  EXPECT_TRUE(alWritten.empty()) << ::testing::PrintToString(alWritten) << "\n" << declining->shown;
  EXPECT_EQ(InitReset(), kCertificateGroupOpen) << "left as the other program set it";
  EXPECT_FALSE(frmMainProbe::bConnected(*window)) << declining->shown;
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryRecordWithNothingLeftOpen, KilledWithNothingLeftOpenTest,
                         ::testing::ValuesIn(kKilledWithNothingLeftOpen),
                         [](const auto& info) { return std::string(info.param.sName); });

// Agreed, the group is closed, the connection goes on, and the note of the closing names the
// fluidset the instrument measures with and nothing of what a calculation or a write may have left:
// no record of either left the group open.
TEST_P(KilledWithNothingLeftOpenTest, AgreedItsNoteNamesNoWorkItsRecordDoesNotName) {
  ASSERT_NO_FATAL_FAILURE(KillTheAction());
  // As another program opens the group, the instrument measures with what the killed work left.
  simulator.SetValue(kNode, "InitReset", kCertificateGroupOpen);
  const std::int64_t lMeasuredWithAtTheQuestion =
      std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr"));
  auto window = Start();
  ASSERT_NE(window, nullptr);
  const auto closing = std::make_shared<GroupAnswer>(PromptAnswer::Yes);
  {
    const automation::ScopedBinding<automation::Prompter> binding(closing);
    SwitchOn(*window);
  }
  ASSERT_NE(closing->shown.find(kGroupQuestionAtConnect), std::string::npos) << closing->shown;
  EXPECT_TRUE(frmMainProbe::bConnected(*window)) << closing->shown;
  EXPECT_NE(InitReset(), kCertificateGroupOpen) << "closed as the user agreed";
  // The note ends its line: nothing is said of work that no record names, such as a calculation.
  const std::string sNote =
      "The group of protected parameters was closed as you agreed. The instrument "
      "measures with fluidset " +
      std::to_string(lMeasuredWithAtTheQuestion + 1) + " now.";
  const auto at = closing->shown.find(sNote);
  ASSERT_NE(at, std::string::npos) << closing->shown;
  EXPECT_EQ(closing->shown.substr(at + sNote.size(), 1).find_first_not_of("\r\n"), std::string::npos)
      << closing->shown;
  SwitchOff(*window);
  window->close();
}

// A lending of the family instrument left owed by a session killed as it writes the fluid name, and
// a new start killed at the give-back's own write of "InitReset".
struct GiveBackKilled {
  const char* sName;
  Fault stop;
  // What "InitReset" holds as the new start is gone.
  std::int64_t lLeftOpen;
};

void PrintTo(const GiveBackKilled& c, std::ostream* os) { *os << c.sName; }

const GiveBackKilled kGiveBacksKilled[] = {
    {"KilledAtTheGiveBacksSingleWrite", StopOnWrite(testing::kInitResetNr, Bytes{64}), kSafeStateGroupOpen},
    {"KilledAtTheGiveBacksGroup", StopOnWrite(testing::kInitResetNr, Bytes{73}), kCertificateGroupOpen},
};

class GiveBackKilledAtConnectTest : public KilledRecordFixture,
                                    public ::testing::WithParamInterface<GiveBackKilled> {
 protected:
  GiveBackKilledAtConnectTest() : KilledRecordFixture(instrument_sim::Role::kFamilyController) {}
};

TEST_P(GiveBackKilledAtConnectTest, TheNextStartClosesWhatTheGiveBackLeftAsItsOwn) {
  const GiveBackKilled& c = GetParam();
  const std::vector<std::string> asBefore = WordsBefore();
  {
    testing::SessionProcess lending = StartSession("LendingUserSession.*");
    ASSERT_EQ(lending.Line().Hear(testing::kSessionStepLimit), testing::kChoosingTheFluid);
    ASSERT_NO_FATAL_FAILURE(KillAtTheStop(lending, StopOnWrite(testing::kFluidNameNr), testing::kGoOn));
  }
  ASSERT_EQ(InitReset(), kSafeStateGroupOpen) << "the lending left its write open";
  {
    // The new start gives the fluidset back as it connects, before the user says anything.
    Fault stop = c.stop;
    stop.bytNode = kNode;
    simulator.InjectFault(stop);
    testing::SessionProcess givingBack = StartSession("LendingUserSession.*");
    ASSERT_NO_FATAL_FAILURE(KillWhenTheLineStops(givingBack));
  }
  ASSERT_EQ(InitReset(), c.lLeftOpen) << "the give-back's own write";
  const std::vector<nlohmann::json> leftOpen = LeftOpenOnDisk();
  EXPECT_TRUE(std::ranges::any_of(
      leftOpen,
      [&](const nlohmann::json& noted) {
        return noted.is_array() && std::ranges::find(noted, nlohmann::json(c.lLeftOpen)) != noted.end();
      }))
      << "the record notes what the give-back may leave open:\n"
      << OwedOnDisk();

  ASSERT_NO_FATAL_FAILURE(ExpectTheNextStartPutsItRight({asBefore}, {kGivenBackText}));
  EXPECT_EQ(BoxTextsJoined().find(kNotLeftByOwnWork), std::string::npos) << BoxTextsJoined();
  EXPECT_EQ(BoxTextsJoined().find(kGroupQuestionAtConnect), std::string::npos) << BoxTextsJoined();
}

INSTANTIATE_TEST_SUITE_P(EveryGiveBackWrite, GiveBackKilledAtConnectTest,
                         ::testing::ValuesIn(kGiveBacksKilled),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
