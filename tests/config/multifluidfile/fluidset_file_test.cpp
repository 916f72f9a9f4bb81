// The fluidset file component: a data object written and read back whole under its key, files that
// are refused with the file and the reason and leave the data object as it was, and writes that fail
// part-way and leave the former file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "config/multifluidfile/file_component.h"
#include "config/multifluidfile/register_classes.h"
#include "tests/config/multifluidfile/fluidset_data.h"

namespace KVNMultiFluidFile {
namespace {

// Built during static initialisation, before a fixture's SetUp asks for the component by name.
const automation::LinkedLibrary kFileClasses(&KVNMultiFluidFile::RegisterClasses);

using Json = nlohmann::ordered_json;
using KVNDataClassic::Data;

std::string Contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void Put(const std::filesystem::path& path, const std::string& sText) {
  std::ofstream(path, std::ios::binary) << sText;
}

// Gives each test an empty folder and a component of its own. The process id and the test's name
// in the folder's name keep tests run side by side in separate processes apart.
class FluidsetFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("fluidset-file-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended early may have left a folder of this name, and the tests that list the
    // folder need it empty.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    component = automation::CreateObject<FileComponent>(FileComponent::kName);
  }
  // Runs after a failed ASSERT in the test body too, so the folder does not stay behind.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Path(const std::string& sName) const { return (folder_ / sName).string(); }
  // Subfolders are not entered and the order is unspecified, so the tests compare the result with
  // one name or none.
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    return names;
  }
  // The text of the filled data object's file, as a document to change.
  Json WrittenDocument() {
    const std::string sPath = Path("written.json");
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
    // nothing. The file stays in the folder as written.json.
    EXPECT_EQ(component->WriteData(testing::FilledData(), sPath, "Key"), "");
    return Json::parse(Contents(sPath));
  }

  std::filesystem::path folder_;
  std::shared_ptr<FileComponent> component;
};

TEST_F(FluidsetFileTest, WhatIsWrittenIsReadBackWholeWithTheKeyInOtherLetters) {
  auto written = testing::FilledData();
  auto fluidSet = written->aoFluidSets(4);
  // JSON has no number for NaN or the infinities, so these three check that the file carries each
  // of them in a way that tells them apart.
  fluidSet->dCapacity = std::numeric_limits<double>::quiet_NaN();
  fluidSet->dCapMax = std::numeric_limits<double>::infinity();
  fluidSet->dCapMin = -std::numeric_limits<double>::infinity();
  fluidSet->dCapacity0 = 1E+99;
  // The sum is 0.30000000000000004; written with fewer digits it would read back as 0.3, which is
  // another Double.
  fluidSet->dPup = 0.1 + 0.2;  // a Double that needs all its digits
  // The blanks at both ends must not be trimmed, and the tab, quotes and backslash need escaping
  // in JSON.
  written->oInstrData()->sSerialNr = " M12345678A \t\"quoted\" \\ ";
  const std::string sPath = Path("instrument.json");
  ASSERT_EQ(component->WriteData(written, sPath, "Key-é"), "");

  auto read = std::make_shared<Data>();
  ASSERT_EQ(component->ReadData(sPath, "KEY-é", read), "");
  testing::ExpectSameFileContents(*written, *read);
  // The finished file stands alone: no helper file of the write is left beside it.
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"instrument.json"});
}

TEST_F(FluidsetFileTest, AFreshDataObjectIsWrittenAndReadBackAsFresh) {
  const auto fresh = std::make_shared<Data>();
  ASSERT_EQ(component->WriteData(fresh, Path("fresh.json"), "k"), "");
  // Reading starts from a filled object, so the points, unit types and components it holds must be
  // gone afterwards, not merely left alone where the file has none.
  auto read = testing::FilledData();
  ASSERT_EQ(component->ReadData(Path("fresh.json"), "K", read), "");
  testing::ExpectSameFileContents(*fresh, *read);
}

