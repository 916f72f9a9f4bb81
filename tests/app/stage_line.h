#pragma once
// The line between a test and a user's session with the program running in a process of its own:
// the session says where it stands, a word a line, and waits for the test's word to go on, so that
// the test can set the instrument up for the next step, or end the process there, at a moment it
// knows.

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Mervane::testing {

// The descriptor the session finds its end of the line as.
inline constexpr int kSessionLineFd = 3;

// What the session says: the fluidset editor has loaded and the fluid is about to be chosen; the
// user is about to write; the calculation or the write failed and what the user was told has been
// read.
inline constexpr std::string_view kChoosingTheFluid = "choosing the fluid";
inline constexpr std::string_view kWriting = "writing";
inline constexpr std::string_view kToldTheLineIsLost = "told the line is lost";
// The session's window is connected to the instrument and holds it.
inline constexpr std::string_view kConnected = "connected";
// What the test answers when it has done its part; before a write, whether the user then gives up
// the instrument when it is lost.
inline constexpr std::string_view kGoOn = "go on";
inline constexpr std::string_view kGoOnAndGiveUpALostInstrument = "go on, give up a lost instrument";

class StageLine {
 public:
  explicit StageLine(int fd) : fd_(fd) {}

  // False when the other end is gone.
  bool Say(std::string_view sWord) const {
    std::string sLine = std::string(sWord) + "\n";
    std::string_view sRest = sLine;
    while (!sRest.empty()) {
      const ssize_t written = ::write(fd_, sRest.data(), sRest.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      sRest.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  // The next word; nothing when none came within the time limit or the other end is gone.
  std::optional<std::string> Hear(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      if (const std::size_t end = sHeard_.find('\n'); end != std::string::npos) {
        std::string sWord = sHeard_.substr(0, end);
        sHeard_.erase(0, end + 1);
        return sWord;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd ready{fd_, POLLIN, 0};
      const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
      if (polled < 0 && errno == EINTR) continue;
      if (polled <= 0) return std::nullopt;
      char acBuffer[256];
      const ssize_t got = ::read(fd_, acBuffer, sizeof acBuffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return std::nullopt;
      sHeard_.append(acBuffer, static_cast<std::size_t>(got));
    }
  }

 private:
  int fd_;
  std::string sHeard_;
};

}  // namespace Mervane::testing
