#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "diagnostics/application.h"
#include "log_test_support.h"

namespace KVNDebugDLL {
namespace {

using diagnostics_test::kFixedStamp;

class ObjectTreeLog : public ::testing::Test {
 protected:
  void SetUp() override {
    debug.emplace();
    debug->bLogging(true);
    debug->sLogDirectory(folder.Path());
    debug->SetLogClock(diagnostics_test::FixedTime);
  }
  std::vector<std::string> Log() const { return diagnostics_test::ReadLines(folder.File("KVNDebug.txt")); }

  diagnostics_test::TempFolder folder;
  std::optional<Application> debug;
};

TEST_F(ObjectTreeLog, RegistrationsGetPathsOfKeyAndFourDigitId) {
  EXPECT_EQ(debug->LogClassInit("Main"), 1);
  debug->SetParentClass(1);
  EXPECT_EQ(debug->LogClassInit("Sub"), 2);
  EXPECT_EQ(debug->LogClassInit2("clsCalc", 2), 3);
  const std::string stamp(kFixedStamp);
  EXPECT_EQ(Log(), (std::vector<std::string>{stamp + "ObjTree : 1 Init Main0001",
                                             stamp + "ObjTree : 2 Init Main0001.Sub0002",
                                             stamp + "ObjTree : 3 Init Main0001.Sub0002.clsCalc0003"}));
}

TEST_F(ObjectTreeLog, TerminationLogsThenRemovesAndReportsAFailedOne) {
  debug->LogClassInit("Main");
  debug->LogClassInit2("Sub", 1);
  debug->LogClassTerm(2);
  debug->LogClassTerm(2);
  const std::string stamp(kFixedStamp);
  const std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], stamp + "ObjTree : 2 Term Main0001.Sub0002");
  EXPECT_EQ(log[3], stamp + "ObjTree : FAILED to terminate class 0002");
}

TEST_F(ObjectTreeLog, DisabledCategoryLogsNothing) {
  debug->bLogging(false);
  debug->LogClassInit("Main");
  debug->LogClassTerm(1);
  debug->LogClassTerm(1);
  EXPECT_TRUE(Log().empty());
}

TEST_F(ObjectTreeLog, UnknownParentGivesARootNodeButRaisesWhenSetDirectly) {
  EXPECT_EQ(debug->LogClassInit2("Sub", -1), 1);
  EXPECT_THROW(debug->SetParentClass(-1), automation::RuntimeError);
  // The node prepared by the failed call is registered as a root.
  EXPECT_EQ(debug->LogClassInit("Other"), 2);
  EXPECT_EQ(Log().back(), std::string(kFixedStamp) + "ObjTree : 2 Init Other0002");
}

TEST_F(ObjectTreeLog, ObjectsOfOneThreadShareIdsUntilTheLastEnds) {
  {
    Application second;
    EXPECT_EQ(debug->LogClassInit("A"), 1);
    EXPECT_EQ(second.LogClassInit("B"), 2);
    second.SetParentClass(1);
    EXPECT_EQ(second.LogClassInit("C"), 3);
  }
  EXPECT_EQ(debug->LogClassInit("D"), 4);
  debug.reset();
  Application fresh;
  EXPECT_EQ(fresh.LogClassInit("E"), 1);
}

TEST_F(ObjectTreeLog, EachThreadHasItsOwnTree) {
  EXPECT_EQ(debug->LogClassInit("A"), 1);
  std::int32_t other = 0;
  std::thread([&] {
    Application onOtherThread;
    other = onOtherThread.LogClassInit("B");
  }).join();
  EXPECT_EQ(other, 1);
  EXPECT_EQ(debug->LogClassInit("C"), 2);
}

}  // namespace
}  // namespace KVNDebugDLL
