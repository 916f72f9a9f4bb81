#pragma once
// A locale with a decimal comma built into a temporary folder, with LOCPATH pointed at it while the
// object lives, so a test does not depend on the locales a machine happens to have installed.

#include <cstdlib>
#include <string>

#include "tests/platform/temp_folder.h"

namespace mervane_test {

class GermanLocale {
 public:
  static constexpr const char* kName = "de_DE.UTF-8";

  GermanLocale() {
    const std::string command = "localedef -i de_DE -f UTF-8 '" + temp_.Path(kName) + "' >/dev/null 2>&1";
    built_ = std::system(command.c_str()) == 0;
  }
  bool Built() const { return built_; }

 private:
  TempFolder temp_;
  bool built_ = false;
  ScopedEnvironment locpath_{"LOCPATH", temp_.Path()};
};

}  // namespace mervane_test
