#include <gtest/gtest.h>

#include "diagnostics/application.h"

namespace KVNDebugDLL {
namespace {

TEST(CallTrace, IdsCountUpAndAreNeverReused) {
  Application debug;
  EXPECT_EQ(debug.Push("modMain", "Main"), 1);
  EXPECT_EQ(debug.Push("modMain", "Start"), 2);
  EXPECT_EQ(debug.Pop(1), 1);
  EXPECT_EQ(debug.Push("modMain", "Again"), 3);
  ASSERT_NE(debug.GetErrInfo(2), nullptr);
  EXPECT_EQ(debug.GetErrInfo(2)->sSubName(), "Start");
  EXPECT_EQ(debug.GetErrInfo(1), nullptr);
}

TEST(CallTrace, PopOfAFrameThatIsNotOpenChangesNothing) {
  Application debug;
  debug.Push("m", "p");
  EXPECT_EQ(debug.Pop(1), 1);
  for (const std::int32_t id : {1, 0, -1}) EXPECT_EQ(debug.Pop(id), -1) << id;
  EXPECT_EQ(debug.Push("m", "q"), 2);
}

TEST(CallTrace, ObjectsNumberTheirFramesIndependently) {
  Application first;
  Application second;
  EXPECT_EQ(first.Push("a", "b"), 1);
  EXPECT_EQ(first.Push("a", "c"), 2);
  EXPECT_EQ(second.Push("a", "b"), 1);
}

TEST(CallTrace, TraceListsOpenFramesOldestFirst) {
  Application debug;
  std::vector<std::string> trace{"left as passed"};
  debug.GetErrInfoTrace(trace);
  EXPECT_EQ(trace, std::vector<std::string>{"left as passed"});

  debug.Push("modMain", "Start");
  debug.Push("KVNFluidConfigDLL_Application_LongName", "ConvertFluidset");
  const std::int32_t third = debug.Push("clsCalc", "Calculate");
  debug.Error(third, automation::RuntimeError(11, "x"));
  debug.GetErrInfoTrace(trace);

  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0], "  Call  modMain" + std::string(18, ' ') + " Start" + std::string(20, ' ') + " 1 (1)");
  // A module name longer than 25 characters is cut.
  EXPECT_EQ(trace[1], "  Call  KVNFluidConfigDLL_Applica ConvertFluidset" + std::string(10, ' ') + " 2 (2)");
  EXPECT_EQ(trace[2],
            "  Trap  clsCalc" + std::string(18, ' ') + " Calculate" + std::string(16, ' ') + " 3 (3)");
}

TEST(CallTrace, TraceLineIsSixtySixCharactersForASingleDigitNumber) {
  Application debug;
  for (int i = 1; i <= 14; ++i) debug.Pop(debug.Push("x", "y"));
  debug.Push("a", "b");
  debug.Push("c", "d");
  EXPECT_EQ(debug.Push("modMain", "Calculate"), 17);
  std::vector<std::string> trace;
  debug.GetErrInfoTrace(trace);
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[2].size(), 66u);
  EXPECT_TRUE(trace[2].ends_with("3 (17)"));
}

TEST(CallTrace, VersionTexts) {
  Application debug;
  EXPECT_EQ(debug.sVersion(), "V1.00");
  EXPECT_EQ(debug.sFullVersion(), "1.0.0.0");
  EXPECT_FALSE(debug.sKVNDebugDLLPath().empty());
  EXPECT_NE(debug.sKVNDebugDLLPath().back(), '/');
}

}  // namespace
}  // namespace KVNDebugDLL
