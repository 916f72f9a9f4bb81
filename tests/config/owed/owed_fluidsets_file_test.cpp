// The file of what the program owes an instrument: what is saved comes back whole (a kept fluidset
// with its look-up table and mixture, raw words of every type, NaN among them, writes cut short with
// what they were to write, a control mode, the instrument's identity); the file and its folder are the
// user's alone and the file replaced whole; nothing owed leaves no file; a file that cannot be used
// is refused with the reason (and why, in a few words) and left exactly as it was, until it is moved
// aside under a name that says why, over no other file.
#include "config/owed/owed_fluidsets_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "config/multifluidfile/refusal.h"
#include "config/owed/interrupted_write.h"
#include "datamodel/mix.h"
#include "datamodel/mix_component.h"
#include "tests/platform/temp_folder.h"

namespace KVNFluidConfigDLL {
namespace {

using automation::Variant;
using KVNMultiFluidFile::Refusal;

constexpr const char* kSerialNr = "SIM00003";
const InstrumentIdentity kInstrument{"Z-645KR-5X4-UJQ-66-R", 7};

KeptFluidsetWords SampleWords() {
  return KeptFluidsetWords({{343, 0, -1, RawWord(Variant(std::int16_t{-32767}))},
                            {346, 0, -1, RawWord(Variant(std::uint8_t{2}))},
                            {347, 0, -1, RawWord(Variant(std::numeric_limits<float>::quiet_NaN()))},
                            {350, 349, 0, RawWord(Variant(std::int32_t{123456}))},
                            {351, 349, 0, RawWord(Variant(std::string("Ar")))},
                            {351, 349, 1, RawWord(Variant(std::string()))}});
}

OwedRecords Sample() {
  auto oKept = std::make_shared<KVNDataClassic::FluidSet>();
  oKept->sFluid = "Air";
  oKept->dCapacity = 20;
  oKept->lFluidSetProp = 1;
  oKept->lFormulaType = 0x8013;
  std::string sWarning;
  oKept->AddLUTElement(0, 0, sWarning);
  oKept->AddLUTElement(0.5, 0.25, sWarning);
  auto& mix = *oKept->oMix();
  auto& component = *mix.aoMixComponent(mix.AddMixComponent());
  component.sMixComponentFluidName = "N2";
  OwedRecords records;
  records.lent.push_back({kSerialNr,
                          1,
                          0,
                          oKept,
                          SampleWords(),
                          false,
                          true,
                          {{"N2", 0x8013, "20261215"}, {"Ar \"pure\"", 19, ""}},
                          false});
  records.lent.push_back({kSerialNr, 4, 0, nullptr, {}, true, false, {}, false});
  records.writes.push_back({kSerialNr, "ClearFluidset", 2, 0, nullptr});
  auto oWritten = std::make_shared<KVNDataClassic::FluidSet>();
  oWritten->sFluid = "N2";
  oWritten->dCapacity = 1.5;
  oWritten->lFluidSetProp = 1;
  records.writes.push_back({kSerialNr, "WriteFluidset", 3, 0, oWritten});
  records.lControlMode = 9;
  records.sTextProbeLeft = "He  ";
  records.identity = kInstrument;
  return records;
}

std::vector<std::string> WordsOf(const KeptFluidsetWords& words) {
  std::vector<std::string> asWords;
  for (const auto& word : words.Words()) {
    std::string sWord = std::to_string(word.lNr) + "/" + std::to_string(word.lIndexNr) + "/" +
                        std::to_string(word.lRow) + ":" + std::to_string(static_cast<int>(word.raw.Type()));
    for (const auto byt : word.raw.Bytes()) sWord += " " + std::to_string(byt);
    asWords.push_back(sWord);
  }
  return asWords;
}

// One note of "InitReset" of each record, the lendings' first.
template <typename Note>
std::vector<Note> NotesOf(const OwedRecords& records, Note InitResetNotes::*note) {
  std::vector<Note> notes;
  for (const LentFluidset& lending : records.lent) notes.push_back(lending.initReset.*note);
  for (const InterruptedWrite& write : records.writes) notes.push_back(write.initReset.*note);
  return notes;
}

class OwedFluidsetsFileTest : public ::testing::Test {
 protected:
  mervane_test::TempFolder folder;
  OwedFluidsetsFile file{folder.Path("Owed fluidsets")};

