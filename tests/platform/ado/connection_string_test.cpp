#include "platform/ado/connection_string.h"

#include <gtest/gtest.h>

#include "automation/runtime_error.h"
#include "platform/ado/error_numbers.h"

namespace ado {
namespace {

using Entries = std::vector<ConnectionString::Entry>;

TEST(ConnectionString, ReadsTheFormsTheLibrariesBuild) {
  const std::vector<std::pair<std::string, Entries>> cases{
      {"DSN=KVNLookupODBC;uid=KVNLookup;pwd=secret;",
       {{"DSN", "KVNLookupODBC"}, {"uid", "KVNLookup"}, {"pwd", "secret"}}},
      // The application suffix follows the closing ";" of the password: two in a row.
      {"DSN=a;uid=u;pwd=p;;APP=Mervane", {{"DSN", "a"}, {"uid", "u"}, {"pwd", "p"}, {"APP", "Mervane"}}},
      {"Driver={Microsoft Access Driver (*.mdb)};Dbq=/data/add on.mdb;SystemDB=/data/KVNCommonDB.mdw",
       {{"Driver", "Microsoft Access Driver (*.mdb)"},
        {"Dbq", "/data/add on.mdb"},
        {"SystemDB", "/data/KVNCommonDB.mdw"}}},
      {" Key = spaced value ; x={a;b=}}c} ", {{"Key", "spaced value"}, {"x", "a;b=}c"}}},
      {"pwd=", {{"pwd", ""}}},
      {"", {}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ConnectionString::Parse(text).Entries(), expected) << text;
  }
  const auto parsed = ConnectionString::Parse("DSN=first;dsn=second");
  EXPECT_EQ(parsed.Value("Dsn"), "first");
  EXPECT_EQ(parsed.Value("uid"), std::nullopt);
}

TEST(ConnectionString, MalformedTextIsRefusedWithoutQuotingItsValues) {
  for (const std::string text : {"DSN=x;pwd=se;cret", "DSN=x;pwd={secret", "=secret", "pwd={secret}x;"}) {
    try {
      ConnectionString::Parse(text);
      ADD_FAILURE() << text;
    } catch (const automation::RuntimeError& failure) {
      EXPECT_EQ(failure.Number(), error::kInvalidArgument) << text;
      EXPECT_TRUE(failure.Description().starts_with("The connection string is malformed: entry ")) << text;
      EXPECT_EQ(failure.Description().find("cret"), std::string::npos) << failure.Description();
    }
  }
}

TEST(ConnectionString, QuotedValuesReadBackUnchanged) {
  for (const std::string value : {"plain", "a;b", "{x}", " blank", "k=v", ""}) {
    EXPECT_EQ(ConnectionString::Parse("key=" + QuotedConnectionValue(value)).Value("key"), value) << value;
  }
  EXPECT_EQ(QuotedConnectionValue("plain"), "plain");
}

}  // namespace
}  // namespace ado
