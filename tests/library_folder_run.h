#pragma once
// A test program run from a fresh temporary folder that holds a link to every file of its own
// folder, with that folder first on the loader's search path: each library finds its own folder
// from where it was loaded, which is then the temporary one, so files a test puts beside a library
// never reach the build tree and tests run side by side never see each other's.

#include <filesystem>
#include <string>
#include <vector>

namespace mervane_test {

// Names the temporary folder in the program that runs from it.
inline constexpr const char* kLibraryFolderVariable = "MERVANE_TEST_LIBRARY_FOLDER";

// Says what failed and ends the process with status 2.
[[noreturn]] void FailToRunFromCopy(const std::string& sWhat);

// Runs `program` (its absolute path) with `arguments` (its own name first) from links in a fresh
// temporary folder, waits for it, removes the folder and ends this process as the program ended (its
// exit status, or its signal raised again here).
[[noreturn]] void RunFromLinkedCopy(const std::filesystem::path& program, std::vector<std::string> arguments);

}  // namespace mervane_test