  static std::filesystem::perms Permissions(const std::string& sPath) {
    return std::filesystem::status(sPath).permissions();
  }
  // The refusal's reason, or "" when the file was taken.
  std::string Refused(const std::string& sSerialNr = kSerialNr,
                      const InstrumentIdentity& instrument = kInstrument) const {
    return RefusedFor(sSerialNr, instrument).first;
  }
  // The refusal's reason and why in a few words, or nothing when the file was taken.
  std::pair<std::string, std::string> RefusedFor(const std::string& sSerialNr = kSerialNr,
                                                 const InstrumentIdentity& instrument = kInstrument) const {
    const auto refusal = RefusalOf(sSerialNr, instrument);
    return refusal ? std::pair<std::string, std::string>{refusal->what(), refusal->Why()}
                   : std::pair<std::string, std::string>{};
  }
  std::optional<RefusedRecord> RefusalOf(const std::string& sSerialNr = kSerialNr,
                                         const InstrumentIdentity& instrument = kInstrument) const {
    try {
      file.Load(sSerialNr, instrument);
    } catch (const RefusedRecord& refusal) {
      return refusal;
    }
    return std::nullopt;
  }
  std::string Good() const {
    file.Save(kSerialNr, Sample());
    return folder.Read("Owed fluidsets/SIM00003.json");
  }
  static std::string Replaced(std::string sText, const std::string& sFrom, const std::string& sTo) {
    const auto at = sText.find(sFrom);
    EXPECT_NE(at, std::string::npos) << sFrom;
    return at == std::string::npos ? sText : sText.replace(at, sFrom.size(), sTo);
  }
};

TEST_F(OwedFluidsetsFileTest, WhatIsSavedComesBackWhole) {
  file.Save(kSerialNr, Sample());
  const auto loaded = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(loaded.has_value());
  const OwedRecords expected = Sample();
  ASSERT_EQ(loaded->lent.size(), 2U);
  const LentFluidset& lent = loaded->lent[0];
  EXPECT_EQ(lent.sSerialNr, kSerialNr);
  EXPECT_EQ(lent.lFluidNr, 1);
  EXPECT_EQ(lent.lActiveFluidNr, 0);
  EXPECT_FALSE(lent.bGivenBack);
  EXPECT_TRUE(lent.bReactivated);
  ASSERT_NE(lent.oKept, nullptr);
  EXPECT_EQ(lent.oKept->sFluid, "Air");
  EXPECT_EQ(lent.oKept->lFormulaType, 0x8013);
  EXPECT_EQ(lent.oKept->lLUTElementCount(), 2);
  EXPECT_EQ(lent.oKept->oMix()->lMixComponentCount(), 1);
  EXPECT_EQ(WordsOf(lent.words), WordsOf(SampleWords()));
  // NaN is the same word only as the same bytes.
  EXPECT_TRUE(lent.words.Words()[2].raw == SampleWords().Words()[2].raw);
  EXPECT_EQ(lent.written, expected.lent[0].written);
  EXPECT_EQ(loaded->lent[1].oKept, nullptr);
  EXPECT_EQ(loaded->lent[1].lFluidNr, 4);
  ASSERT_EQ(loaded->writes.size(), 2U);
  EXPECT_EQ(loaded->writes[0].sAction, "ClearFluidset");
  EXPECT_EQ(loaded->writes[0].lFluidNr, 2);
  EXPECT_EQ(loaded->writes[0].sSerialNr, kSerialNr);
  EXPECT_EQ(loaded->writes[0].oWritten, nullptr);
  EXPECT_EQ(loaded->writes[1].sAction, "WriteFluidset");
  ASSERT_NE(loaded->writes[1].oWritten, nullptr);
  EXPECT_EQ(loaded->writes[1].oWritten->sFluid, "N2");
  EXPECT_EQ(loaded->writes[1].oWritten->dCapacity, 1.5);
  EXPECT_EQ(loaded->lControlMode, 9);
  EXPECT_EQ(loaded->sTextProbeLeft, std::optional<std::string>("He  "));
  ASSERT_TRUE(loaded->identity.has_value());
  EXPECT_EQ(loaded->identity->sModel, kInstrument.sModel);
  EXPECT_EQ(loaded->identity->lIdentNr, kInstrument.lIdentNr);
}

// An earlier program noted there the records it settled, which this one neither keeps nor reads:
// its file is taken whole all the same, what is owed as it says.
TEST_F(OwedFluidsetsFileTest, AFileWithTheMarksOfRecordsSettledIsTaken) {
  folder.Write("Owed fluidsets/SIM00003.json",
               Replaced(Good(), "\"settled\": []", "\"settled\": [\"0f1e2d3c4b5a6978\", 1]"));
  const auto loaded = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->lent.size(), 2U);
  EXPECT_EQ(loaded->writes.size(), 2U);
}

// One copy of the program at a time holds the records of an instrument; another serial number's are
// another's to hold, and a hold let go is there for the next.
TEST_F(OwedFluidsetsFileTest, OneCopyAtATimeHoldsTheRecordsOfAnInstrument) {
  std::optional<InstrumentHold> first = file.HoldInstrument(kSerialNr);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(OwedFluidsetsFile(folder.Path("Owed fluidsets")).HoldInstrument(kSerialNr).has_value());
  EXPECT_TRUE(file.HoldInstrument("SIM00004").has_value());
  first.reset();
  EXPECT_TRUE(file.HoldInstrument(kSerialNr).has_value());
  EXPECT_FALSE(file.HoldsAny()) << "the hold is no record of what is owed";
}

// A read that comes before a write of the user's keeps what the next start names of that write: the
// read of the source fluidset as the fluidset editor opens, the fluidset the editor opened on; the read
// of what a fluidset holds before a write into it, that write and the fluidset as the user confirmed
// it. Any other record keeps none of them.
TEST_F(OwedFluidsetsFileTest, TheWriteAReadCameBeforeComesBackWithTheRead) {
  OwedRecords records;
  InterruptedWrite sourceRead{kSerialNr, "ReadFluidset", 8, 0, nullptr};
  sourceRead.lEditedFluidNr = 1;
  records.writes.push_back(sourceRead);
  InterruptedWrite readAhead{kSerialNr, kReadHeldBefore, 1, 0, nullptr};
  readAhead.sWriteAhead = "WriteFluidsetBasic";
  readAhead.oWriteAhead = std::make_shared<KVNDataClassic::FluidSet>();
  readAhead.oWriteAhead->dCapacity = 1.2;
  records.writes.push_back(readAhead);
  records.writes.push_back({kSerialNr, "ReadFluidset", 3, 0, nullptr});
  file.Save(kSerialNr, records);
  const auto loaded = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(loaded.has_value());
  ASSERT_EQ(loaded->writes.size(), 3U);
  EXPECT_EQ(loaded->writes[0].lEditedFluidNr, 1);
  EXPECT_EQ(loaded->writes[1].sWriteAhead, "WriteFluidsetBasic");
  ASSERT_NE(loaded->writes[1].oWriteAhead, nullptr);
  EXPECT_EQ(loaded->writes[1].oWriteAhead->dCapacity, 1.2);
  for (const InterruptedWrite& write : {loaded->writes[0], loaded->writes[2]}) {
    EXPECT_EQ(write.sWriteAhead, "");
    EXPECT_EQ(write.oWriteAhead, nullptr);
  }
  EXPECT_EQ(loaded->writes[1].lEditedFluidNr, std::nullopt);
  EXPECT_EQ(loaded->writes[2].lEditedFluidNr, std::nullopt);
}

// A write recorded by an earlier version of the program holds no fluidset to write: it is taken, with
// nothing to finish it with.
TEST_F(OwedFluidsetsFileTest, AWriteRecordedWithoutTheFluidsetToWriteIsTaken) {
  file.Save(kSerialNr, Sample());
  std::string sText = folder.Read("Owed fluidsets/SIM00003.json");
  const std::string sWritten = ",\n      \"written\": null";
  const auto at = sText.find(sWritten);
  ASSERT_NE(at, std::string::npos) << sText;
  folder.Write("Owed fluidsets/SIM00003.json", sText.erase(at, sWritten.size()));
  const auto loaded = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(loaded.has_value());
  ASSERT_EQ(loaded->writes.size(), 2U);
  EXPECT_EQ(loaded->writes[0].sAction, "ClearFluidset");
  EXPECT_EQ(loaded->writes[0].oWritten, nullptr);
}

// A record without a member noted since was made by an earlier version of the program, which cannot
// tell a change by other means from its work: it is marked so, and stays marked when saved again. A
// record of this version is not.
TEST_F(OwedFluidsetsFileTest, ARecordOfAnEarlierVersionStaysMarkedAsSuch) {
  struct Case {
    const char* sRecords;
    const char* sMember;
  };
  const Case cases[] = {{"lent", nullptr},
                        {"lent", "writtenFluidsets"},
                        {"lent", "conversionSwitchedOn"},
                        {"interruptedWrites", nullptr},
                        {"interruptedWrites", "heldBefore"},
                        {"interruptedWrites", "conversionSwitchedOn"},
                        {"interruptedWrites", "readBack"}};
  const auto marked = [](const OwedRecords& records, const std::string& sRecords) {
    if (sRecords == "lent") return records.lent.front().bMadeByEarlierVersion;
    return records.writes.front().bMadeByEarlierVersion;
  };
  for (const Case& c : cases) {
    const std::string sWhat = std::string(c.sRecords) + " without " + (c.sMember ? c.sMember : "nothing");
    file.Save(kSerialNr, Sample());
    nlohmann::json document = nlohmann::json::parse(folder.Read("Owed fluidsets/SIM00003.json"));
    if (c.sMember) document.at(c.sRecords).at(0).erase(c.sMember);
    folder.Write("Owed fluidsets/SIM00003.json", document.dump(2));
    const auto loaded = file.Load(kSerialNr, kInstrument);
    ASSERT_TRUE(loaded.has_value()) << sWhat;
    EXPECT_EQ(marked(*loaded, c.sRecords), c.sMember != nullptr) << sWhat;
    file.Save(kSerialNr, *loaded);
    const auto again = file.Load(kSerialNr, kInstrument);
    ASSERT_TRUE(again.has_value()) << sWhat;
    EXPECT_EQ(marked(*again, c.sRecords), c.sMember != nullptr) << sWhat << ", saved again";
  }
}

// That "InitReset" was seen closed after a record's work was cut short is kept with the record. A
// record without the note (one of an earlier version) reads as not seen closed, and is no less this
// version's record for that.
TEST_F(OwedFluidsetsFileTest, WhatWasSeenOfInitResetStaysWithItsRecord) {
  OwedRecords records = Sample();
  records.lent[0].initReset.bSeenClosed = true;
  records.writes[1].initReset.bSeenClosed = true;
  file.Save(kSerialNr, records);
  const auto seen = [](const OwedRecords& loaded) { return NotesOf(loaded, &InitResetNotes::bSeenClosed); };
  const auto loaded = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(seen(*loaded), (std::vector<bool>{true, false, false, true}));

  nlohmann::json document = nlohmann::json::parse(folder.Read("Owed fluidsets/SIM00003.json"));
  document.at("lent").at(0).erase("initResetSeenClosed");
  document.at("interruptedWrites").at(1).erase("initResetSeenClosed");
  folder.Write("Owed fluidsets/SIM00003.json", document.dump(2));
  const auto earlier = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(earlier.has_value());
  EXPECT_EQ(seen(*earlier), (std::vector<bool>(4, false)));
  EXPECT_FALSE(earlier->lent[0].bMadeByEarlierVersion);
  EXPECT_FALSE(earlier->writes[1].bMadeByEarlierVersion);
}

// Whether a read showed the controller idle is kept with the control mode to give back. A record
// without it (one of an earlier version, which kept the mode also where the program stopped while
// holding the controller) reads as one that may be idle.
TEST_F(OwedFluidsetsFileTest, WhetherTheControllerWasReadIdleStaysWithItsMode) {
  for (const bool bKnownIdle : {true, false}) {
    OwedRecords records = Sample();
    records.lControlMode = 0;
    records.bControllerKnownIdle = bKnownIdle;
    file.Save(kSerialNr, records);
    const auto loaded = file.Load(kSerialNr, kInstrument);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->lControlMode, 0);
    EXPECT_EQ(loaded->bControllerKnownIdle, bKnownIdle);
  }
  OwedRecords records = Sample();
  records.lControlMode = 0;
  records.bControllerKnownIdle = true;
  file.Save(kSerialNr, records);
  nlohmann::json document = nlohmann::json::parse(folder.Read("Owed fluidsets/SIM00003.json"));
  ASSERT_TRUE(document.contains("controllerKnownIdle"));
  document.erase("controllerKnownIdle");
  folder.Write("Owed fluidsets/SIM00003.json", document.dump(2));
  const auto earlier = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(earlier.has_value());
  EXPECT_EQ(earlier->lControlMode, 0);
  EXPECT_FALSE(earlier->bControllerKnownIdle);
}

