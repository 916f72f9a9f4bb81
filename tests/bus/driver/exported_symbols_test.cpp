// libtalnet32.so shows its callers the C functions of its export table and nothing else: no
// class of the driver, no template it instantiated.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "bus/driver/talnet32_table.h"

namespace {

std::set<std::string> TableNames() {
#define TALNET32_NAME(name, parameters, arguments) #name,
  return {TALNET32_EXPORTS(TALNET32_NAME)};
#undef TALNET32_NAME
}

struct NmListing {
  int status = -1;
  std::set<std::string> names;
};

// The dynamic symbols the library defines, as `nm -D --defined-only` lists them (address, type,
// name on each line).
NmListing DefinedDynamicSymbols(const std::string& path) {
  NmListing listing;
  FILE* pipe = popen(("nm -D --defined-only '" + path + "'").c_str(), "r");
  if (pipe == nullptr) return listing;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::istringstream fields(line);
    std::string field, last;
    while (fields >> field) last = field;
    if (!last.empty()) listing.names.insert(last);
  }
  listing.status = pclose(pipe);
  return listing;
}

TEST(Talnet32ExportsTest, TheLibraryExportsTheRowsOfItsTableAndNothingElse) {
  const std::set<std::string> table = TableNames();
  EXPECT_EQ(table.size(), 57u);
  const NmListing listing = DefinedDynamicSymbols(TALNET32_PATH);
  ASSERT_TRUE(WIFEXITED(listing.status) && WEXITSTATUS(listing.status) == 0)
      << "nm failed on " << TALNET32_PATH;
  EXPECT_EQ(listing.names, table);
}

}  // namespace
