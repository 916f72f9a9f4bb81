// Channel numbers of the node table: consecutive per module, wide modules' process ranges.
#include "bus/driver/node_table.h"

#include <gtest/gtest.h>

namespace talnet32 {
namespace {

void AddModule(NodeTable& table, int node, int type, std::string number = "M") {
  table.Update(node, [&](NodeEntry& entry) {
    entry.moduleType = type;
    entry.primaryAddress = node;
    entry.moduleNumber = number;
  });
}

TEST(NodeTable, FreshTableHasNoModules) {
  NodeTable table;
  EXPECT_EQ(table.ModuleType(1), -1);
  EXPECT_EQ(table.ModuleType(0), -1);
  EXPECT_EQ(table.ModuleType(126), -1);
  EXPECT_EQ(table.DeviceKind(5), 0);
  EXPECT_FALSE(table.ModuleNumber(5));
  EXPECT_EQ(table.Channel(5, 1), 0);
  EXPECT_FALSE(table.NodeProcessOf(1, 125));
  EXPECT_EQ(table.HighestNode(3), 3);
}

TEST(NodeTable, WideModuleGetsSixteenConsecutiveChannels) {
  NodeTable table;
  AddModule(table, 2, 7);  // one channel: number 1
  AddModule(table, 6, 5);  // sixteen channels: numbers 2 to 17
  table.AssignChannels(125);
  EXPECT_EQ(table.Channel(2, 1), 1);
  for (int process = 11; process <= 18; ++process) EXPECT_EQ(table.Channel(6, process), process - 10 + 1);
  for (int process = 21; process <= 28; ++process) EXPECT_EQ(table.Channel(6, process), process - 12 + 1);
  EXPECT_EQ(table.Channel(6, 19), 0);
  EXPECT_EQ(table.HighestChannel(), 17);
  EXPECT_EQ(table.HighestNode(3), 6);

  const auto first = table.NodeProcessOf(2 + 7, 125);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->node, 6);
  EXPECT_EQ(first->process, 18) << "channel 8 of the module is process 18";
  const auto ninth = table.NodeProcessOf(2 + 8, 125);
  ASSERT_TRUE(ninth);
  EXPECT_EQ(ninth->process, 21);
}

// Channel counts and module types come from the nodes: none may reach past the tables.
TEST(NodeTable, ReportedCountsBeyondTheTablesGiveNoChannel) {
  NodeTable table;
  AddModule(table, 2, 7);
  AddModule(table, 3, 120);  // a module type the device table does not know
  table.Update(2, [](NodeEntry& entry) {
    entry.channels = 200;
    entry.deviceKind = 2;
  });
  table.AssignChannels(125);
  EXPECT_EQ(table.Channel(2, 16), 16);
  for (int process : {17, 100, 200, 255}) EXPECT_EQ(table.Channel(2, process), 0) << process;
  EXPECT_EQ(table.ModuleType(3), 120);
  EXPECT_EQ(table.Channel(3, 1), 17) << "an unknown module type counts one channel";
  EXPECT_EQ(table.HighestChannel(), 17);
}

TEST(NodeTable, ModuleNumberBlanksCharactersAbove127) {
  NodeTable table;
  AddModule(table, 4, 7, "AB\xC3\xA9");
  EXPECT_EQ(table.ModuleNumber(4), "AB  ");
}

}  // namespace
}  // namespace talnet32
