#pragma once
// A temporary log folder per test, the log read back line by line, and a fixed clock.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/log_timestamp.h"

namespace diagnostics_test {

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("kvndebug-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The file's lines, split at CR LF; a missing file has none.
inline std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  const std::string text = content.str();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// 05-Mar-2019 14:07:09.425
inline KVNDebugDLL::LogTime FixedTime() {
  using namespace std::chrono;
  return local_days{year{2019} / 3 / 5} + hours{14} + minutes{7} + seconds{9} + milliseconds{425};
}

inline constexpr const char* kFixedStamp = "05-Mar-2019 14:07:09.42 ";

}  // namespace diagnostics_test
