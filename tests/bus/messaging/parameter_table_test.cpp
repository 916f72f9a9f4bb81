#include "bus/messaging/parameter_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "automation/text.h"

namespace KVNBusComTalnetDLL {
namespace {

TEST(ParameterTable, Holds188DescriptorsOf161Names) {
  auto rows = ParameterTable::Rows();
  EXPECT_EQ(rows.size(), 188u);
  int named = 0;
  for (const auto& row : rows) named += row.sName.empty() ? 0 : 1;
  EXPECT_EQ(named, 161);
}

TEST(ParameterTable, NumbersAndNamesAreUniqueWithoutCase) {
  std::set<std::int32_t> numbers;
  std::set<std::string> names;
  for (const auto& row : ParameterTable::Rows()) {
    EXPECT_TRUE(numbers.insert(row.lNr).second) << row.lNr;
    if (!row.sName.empty()) {
      EXPECT_TRUE(names.insert(automation::ToUpper(row.sName)).second) << row.sName;
    }
  }
}

TEST(ParameterTable, StringLengthIsSetOnlyForFixedLengthStrings) {
  const std::map<std::int32_t, std::uint8_t> fixed{{61, 8},  {62, 8},   {129, 7},
                                                   {242, 7}, {240, 20}, {244, 20}};
  for (const auto& row : ParameterTable::Rows()) {
    auto it = fixed.find(row.lNr);
    EXPECT_EQ(row.bytStrLen, it == fixed.end() ? 0 : it->second) << row.lNr;
    if (row.bytStrLen != 0) {
      EXPECT_EQ(row.bytParmType, kString) << row.lNr;
    }
    EXPECT_LE(row.bytParmType, kString) << row.lNr;
  }
}

TEST(ParameterTable, NamesMatchWithoutCase) {
  for (const char* name : {"InitReset", "initreset", "INITRESET", "Initreset"}) {
    EXPECT_EQ(ParameterTable::FindNumberByName(name), 7) << name;
  }
  EXPECT_EQ(ParameterTable::FindNumberByName("LOOKI"), 226);
  EXPECT_EQ(ParameterTable::FindNumberByName("POLYCNST B"), 14);
  EXPECT_EQ(ParameterTable::FindNumberByName("Temperature"), std::nullopt);
  EXPECT_EQ(ParameterTable::FindNumberByName(""), std::nullopt);
  EXPECT_EQ(ParameterTable::FindNumberByName("Polycnst I"), std::nullopt);
}

TEST(ParameterTable, ExactRows) {
  struct Case {
    std::int32_t lNr;
    const char* sName;
    clsComFBParameter descriptor;
  };
  const Case cases[] = {
      {1, "IdentString", {1, 0, 0, kString, 0}},
      {7, "Initreset", {7, 0, 10, kChar, 0}},
      {12, "ControlMode", {12, 1, 4, kChar, 0}},
      {21, "Capacity", {21, 1, 13, kFloat, 0}},
      {25, "FluidName", {25, 1, 17, kString, 0}},
      {55, "ValveOut", {55, 114, 1, kLong, 0}},
      {75, "AnOutCorZS", {75, 1, 21, kInt, 0}},
      {142, "Temperatur", {142, 33, 7, kFloat, 0}},
      {155, "SensorName", {155, 1, 17, kString, 0}},
      {164, "Relay/TTL", {164, 115, 11, kChar, 0}},
      {244, "CapUnitTypeName", {244, 1, 30, kString, 20}},
      {300, "SensorCalibrationTemperature", {300, 116, 20, kFloat, 0}},
      {339, "SetpointMinimum", {339, 114, 14, kFloat, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParameterTable::FindByNumber(c.lNr), c.descriptor) << c.lNr;
    ASSERT_NE(ParameterTable::FindRowByName(c.sName), nullptr) << c.sName;
    EXPECT_EQ(ParameterTable::FindRowByName(c.sName)->Descriptor(), c.descriptor) << c.sName;
  }
}

TEST(ParameterTable, UnnamedRowsAreReachedByNumberOnly) {
  EXPECT_EQ(ParameterTable::FindByNumber(313), (clsComFBParameter{313, 124, 21, kString, 0}));
  EXPECT_EQ(ParameterTable::FindByNumber(358), (clsComFBParameter{358, 126, 16, kFloat, 0}));
  EXPECT_EQ(ParameterTable::FindRowByNumber(345)->sName, "");
  for (std::int32_t missing : {0, 26, 312, 359, -1, 999}) {
    EXPECT_EQ(ParameterTable::FindByNumber(missing), std::nullopt) << missing;
  }
}

TEST(ParameterTable, AliasedRowsShareProcessAndParameter) {
  const std::pair<std::int32_t, std::int32_t> pairs[] = {{19, 50},   {20, 51},   {25, 155}, {110, 247},
                                                         {111, 248}, {112, 243}, {113, 244}};
  for (auto [a, b] : pairs) {
    auto da = *ParameterTable::FindByNumber(a);
    auto db = *ParameterTable::FindByNumber(b);
    EXPECT_EQ(da.bytProc, db.bytProc) << a << " " << b;
    EXPECT_EQ(da.bytParm, db.bytParm) << a << " " << b;
  }
}

}  // namespace
}  // namespace KVNBusComTalnetDLL
