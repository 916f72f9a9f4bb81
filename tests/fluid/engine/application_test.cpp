// The engine: the library loaded from its folder (or missing from it), the version switch, the name
// table's searches, names corrected to the table's casing, custom fluids and the look-up
// database's fluids.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "automation/conversions.h"
#include "fluid/engine/register_classes.h"
#include "tests/fluid/engine/fluid_test_environment.h"
#include "tests/library_ini_file.h"

namespace KVNFluid2::testing {
namespace {

using mervane_test::ScopedEnvironment;

class ApplicationTest : public FluidTestEnvironment {};

TEST_F(ApplicationTest, TheVersionTextSelectsTheLayoutAndTheNameTable) {
  struct Case {
    const char* sVersion;
    bool bNewLayout;
  };
  for (const Case& c : {Case{"V5.73", false}, Case{"V5.74", true}, Case{"V10.00", false}}) {
    SCOPED_TRACE(c.sVersion);
    const ScopedEnvironment version("PELORIX_TEST_VERSION", c.sVersion);
    const auto application = NewApplication();
    EXPECT_EQ(application->sPelorixVersion(), c.sVersion);
    EXPECT_EQ(application->bNewLayout(), c.bNewLayout);
    // With the older layout the names come from the look-up database only; air is in both, water
    // in the library's table only.
    const auto asFluids = application->GetListFluid();
    const auto listed = [&](const char* sFluid) {
      return std::find(asFluids.begin(), asFluids.end(), sFluid) != asFluids.end();
    };
    EXPECT_EQ(listed("H2O"), c.bNewLayout);
    EXPECT_EQ(listed("C2H6O #2"), !c.bNewLayout);
    EXPECT_TRUE(listed("AiR"));
    std::string sAir = "AIR";
    EXPECT_EQ(application->CreateName(sAir)->sName(), "AiR");
    EXPECT_EQ(application->FindName("H2O", true), (std::vector<std::string>{c.bNewLayout ? "H2O" : ""}));
    // The library's copy is freed with the last engine, so the next one reads its settings anew.
  }
}

TEST_F(ApplicationTest, TheLibraryIsLoadedFromItsCanonicalFolder) {
  const auto application = NewApplication();
  EXPECT_EQ(application->sOxal23PelorixDir(), std::filesystem::canonical(sPelorixFolder).string());
  EXPECT_EQ(application->sPelorixVersion(), "V6.00");
  EXPECT_FALSE(application->sPelorixDatabaseVersion().empty());
  EXPECT_EQ(application->GetNrOfPelorixFluidHandles(), 0);
  EXPECT_GT(application->GetMaxPelorixFluidHandles(), 998);
}

// The folder is a program setting of the engine, in KVNFluid2.ini beside the engine's library; only
// an absolute folder is loaded from, and none is made.
TEST_F(ApplicationTest, TheProgramSettingsFileNamesTheLibrarysFolder) {
  const std::string sElsewhere = temp_.Path("elsewhere/Pelorix");
  std::filesystem::create_directories(sElsewhere);
  for (const auto& file : std::filesystem::directory_iterator(sPelorixFolder))
    std::filesystem::copy_file(file.path(), sElsewhere + "/" + file.path().filename().string());
  std::filesystem::remove_all(sPelorixFolder);
  {
    const mervane_test::LibraryIniFile ini(mervane_test::CodeOf(&RegisterClasses), "KVNFluid2.ini",
                                           "[Directories]\nPelorix Directory=" + sElsewhere + "/\n");
    const auto application = NewApplication();
    EXPECT_EQ(application->sOxal23PelorixDir(), std::filesystem::canonical(sElsewhere).string());
    EXPECT_EQ(application->sPelorixVersion(), "V6.00");
  }
  const mervane_test::LibraryIniFile ini(mervane_test::CodeOf(&RegisterClasses), "KVNFluid2.ini",
                                         "[Directories]\nPelorix Directory=elsewhere/Pelorix\n");
  const auto application = NewApplication();
  EXPECT_EQ(application->sPelorixVersion(), "#N/A");
  EXPECT_EQ(Log("Warning"), std::vector<std::string>{
                                "Can't load libpelorix.so into memory!\r\nExpected in elsewhere/Pelorix: "
                                "'elsewhere/Pelorix' is not an absolute folder"});
  EXPECT_FALSE(std::filesystem::exists("elsewhere"));
}

TEST_F(ApplicationTest, ALibraryMissingFromItsFolderIsLoggedAndLeavesTheOtherMethods) {
  std::filesystem::remove(sPelorixFolder + "/libpelorix.so");
  const auto application = NewApplication();
  EXPECT_EQ(application->sPelorixVersion(), "#N/A");
  EXPECT_EQ(application->sPelorixDatabaseVersion(), "#N/A");
  EXPECT_EQ(application->GetNrOfPelorixFluidHandles(), -1);
  EXPECT_EQ(application->GetMaxPelorixFluidHandles(), -1);
  const auto warnings = Log("Warning");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Can't load libpelorix.so into memory!\r\nExpected in " + sPelorixFolder + ": '" +
                             std::filesystem::canonical(sPelorixFolder).string() +
                             "/libpelorix.so' does not exist");
  // The look-up database still answers, and its formulas still give values.
  std::string sFluid = "N2";
  const auto nitrogen = application->CreateName(sFluid);
  std::string sMethod = "Q";
  std::string sPhase = "g";
  EXPECT_NEAR(nitrogen->CalculateDensityKgm3(300, 100000, sMethod, sPhase), 1.1233, 0.005);
  EXPECT_EQ(sMethod, "D");
  EXPECT_TRUE(Warnings(0).empty());
}

TEST_F(ApplicationTest, AFolderThatIsMissingIsReportedAndNotCreated) {
  std::filesystem::remove_all(sPelorixFolder);
  const auto application = NewApplication();
  EXPECT_EQ(application->sPelorixVersion(), "#N/A");
  EXPECT_FALSE(std::filesystem::exists(sPelorixFolder));
  EXPECT_EQ(
      Log("Warning"),
      (std::vector<std::string>{"Can't load libpelorix.so into memory!\r\nExpected in " + sPelorixFolder +
                                ": the folder '" + sPelorixFolder + "' does not exist"}));
}

TEST_F(ApplicationTest, NameSearchesOverTheTable) {
  const auto application = NewApplication();
  EXPECT_EQ(application->FindName("N2", true), (std::vector<std::string>{"N2"}));
  EXPECT_EQ(application->FindName("air", true), (std::vector<std::string>{"AiR"}));
  EXPECT_EQ(application->FindName("C2H4%", false), (std::vector<std::string>{"C2H4", "C2H4O #2"}));
  EXPECT_EQ(application->FindName("%H6O%", false), (std::vector<std::string>{"C2H6O #1"}));
  EXPECT_EQ(application->FindName("%", false), application->GetListFluid());
  EXPECT_GT(application->GetListFluid().size(), 100u);
  // Not in the table: the look-up database's fluids.
  EXPECT_EQ(application->FindName("C2H6O #2", true), (std::vector<std::string>{"C2H6O #2"}));
  std::vector<std::string> asLongName;
  std::vector<std::string> asName;
  application->FindLongName("%trogen", false, asLongName, asName);
  EXPECT_EQ(asLongName, (std::vector<std::string>{"Nitrogen"}));
  EXPECT_EQ(asName, (std::vector<std::string>{"N2"}));
  application->FindLongName("ethanol", true, asLongName, asName);
  EXPECT_EQ(asName, (std::vector<std::string>{"C2H6O #2"}));
  EXPECT_EQ(application->GetListLongName("n2"), (std::vector<std::string>{"Nitrogen"}));
}

TEST_F(ApplicationTest, CreatingFluidsByName) {
  const auto application = NewApplication();
  std::string sFluid = "air";
  EXPECT_EQ(application->CreateName(sFluid)->sName(), "AiR");
  EXPECT_EQ(sFluid, "AiR");
  // Known to the table and the database: the table's long names, the database's data.
  sFluid = "n2";
  const auto nitrogen = application->CreateName(sFluid);
  EXPECT_EQ(nitrogen->sName(), "N2");
  EXPECT_EQ(nitrogen->asLongName(0), automation::Variant("Nitrogen"));
  EXPECT_DOUBLE_EQ(automation::CDbl(nitrogen->oData("dTempCritical")->vntValue()), 126.2);
  // Known to the database only: its name and long names.
  sFluid = "c2h6o #2";
  const auto ethanol = application->CreateName(sFluid);
  EXPECT_EQ(sFluid, "C2H6O #2");
  EXPECT_EQ(ethanol->asLongName(1), automation::Variant("Ethyl alcohol"));
  // Custom, in any case, with blanks: no look-up at all.
  sFluid = "  CUSTOM ";
  const auto custom = application->CreateName(sFluid, "Process gas");
  EXPECT_TRUE(custom->bCustom());
  EXPECT_EQ(custom->asLongName(0), automation::Variant("Process gas"));
  // Known nowhere.
  sFluid = "Unobtainium";
  const auto failure = Failure([&] { application->CreateName(sFluid); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(615));
  EXPECT_EQ(failure->Description(), "Fluid 'Unobtainium' is not in local database.");
  // A missing data item names its key.
  const auto missing = Failure([&] { nitrogen->oData("dNothing"); });
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->Description().starts_with("Property 'dNothing' is missing: "));
}

TEST_F(ApplicationTest, SeveralNamesDifferingOnlyInCaseMustBeChosenBetween) {
  // A second fluid "AIR" beside the library's "AiR", in the library's data file.
  std::string data = temp_.Read("programs/Kravenor/Oxal/pelorix-fluids.json");
  const std::size_t air = data.find("\"name\": \"AiR\"");
  ASSERT_NE(air, std::string::npos);
  const std::size_t start = data.rfind('{', air);
  int depth = 0;
  std::size_t end = start;
  for (; end < data.size(); ++end) {
    depth += data[end] == '{' ? 1 : data[end] == '}' ? -1 : 0;
    if (depth == 0) break;
  }
  std::string second = data.substr(start, end - start + 1);
  second.replace(second.find("\"AiR\""), 5, "\"AIR\"");
  data.insert(end + 1, ",\n" + second);
  temp_.Write("programs/Kravenor/Oxal/pelorix-fluids.json", data);
  const auto application = NewApplication();
  std::string sFluid = "air";
  const auto failure = Failure([&] { application->CreateName(sFluid); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(616));
  EXPECT_EQ(failure->Description(), "Multiple fluids found for air, please specify fluid AiR or AIR.");
  EXPECT_EQ(application->FindName("air", true), (std::vector<std::string>{""}));
  EXPECT_EQ(application->FindName("AIR", true), (std::vector<std::string>{"AIR"}));
  sFluid = "AIR";
  EXPECT_EQ(application->CreateName(sFluid)->sName(), "AIR");
}

TEST_F(ApplicationTest, ALookupFailureOtherThanNotFoundIsReportedAsItself) {
  ChangeLookup("DELETE FROM comp_tblRelationType WHERE CompTypeCode1 = 100;");
  const auto application = NewApplication();
  std::string sFluid = "C2H6O #2";
  const auto failure = Failure([&] { application->CreateName(sFluid); });
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->Number(), UserError(615));
  EXPECT_NE(failure->Source().find("Application.TryCreateName"), std::string::npos);
}

TEST_F(ApplicationTest, ASecondEngineLoadsTheSameLibraryAndOutlivesTheFirst) {
  auto first = NewApplication();
  const auto second = NewApplication();
  std::string sFluid = "N2";
  const auto nitrogen = second->CreateName(sFluid);
  first.reset();
  std::string sMethod = "F";
  std::string sPhase;
  EXPECT_NEAR(nitrogen->CalculateDensityKgm3(300, 100000, sMethod, sPhase), 1.1233, 0.005);
  EXPECT_EQ(second->GetNrOfPelorixFluidHandles(), 1);
}

}  // namespace
}  // namespace KVNFluid2::testing
