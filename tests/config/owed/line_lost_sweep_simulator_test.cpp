// The line lost after one transfer of the program's work at the instrument, nobody else at the
// instrument: the give-back at connect of fluidset 4 owed, the connection of an instrument nothing
// is owed to, and a calculation in fluidset 4 while it is active and while another one is. The
// program started again connects without a question, gives back what it owes and leaves every word
// of every fluidset as before the calculation, owing nothing.
//
// Where it cuts: after every write of a word the instrument keeps in a fluidset or of the fluidset it
// measures with, for those are the transfers that change what the instrument holds, and each may be
// the last it takes; a write that only opens or closes "InitReset" or selects a table's row changes
// none of them. The two calculations write the same words, one in the fluidset measured with and
// one beside it: each is cut after every other write, the two together after each. After every
// fortieth read besides, for a read cut short leaves the instrument as the write before it did,
// after which the sweep cuts already. Every cut costs the driver's waits for answers that never
// come and a whole give-back at the next connection: the strides keep the sweep within the time
// the suite may take. Each case of the sweep is one share of those cuts, with a fresh instrument
// and record folder for each cut, so that ctest runs the shares side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "automation/prompter.h"
#include "bus/messaging/parameter_table.h"
#include "platform/known_folders.h"
#include "tests/config/whole_instrument_test.h"
#include "tests/platform/temp_folder.h"
#include "tools/instrument-sim/telegram.h"

namespace KVNFluidConfigDLL {
namespace {

using instrument_sim::TelegramKind;
using testing::FaultKind;
using testing::Strings;

// The work the line is lost in.
enum class Work { kGiveBackAtConnect, kConnectOwingNothing, kCalculationInTheActive, kCalculationInAnother };

bool IsCalculation(Work work) {
  return work == Work::kCalculationInTheActive || work == Work::kCalculationInAnother;
}

// One cut: after iAfter transfers of that kind (0: in the first) the instrument does what it
// is asked, its answer is lost and the line stays silent; a named cut takes the transfer that writes
// abyWritten into lParameter instead.
struct Cut {
  Work work;
  TelegramKind kind;
  int iAfter = 0;
  std::optional<std::int32_t> lParameter = std::nullopt;
  std::optional<instrument_sim::Bytes> abyWritten = std::nullopt;
};

class LineLostSweepTest : public testing::LineLostTest {
 protected:
  // The transfers of that kind the work makes where the line stays, each as the count of those
  // before it, on an instrument as freshly set whose records nobody sees afterwards: of the writes
  // those that change what the instrument holds, every read.
  std::vector<int> TransfersOf(Work work, TelegramKind kind) {
    std::vector<int> aiTransfers;
    WithFreshInstrument([&] {
      std::shared_ptr<Application> engine = Begun(work);
      ClearTransfers();
      DoWork(work, *engine);
      aiTransfers = Sent(kind);
    });
    return aiTransfers;
  }

  // The line lost where cut says, then the line back and the program started again: it asks nothing,
  // every word of every fluidset is as before the calculation, and nothing is owed.
  void ExpectNothingAskedAndEveryWordBack(const Cut& cut) {
    WithFreshInstrument([&] {
      std::shared_ptr<Application> engine = Begun(cut.work);
      const Strings asBefore = asBefore_;
      InjectFault({.kind = FaultKind::kLostAnswer,
                   .iAfter = cut.iAfter,
                   .lParameter = cut.lParameter,
                   .telegramKind = cut.kind,
                   .abyWrittenValue = cut.abyWritten,
                   .lineAfter = instrument_sim::LineAfter::kSilent});
      DoWork(cut.work, *engine);
      LineBack();
      engine.reset();

      // The program started again opens the communication before it connects: the driver closed the
      // line it took for broken, where the work went on long after the line was lost.
      const std::size_t uShownBefore = prompter->Shown().size();
      ASSERT_EQ(StartCommunicationAgain(), "");
      engine = Started();
      std::string sNotSettled;
      const std::string sReport = ConnectAgain(*engine, &sNotSettled);
      EXPECT_EQ(sNotSettled, "") << sReport;
      const auto& shown = prompter->Shown();
      for (auto prompt = shown.begin() + static_cast<std::ptrdiff_t>(uShownBefore); prompt != shown.end();
           ++prompt)
        ADD_FAILURE() << "asked \"" << prompt->title << "\": " << prompt->text;
      EXPECT_EQ(Changed(asBefore, Instrument()), Strings{}) << sReport;
      EXPECT_EQ(engine->OwedInstruments(), Strings{}) << sReport;
    });
  }

  // The give-back's connection with the line lost at its iAfter-th read (0: the first): it ends with
  // the line's error, having written nothing into the instrument.
  void ExpectTheConnectionToEndBeforeAnyWrite(int iAfter) {
    WithFreshInstrument([&] {
      std::shared_ptr<Application> engine = Begun(Work::kGiveBackAtConnect);
      InjectFault({.kind = FaultKind::kLostAnswer,
                   .iAfter = iAfter,
                   .telegramKind = TelegramKind::kRequest,
                   .lineAfter = instrument_sim::LineAfter::kSilent});
      std::string sWarning;
      EXPECT_NE(engine->DetermineInstrumentProperties(Conversation(), sWarning), "") << sWarning;
      const Strings asSent = Transfers();
      EXPECT_TRUE(std::ranges::none_of(asSent, [](const std::string& s) { return s.starts_with("write"); }))
          << ::testing::PrintToString(asSent);
      LineBack();
    });
  }