// Each case spoils one thing in an otherwise good document, so the reason found in the text
// belongs to that change.
TEST_F(FluidsetFileTest, ARefusedFileNamesTheFileAndTheReasonAndLeavesTheObjectAsItWas) {
  struct Case {
    const char* sWhat;
    // It may change the document in place and dump it, or ignore it and return a text of its own,
    // such as 100000 opening brackets.
    std::function<std::string(Json&)> make;  // the file's text made from the written document
    const char* sReason;
  };
  const auto dumped = [](const Json& document) { return document.dump(); };
  const Case cases[] = {
      {"another key",
       [&](Json& d) {
         d["key"] = "other";
         return dumped(d);
       },
       "it was made for another key"},
      {"truncated",
       [&](Json& d) {
         const std::string s = dumped(d);
         return s.substr(0, s.size() / 2);
       },
       "it is not a JSON document"},
      {"empty", [](Json&) { return std::string(); }, "it is not a JSON document"},
      {"not JSON", [](Json&) { return std::string("[fluidsets]\nkey=Key\n"); }, "it is not a JSON document"},
      {"a number beyond a Double", [](Json&) { return std::string("363333e333"); },
       "it is not a JSON document"},
      {"a JSON array", [](Json&) { return std::string("[1, 2]"); }, "the document is not an object"},
      {"another format",
       [&](Json& d) {
         d["format"] = "Something else";
         return dumped(d);
       },
       "it is not a fluidset file"},
      {"a later version",
       [&](Json& d) {
         d["version"] = 2;
         return dumped(d);
       },
       "its format version 2 is not known (this program reads version 1)"},
      {"no version",
       [&](Json& d) {
         d.erase("version");
         return dumped(d);
       },
       "member version is missing"},
      {"a missing property",
       [&](Json& d) {
         // The reason gives the full path with the slot number, so the text alone locates the gap
         // in the file.
         d["fluidsets"][3]["properties"].erase("dCapacity");
         return dumped(d);
       },
       "member fluidsets[3].properties.dCapacity is missing"},
      {"no mixture",
       [&](Json& d) {
         d["fluidsets"][9].erase("mixture");
         return dumped(d);
       },
       "member fluidsets[9].mixture is missing"},
      {"a number as text",
       [&](Json& d) {
         d["instrument"]["sSerialNr"] = 5;
         return dumped(d);
       },
       "instrument.sSerialNr is not a text"},
      {"a text as number",
       [&](Json& d) {
         d["fluidsets"][0]["properties"]["dKp"] = "1.5";
         return dumped(d);
       },
       "fluidsets[0].properties.dKp is not a number"},
      {"a fraction as whole number",
       [&](Json& d) {
         // Cutting off the fraction would quietly give fluid number 1, so the value has to be
         // refused instead.
         d["fluidsets"][0]["properties"]["lFluidNr"] = 1.5;
         return dumped(d);
       },
       "fluidsets[0].properties.lFluidNr is not a whole number"},
      {"a whole number beyond its type",
       [&](Json& d) {
         // This is 2 to the power 32. Narrowed to 32 bits it would become 0, a believable value,
         // so the range must be checked before the conversion.
         d["fluidsets"][0]["properties"]["lFluidNr"] = 4294967296LL;
         return dumped(d);
       },
       "fluidsets[0].properties.lFluidNr is out of range"},
      {"a byte beyond its type",
       [&](Json& d) {
         // Narrowed to a byte, 256 would become 0.
         d["instrument"]["bytOpenFromZero"] = 256;
         return dumped(d);
       },
       "instrument.bytOpenFromZero is out of range"},
      {"a negative byte",
       [&](Json& d) {
         // The lower end of the range: narrowed to a byte, -1 would become 255.
         d["instrument"]["bytOpenFromZero"] = -1;
         return dumped(d);
       },
       "instrument.bytOpenFromZero is out of range"},
      {"a number as switch",
       [&](Json& d) {
         d["instrument"]["bGasInstrument"] = 1;
         return dumped(d);
       },
       "instrument.bGasInstrument is not true or false"},
      {"nine fluidsets",
       [&](Json& d) {
         // Index 9 is the last of the ten, so the nine left are whole and only their number is
         // wrong.
         d["fluidsets"].erase(9);
         return dumped(d);
       },
       "it holds 9 fluidsets instead of 10"},
      {"a falling look-up table",
       [&](Json& d) {
         // Slot 2 was filled with seed 3, so its first point is (3.25, 3.5), and a second point at
         // (0, 0) falls below it.
         d["fluidsets"][2]["lookUpTable"][1] = Json::array({0.0, 0.0});
         return dumped(d);
       },
       "fluidsets[2].lookUpTable[1] is refused by the look-up table"},
      {"a point of one number",
       [&](Json& d) {
         d["fluidsets"][2]["lookUpTable"][0] = Json::array({1.0});
         return dumped(d);
       },
       "fluidsets[2].lookUpTable[0] is not a pair of numbers"},
      {"a blank unit type name",
       [&](Json& d) {
         // Two spaces rather than an empty text: a name made only of blanks is refused as well.
         d["fluidsets"][1]["capacityUnitTypes"][0]["name"] = "  ";
         return dumped(d);
       },
       "fluidsets[1].capacityUnitTypes[0].name is blank"},
      {"a mixture component that is no object",
       [&](Json& d) {
         d["fluidsets"][5]["mixture"]["components"][1] = 3;
         return dumped(d);
       },
       "fluidsets[5].mixture.components[1] is not an object"},
      {"nesting deeper than the format",
       [](Json&) { return std::string(100000, '[') + std::string(100000, ']'); },
       "it nests deeper than a fluidset file does"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // Written anew for each case, since make changes it and an earlier case's fault could
    // otherwise be the one reported.
    Json document = WrittenDocument();
    const std::string sPath = Path("refused.json");
    Put(sPath, c.make(document));
    auto data = std::make_shared<Data>();
    const std::string sText = component->ReadData(sPath, "KEY", data);
    EXPECT_TRUE(sText.starts_with("The fluidset file \"" + sPath + "\" cannot be read: ")) << sText;
    EXPECT_NE(sText.find(c.sReason), std::string::npos) << sText;
    // Compared with a fresh object, so nothing may be kept of the parts read before the fault.
    // With the mixture missing from slot 9, slots 0 to 8 were good and must still not show up.
    testing::ExpectSameFileContents(Data(), *data);
  }
}

TEST_F(FluidsetFileTest, AFileThatCannotBeOpenedIsRefused) {
  // The second path is the folder itself: Linux lets a folder be opened for reading, and only the
  // read then fails.
  for (const std::string& sPath : {Path("missing.json"), folder_.string()}) {
    SCOPED_TRACE(sPath);
    auto data = std::make_shared<Data>();
    const std::string sText = component->ReadData(sPath, "KEY", data);
    EXPECT_TRUE(sText.starts_with("The fluidset file \"" + sPath + "\" cannot be read: ")) << sText;
  }
}

// Writes stop with EFBIG beyond the size limit, for every user; the signal that would end the
// process is ignored for the test's span.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &former_);
    // The signal is ignored before the limit is lowered, because its default action ends the
    // process.
    formerHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = former_;
    // Only the soft limit is lowered; the hard one stays, so a process without privileges can
    // raise it again.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // A copy would restore the limit and the handler a second time, perhaps in the middle of another
  // limit's span.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // Undone in reverse order: the limit is raised first, so the low limit is never in force with
  // the former handler back in place.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &former_);
    ::signal(SIGXFSZ, formerHandler_);
  }

 private:
  rlimit former_{};
  sighandler_t formerHandler_;
};

