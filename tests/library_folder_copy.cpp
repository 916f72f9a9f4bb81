// Linked into the test programs whose tests put files beside the libraries (a library's own INI
// file): before anything else the program starts itself again from a fresh temporary folder that
// holds a link to every file of the build's program folder, with that folder first on the loader's
// search path. Each library finds its own folder from where it was loaded, which is now the
// temporary one, so such files never reach the build tree and tests run side by side never see
// each other's. The first process only waits for the second, removes the folder and ends as it
// ended.

#include <dlfcn.h>
#include <link.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace mervane_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderVariable = "MERVANE_TEST_LIBRARY_FOLDER";

[[noreturn]] void Fail(const std::string& sWhat) {
  std::fprintf(stderr, "library folder copy: %s\n", sWhat.c_str());
  std::fflush(stderr);
  _exit(2);
}

std::vector<std::string> OwnArguments() {
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = all.find('\0', start);
    arguments.push_back(all.substr(start, end - start));
    start = end == std::string::npos ? all.size() : end + 1;
  }
  return arguments;
}

fs::path LinkedCopyOf(const fs::path& programFolder) {
  std::string pattern = (fs::temp_directory_path() / "mervane-libraries-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make a temporary folder from " + pattern);
  const fs::path copy(pattern);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(programFolder, error)) {
    std::error_code ignored;
    if (entry.is_regular_file(ignored))
      fs::create_symlink(entry.path(), copy / entry.path().filename(), ignored);
  }
  if (error) Fail("cannot list " + programFolder.string() + ": " + error.message());
  return copy;
}

// The exit status of the child, or its signal raised again in this process.
[[noreturn]] void EndAs(int status) {
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 2);
}

[[noreturn]] void RunFromLinkedCopy() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) Fail("cannot find the program's own file: " + error.message());
  const fs::path copy = LinkedCopyOf(program.parent_path());
  const char* searchPath = getenv("LD_LIBRARY_PATH");
  const std::string sSearchPath =
      copy.string() + (searchPath != nullptr ? std::string(":") + searchPath : "");
  setenv("LD_LIBRARY_PATH", sSearchPath.c_str(), 1);
  setenv(kFolderVariable, copy.c_str(), 1);

  std::vector<std::string> arguments = OwnArguments();
  const std::string sCopiedProgram = (copy / program.filename()).string();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) Fail("cannot start the program again");
  if (child == 0) {
    // A test run that is ended ends the copy with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(sCopiedProgram.c_str(), argv.data());
    Fail("cannot start " + sCopiedProgram);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  fs::remove_all(copy, error);
  EndAs(status);
}

// Every library that has a link in the folder must have been loaded through it.
void CheckLoadedFrom(const fs::path& folder) {
  struct Check {
    const fs::path& folder;
    std::string sWrong;
  } check{folder, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* context) {
        auto& check = *static_cast<Check*>(context);
        if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0') return 0;
        const fs::path loaded(info->dlpi_name);
        std::error_code ignored;
        if (fs::exists(check.folder / loaded.filename(), ignored) && loaded.parent_path() != check.folder)
          check.sWrong = loaded.string();
        return 0;
      },
      &check);
  if (!check.sWrong.empty()) Fail(check.sWrong + " was loaded instead of its link in " + folder.string());
}

__attribute__((constructor)) void StartBesideLinkedLibraries() {
  if (const char* folder = getenv(kFolderVariable)) {
    CheckLoadedFrom(folder);
    return;
  }
  RunFromLinkedCopy();
}

}  // namespace
}  // namespace mervane_test