 private:
  // The instrument as freshly set and a record folder of its own for the work, which ends in it.
  template <typename Body>
  void WithFreshInstrument(Body&& body) {
    SetUp();
    const mervane_test::TempFolder records;
    const mervane_test::ScopedEnvironment local(
        platform::KnownFolders::OverrideVariable(platform::KnownFolders::kLocalAppData), records.Path());
    body();
  }

  // The engine the work is done with, connected where the work is a calculation, else started anew;
  // the instrument as before the calculation in asBefore_.
  std::shared_ptr<Application> Begun(Work work) {
    std::shared_ptr<Application> engine =
        ReadyToCalculate(work == Work::kCalculationInTheActive ? kEdited : testing::kActiveBefore);
    asBefore_ = Instrument();
    if (IsCalculation(work)) return engine;
    if (work == Work::kGiveBackAtConnect) LeaveFluidsetFourOwed(*engine);
    engine.reset();
    engine = Started();
    ClearTransfers();
    return engine;
  }

  // The work, each step only where the one before went, as the main window goes on.
  void DoWork(Work work, Application& engine) {
    if (IsCalculation(work)) {
      CalculateAgain(engine);
      return;
    }
    std::string sConnectWarning;
    std::string sReport;
    if (engine.DetermineInstrumentProperties(Conversation(), sConnectWarning).empty() &&
        engine.ReadInstrumentData(Conversation(), sConnectWarning).empty() &&
        engine.EnterInstrumentSafeState(Conversation(), sConnectWarning).empty())
      engine.GiveBackLentFluidsets(Conversation(), sReport);
  }

  // The telegrams of that kind the host sent the instrument since the transfers were cleared, each as
  // the count of those before it; of the writes only those into a word the instrument keeps in a
  // fluidset or into the fluidset it measures with.
  std::vector<int> Sent(TelegramKind kind) {
    std::vector<int> aiSent;
    int iBefore = 0;
    for (const auto& frame : Simulator().ReceivedFrames()) {
      const auto parsed = instrument_sim::ParseHostTelegram(frame.abyTelegram);
      if (frame.bytNode != kNode || !parsed.telegram || parsed.telegram->kind != kind) continue;
      if (kind != TelegramKind::kSend || std::ranges::any_of(parsed.telegram->items, [&](const auto& item) {
            return ChangesWhatTheInstrumentHolds(item);
          }))
        aiSent.push_back(iBefore);
      ++iBefore;
    }
    return aiSent;
  }

  bool ChangesWhatTheInstrumentHolds(const instrument_sim::TelegramItem& item) {
    if (kept_.empty()) {
      for (const auto& [key, abyValue] : Simulator().WithSimulator([](instrument_sim::Simulator& simulator) {
             return simulator.Node(kNode).FluidsetStore(kEdited);
           }))
        kept_.insert(key.first);
      kept_.insert(testing::kFluidNrNr);
    }
    return std::ranges::any_of(kept_, [&](std::int32_t lNr) {
      const auto* row = KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(lNr);
      return row->bytProc == item.bytProc && row->bytParm == item.bytParm &&
             instrument_sim::WireClassOfType(row->bytParmType) == item.wireClass;
    });
  }

