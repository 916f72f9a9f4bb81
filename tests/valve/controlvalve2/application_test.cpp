// The factory: its life in the object tree, the version check of the look-up database, the valves
// it makes and lists, and the pressure-difference range of pressure ranges.

#include "tests/valve/controlvalve2/valve_test_environment.h"

namespace KVNControlValve2::testing {
namespace {

using ApplicationTest = ValveTestEnvironment;

std::string Item(const Component& valve, const char* sKey) {
  return automation::CStr(valve.oData(automation::Variant(sKey))->vntValue());
}

TEST_F(ApplicationTest, RegistersItselfAndItsValvesInTheObjectTree) {
  const std::int32_t lParent = oDebug->LogClassInit("Client");
  {
    auto application = automation::CreateObject<Application>("KVNControlValve2.Application");
    application->ClassInitialize(oDebug, lParent);
    EXPECT_EQ(application->oDebug(), oDebug);
    EXPECT_EQ(application->sFullVersion(), "2.5.0.36");
    application->Create(5, 0);
  }
  std::vector<std::string> paths;
  for (const auto& line : Log("ObjTree")) paths.push_back(line.substr(line.find(' ') + 1));
  ASSERT_GE(paths.size(), 3u);
  EXPECT_TRUE(paths[1].starts_with("Init Client0001.AppCV")) << paths[1];
  const auto valve = std::find_if(paths.begin(), paths.end(), [](const std::string& path) {
    return path.find(".AppCV0002.oCV") != std::string::npos;
  });
  EXPECT_NE(valve, paths.end());
  EXPECT_TRUE(paths.back().starts_with("Term Client0001.AppCV")) << paths.back();
}

TEST_F(ApplicationTest, ValveCodeFourIsTheValveOfCodeFive) {
  auto application = NewApplication();
  for (const std::int32_t lRevision : {0, 1}) {
    const auto valve = application->Create(4, lRevision);
    EXPECT_EQ(Item(*valve, "lCompCode"), "5");
    EXPECT_EQ(Item(*valve, "sName"), "DM-5");
    EXPECT_EQ(Item(*valve, "lCompRevCode"), std::to_string(lRevision));
  }
  std::vector<std::string> asConfig;
  std::vector<std::int32_t> alRevision;
  application->GetListControlValveRev(4, asConfig, alRevision);
  EXPECT_EQ(asConfig, (std::vector<std::string>{"Standard", "Low power coil"}));
  EXPECT_EQ(alRevision, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(ApplicationTest, ListsTheValvesInNameOrder) {
  std::vector<std::string> asName;
  std::vector<std::int32_t> alValveCode;
  NewApplication()->GetListControlValve(asName, alValveCode);
  EXPECT_EQ(asName, (std::vector<std::string>{"BV-20", "DM-5", "DM-6", "DM-8", "No valve", "PV-9", "Q7-36"}));
  EXPECT_EQ(alValveCode, (std::vector<std::int32_t>{20, 5, 6, 8, 0, 9, 36}));
}

TEST_F(ApplicationTest, AValveTheLookupDatabaseLacksFailsWithItsError) {
  auto application = NewApplication();
  for (const auto& [lCode, lRevision] : {std::pair{7, 0}, std::pair{5, 2}}) {
    const auto failure =
        Failure([&, lCode = lCode, lRevision = lRevision] { application->Create(lCode, lRevision); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(532));
    EXPECT_TRUE(failure->Description().starts_with("Can not load data for ")) << failure->Description();
    EXPECT_TRUE(failure->Source().starts_with("Application.Create:")) << failure->Source();
  }
}

TEST_F(ApplicationTest, ALookupDatabaseOfAnotherVersionFailsTheInitialisation) {
  ChangeLookup("UPDATE base_tblInfo SET InfoValue = 'V1.00' WHERE InfoName = 'DBCompatibleVersion';");
  auto application = automation::CreateObject<Application>("KVNControlValve2.Application");
  const auto failure = Failure([&] { application->ClassInitialize(oDebug, 0); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(531));
  EXPECT_EQ(failure->Description(),
            "Incompatible version of KVNLookup database. KVNLookupDB 2.7.0.33 requires V2.00 compatible "
            "database, but current database is V1.00 compatible. ");
  EXPECT_TRUE(failure->Source().starts_with("Application.ClassInitialize:")) << failure->Source();
}

TEST_F(ApplicationTest, ThePressureDifferenceRangeOfPressureRangesFollowsThePracticalRule) {
  constexpr const char* kNote =
      " This warning can be ignored in case the in- and outlet pressure can be kept constant when the flow "
      "changes.";
  struct Case {
    double dPress2LoPa;
    double dPress2HiPa;
    double dMinimum;
    double dMaximum;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {100000,
       170000,
       40000,
       200000,
       {std::string(
            "1/802: Practical rule is used: minimum valve pressure difference = 20% of valve pressure "
            "inlet (<value>40000</value> <unit>Pa (d)</unit>).") +
        kNote}},
      {180000,
       190000,
       20000,
       120000,
       {std::string("1/811: Practical rule is violated: minimum valve pressure difference (inlet-outlet = "
                    "<value>20000</value> <unit>Pa (d)</unit>) is less than 20% of valve pressure inlet "
                    "(<value>40000</value> <unit>Pa (d)</unit>).") +
        kNote}},
      {100000, 150000, 50000, 200000, {}},
  };
  auto application = NewApplication();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dPress2HiPa);
    oDebug->ClearWarning();
    double dMinimum = 0;
    double dMaximum = 0;
    application->CalculateMinMaxPressureDifference(200000, 300000, c.dPress2LoPa, c.dPress2HiPa, false,
                                                   dMinimum, dMaximum);
    EXPECT_DOUBLE_EQ(dMinimum, c.dMinimum);
    EXPECT_DOUBLE_EQ(dMaximum, c.dMaximum);
    EXPECT_EQ(Warnings(), c.warnings);
  }
}

}  // namespace
}  // namespace KVNControlValve2::testing
