#include "settings/private_setting.h"

#include <gtest/gtest.h>

#include "settings/component_entry.h"

namespace KVNSettings {
namespace {

using std::string_literals::operator""s;
using Names = std::vector<std::string>;

TEST(AddBackslash, EndsThePathWithOneSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/app", "/opt/app/"},
      {"/opt/app/", "/opt/app/"},
      {"/opt/app  ", "/opt/app/"},
      {"/opt/app/ ", "/opt/app/"},
      {"", "/"},
      {"  ", "/"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(AddBackslash(path), expected) << path;
}

TEST(DeSerialize, SplitsNulTerminatedNames) {
  Names names{"stale", "stale", "stale"};
  EXPECT_EQ(DeSerialize("A\0B\0"s, names), 2);
  EXPECT_EQ(names, (Names{"A", "B"}));
  EXPECT_EQ(DeSerialize("A\0Bcut"s, names), 1);  // a cut last name is dropped
  EXPECT_EQ(names, (Names{"A"}));
  EXPECT_EQ(DeSerialize("", names), 0);
  EXPECT_EQ(names, (Names{""}));
}

TEST(ComponentEntry, KeyAndValue) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"KVNCompDB", ".dll", "KVNCompDB.dll"},
      {"KVNCompDB", "dll", "KVNCompDB.dll"},
      {"KVNCompDB", "", "KVNCompDB"},
      {"Odd=", "", "Odd"},
  };
  for (const auto& [name, extension, key] : cases) EXPECT_EQ(ComponentKey(name, extension), key);
  EXPECT_EQ(ComponentValue("1.2.0.3", "/opt/mervane"), "1.2.0.3?/opt/mervane");
}

TEST(ComponentEntry, TimestampFormat) {
  setenv("TZ", "UTC", 1);
  tzset();
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(RegisterTimestamp(1700000000), "14-Nov-2023 22:13:20");
}

}  // namespace
}  // namespace KVNSettings
