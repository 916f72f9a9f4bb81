#include "tools/instrument-sim/pty_simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace instrument_sim {
namespace {

[[noreturn]] void ThrowErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

void MakeRaw(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) ThrowErrno("tcgetattr");
  cfmakeraw(&settings);
  if (tcsetattr(fd, TCSANOW, &settings) != 0) ThrowErrno("tcsetattr");
}

// The number of bytes written.
std::size_t WriteAll(int fd, const Bytes& bytes) {
  std::size_t uDone = 0;
  while (uDone < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + uDone, bytes.size() - uDone);
    if (written < 0 && errno == EINTR) continue;
    // A host that stopped reading (the line's buffer is full) or a closed line: the rest is lost,
    // as on a real line, and the host sees no answer.
    if (written <= 0) break;
    uDone += static_cast<std::size_t>(written);
  }
  return uDone;
}

}  // namespace

PtySimulator::PtySimulator(const SimulatorConfig& config, const LinePace& pace, NodeClock nodeClock)
    : simulator_(config), line_(pace), nodeClock_(std::move(nodeClock)) {}

PtySimulator::~PtySimulator() { Stop(); }

void PtySimulator::Start() {
  pending_.clear();
  line_.Reset();
  uBytesFromHost_ = 0;
  uBytesToHost_ = 0;
  uBytesAnswered_ = 0;
  iMaster_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (iMaster_ < 0) ThrowErrno("posix_openpt");
  std::array<char, 128> name{};
  if (grantpt(iMaster_) != 0 || unlockpt(iMaster_) != 0 ||
      ptsname_r(iMaster_, name.data(), name.size()) != 0) {
    CloseAll();
    ThrowErrno("pty set-up");
  }
  sSlavePath_ = name.data();
  iSlave_ = open(sSlavePath_.c_str(), O_RDWR | O_NOCTTY);
  if (iSlave_ < 0 || pipe2(aiWake_, O_CLOEXEC) != 0) {
    CloseAll();
    ThrowErrno("pty open");
  }
  MakeRaw(iSlave_);
  timeLet_ = nodeClock_();
  thread_ = std::thread([this] { Serve(); });
}

void PtySimulator::Stop() {
  if (thread_.joinable()) {
    const char stop = 1;
    (void)!write(aiWake_[1], &stop, 1);
    thread_.join();
  }
  CloseAll();
}

void PtySimulator::CloseAll() {
  for (int* fd : {&iMaster_, &iSlave_, &aiWake_[0], &aiWake_[1]}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

void PtySimulator::Serve() {
  for (;;) {
    std::array<pollfd, 2> fds{{{iMaster_, POLLIN, 0}, {aiWake_[0], POLLIN, 0}}};
    const std::optional<timespec> timeout = PollTimeout();
    if (ppoll(fds.data(), fds.size(), timeout ? &*timeout : nullptr, nullptr) < 0 && errno != EINTR) return;
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) != 0) ReadFromHost();
    WriteDue();
  }
}

void PtySimulator::ReadFromHost() {
  std::array<std::uint8_t, 512> buffer{};
  const ssize_t count = read(iMaster_, buffer.data(), buffer.size());
  if (count <= 0) return;
  uBytesFromHost_ += static_cast<std::uint64_t>(count);
  line_.Receive(Clock::now(), static_cast<std::size_t>(count));
  std::vector<Emission> writes;
  {
    std::lock_guard lock(mutex_);
    LetTimePassUntilNow();
    writes = simulator_.HandleBytes(std::span(buffer.data(), static_cast<std::size_t>(count)));
  }
  Schedule(writes);
}

// A node answers, and a test or a command finds it, as the time that passed left it (one that
// boots): counted from the last time it was let pass, not from the last request, so that a node
// powered up after the line was idle boots from its power-up.
void PtySimulator::LetTimePassUntilNow() {
  const Clock::time_point now = nodeClock_();
  simulator_.LetTimePass(now - timeLet_);
  timeLet_ = now;
}

void PtySimulator::SetNodeClock(NodeClock nodeClock) {
  std::lock_guard lock(mutex_);
  LetTimePassUntilNow();
  nodeClock_ = std::move(nodeClock);
  timeLet_ = nodeClock_();
}

void PtySimulator::Schedule(const std::vector<Emission>& writes) {
  // Answers leave in the order they were made, once the request has arrived and the instrument
  // turned round, and each behind the bytes before it; a late one holds back those behind it.
  Clock::time_point start = std::max(Clock::now(), line_.AnswerStart());
  if (!pending_.empty()) start = std::max(start, pending_.back().due);
  for (const Emission& emission : writes) {
    uBytesAnswered_ += emission.abyBytes.size();
    start = Queue(start + emission.delay, emission.abyBytes);
  }
}

PtySimulator::Clock::time_point PtySimulator::Queue(Clock::time_point start, const Bytes& abyBytes) {
  if (line_.WireTime(1) == std::chrono::nanoseconds::zero()) {
    pending_.push_back({start, abyBytes});
    return start;
  }
  // Paced, each byte is written when it has arrived whole at the host's end of the line.
  for (std::size_t i = 0; i < abyBytes.size(); ++i)
    pending_.push_back({start + line_.WireTime(i + 1), Bytes{abyBytes[i]}});
  return start + line_.WireTime(abyBytes.size());
}

void PtySimulator::WriteDue() {
  while (!pending_.empty() && pending_.front().due <= Clock::now()) {
    uBytesToHost_ += WriteAll(iMaster_, pending_.front().abyBytes);
    pending_.pop_front();
  }
}

std::optional<timespec> PtySimulator::PollTimeout() const {
  if (pending_.empty()) return std::nullopt;
  const auto wait =
      std::max(std::chrono::nanoseconds::zero(),
               std::chrono::duration_cast<std::chrono::nanoseconds>(pending_.front().due - Clock::now()));
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  return timespec{static_cast<time_t>(seconds.count()), static_cast<long>((wait - seconds).count())};
}

void PtySimulator::SetValue(std::uint8_t bytNode, std::string_view sName, const ParameterValue& value,
                            CellSelector selector) {
  WithSimulator([&](Simulator& simulator) { simulator.Node(bytNode).SetValue(sName, value, selector); });
}

ParameterValue PtySimulator::GetValue(std::uint8_t bytNode, std::string_view sName, CellSelector selector) {
  return WithSimulator(
      [&](Simulator& simulator) { return simulator.Node(bytNode).GetValue(sName, selector); });
}

void PtySimulator::InjectFault(const Fault& fault) {
  WithSimulator([&](Simulator& simulator) { simulator.InjectFault(fault); });
}

void PtySimulator::Reset() {
  WithSimulator([](Simulator& simulator) { simulator.Reset(); });
}

std::vector<Frame> PtySimulator::ReceivedFrames() {
  return WithSimulator([](Simulator& simulator) { return simulator.ReceivedFrames(); });
}

}  // namespace instrument_sim
