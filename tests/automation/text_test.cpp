#include "automation/text.h"

#include <gtest/gtest.h>

#include <map>

namespace automation {
namespace {

TEST(Text, ComparesWithoutCase) {
  EXPECT_TRUE(EqualsNoCase("InitReset", "INITRESET"));
  EXPECT_FALSE(EqualsNoCase("InitReset", "InitResets"));
  EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
  EXPECT_GT(CompareNoCase("abcd", "ABC"), 0);
  EXPECT_EQ(ToUpper("Flow 1,5"), "FLOW 1,5");
  EXPECT_EQ(ToLower("Flow"), "flow");
}

TEST(Text, TrimsBlanksOnlyWhereAsked) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
    std::string_view trimmedEnd;
  };
  for (const Case& c : {Case{"", "", ""}, Case{"   ", "", ""}, Case{" ln/min  ", "ln/min", " ln/min"},
                        Case{"N2", "N2", "N2"}, Case{"Air\t ", "Air\t", "Air\t"}}) {
    EXPECT_EQ(Trim(c.text), c.trimmed) << '"' << c.text << '"';
    EXPECT_EQ(TrimEnd(c.text), c.trimmedEnd) << '"' << c.text << '"';
  }
}

TEST(Text, LessNoCaseFindsMapEntriesInAnyCase) {
  std::map<std::string, int, LessNoCase> table{{"Initreset", 1}};
  EXPECT_EQ(table.count("InitReset"), 1u);
}

}  // namespace
}  // namespace automation
