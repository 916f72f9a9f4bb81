#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The source folders in build order, as the build lists them (joined by commas).
std::vector<std::string> SourceFolders() {
  std::vector<std::string> folders;
  std::istringstream list(MERVANE_SOURCE_FOLDERS);
  for (std::string folder; std::getline(list, folder, ',');) folders.push_back(folder);
  return folders;
}

// The position in `folders` of the folder that holds `path` (the longest listed prefix), or -1.
int OwningFolder(const std::vector<std::string>& folders, const std::string& path) {
  int owner = -1;
  std::size_t longest = 0;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const std::string prefix = folders[i] + "/";
    if (path.starts_with(prefix) && prefix.size() > longest) {
      owner = static_cast<int>(i);
      longest = prefix.size();
    }
  }
  return owner;
}

// Arrows point down: a folder includes headers of its own and of folders listed before it, never of
// one listed after it and never of the tests, so the include graph between folders has no cycle.
TEST(Layering, FoldersIncludeOnlyFoldersBelowThem) {
  const std::filesystem::path root(MERVANE_SOURCE_DIR);
  const auto folders = SourceFolders();
  ASSERT_FALSE(folders.empty());
  for (std::size_t i = 0; i < folders.size(); ++i) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folders[i])) {
      const auto relative = std::filesystem::relative(entry.path(), root).string();
      if (OwningFolder(folders, relative) != static_cast<int>(i)) continue;
      const auto extension = entry.path().extension();
      if (extension != ".h" && extension != ".cpp") continue;
      std::ifstream file(entry.path());
      for (std::string line; std::getline(file, line);) {
        if (!line.starts_with("#include \"")) continue;
        const std::string included = line.substr(10, line.find('"', 10) - 10);
        EXPECT_FALSE(included.starts_with("tests/")) << relative << ": " << line;
        const int target = OwningFolder(folders, included);
        EXPECT_LE(target, static_cast<int>(i))
            << relative << " (" << folders[i] << ") includes " << included << " of the higher folder "
            << (target >= 0 ? folders[target] : "?");
      }
    }
  }
}

}  // namespace