// The values of "InitReset" each record's cut work may have left open come back as saved, none
// among them too; a record of an earlier version, which did not note them, does not know them, and
// neither does one saved again without knowing them.
TEST_F(OwedFluidsetsFileTest, WhatTheCutWorkMayHaveLeftOpenStaysWithItsRecord) {
  using LeftOpen = std::optional<std::set<std::int32_t>>;
  const std::vector<LeftOpen> saved{std::set<std::int32_t>{64}, std::set<std::int32_t>{},
                                    std::set<std::int32_t>{64, 73}, std::nullopt};
  OwedRecords records = Sample();
  ASSERT_EQ(records.lent.size() + records.writes.size(), saved.size());
  records.lent[0].initReset.alLeftOpen = saved[0];
  records.lent[1].initReset.alLeftOpen = saved[1];
  records.writes[0].initReset.alLeftOpen = saved[2];
  records.writes[1].initReset.alLeftOpen = saved[3];
  file.Save(kSerialNr, records);
  const auto leftOpen = [](const OwedRecords& loaded) {
    return NotesOf(loaded, &InitResetNotes::alLeftOpen);
  };
  const auto loaded = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(leftOpen(*loaded), saved);

  nlohmann::json document = nlohmann::json::parse(folder.Read("Owed fluidsets/SIM00003.json"));
  document.at("lent").at(0).erase("initResetLeftOpen");
  document.at("interruptedWrites").at(0).erase("initResetLeftOpen");
  folder.Write("Owed fluidsets/SIM00003.json", document.dump(2));
  const auto earlier = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(earlier.has_value());
  EXPECT_EQ(leftOpen(*earlier), (std::vector<LeftOpen>{std::nullopt, saved[1], std::nullopt, std::nullopt}));
  EXPECT_FALSE(earlier->lent[0].bMadeByEarlierVersion);
  file.Save(kSerialNr, *earlier);
  const auto savedAgain = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(savedAgain.has_value());
  EXPECT_EQ(leftOpen(*savedAgain), leftOpen(*earlier));
}

