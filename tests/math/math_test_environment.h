#pragma once
// A diagnostics object that logs into a fresh temporary folder, and the log read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "diagnostics/application.h"
#include "tests/platform/temp_folder.h"

namespace KVNMath::testing {

class MathTest : public ::testing::Test {
 protected:
  MathTest() {
    debug_->bLogging(true);
    debug_->sLogDirectory(folder_.Path());
  }

  // The log lines that contain `marker`, from the marker on.
  std::vector<std::string> LogLines(const std::string& marker) const {
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      std::ifstream file(entry.path());
      for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto at = line.find(marker);
        if (at != std::string::npos) lines.push_back(line.substr(at));
      }
    }
    return lines;
  }

  // The log tells of one object only: registered under `key` in the object tree, then gone.
  void ExpectObjectTreeLifeOf(const std::string& key) const {
    const auto lines = LogLines("ObjTree : ");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Init " + key), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Term " + key), std::string::npos) << lines[1];
  }

  mervane_test::TempFolder folder_;
  std::shared_ptr<KVNDebugDLL::Application> debug_ = std::make_shared<KVNDebugDLL::Application>();
};

// The number a user error reaches its caller with.
constexpr std::int32_t UserError(std::int32_t number) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(automation::error::kUserErrorBase) |
                                   static_cast<std::uint32_t>(number));
}

}  // namespace KVNMath::testing
