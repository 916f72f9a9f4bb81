// A record of what the program owes the instrument that the program does not use, put in place by
// hand before the program starts, and the instrument connected as a user connects it (the switch,
// Yes to the safe state): the box says why it is not used and where it was moved, the file keeps
// its bytes there under a name that says why, nothing of it reaches the instrument (the program
// writes what it writes at any connection without a record), the log tells it once, and what this
// connection owes gets a file of its own, removed again once nothing is owed. A record of this
// instrument, beside them, is applied.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "config/owed/owed_fluidsets_file.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/received_telegrams.h"

namespace Mervane {
namespace {

constexpr const char* kSerialNr = "SIM00003";
constexpr std::int32_t kFluidsetActivatedAgain = 1;

std::string TextOf(const std::string& sPath) {
  std::ifstream file(sPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Replaced(std::string sText, const std::string& sFrom, const std::string& sTo) {
  const auto at = sText.find(sFrom);
  EXPECT_NE(at, std::string::npos) << sFrom;
  return at == std::string::npos ? sText : sText.replace(at, sFrom.size(), sTo);
}

class RefusedRecordTest;

struct RefusedRecord {
  const char* sName;
  // Puts the case's record in place of the record of this instrument, sGood.
  std::function<void(RefusedRecordTest&, const std::string& sGood)> put;
  // The reason in the user's words.
  const char* sReason;
  // The words the name it is moved aside under ends in.
  const char* sWhy;
  // What in its content failed, which only the log names.
  const char* sDetail = "";
};

void PrintTo(const RefusedRecord& c, std::ostream* os) { *os << c.sName; }

class RefusedRecordTest : public testing::DefaultSimulatorTest,
                          public ::testing::WithParamInterface<RefusedRecord> {
 protected:
  RefusedRecordTest() {
    std::filesystem::create_directories(sLogs);
    ProgramSettings("[Log Settings]\nEnable=True\nLogDir=" + sLogs + "\n");
  }

 public:
  std::string Folder() const {
    return temp_.Path(Root(KnownFolders::kLocalAppData)) + "/Kravenor/Mervane/Owed fluidsets";
  }
  std::string Record() const { return Folder() + "/" + kSerialNr + ".json"; }
  void Put(const std::string& sText) const {
    std::filesystem::create_directories(Folder());
    std::ofstream(Record(), std::ios::binary | std::ios::trunc) << sText;
  }

 protected:
  // A record of this instrument, as the program writes one: a lending of fluidset 3 given back but
  // not yet followed by the activation of fluidset 2, active before, and the raw words kept.
  std::string PutGood() {
    KVNFluidConfigDLL::OwedRecords records;
    KVNFluidConfigDLL::KeptFluidsetWords words(
        {{343, 0, -1, KVNFluidConfigDLL::RawWord(automation::Variant(std::int16_t{2}))}});
    records.lent.push_back({kSerialNr, 2, kFluidsetActivatedAgain, nullptr, words, true, false, {}, false});
    records.identity = KVNFluidConfigDLL::InstrumentIdentity{
        std::get<std::string>(simulator.GetValue(kNode, "KVNModel")),
        static_cast<std::int32_t>(std::get<std::int64_t>(simulator.GetValue(kNode, "IdentNr")))};
    KVNFluidConfigDLL::OwedFluidsetsFile(Folder()).Save(kSerialNr, records);
    return TextOf(Record());
  }

  // What the program wrote into the instrument, "24: 01", a write sent again counted once.
  std::vector<std::string> Writes() {
    std::vector<std::string> asWrites;
    for (const auto& telegram : testing::ReceivedTelegrams(simulator)) {
      if (telegram.kind != instrument_sim::TelegramKind::kSend) continue;
      std::string sWrite = std::to_string(telegram.lNr) + ":";
      for (const auto byt : telegram.abyValue) sWrite += " " + std::to_string(byt);
      if (asWrites.empty() || asWrites.back() != sWrite) asWrites.push_back(sWrite);
    }
    simulator.WithSimulator([](instrument_sim::Simulator& all) { all.ClearReceivedFrames(); });
    return asWrites;
  }

  // The writes of a connection and its end.
  std::vector<std::string> ConnectAndEnd(frmMain& window, std::string& sShown) {
    Writes();
    sShown = Connect(window);
    SwitchOff(window);
    return Writes();
  }

  std::size_t TimesLogged(const std::string& sText) const {
    const std::string sLog = TextOf(sLogs + "/Mervane.log");
    std::size_t uTimes = 0;
    for (auto at = sLog.find(sText); at != std::string::npos; at = sLog.find(sText, at + 1)) ++uTimes;
    return uTimes;
  }

  const std::string sLogs = temp_.Path("logs");
};

constexpr const char* kNotKept =
    "it would write into the instrument a value that the program changes for no calculation.";

const RefusedRecord kRefusedRecords[] = {
    {"NotJson", [](RefusedRecordTest& test, const std::string&) { test.Put("{\"format\": \x01"); },
     "it is damaged, or it is no record the program wrote, so the program cannot tell from it what it owes "
     "the instrument.",
     "unreadable", "What failed in it: it is not a JSON document ("},
    {"ALaterVersion",
     [](RefusedRecordTest& test, const std::string& sGood) {
       test.Put(Replaced(sGood, "\"version\": 4", "\"version\": 5"));
     },
     "its format version 5 is not known (this program reads version 4)", "later version"},
    {"AnotherInstrumentsSerialNumber",
     [](RefusedRecordTest& test, const std::string& sGood) {
       test.Put(Replaced(sGood, "\"serialNr\": \"SIM00003\"", "\"serialNr\": \"SIM00004\""));
     },
     "it belongs to the instrument with serial number SIM00004", "another instrument"},
    {"Mode0666", [](RefusedRecordTest& test, const std::string&) { ::chmod(test.Record().c_str(), 0666); },
     "others than the user may change it", "others may write it"},
    {"ALink",
     [](RefusedRecordTest& test, const std::string&) {
       const std::string sElsewhere = test.Folder() + "/../elsewhere.json";
       std::filesystem::rename(test.Record(), sElsewhere);
       std::filesystem::create_symlink(sElsewhere, test.Record());
     },
     "it is a link, which may lead to a file of others", "others may write it"},
    {"AFolderOthersMayWrite",
     [](RefusedRecordTest& test, const std::string&) { ::chmod(test.Folder().c_str(), 0777); },
     "others than the user may write in its folder", "others may write it"},
    {"TheFieldbusAddressAsAKeptWord",
     [](RefusedRecordTest& test, const std::string& sGood) {
       test.Put(Replaced(sGood, "\"nr\": 343", "\"nr\": 199"));
     },
     kNotKept, "a word not kept",
     "What failed in it: lent[0].words[0] is parameter 199 of table 0 row -1, which the program keeps for no "
     "lending."},
    {"ACurveRowPastTheLargestTable",
     [](RefusedRecordTest& test, const std::string& sGood) {
       test.Put(Replaced(
           Replaced(Replaced(sGood, "\"nr\": 343", "\"nr\": 227"), "\"indexNr\": 0", "\"indexNr\": 226"),
           "\"row\": -1", "\"row\": 21"));
     },
     kNotKept, "a word not kept",
     "What failed in it: lent[0].words[0] is parameter 227 of table 226 row 21, which the program keeps for "
     "no lending."},
};

TEST_P(RefusedRecordTest, IsMovedAsideWholeAndNothingOfItReachesTheInstrument) {
  const RefusedRecord& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  std::string sShown;
  const std::vector<std::string> asWithoutRecord = ConnectAndEnd(*window, sShown);

  const std::string sGood = PutGood();
  c.put(*this, sGood);
  const bool bLink = std::filesystem::is_symlink(Record());
  const std::string sPut = TextOf(Record());
  const std::string sAside = Record() + " refused (" + c.sWhy + ")";
  const std::string sTold =
      "The record of what the program owes the instrument with serial number SIM00003, " + Record() +
      ", cannot be used: " + c.sReason;
  Writes();
  sShown = Connect(*window);
  EXPECT_NE(sShown.find(sTold), std::string::npos) << sShown;
  EXPECT_NE(
      sShown.find(". It was moved aside to " + sAside + ", and nothing of it was applied to the instrument."),
      std::string::npos)
      << sShown;
  EXPECT_FALSE(std::filesystem::is_symlink(Record()));
  EXPECT_NE(TextOf(Record()), sPut) << "what this connection owes has a file of its own";
  struct stat folder {};
  ASSERT_EQ(::stat(Folder().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700U);
  SwitchOff(*window);
  EXPECT_EQ(Writes(), asWithoutRecord) << "nothing of the record reached the instrument";
  EXPECT_FALSE(std::filesystem::exists(Record())) << "nothing is owed";
  EXPECT_EQ(std::filesystem::is_symlink(sAside), bLink);
  EXPECT_EQ(TextOf(sAside), sPut) << "moved aside whole";
  EXPECT_EQ(TimesLogged(sTold), 1U);
  EXPECT_EQ(sShown.find("What failed in it"), std::string::npos) << "the detail is the log's alone";
  if (*c.sDetail != '\0') {
    EXPECT_EQ(TimesLogged(c.sDetail), 1U);
  }
  window->close();
}

// The record is moved aside as the serial number is read, before the safe-state question: a user who
// declines is told where it went all the same, and nothing reaches the instrument.
TEST_F(RefusedRecordTest, ADeclinedSafeStateStillSaysWhereTheRecordWent) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  Put(Replaced(PutGood(), "\"version\": 4", "\"version\": 5"));
  const std::string sPut = TextOf(Record());
  const std::string sAside = Record() + " refused (later version)";
  Writes();
  const std::size_t uBoxesBefore = prompter->Shown().size();
  advPrompter->Queue({kResultNo, false});
  SwitchOn(*window);
  const std::string sShown = testing::BoxesShownSince(*prompter, uBoxesBefore);
  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  EXPECT_NE(
      sShown.find("It was moved aside to " + sAside + ", and nothing of it was applied to the instrument."),
      std::string::npos)
      << sShown;
  EXPECT_EQ(TextOf(sAside), sPut) << "moved aside whole";
  for (const std::string& sWrite : Writes())
    EXPECT_EQ(sWrite.rfind("352:", 0), 0U)
        << "only the capability probe writes before the question: " << sWrite;
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RefusedRecordTest, ::testing::ValuesIn(kRefusedRecords),
                         [](const auto& info) { return std::string(info.param.sName); });

// A write or a calculation cut short left the group of protected parameters open ("InitReset" 73),
// the calculation's lent fluidset 2 active, and its record is refused: the instrument is not
// booting, and the user is told so, with the file set aside, at the connection that refuses the
// record and at every later one, and may have the group closed; he is then told which fluidset is
// active and that it may hold the calculation's values, or be only partly written or removed: the
// record not used may be of any kind that writes the group.
class RefusedRecordGroupOpenTest : public RefusedRecordTest {};

TEST_P(RefusedRecordGroupOpenTest, SaysAnEarlierRunMayHaveLeftItSoAndClosesTheGroupWhereTheUserAgrees) {
  const RefusedRecord& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  c.put(*this, PutGood());
  simulator.SetValue(kNode, "InitReset", std::int64_t{73});
  simulator.SetValue(kNode, "FluidNr", std::int64_t{1});
  const std::string sAside = Record() + " refused (" + c.sWhy + ")";
  const std::string sMayHaveLeftItSo =
      "It may not be booting: an earlier run of the program may have left it so, when the line to it was "
      "lost while the program wrote the protected parameters of a fluidset (certificate number, calibration "
      "date, fluidset properties, formula type): for a write or a removal of yours, or for a calculation in "
      "the instrument, in the fluidset lent to it.";
  const std::string sLentActive =
      "The instrument measures with fluidset 2 now. Where the work cut short was a calculation in the "
      "instrument, fluidset 2 may be the fluidset lent to it and hold the calculation's values instead of "
      "its own";

  Writes();
  std::size_t uBoxesBefore = prompter->Shown().size();
  prompter->Queue(automation::PromptAnswer::No);
  Switch(*window).setChecked(true);
  std::string sShown = testing::BoxesShownSince(*prompter, uBoxesBefore);
  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  EXPECT_NE(sShown.find(sMayHaveLeftItSo), std::string::npos) << sShown;
  EXPECT_NE(sShown.find("is kept here:\r\n- " + sAside + "\r\n"), std::string::npos) << sShown;
  EXPECT_NE(sShown.find("To go on, connect again and answer Yes to have the program close the group of "
                        "protected parameters."),
            std::string::npos)
      << sShown;
  EXPECT_EQ(Writes(), std::vector<std::string>{}) << "nothing is written where the user declined";
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "InitReset")), 73);