  Strings asBefore_;
  // The numbers of the words the instrument keeps in a fluidset, and of the fluidset it measures with.
  std::set<std::int32_t> kept_;
};

// One share of the sweep: of the transfers of that kind the work makes, the iFirst-th and every
// iStride-th after it.
struct Share {
  std::string sName;
  Work work;
  TelegramKind kind;
  int iFirst;
  int iStride;
};
void PrintTo(const Share& share, std::ostream* os) { *os << share.sName; }

class LineLostAfterEachTransferTest : public LineLostSweepTest,
                                      public ::testing::WithParamInterface<Share> {};

TEST_P(LineLostAfterEachTransferTest, NothingIsAskedAndEveryWordComesBack) {
  const Share& share = GetParam();
  const std::vector<int> aiTransfers = TransfersOf(share.work, share.kind);
  ASSERT_FALSE(HasFailure()) << "the work alone, finding its transfers";
  ASSERT_FALSE(aiTransfers.empty());
  for (auto u = static_cast<std::size_t>(share.iFirst); u < aiTransfers.size();
       u += static_cast<std::size_t>(share.iStride)) {
    SCOPED_TRACE("the line lost after " + std::to_string(aiTransfers[u]) + " transfers of that kind");
    ExpectNothingAskedAndEveryWordBack({share.work, share.kind, aiTransfers[u]});
  }
}

// The transfers of a kind one work is cut after: every iEvery-th from iOffset on, in iShares shares.
struct Swept {
  const char* sWork;
  Work work;
  TelegramKind kind;
  int iOffset;
  int iEvery;
  int iShares;
};
// The two calculations write the same words, one fluidset apart: each is cut after every other one
// of them, the two together after each.
constexpr int kReadEvery = 40;
const Swept kSwept[] = {
    {"GiveBackAtConnect", Work::kGiveBackAtConnect, TelegramKind::kSend, 0, 1, 6},
    {"GiveBackAtConnect", Work::kGiveBackAtConnect, TelegramKind::kRequest, 0, kReadEvery, 1},
    {"CalculationInTheActive", Work::kCalculationInTheActive, TelegramKind::kSend, 0, 2, 4},
    {"CalculationInTheActive", Work::kCalculationInTheActive, TelegramKind::kRequest, 0, kReadEvery, 1},
    {"CalculationInAnother", Work::kCalculationInAnother, TelegramKind::kSend, 1, 2, 4},
    {"CalculationInAnother", Work::kCalculationInAnother, TelegramKind::kRequest, kReadEvery / 2, kReadEvery,
     1},
};

std::vector<Share> Shares() {
  std::vector<Share> shares;
  for (const Swept& swept : kSwept) {
    const std::string sKind = swept.kind == TelegramKind::kSend ? "Writes" : "Reads";
    for (int iShare = 0; iShare < swept.iShares; ++iShare) {
      shares.push_back({std::string(swept.sWork) + "_" + sKind + std::to_string(iShare + 1) + "of" +
                            std::to_string(swept.iShares),
                        swept.work, swept.kind, swept.iOffset + iShare * swept.iEvery,
                        swept.iShares * swept.iEvery});
    }
  }
  return shares;
}

INSTANTIATE_TEST_SUITE_P(Sweep, LineLostAfterEachTransferTest, ::testing::ValuesIn(Shares()),
                         [](const auto& info) { return info.param.sName; });

// The cuts that met a fault of the program's once, by name.
struct NamedCut {
  const char* sName;
  Cut cut;
};
void PrintTo(const NamedCut& named, std::ostream* os) { *os << named.sName; }

class LineLostAtNamedTransferTest : public LineLostSweepTest,
                                    public ::testing::WithParamInterface<NamedCut> {};

TEST_P(LineLostAtNamedTransferTest, NothingIsAskedAndEveryWordComesBack) {
  ExpectNothingAskedAndEveryWordBack(GetParam().cut);
}

const NamedCut kNamedCuts[] = {
    // The capability probe's test text written into fluidset 2, the one active before the
    // calculation, its put-back not yet.
    {"AfterTheProbesTestText",
     {Work::kGiveBackAtConnect, TelegramKind::kSend, 0, 352, instrument_sim::Bytes{'N', 'e'}}},
    // The connection's first reads: its serial number and "InitReset" as the line opens, and the
    // serial number again as it looks for what is owed, after which the connection goes on without
    // answers until the driver closes the line as broken.
    {"AfterNoRead", {Work::kGiveBackAtConnect, TelegramKind::kRequest, 0}},
    {"AfterTheFirstRead", {Work::kGiveBackAtConnect, TelegramKind::kRequest, 1}},
    {"AfterTheSecondRead", {Work::kGiveBackAtConnect, TelegramKind::kRequest, 2}},
};
INSTANTIATE_TEST_SUITE_P(GiveBackAtConnect, LineLostAtNamedTransferTest, ::testing::ValuesIn(kNamedCuts),
                         [](const auto& info) { return std::string(info.param.sName); });

// The connection of an instrument nothing is owed to, whose capability probe writes its test text
// into fluidset 2, the active one, before the instrument's record is read: its answer lost, or that
// of the read-back after it, the put-back not yet.
const NamedCut kCutsOfAConnectOwingNothing[] = {
    {"AfterTheProbesTestText",
     {Work::kConnectOwingNothing, TelegramKind::kSend, 0, 352, instrument_sim::Bytes{'N', 'e'}}},
    {"AfterTheProbesReadBack", {Work::kConnectOwingNothing, TelegramKind::kRequest, 1, 352}},
};
INSTANTIATE_TEST_SUITE_P(ConnectOwingNothing, LineLostAtNamedTransferTest,
                         ::testing::ValuesIn(kCutsOfAConnectOwingNothing),
                         [](const auto& info) { return std::string(info.param.sName); });

// The reads of the connection as it looks for what is owed, once the line opened: the serial number,
// the ident number and the model. A read lost there is the lost line, not "nothing owed": the
// connection would go on to write the capability probe's test text into a line that no longer
// answers.
class ReadLostAtConnectTest : public LineLostSweepTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReadLostAtConnectTest, EndsTheConnectionBeforeAnyWrite) {
  ExpectTheConnectionToEndBeforeAnyWrite(GetParam());
}

INSTANTIATE_TEST_SUITE_P(LookingForWhatIsOwed, ReadLostAtConnectTest, ::testing::Values(2, 3, 4),
                         [](const auto& info) { return "AfterRead" + std::to_string(info.param); });

}  // namespace
}  // namespace KVNFluidConfigDLL
