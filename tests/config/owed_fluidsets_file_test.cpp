// The file of what the program owes an instrument: what is saved comes back whole (a kept fluidset
// with its look-up table and mixture, raw words of every type, NaN among them, writes cut short, a
// control mode); the file is the user's alone and replaced whole; nothing owed leaves no file; and a
// file that cannot be used is refused with the reason and left exactly as it was.
#include "config/owed_fluidsets_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "config/multifluidfile/refusal.h"
#include "datamodel/mix.h"
#include "datamodel/mix_component.h"
#include "tests/platform/temp_folder.h"

namespace KVNFluidConfigDLL {
namespace {

using automation::Variant;
using KVNMultiFluidFile::Refusal;

constexpr const char* kSerialNr = "SIM00003";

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
  records.lent.push_back({kSerialNr, 1, 0, oKept, SampleWords(), false, true});
  records.lent.push_back({kSerialNr, 4, 0, nullptr, {}, true, false});
  records.writes.push_back({kSerialNr, "ClearFluidset", 2, 0});
  records.lControlMode = 9;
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

class OwedFluidsetsFileTest : public ::testing::Test {
 protected:
  mervane_test::TempFolder folder;
  OwedFluidsetsFile file{folder.Path("Owed fluidsets")};

  static std::filesystem::perms Permissions(const std::string& sPath) {
    return std::filesystem::status(sPath).permissions();
  }
  // The refusal's reason, or "" when the file was taken.
  std::string Refused(const std::string& sSerialNr = kSerialNr) const {
    try {
      file.Load(sSerialNr);
    } catch (const Refusal& refusal) {
      return refusal.what();
    }
    return {};
  }
};

TEST_F(OwedFluidsetsFileTest, WhatIsSavedComesBackWhole) {
  file.Save(kSerialNr, Sample());
  const auto loaded = file.Load(kSerialNr);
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
  EXPECT_EQ(loaded->lent[1].oKept, nullptr);
  EXPECT_EQ(loaded->lent[1].lFluidNr, 4);
  ASSERT_EQ(loaded->writes.size(), 1U);
  EXPECT_EQ(loaded->writes[0].sAction, "ClearFluidset");
  EXPECT_EQ(loaded->writes[0].lFluidNr, 2);
  EXPECT_EQ(loaded->writes[0].sSerialNr, kSerialNr);
  EXPECT_EQ(loaded->lControlMode, 9);
}

TEST_F(OwedFluidsetsFileTest, TheFileIsTheUsersAloneAndNothingOwedLeavesNone) {
  EXPECT_FALSE(file.Load(kSerialNr).has_value()) << "no file, nothing owed";
  const std::string sPath = file.Path(kSerialNr);
  folder.Write("Owed fluidsets/" + std::filesystem::path(sPath).filename().string(), "{}");
  std::filesystem::permissions(sPath,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  file.Save(kSerialNr, Sample());
  EXPECT_EQ(Permissions(sPath), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
      << "a file readable by others before is the user's alone once written";
  file.Save(kSerialNr, {});
  EXPECT_FALSE(std::filesystem::exists(sPath));
  EXPECT_FALSE(file.Load(kSerialNr).has_value());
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
    ASSERT_TRUE(file.Load(sSerialNr).has_value()) << sSerialNr;
  }
  EXPECT_NE(file.Path("A/B"), file.Path("A%2FB"));
}

// Each file that cannot be used is refused with the reason and left byte for byte as it was.
TEST_F(OwedFluidsetsFileTest, AFileThatCannotBeUsedIsRefusedWithItsReasonAndLeftAsItIs) {
  file.Save("SIM00004", Sample());
  const std::string sOther = folder.Read("Owed fluidsets/SIM00004.json");
  file.Save(kSerialNr, Sample());
  const std::string sGood = folder.Read("Owed fluidsets/SIM00003.json");
  const auto replaced = [&](const std::string& sFrom, const std::string& sTo) {
    std::string sText = sGood;
    const auto at = sText.find(sFrom);
    EXPECT_NE(at, std::string::npos) << sFrom;
    return sText.replace(at, sFrom.size(), sTo);
  };
  struct Case {
    const char* sWhat;
    std::string sText;
    const char* sReason;
  };
  const std::vector<Case> cases{
      {"not JSON", "{\"format\": ", "it is not a JSON document"},
      {"another kind of file", "{\"format\": \"Mervane fluidset file\"}",
       "it is not a record of what the program owes an instrument"},
      {"a later version", replaced("\"version\": 1", "\"version\": 2"), "its format version 2 is not known"},
      {"another instrument's", sOther, "it belongs to the instrument with serial number SIM00004"},
      {"a fluidset beyond the instrument's", replaced("\"fluidNr\": 1", "\"fluidNr\": 9"),
       "lent[0].fluidNr is out of range"},
      {"a word of no known type", replaced("\"type\": \"byte\"", "\"type\": \"double\""),
       "lent[0].words[1].type is not a type of a word"},
      {"a word of the wrong length", replaced("\"bytes\": \"02\"", "\"bytes\": \"0202\""),
       "lent[0].words[1].bytes has not the length of a byte"},
      {"bytes that are not hexadecimal", replaced("\"bytes\": \"02\"", "\"bytes\": \"zz\""),
       "lent[0].words[1].bytes is not a row of hexadecimal bytes"},
      {"an action that neither writes, reads nor activates a fluidset",
       replaced("\"ClearFluidset\"", "\"EnterInstrumentSafeState\""),
       "interruptedWrites[0].action is not a write, read or activation of a fluidset"},
      {"a kept fluidset without its values", replaced("\"properties\"", "\"x\""), "is missing"},
      {"nested without end", std::string(100, '[') + std::string(100, ']'), "it nests deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    folder.Write("Owed fluidsets/SIM00003.json", c.sText);
    const std::string sReason = Refused();
    EXPECT_NE(sReason.find(c.sReason), std::string::npos) << sReason;
    EXPECT_EQ(folder.Read("Owed fluidsets/SIM00003.json"), c.sText) << "left as it was";
  }
}

// What it holds is written into the instrument: a file others may change is not used.
TEST_F(OwedFluidsetsFileTest, AFileOthersMayChangeIsRefused) {
  file.Save(kSerialNr, Sample());
  const std::string sPath = file.Path(kSerialNr);
  std::filesystem::permissions(sPath, std::filesystem::perms::group_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(Refused(), "others than the user may change it");
  std::filesystem::permissions(sPath, std::filesystem::perms::group_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(Refused(), "");
}

TEST_F(OwedFluidsetsFileTest, AFileThatCannotBeReadIsRefused) {
  const std::string sPath = file.Path(kSerialNr);
  std::filesystem::create_directories(sPath);  // a folder where the file should be
  EXPECT_EQ(Refused(), "it is a folder");
}

}  // namespace
}  // namespace KVNFluidConfigDLL