// The three cases fail at different points: while bytes reach the disk, on a text that cannot be
// stored, and with nothing to write at all.
TEST_F(FluidsetFileTest, AWriteThatFailsLeavesTheFormerFileAndNoOtherBehind) {
  const std::string sPath = Path("instrument.json");
  const std::string sFormer = "the former file";
  struct Case {
    const char* sWhat;
    std::function<std::string()> write;
  };
  const Case cases[] = {
      {"the disk refuses more bytes half-way",
       [&] {
         // The filled object's file is larger than 4096 bytes, so the write breaks off inside it.
         // The limit ends with the lambda and does not touch the file work of the checks.
         const FileSizeLimit limit(4096);
         return component->WriteData(testing::FilledData(), sPath, "Key");
       }},
      {"a text that is not UTF-8",
       [&] {
         auto data = testing::FilledData();
         // In UTF-8 the byte E9 opens a sequence of three, and the letters "on" cannot continue
         // it. The escape ends before the "o", which is no hexadecimal digit.
         data->aoFluidSets(3)->sFluid = "N\xE9on";
         return component->WriteData(data, sPath, "Key");
       }},
      {"no data object", [&] { return component->WriteData(nullptr, sPath, "Key"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // Put back for each case, so every failing write meets the same former file.
    Put(sPath, sFormer);
    EXPECT_NE(c.write(), "");
    EXPECT_EQ(Contents(sPath), sFormer);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"instrument.json"});
  }
}

TEST_F(FluidsetFileTest, AFileInAFolderThatDoesNotExistOrInPlaceOfAFolderIsNotWritten) {
  // One path has no parent folder, the other names a folder that already exists.
  for (const std::string& sPath : {Path("no folder/instrument.json"), folder_.string()}) {
    SCOPED_TRACE(sPath);
    const std::string sText = component->WriteData(testing::FilledData(), sPath, "Key");
    EXPECT_TRUE(sText.starts_with("The fluidset file \"" + sPath + "\" cannot be written: ")) << sText;
  }
  // An empty listing also shows that the missing parent folder was not created.
  EXPECT_TRUE(FilesInFolder().empty());
}

}  // namespace
}  // namespace KVNMultiFluidFile
