#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Libraries stay free of the user-interface toolkit: only the program's own folder includes it.
TEST(Libraries, IncludeNothingOfQt) {
  const std::filesystem::path root(MERVANE_SOURCE_DIR);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const auto relative = std::filesystem::relative(entry.path(), root).string();
    if (relative.starts_with("app") || relative.starts_with("build") || relative.starts_with(".")) continue;
    const auto extension = entry.path().extension();
    if (extension != ".h" && extension != ".cpp") continue;
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) {
      const bool includesQt = line.starts_with("#include <Q") || line.starts_with("#include <qt");
      EXPECT_FALSE(includesQt) << relative << ": " << line;
    }
  }
}

}  // namespace
