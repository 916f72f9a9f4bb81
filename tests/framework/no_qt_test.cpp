#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The program's window code and its tests, which alone may include Qt.
bool IsProgramWindowCode(std::string relative) {
  if (relative.starts_with("tests/")) relative.erase(0, 6);
  return relative.starts_with("app/") && !relative.starts_with("app/core/");
}

TEST(Libraries, OnlyTheWindowCodeOfTheProgramMayIncludeQt) {
  EXPECT_TRUE(IsProgramWindowCode("app/adv_msg_box.cpp"));
  EXPECT_TRUE(IsProgramWindowCode("tests/app/adv_msg_box_test.cpp"));
  for (const char* path : {"app/core/number_texts.cpp", "tests/app/core/number_texts_test.cpp",
                           "application.cpp", "diagnostics/application.cpp", "tests/apparatus.cpp"})
    EXPECT_FALSE(IsProgramWindowCode(path)) << path;
}

// Libraries stay free of the user-interface toolkit: only the program's own folder includes it, and
// not its window-free core.
TEST(Libraries, IncludeNothingOfQt) {
  const std::filesystem::path root(MERVANE_SOURCE_DIR);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const auto relative = std::filesystem::relative(entry.path(), root).string();
    if (IsProgramWindowCode(relative) || relative.starts_with("build") || relative.starts_with(".")) continue;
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
