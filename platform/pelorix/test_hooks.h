#pragma once
// Settings read from the environment when the library is loaded, so the callers' handling of high
// handle numbers, of another version and of a failed handle creation can be tested:
//   PELORIX_TEST_FIRST_HANDLE     the number of the first handle (0 to 1000000)
//   PELORIX_TEST_VERSION          the version text (at most 9 characters)
//   PELORIX_TEST_CREATION_FAILURE a negative code every handle creation returns

#include <cstdint>
#include <string>

namespace pelorix {

struct TestHooks {
  static constexpr const char* kVersion = "V6.00";

  int32_t firstHandle = 0;
  std::string version = kVersion;
  int32_t creationFailure = 0;  // 0: creation works

  // Values that are missing or malformed leave the default.
  static TestHooks FromEnvironment();
};

}  // namespace pelorix
