// What is owed to each instrument, between memory and its file: a save the line refuses leaves the
// file as it was and leaves this run's memory no record of its own, for the file is; a save the file
// refuses leaves the file as it was too, and this run's memory the only record; a file that cannot be
// used is moved aside, or, where it cannot be, is never written over; the files known are those this
// run read or wrote; and a connection takes its instrument's file once.
#include "config/instrument_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "tests/config/scripted_conversation.h"
#include "tests/platform/temp_folder.h"

namespace KVNFluidConfigDLL {
namespace {

constexpr const char* kRecordsSerialNr = "SIM00003";
const InstrumentIdentity kRecordsInstrument{"Z-645KR-5X4-UJQ-66-R", 7};
constexpr const char* kNotARecord = "no record the program wrote";

// A lending whose keep failed: it owes the activation alone.
LentFluidset RecordsLending(std::int32_t lFluidNr) {
  LentFluidset lending;
  lending.sSerialNr = kRecordsSerialNr;
  lending.lFluidNr = lFluidNr;
  lending.lActiveFluidNr = 1;
  lending.bGivenBack = true;
  lending.identity = kRecordsInstrument;
  return lending;
}

// What stands in the folder before the save, and how the line to the instrument opened.
enum class StandsBefore {
  kLineHolds,
  kAnotherCopyHolds,
  kNoHoldCouldBeTaken,
  kNoFolder,
  kAFileThatCannotBeUsedNorMovedAside,
  kAFileThatCannotBeUsed,
};

struct RecordsSaveCase {
  const char* sName;
  StandsBefore before;
  // The file holds what this run owes after the save; else it is as it was.
  bool bWritten;
  // This run's memory is the only record of what is owed once the line is closed.
  bool bOnlyRecord;
};

class InstrumentRecordsTest : public ::testing::Test {
 protected:
  mervane_test::TempFolder folder;
  bool bNoFolder = false;
  std::vector<std::string> asLogged;
  InstrumentRecords records{[this] { return File(); },
                            [this](const std::string& sFailure) { asLogged.push_back(sFailure); }};
  testing::ScriptedConversation bus;
  testing::ScriptedConversation otherBus;
  InstrumentLine line;
  InstrumentLine otherCopysLine;

  InstrumentRecordsTest() {
    bus.Script("SerialNr", {{automation::Variant(std::string(kRecordsSerialNr)), ""}});
    otherBus.Script("SerialNr", {{automation::Variant(std::string(kRecordsSerialNr)), ""}});
  }

  // The file as the records are given it: none where the test takes the folder away.
  OwedFluidsetsFile File() const {
    if (bNoFolder) throw automation::RuntimeError(automation::error::kPathNotFound, "Test", "No folder.");
    return InFolder();
  }
  OwedFluidsetsFile InFolder() const { return OwedFluidsetsFile(folder.Path("Owed fluidsets")); }
  std::string Path() const { return InFolder().Path(kRecordsSerialNr); }
  std::string Contents() const { return std::filesystem::exists(Path()) ? folder.Read(Relative()) : ""; }
  std::string Relative() const { return std::filesystem::relative(Path(), folder.Path()).string(); }
  // The file as an earlier run left it: its lending of that fluidset.
  void WriteFileOwing(std::int32_t lFluidNr) const {
    OwedRecords inFile;
    inFile.identity = kRecordsInstrument;
    inFile.lent.push_back(RecordsLending(lFluidNr));
    InFolder().Save(kRecordsSerialNr, inFile);
  }
  std::vector<std::int32_t> FluidNrsInFile() const {
    std::vector<std::int32_t> alFluidNrs;
    const std::optional<OwedRecords> inFile = File().Load(kRecordsSerialNr, kRecordsInstrument);
    if (inFile)
      for (const LentFluidset& lending : inFile->lent) alFluidNrs.push_back(lending.lFluidNr);
    return alFluidNrs;
  }
  std::vector<std::int32_t> FluidNrsHeld() const {
    std::vector<std::int32_t> alFluidNrs;
    for (const LentFluidset& lending : records.To(kRecordsSerialNr).lent)
      alFluidNrs.push_back(lending.lFluidNr);
    return alFluidNrs;
  }
  void Open(InstrumentLine& opened, testing::ScriptedConversation& on) {
    InstrumentLine::Refused refused;
    opened.Open(
        on, [this] { return File(); }, refused);
    ASSERT_TRUE(refused.sLost.empty()) << refused.sLost;
  }
  std::string Save() {
    return records.Save(kRecordsSerialNr, line, [](OwedRecords&) {});
  }

