#pragma once
// Where the window tests save their screenshots: MERVANE_SCREENSHOT_DIR when it is set, else a
// folder in the test's temporary folder.

#include <cstdlib>
#include <filesystem>

namespace Mervane::testing {

inline std::filesystem::path ScreenshotFolder() {
  const char* chosen = std::getenv("MERVANE_SCREENSHOT_DIR");
  const std::filesystem::path folder = chosen != nullptr
                                           ? std::filesystem::path(chosen)
                                           : std::filesystem::temp_directory_path() / "mervane-screenshots";
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace Mervane::testing
