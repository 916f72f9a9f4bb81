// The editor's fluid list after an accepted custom fluid or mixture.
#include "app/core/fluid_choice_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Mervane {
namespace {

// Case and outer blanks do not make another name, but a blank inside does: "N 2" differs from
// "N2".
TEST(FluidChoiceRulesTest, OnlyAnotherNameCountsAsAChange) {
  EXPECT_FALSE(FluidNameChanged("N2", " n2 "));
  EXPECT_FALSE(FluidNameChanged("Mix", "MIX"));
  EXPECT_TRUE(FluidNameChanged("N2", "O2"));
  EXPECT_TRUE(FluidNameChanged("N2", "N 2"));
}

TEST(FluidChoiceRulesTest, TheListsSpellingWinsAndANewNameIsTheOneAddedEntry) {
  const std::vector<std::string> listed{"AIR", "N2", "O2"};
  // sScratch goes in as the accepted name and comes back in the list's spelling.
  struct Case {
    const char* sName;
    FluidListState before;
    std::string sScratch;
    FluidListState after;
    std::string sScratchAfter;
  };
  // Works on a copy, so listed stays at three entries and the added one always lands at index 3.
  const auto withAdded = [&](const std::string& sAdded) {
    std::vector<std::string> entries = listed;
    entries.push_back(sAdded);
    return entries;
  };
  // The earlier added entry goes in either case. "o2" matches index 2, so "MYGAS" is dropped and
  // the added index returns to -1; "NEWGAS" matches nothing and takes the place of "OLDGAS" at
  // index 3.
  for (const Case& c : {
           Case{"listed in another case",
                {withAdded("MYGAS"), 3, 3, "MYGAS"},
                "o2",
                {listed, 2, -1, "O2"},
                "O2"},
           Case{"a new name replaces the added one",
                {withAdded("OLDGAS"), 3, 3, "OLDGAS"},
                "NEWGAS",
                {withAdded("NEWGAS"), 3, 3, "NEWGAS"},
                "NEWGAS"},
           Case{"a mixture on a listed fluid",
                {listed, 1, -1, "N2"},
                "Mix",
                {withAdded("Mix"), 3, 3, "Mix"},
                "Mix"},
           Case{"blanks kept in the new entry",
                {listed, 0, -1, "AIR"},
                "MY GAS ",
                {withAdded("MY GAS "), 3, 3, "MY GAS "},
                "MY GAS "},
       }) {
    // The function writes to its second argument, and the row is const.
    std::string sScratch = c.sScratch;
    const FluidListState after = FollowAcceptedFluid(c.before, sScratch);
    EXPECT_EQ(after.asEntries, c.after.asEntries) << c.sName;
    EXPECT_EQ(after.iFluidIndex, c.after.iFluidIndex) << c.sName;
    EXPECT_EQ(after.iAddedFluidIndex, c.after.iAddedFluidIndex) << c.sName;
    EXPECT_EQ(after.sFluid, c.after.sFluid) << c.sName;
    EXPECT_EQ(sScratch, c.sScratchAfter) << c.sName;
  }
}

// "n2" matches index 0 and index 2; the later one is chosen, and its trailing blank is copied back
// too.
TEST(FluidChoiceRulesTest, OfSeveralMatchingEntriesTheLastIsChosen) {
  std::string sScratch = "n2";
  const FluidListState after = FollowAcceptedFluid({{"N2", "AIR", "n2 "}, 1, -1, "AIR"}, sScratch);
  EXPECT_EQ(after.iFluidIndex, 2);
  EXPECT_EQ(sScratch, "n2 ");
}

}  // namespace
}  // namespace Mervane