// A record made by this version has left nothing open before its work's first step: the file says
// so, not that it cannot tell, for both kinds of record.
TEST_F(OwedFluidsetsFileTest, ARecordMadeNowHasLeftNothingOpenSoFar) {
  OwedRecords records;
  records.lent.emplace_back().sSerialNr = kSerialNr;
  records.lent.back().bGivenBack = true;
  records.writes.emplace_back().sSerialNr = kSerialNr;
  records.writes.back().sAction = "WriteFluidset";
  records.identity = kInstrument;
  file.Save(kSerialNr, records);
  const nlohmann::json document = nlohmann::json::parse(folder.Read("Owed fluidsets/SIM00003.json"));
  EXPECT_EQ(document.at("lent").at(0).at("initResetLeftOpen"), nlohmann::json::array());
  EXPECT_EQ(document.at("interruptedWrites").at(0).at("initResetLeftOpen"), nlohmann::json::array());
  const auto loaded = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(NotesOf(*loaded, &InitResetNotes::alLeftOpen),
            (std::vector<std::optional<std::set<std::int32_t>>>{std::set<std::int32_t>{},
                                                                std::set<std::int32_t>{}}));
}

// What the user left for a later connection stays with its record, and so does a lent fluidset
// that could not be compared; a record without the note (one of an earlier version) reads as one
// nothing was left of.
TEST_F(OwedFluidsetsFileTest, AChoiceLeftForTheNextConnectionStaysWithItsRecord) {
  OwedRecords records = Sample();
  records.lent[0].bLeftForTheNextConnection = true;
  records.lent[1].bLeftForTheNextConnection = true;
  records.lent[1].bNotCompared = true;
  records.writes[1].bLeftForTheNextConnection = true;
  file.Save(kSerialNr, records);
  const auto left = [](const OwedRecords& loaded) {
    return std::vector<bool>{
        loaded.lent[0].bLeftForTheNextConnection,   loaded.lent[0].bNotCompared,
        loaded.lent[1].bLeftForTheNextConnection,   loaded.lent[1].bNotCompared,
        loaded.writes[0].bLeftForTheNextConnection, loaded.writes[1].bLeftForTheNextConnection};
  };
  const auto loaded = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(left(*loaded), (std::vector<bool>{true, false, true, true, false, true}));

  nlohmann::json document = nlohmann::json::parse(folder.Read("Owed fluidsets/SIM00003.json"));
  document.at("lent").at(1).erase("leftForTheNextConnection");
  document.at("lent").at(1).erase("notCompared");
  document.at("interruptedWrites").at(1).erase("leftForTheNextConnection");
  folder.Write("Owed fluidsets/SIM00003.json", document.dump(2));
  const auto earlier = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(earlier.has_value());
  EXPECT_EQ(left(*earlier), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(OwedFluidsetsFileTest, TheFileIsTheUsersAloneAndNothingOwedLeavesNone) {
  EXPECT_FALSE(file.Load(kSerialNr, kInstrument).has_value()) << "no file, nothing owed";
  const std::string sPath = file.Path(kSerialNr);
  file.Save(kSerialNr, Sample());
  std::filesystem::permissions(sPath,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  file.Save(kSerialNr, Sample());
  EXPECT_EQ(Permissions(sPath), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
      << "a file readable by others before is the user's alone once written";
  OwedRecords nothingOwed;
  nothingOwed.identity = kInstrument;
  file.Save(kSerialNr, nothingOwed);
  EXPECT_FALSE(std::filesystem::exists(sPath));
  EXPECT_FALSE(file.Load(kSerialNr, kInstrument).has_value());
  file.Save(kSerialNr, {});  // nothing to remove
}

// The file is replaced as one step: what stood there stays whole when the new one cannot be written,
// and no half-written file is left beside it.
TEST_F(OwedFluidsetsFileTest, AFailedWriteLeavesTheFormerFileWhole) {
  file.Save(kSerialNr, Sample());
  const std::string sBefore = folder.Read("Owed fluidsets/SIM00003.json");
  OwedRecords records = Sample();
  records.lent[0].oKept->sFluid = std::string("\xff\xfe", 2);  // no UTF-8: the document cannot be made
  EXPECT_THROW(file.Save(kSerialNr, records), Refusal);
  EXPECT_EQ(folder.Read("Owed fluidsets/SIM00003.json"), sBefore);
  std::vector<std::string> asFiles;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path("Owed fluidsets")))
    asFiles.push_back(entry.path().filename().string());
  EXPECT_EQ(asFiles, std::vector<std::string>{"SIM00003.json"});
}

// A serial number names one file in the folder, whatever its characters.
TEST_F(OwedFluidsetsFileTest, ASerialNumberNamesOneFileInTheFolder) {
  for (const std::string sSerialNr : {"../x", ".hidden", "A/B", "A B%"}) {
    const std::filesystem::path path(file.Path(sSerialNr));
    EXPECT_EQ(path.parent_path(), std::filesystem::path(folder.Path("Owed fluidsets"))) << sSerialNr;
    EXPECT_NE(path.filename().string().front(), '.') << sSerialNr;
    OwedRecords records;
    records.lControlMode = 1;
    file.Save(sSerialNr, records);
    ASSERT_TRUE(file.Load(sSerialNr, kInstrument).has_value()) << sSerialNr;
  }
  EXPECT_NE(file.Path("A/B"), file.Path("A%2FB"));
}

// Each file that cannot be used is refused with the reason and why, and left byte for byte as it was.
TEST_F(OwedFluidsetsFileTest, AFileThatCannotBeUsedIsRefusedWithItsReasonAndLeftAsItIs) {
  file.Save("SIM00004", Sample());
  const std::string sOther = folder.Read("Owed fluidsets/SIM00004.json");
  const std::string sGood = Good();
  const auto replaced = [&](const std::string& sFrom, const std::string& sTo) {
    return Replaced(sGood, sFrom, sTo);
  };
  // A word the program keeps for no lending in place of the range method word.
  const auto word = [&](int iNr, int iIndexNr, int iRow) {
    const auto members = [](int iNumber, int iIndex, int iSelected) {
      return "\"nr\": " + std::to_string(iNumber) + ",\n          \"indexNr\": " + std::to_string(iIndex) +
             ",\n          \"row\": " + std::to_string(iSelected);
    };
    return replaced(members(343, 0, -1), members(iNr, iIndexNr, iRow));
  };
  // The user is told the reason in his words; where it lies in the content, what in it failed is
  // the detail, for the log.
  constexpr const char* kDamaged =
      "it is damaged, or it is no record the program wrote, so the program cannot tell from it what it owes "
      "the instrument";
  constexpr const char* kNotKept =
      "it would write into the instrument a value that the program changes for no calculation";
  struct Case {
    const char* sWhat;
    std::string sText;
    const char* sReason;
    const char* sWhy;
    const char* sDetail = "";
  };
  const std::vector<Case> cases{
      {"not JSON", "{\"format\": ", kDamaged, "unreadable", "it is not a JSON document"},
      {"another kind of file", "{\"format\": \"Mervane fluidset file\"}", kDamaged, "unreadable",
       "it is not a record of what the program owes an instrument"},
      {"a later version", replaced("\"version\": 4", "\"version\": 5"),
       "its format version 5 is not known (this program reads version 4)", "later version"},
      {"no version this program wrote", replaced("\"version\": 4", "\"version\": 0"),
       "its format version 0 is not known (this program reads version 4)", "unreadable"},
      {"another instrument's", sOther, "it belongs to the instrument with serial number SIM00004",
       "another instrument"},
      {"an identity without its model", replaced("\"model\"", "\"x\""), kDamaged, "unreadable",
       "member identity.model is missing"},
      {"another instrument's records that are none",
       replaced("\"otherInstruments\": []", "\"otherInstruments\": [1]"), kDamaged, "unreadable",
       "otherInstruments[0] is not an object"},
      {"the fieldbus address as a word", word(199, 0, -1), kNotKept, "a word not kept",
       "lent[0].words[0] is parameter 199 of table 0 row -1, which the program keeps for no lending"},
      {"the range method word as a row", word(343, 226, 0), kNotKept, "a word not kept",
       "lent[0].words[0] is parameter 343 of table 226 row 0"},
      {"a curve row past the largest table", word(227, 226, 21), kNotKept, "a word not kept",
       "lent[0].words[0] is parameter 227 of table 226 row 21"},
      {"a mixture row past the largest mixture", word(351, 349, 5), kNotKept, "a word not kept",
       "lent[0].words[0] is parameter 351 of table 349 row 5"},
      {"a mixture word with a row", word(346, 349, 0), kNotKept, "a word not kept",
       "lent[0].words[0] is parameter 346 of table 349 row 0"},
      {"a fluidset beyond the instrument's", replaced("\"fluidNr\": 1", "\"fluidNr\": 9"), kDamaged,
       "unreadable", "lent[0].fluidNr is out of range"},
      {"a word of no known type", replaced("\"type\": \"byte\"", "\"type\": \"double\""), kDamaged,
       "unreadable", "lent[0].words[1].type is not a type of a word"},
      {"a word of the wrong length", replaced("\"bytes\": \"02\"", "\"bytes\": \"0202\""), kDamaged,
       "unreadable", "lent[0].words[1].bytes has not the length of a byte"},
      {"bytes that are not hexadecimal", replaced("\"bytes\": \"02\"", "\"bytes\": \"zz\""), kDamaged,
       "unreadable", "lent[0].words[1].bytes is not a row of hexadecimal bytes"},
      {"a formula type beyond its word", replaced("\"formulaType\": 19", "\"formulaType\": 65536"), kDamaged,
       "unreadable", "lent[0].written[1].formulaType is out of range"},
      {"marks without a fluid", replaced("\"fluid\": \"N2\"", "\"fluids\": \"N2\""), kDamaged, "unreadable",
       "lent[0].written[0].fluid is missing"},
      {"an action that neither writes, activates nor reads a fluidset",
       replaced("\"ClearFluidset\"", "\"ChangeFieldbusAddress\""), kDamaged, "unreadable",
       "interruptedWrites[0].action is not a write, activation or read of a fluidset"},
      {"a give-back owed with nothing kept", replaced("\"givenBack\": true", "\"givenBack\": false"),
       kDamaged, "unreadable", "lent[1] owes a give-back but keeps no fluidset to give back"},
      {"a kept fluidset without its values", replaced("\"properties\"", "\"x\""), kDamaged, "unreadable",
       "is missing"},
      {"a value left open that holds nothing open",
       replaced("\"initResetLeftOpen\": []", "\"initResetLeftOpen\": [82]"), kDamaged, "unreadable",
       "lent[0].initResetLeftOpen[0] is no value that holds \"InitReset\" open"},
      {"values left open that are no list",
       replaced("\"initResetLeftOpen\": []", "\"initResetLeftOpen\": 64"), kDamaged, "unreadable",
       "lent[0].initResetLeftOpen"},
      {"nested without end", std::string(100, '[') + std::string(100, ']'), kDamaged, "unreadable",
       "it nests deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    folder.Write("Owed fluidsets/SIM00003.json", c.sText);
    const auto refusal = RefusalOf();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->what(), std::string(c.sReason));
    EXPECT_EQ(refusal->Why(), c.sWhy);
    EXPECT_NE(refusal->Detail().find(c.sDetail), std::string::npos) << refusal->Detail();
    EXPECT_EQ(folder.Read("Owed fluidsets/SIM00003.json"), c.sText) << "left as it was";
  }
  // Every word the program keeps is taken.
  folder.Write("Owed fluidsets/SIM00003.json", sGood);
  EXPECT_EQ(Refused(), "");
}

// A record of the earlier version keeps no identity: the program made it for the instrument of
// that serial number, and it is taken. An older instrument's model is read cut to its short length:
// the same instrument either way.
TEST_F(OwedFluidsetsFileTest, ARecordIsTakenForItsOwnInstrumentAndOneWithoutIdentityForAny) {
  const std::string sGood = Good();
  const InstrumentIdentity other{"Z-100", 7};
  // Another instrument of the serial number takes nothing of it: the record waits for its own.
  const auto waitsForItsOwn = [&] {
    const auto forOther = file.Load(kSerialNr, other);
    return forOther && forOther->empty() &&
           forOther->othersWaiting == std::vector<InstrumentIdentity>{kInstrument};
  };
  EXPECT_TRUE(waitsForItsOwn());
  const InstrumentIdentity cut{kInstrument.sModel.substr(0, 14), 7};
  EXPECT_EQ(Refused(kSerialNr, cut), "");
  const std::string sIdentity =
      ",\n  \"identity\": {\n    \"model\": \"Z-645KR-5X4-UJQ-66-R\",\n    \"identNr\": 7\n  }";
  folder.Write("Owed fluidsets/SIM00003.json",
               Replaced(Replaced(sGood, sIdentity, ""), "\"version\": 4", "\"version\": 1"));
  const auto loaded = file.Load(kSerialNr, other);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_FALSE(loaded->identity.has_value());
  ASSERT_EQ(loaded->lent.size(), 2U);
  EXPECT_TRUE(loaded->lent[0].written.empty()) << "a record of an earlier version notes no marks";
  // One of the second version names its identity and notes no marks.
  folder.Write("Owed fluidsets/SIM00003.json", Replaced(sGood, "\"version\": 4", "\"version\": 2"));
  EXPECT_TRUE(waitsForItsOwn());
  const auto second = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(second->identity.has_value());
  EXPECT_TRUE(second->lent[0].written.empty());
  // The later version names its identity, if only as unknown.
  folder.Write("Owed fluidsets/SIM00003.json", Replaced(sGood, sIdentity, ""));
  EXPECT_EQ(RefusalOf(kSerialNr, other)->Detail(), "member identity is missing");
  folder.Write("Owed fluidsets/SIM00003.json", Replaced(sGood, sIdentity, ",\n  \"identity\": null"));
  EXPECT_EQ(Refused(kSerialNr, other), "");
}

// Two instruments given one serial number: the save of each keeps the other's records, each load takes
// its own and names the other, and the file goes once neither is owed anything.
TEST_F(OwedFluidsetsFileTest, TheRecordsOfTwoInstrumentsOfOneSerialNumberAreKeptSideBySide) {
  const InstrumentIdentity other{"Z-100", 7};
  file.Save(kSerialNr, Sample());
  OwedRecords others;
  others.lControlMode = 4;
  others.identity = other;
  file.Save(kSerialNr, others);
  const auto first = file.Load(kSerialNr, kInstrument);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->lent.size(), 2U);
  EXPECT_EQ(first->othersWaiting, std::vector<InstrumentIdentity>{other});
  const auto second = file.Load(kSerialNr, other);
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(second->lent.empty() && second->writes.empty());
  EXPECT_EQ(second->lControlMode, 4);
  EXPECT_EQ(second->othersWaiting, std::vector<InstrumentIdentity>{kInstrument});

  OwedRecords settled;
  settled.identity = kInstrument;
  file.Save(kSerialNr, settled);
  const std::optional<OwedRecords> othersLeft = file.Load(kSerialNr, other);
  ASSERT_TRUE(othersLeft);
  EXPECT_EQ(othersLeft->lControlMode, 4);
  EXPECT_TRUE(othersLeft->othersWaiting.empty());
  others.lControlMode.reset();
  file.Save(kSerialNr, others);
  EXPECT_FALSE(std::filesystem::exists(file.Path(kSerialNr)));
}

// What it holds is written into the instrument: a file others may change, a link (which may lead
// to a file of others) and a file in a folder others may write are not used.
TEST_F(OwedFluidsetsFileTest, AFileOthersMayChangeIsRefused) {
  const std::string sGood = Good();
  const std::string sPath = file.Path(kSerialNr);
  const std::pair<std::string, std::string> kOthers{"others than the user may change it",
                                                    "others may write it"};
  std::filesystem::permissions(sPath, std::filesystem::perms::group_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(RefusedFor(), kOthers);
  std::filesystem::permissions(sPath, std::filesystem::perms::group_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(Refused(), "");

  folder.Write("elsewhere.json", sGood);
  std::filesystem::permissions(folder.Path("elsewhere.json"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::remove(sPath);
  std::filesystem::create_symlink(folder.Path("elsewhere.json"), sPath);
  EXPECT_EQ(RefusedFor(), (std::pair<std::string, std::string>{
                              "it is a link, which may lead to a file of others", "others may write it"}));
  std::filesystem::remove(sPath);

  file.Save(kSerialNr, Sample());
  for (const auto perms : {std::filesystem::perms::group_write, std::filesystem::perms::others_write}) {
    std::filesystem::permissions(folder.Path("Owed fluidsets"), perms, std::filesystem::perm_options::add);
    EXPECT_EQ(RefusedFor(), (std::pair<std::string, std::string>{
                                "others than the user may write in its folder", "others may write it"}));
    std::filesystem::permissions(folder.Path("Owed fluidsets"), perms, std::filesystem::perm_options::remove);
  }
  EXPECT_EQ(Refused(), "");
}

// The folder is the user's alone: made so, and made so again where an earlier version of the
// program, or a wider umask, made it readable to others.
TEST_F(OwedFluidsetsFileTest, TheFolderIsTheUsersAlone) {
  file.Save(kSerialNr, Sample());
  EXPECT_EQ(Permissions(folder.Path("Owed fluidsets")), std::filesystem::perms::owner_all);
  std::filesystem::permissions(folder.Path("Owed fluidsets"), std::filesystem::perms::all);
  file.Save(kSerialNr, Sample());
  EXPECT_EQ(Permissions(folder.Path("Owed fluidsets")), std::filesystem::perms::owner_all);
  // A link in its place is no folder of the user's: nothing is written through it.
  std::filesystem::remove_all(folder.Path("Owed fluidsets"));
  std::filesystem::create_directories(folder.Path("elsewhere"));
  std::filesystem::create_directory_symlink(folder.Path("elsewhere"), folder.Path("Owed fluidsets"));
  EXPECT_THROW(file.Save(kSerialNr, Sample()), Refusal);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path("elsewhere")));
}

// A file set aside keeps its bytes under a name that says why, beside the others, over none of
// them; a link is moved as the link it is. A file set aside is no record the folder holds.
TEST_F(OwedFluidsetsFileTest, AFileSetAsideKeepsItsBytesUnderANameThatSaysWhyOverNoOtherFile) {
  const std::string sGood = Good();
  const std::string sPath = file.Path(kSerialNr);
  const std::string sAside = file.SetAside(kSerialNr, "later version");
  EXPECT_EQ(sAside, sPath + " refused (later version)");
  EXPECT_EQ(folder.Read("Owed fluidsets/SIM00003.json refused (later version)"), sGood);
  EXPECT_FALSE(std::filesystem::exists(sPath));
  EXPECT_FALSE(file.HoldsAny()) << "a file set aside is no record";
  folder.Write("Owed fluidsets/SIM00003.json", "second");
  EXPECT_EQ(file.SetAside(kSerialNr, "later version"), sPath + " refused (later version) 2");
  EXPECT_EQ(folder.Read("Owed fluidsets/SIM00003.json refused (later version)"), sGood) << "not moved over";
  EXPECT_EQ(folder.Read("Owed fluidsets/SIM00003.json refused (later version) 2"), "second");
  std::filesystem::create_symlink(folder.Path("nowhere"), sPath);
  EXPECT_EQ(file.SetAside(kSerialNr, "others may write it"), sPath + " refused (others may write it)");
  EXPECT_EQ(std::filesystem::read_symlink(sPath + " refused (others may write it)"), folder.Path("nowhere"));
  EXPECT_THROW(file.SetAside(kSerialNr, "unreadable"), Refusal) << "nothing to move";
}

TEST_F(OwedFluidsetsFileTest, AFileThatCannotBeReadIsRefused) {
  const std::string sPath = file.Path(kSerialNr);
  std::filesystem::create_directories(sPath);  // a folder where the file should be
  EXPECT_EQ(Refused(), "it is a folder");
}

}  // namespace
}  // namespace KVNFluidConfigDLL
