// Starts a test program built with LIBRARY_FOLDER_COPY from its linked copy (tests/library_folder_run.h):
//   run_from_library_folder_copy PROGRAM [ARGUMENT...]
// The program started directly loads all its libraries only to start itself again from the copy;
// started from here it loads them once. CTest starts the window tests so.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/library_folder_run.h"

int main(int argc, char** argv) {
  if (argc < 2) mervane_test::FailToRunFromCopy("usage: run_from_library_folder_copy PROGRAM [ARGUMENT...]");
  std::error_code error;
  const std::filesystem::path program = std::filesystem::canonical(argv[1], error);
  if (error) mervane_test::FailToRunFromCopy(std::string("cannot find ") + argv[1] + ": " + error.message());
  mervane_test::RunFromLinkedCopy(program, std::vector<std::string>(argv + 1, argv + argc));
}
