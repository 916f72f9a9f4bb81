// The program's start as the user meets it: a fresh process of Mervane with --demo, on the sample
// databases, without an instrument, in folders of its own, until its main window is on the screen
// with its load finished and "Ready" in the status bar (the program's start-up probe, switched on
// by MERVANE_STARTUP_PROBE, writes "Mervane ready" then and closes the program). The display
// server is started once, before the measurement. Goal: 0.5 s.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/goal.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A child process with its standard output on a pipe.
struct Child {
  pid_t pid = -1;
  int output = -1;
};

Child Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            int outputFd = STDOUT_FILENO) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read end may carry the number the output is to have: it goes first.
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], outputFd);
  if (pipeFds[1] != outputFd) posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  Child child;
  const int status = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (status != 0) throw std::runtime_error("cannot start " + arguments[0]);
  child.output = pipeFds[0];
  return child;
}

// Reads the child's output until it holds the text; false when the output ends without it.
bool ReadUntil(int fd, const std::string& sText) {
  std::string sRead;
  char buffer[256];
  while (sRead.find(sText) == std::string::npos) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    sRead.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

std::string SearchPath(const std::string& sProgram) {
  const char* path = std::getenv("PATH");
  std::string sPath = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= sPath.size();) {
    const std::size_t end = std::min(sPath.find(':', start), sPath.size());
    const fs::path candidate = fs::path(sPath.substr(start, end - start)) / sProgram;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  throw std::runtime_error(sProgram + " is not installed (tools/install-deps installs it)");
}

// A display server of its own for the whole benchmark, and folders of its own for the program.
class StartUpEnvironment {
 public:
  StartUpEnvironment()
      : folder_(fs::temp_directory_path() / ("mervane-startup-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
    // The runtime folder is the user's own.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace);
    server_ =
        Spawn({SearchPath("Xvfb"), "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
              Environment(), 3);
    std::string sDisplay;
    char c = 0;
    while (read(server_.output, &c, 1) == 1 && c != '\n') sDisplay += c;
    if (sDisplay.empty()) throw std::runtime_error("Xvfb did not start");
    sDisplay_ = ":" + sDisplay;
  }
  ~StartUpEnvironment() {
    kill(server_.pid, SIGTERM);
    waitpid(server_.pid, nullptr, 0);
    close(server_.output);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  StartUpEnvironment(const StartUpEnvironment&) = delete;
  StartUpEnvironment& operator=(const StartUpEnvironment&) = delete;

  // The program's environment: every folder it writes to in the benchmark's folder.
  std::vector<std::string> ProgramEnvironment() const {
    std::vector<std::string> environment = Environment();
    const std::string sFolder = folder_.string();
    for (const char* variable :
         {"HOME", "MERVANE_PERSONAL_DIR", "MERVANE_USER_APPDATA_DIR", "MERVANE_LOCAL_APPDATA_DIR",
          "MERVANE_COMMON_APPDATA_DIR", "MERVANE_PROGRAM_FILES_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
          "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR"}) {
      environment.push_back(std::string(variable) + "=" + sFolder);
    }
    environment.push_back("DISPLAY=" + sDisplay_);
    environment.push_back("QT_QPA_PLATFORM=xcb");
    environment.push_back("MERVANE_STARTUP_PROBE=1");
    return environment;
  }

 private:
  static std::vector<std::string> Environment() {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string sVariable = *variable;
      if (!sVariable.starts_with("DISPLAY=") && !sVariable.starts_with("WAYLAND_DISPLAY=")) {
        environment.push_back(sVariable);
      }
    }
    return environment;
  }

  fs::path folder_;
  Child server_;
  std::string sDisplay_;
};

void BM_StartUpToReadyMainWindow(benchmark::State& state) {
  const StartUpEnvironment environment;
  const std::string sProgram = (fs::read_symlink("/proc/self/exe").parent_path() / "Mervane").string();
  const std::vector<std::string> programEnvironment = environment.ProgramEnvironment();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const Child program = Spawn({sProgram, "--demo"}, programEnvironment);
    const bool bReady = ReadUntil(program.output, "Mervane ready");
    const auto ready = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(program.pid, &status, 0);
    close(program.output);
    if (!bReady) {
      state.SkipWithError("the program ended without reaching its ready main window");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(ready - start).count());
  }
  mervane_bench::SetGoal(state, std::chrono::milliseconds(500));
}
BENCHMARK(BM_StartUpToReadyMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