  uBoxesBefore = prompter->Shown().size();
  prompter->Queue(automation::PromptAnswer::Yes);
  Connect(*window);
  sShown = testing::BoxesShownSince(*prompter, uBoxesBefore);
  EXPECT_NE(sShown.find(sMayHaveLeftItSo), std::string::npos) << sShown;
  EXPECT_NE(sShown.find("- " + sAside + "\r\n"), std::string::npos) << sShown;
  EXPECT_NE(std::get<std::int64_t>(simulator.GetValue(kNode, "InitReset")), 73);
  EXPECT_NE(sShown.find(sLentActive), std::string::npos) << sShown;
  for (const char* sPartly : {"a write of yours, fluidset 2 may be only partly written",
                              "a removal of yours, fluidset 2 may be only partly removed"}) {
    EXPECT_NE(sShown.find(std::string("Where the work cut short was ") + sPartly), std::string::npos)
        << "the record not used may be of any kind that writes the group\n"
        << sShown;
  }
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")), 1);
  SwitchOff(*window);
  EXPECT_TRUE(std::filesystem::exists(sAside)) << "the record set aside stays";
  window->close();
}

INSTANTIATE_TEST_SUITE_P(TwoKinds, RefusedRecordGroupOpenTest,
                         ::testing::Values(kRefusedRecords[0], kRefusedRecords[2]),
                         [](const auto& info) { return std::string(info.param.sName); });

// The record the cases change, as it is, is applied: its activation reaches the instrument.
TEST_F(RefusedRecordTest, ARecordOfThisInstrumentIsApplied) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  std::string sShown;
  const std::vector<std::string> asWithoutRecord = ConnectAndEnd(*window, sShown);
  PutGood();
  const std::vector<std::string> asWithRecord = ConnectAndEnd(*window, sShown);
  EXPECT_EQ(sShown.find("cannot be used"), std::string::npos) << sShown;
  EXPECT_NE(asWithRecord, asWithoutRecord);
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")), kFluidsetActivatedAgain);
  EXPECT_FALSE(std::filesystem::exists(Record())) << "nothing is owed any more";
  window->close();
}

}  // namespace
}  // namespace Mervane