  void Arrange(StandsBefore before) {
    switch (before) {
      case StandsBefore::kLineHolds:
        WriteFileOwing(5);
        break;
      case StandsBefore::kAnotherCopyHolds:
        WriteFileOwing(5);
        Open(otherCopysLine, otherBus);
        break;
      case StandsBefore::kNoHoldCouldBeTaken:
        WriteFileOwing(5);
        std::filesystem::create_directories(File().HeldPath(kRecordsSerialNr));
        break;
      case StandsBefore::kNoFolder:
        bNoFolder = true;
        break;
      case StandsBefore::kAFileThatCannotBeUsedNorMovedAside:
        folder.Write(Relative(), kNotARecord);
        // Every name it could be moved aside under is taken.
        folder.Write(Relative() + " refused (unreadable)", "");
        for (int iName = 2; iName <= 100; ++iName)
          folder.Write(Relative() + " refused (unreadable) " + std::to_string(iName), "");
        break;
      case StandsBefore::kAFileThatCannotBeUsed:
        folder.Write(Relative(), kNotARecord);
        break;
    }
    Open(line, bus);
  }
};

class InstrumentRecordsSaveTest : public InstrumentRecordsTest,
                                  public ::testing::WithParamInterface<RecordsSaveCase> {};

TEST_P(InstrumentRecordsSaveTest, ASaveRefusedLeavesTheFileAsItWas) {
  const RecordsSaveCase& c = GetParam();
  Arrange(c.before);
  const std::string sBefore = Contents();
  records.AddLending(RecordsLending(3));

  const std::string sFirst = Save();
  // A later change of what is owed is saved again, and finds the file as the first save left it.
  records.AddLending(RecordsLending(4));
  const std::string sSecond = Save();

  EXPECT_EQ(sFirst.empty(), c.bWritten) << sFirst;
  EXPECT_EQ(sSecond.empty(), c.bWritten) << sSecond;
  if (c.bWritten) {
    EXPECT_EQ(FluidNrsInFile(), (std::vector<std::int32_t>{3, 4}));
  } else {
    EXPECT_EQ(Contents(), sBefore) << "nothing was written over the file";
  }
  EXPECT_EQ(records.FilesKnown().contains(kRecordsSerialNr), c.bWritten);
  line.Close();
  EXPECT_EQ(records.HeldHere(kRecordsSerialNr, line), c.bOnlyRecord);
}

TEST_F(InstrumentRecordsTest, AFileThatCannotBeUsedIsToldOnceAndKeptAside) {
  Arrange(StandsBefore::kAFileThatCannotBeUsed);
  records.AddLending(RecordsLending(3));
  ASSERT_EQ(Save(), "");

  const std::vector<std::string> asAside = records.RefusedFiles(kRecordsSerialNr);
  ASSERT_EQ(asAside.size(), 1U);
  EXPECT_EQ(folder.Read(std::filesystem::relative(asAside.front(), folder.Path()).string()), kNotARecord);
  EXPECT_NE(records.TakeNotUsed().find("It was moved aside to " + asAside.front()), std::string::npos);
  EXPECT_EQ(asLogged.size(), 1U);
  EXPECT_EQ(records.TakeNotUsed(), "") << "told once";
}

TEST_F(InstrumentRecordsTest, AFileLeftWhereItIsIsNamedFirstAndNeverTaken) {
  Arrange(StandsBefore::kAFileThatCannotBeUsedNorMovedAside);
  records.AddLending(RecordsLending(3));
  ASSERT_NE(Save(), "");
  EXPECT_TRUE(records.AnyRefused());
  EXPECT_EQ(records.RefusedFiles(kRecordsSerialNr).front(), Path());
  EXPECT_NE(records.TakeNotUsed().find("the program writes nothing over it"), std::string::npos);

  records.EndConnection();
  records.Load(kRecordsSerialNr, kRecordsInstrument, line);
  EXPECT_EQ(FluidNrsHeld(), std::vector<std::int32_t>{3}) << "what this run owes stays its own";
  EXPECT_EQ(records.TakeNotUsed(), "") << "not read again";
  EXPECT_EQ(folder.Read(Relative()), kNotARecord);
}

// The file is what is owed to the instrument as a connection begins: it replaces what this run held
// of it, once per connection, and only where the line holds the records.
TEST_F(InstrumentRecordsTest, AConnectionTakesItsInstrumentsFileOnceWhereTheLineHoldsIt) {
  Arrange(StandsBefore::kLineHolds);
  records.AddLending(RecordsLending(3));
  records.Load(kRecordsSerialNr, kRecordsInstrument, line);
  EXPECT_EQ(FluidNrsHeld(), std::vector<std::int32_t>{5});
  EXPECT_TRUE(records.FilesKnown().contains(kRecordsSerialNr));

  WriteFileOwing(6);
  records.Load(kRecordsSerialNr, kRecordsInstrument, line);
  EXPECT_EQ(FluidNrsHeld(), std::vector<std::int32_t>{5}) << "taken once per connection";

  records.EndConnection();
  line.Close();
  records.Load(kRecordsSerialNr, kRecordsInstrument, line);
  EXPECT_EQ(FluidNrsHeld(), std::vector<std::int32_t>{5}) << "a line that holds nothing takes nothing";

  Open(line, bus);
  records.Load(kRecordsSerialNr, kRecordsInstrument, line);
  EXPECT_EQ(FluidNrsHeld(), std::vector<std::int32_t>{6});
}

const RecordsSaveCase kRecordsSaveCases[] = {
    {"TheLineHoldsTheRecords", StandsBefore::kLineHolds, true, false},
    {"AnotherCopyHoldsThem", StandsBefore::kAnotherCopyHolds, false, false},
    {"NoHoldCouldBeTaken", StandsBefore::kNoHoldCouldBeTaken, false, false},
    {"NoFolderForTheFile", StandsBefore::kNoFolder, false, true},
    {"AFileThatCannotBeUsedNorMovedAside", StandsBefore::kAFileThatCannotBeUsedNorMovedAside, false, true},
    {"AFileThatCannotBeUsedIsMovedAside", StandsBefore::kAFileThatCannotBeUsed, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, InstrumentRecordsSaveTest, ::testing::ValuesIn(kRecordsSaveCases),
                         [](const ::testing::TestParamInfo<RecordsSaveCase>& info) {
                           return info.param.sName;
                         });

}  // namespace
}  // namespace KVNFluidConfigDLL
