#pragma once
// A user's session with the program in a process of its own, started by a test, with a stage line
// (stage_line.h) between them, which the session finds as descriptor kSessionLineFd. The
// test ends it as a crash or a power cut does (SIGKILL: nothing of the program runs any more), or
// waits for it to end by itself. A session still running when the object goes is killed, so that no
// test leaves one behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/stage_line.h"

extern char** environ;

namespace Mervane::testing {

class SessionProcess {
 public:
  // asArguments follow the program's path; asVariables ("NAME=value") replace or join the test's
  // own environment.
  SessionProcess(const std::string& sProgram, const std::vector<std::string>& asArguments,
                 const std::vector<std::string>& asVariables) {
    int aiEnds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aiEnds) != 0) {
      ADD_FAILURE() << "no line to the session";
      return;
    }
    fdLine_ = aiEnds[0];
    line_.emplace(fdLine_);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy the session gets is open across its start, the end it came from is not.
    posix_spawn_file_actions_adddup2(&actions, aiEnds[1], kSessionLineFd);
    std::vector<std::string> asArgv{sProgram};
    asArgv.insert(asArgv.end(), asArguments.begin(), asArguments.end());
    const std::vector<std::string> asEnvironment = Environment(asVariables);
    std::vector<char*> argv = Pointers(asArgv);
    std::vector<char*> envp = Pointers(asEnvironment);
    const int iStatus = posix_spawn(&pid_, sProgram.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(aiEnds[1]);
    if (iStatus != 0) {
      ADD_FAILURE() << "cannot start " << sProgram << ": " << std::strerror(iStatus);
      pid_ = -1;
    }
  }
  ~SessionProcess() {
    if (bRunning()) Kill();
    if (fdLine_ >= 0) ::close(fdLine_);
  }
  SessionProcess(const SessionProcess&) = delete;
  SessionProcess& operator=(const SessionProcess&) = delete;

  StageLine& Line() { return *line_; }

  bool bRunning() {
    if (pid_ < 0 || iWaitStatus_) return false;
    int iStatus = 0;
    if (::waitpid(pid_, &iStatus, WNOHANG) != pid_) return true;
    iWaitStatus_ = iStatus;
    return false;
  }

  // Ends it at once, with no chance to do anything at its end, and waits until it is gone.
  void Kill() {
    if (!bRunning()) return;
    ::kill(pid_, SIGKILL);
    int iStatus = 0;
    if (::waitpid(pid_, &iStatus, 0) == pid_) iWaitStatus_ = iStatus;
  }

  // Waits until the condition holds (true) or the session ended or the time limit passed (false).
  template <typename Condition>
  bool WaitWhileRunning(Condition&& condition, std::chrono::milliseconds limit) {
    constexpr std::chrono::milliseconds kLookAgain{10};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (!bRunning() || std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(kLookAgain);
    }
    return true;
  }

  // Its exit code once it ended by itself within the time limit; nothing when it did not, or was
  // ended by a signal.
  std::optional<int> ExitCode(std::chrono::milliseconds limit) {
    WaitWhileRunning([] { return false; }, limit);
    if (!iWaitStatus_ || !WIFEXITED(*iWaitStatus_)) return std::nullopt;
    return WEXITSTATUS(*iWaitStatus_);
  }

 private:
  static std::vector<std::string> Environment(const std::vector<std::string>& asVariables) {
    const auto nameOf = [](const std::string& sVariable) { return sVariable.substr(0, sVariable.find('=')); };
    std::vector<std::string> asEnvironment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string sVariable = *variable;
      bool bReplaced = false;
      for (const std::string& sChange : asVariables)
        bReplaced = bReplaced || nameOf(sChange) == nameOf(sVariable);
      if (!bReplaced) asEnvironment.push_back(sVariable);
    }
    asEnvironment.insert(asEnvironment.end(), asVariables.begin(), asVariables.end());
    return asEnvironment;
  }
  static std::vector<char*> Pointers(const std::vector<std::string>& asTexts) {
    std::vector<char*> pointers;
    for (const std::string& sText : asTexts) pointers.push_back(const_cast<char*>(sText.c_str()));
    pointers.push_back(nullptr);
    return pointers;
  }

  pid_t pid_ = -1;
  int fdLine_ = -1;
  std::optional<StageLine> line_;
  std::optional<int> iWaitStatus_;
};

}  // namespace Mervane::testing
