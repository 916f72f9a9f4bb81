#include "tests/library_folder_run.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

namespace mervane_test {
namespace {

namespace fs = std::filesystem;

fs::path LinkedCopyOf(const fs::path& programFolder) {
  std::string pattern = (fs::temp_directory_path() / "mervane-libraries-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) FailToRunFromCopy("cannot make a temporary folder from " + pattern);
  const fs::path copy(pattern);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(programFolder, error)) {
    std::error_code ignored;
    if (entry.is_regular_file(ignored))
      fs::create_symlink(entry.path(), copy / entry.path().filename(), ignored);
  }
  if (error) FailToRunFromCopy("cannot list " + programFolder.string() + ": " + error.message());
  return copy;
}

[[noreturn]] void EndAs(int status) {
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 2);
}

}  // namespace

void FailToRunFromCopy(const std::string& sWhat) {
  std::fprintf(stderr, "library folder copy: %s\n", sWhat.c_str());
  std::fflush(stderr);
  _exit(2);
}

void RunFromLinkedCopy(const fs::path& program, std::vector<std::string> arguments) {
  const fs::path copy = LinkedCopyOf(program.parent_path());
  const char* searchPath = getenv("LD_LIBRARY_PATH");
  const std::string sSearchPath =
      copy.string() + (searchPath != nullptr ? std::string(":") + searchPath : "");
  setenv("LD_LIBRARY_PATH", sSearchPath.c_str(), 1);
  setenv(kLibraryFolderVariable, copy.c_str(), 1);

  const std::string sCopiedProgram = (copy / program.filename()).string();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) FailToRunFromCopy("cannot start the program again");
  if (child == 0) {
    // A test run that is ended ends the copy with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(sCopiedProgram.c_str(), argv.data());
    FailToRunFromCopy("cannot start " + sCopiedProgram);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  std::error_code error;
  fs::remove_all(copy, error);
  EndAs(status);
}

}  // namespace mervane_test
