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

PtySimulator::PtySimulator(const SimulatorConfig& config, const LinePace& pace)
    : m_simulator(config), m_line(pace) {}

PtySimulator::~PtySimulator() { Stop(); }

void PtySimulator::Start() {
  m_pending.clear();
  m_line.Reset();
  m_uBytesFromHost = 0;
  m_uBytesToHost = 0;
  m_iMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (m_iMaster < 0) ThrowErrno("posix_openpt");
  std::array<char, 128> name{};
  if (grantpt(m_iMaster) != 0 || unlockpt(m_iMaster) != 0 ||
      ptsname_r(m_iMaster, name.data(), name.size()) != 0) {
    CloseAll();
    ThrowErrno("pty set-up");
  }
  m_sSlavePath = name.data();
  m_iSlave = open(m_sSlavePath.c_str(), O_RDWR | O_NOCTTY);
  if (m_iSlave < 0 || pipe2(m_aiWake, O_CLOEXEC) != 0) {
    CloseAll();
    ThrowErrno("pty open");
  }
  MakeRaw(m_iSlave);
  m_thread = std::thread([this] { Serve(); });
}

void PtySimulator::Stop() {
  if (m_thread.joinable()) {
    const char stop = 1;
    (void)!write(m_aiWake[1], &stop, 1);
    m_thread.join();
  }
  CloseAll();
}

void PtySimulator::CloseAll() {
  for (int* fd : {&m_iMaster, &m_iSlave, &m_aiWake[0], &m_aiWake[1]}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

void PtySimulator::Serve() {
  for (;;) {
    std::array<pollfd, 2> fds{{{m_iMaster, POLLIN, 0}, {m_aiWake[0], POLLIN, 0}}};
    const std::optional<timespec> timeout = PollTimeout();
    if (ppoll(fds.data(), fds.size(), timeout ? &*timeout : nullptr, nullptr) < 0 && errno != EINTR) return;
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) != 0) ReadFromHost();
    WriteDue();
  }
}

void PtySimulator::ReadFromHost() {
  std::array<std::uint8_t, 512> buffer{};
  const ssize_t count = read(m_iMaster, buffer.data(), buffer.size());
  if (count <= 0) return;
  m_uBytesFromHost += static_cast<std::uint64_t>(count);
  m_line.Receive(Clock::now(), static_cast<std::size_t>(count));
  std::vector<Emission> writes;
  {
    std::lock_guard lock(m_mutex);
    writes = m_simulator.HandleBytes(std::span(buffer.data(), static_cast<std::size_t>(count)));
  }
  Schedule(writes);
}

void PtySimulator::Schedule(const std::vector<Emission>& writes) {
  // Answers leave in the order they were made, once the request has arrived and the instrument
  // turned round, and each behind the bytes before it; a late one holds back those behind it.
  Clock::time_point start = std::max(Clock::now(), m_line.AnswerStart());
  if (!m_pending.empty()) start = std::max(start, m_pending.back().due);
  for (const Emission& emission : writes) start = Queue(start + emission.delay, emission.abyBytes);
}

PtySimulator::Clock::time_point PtySimulator::Queue(Clock::time_point start, const Bytes& abyBytes) {
  if (m_line.WireTime(1) == std::chrono::nanoseconds::zero()) {
    m_pending.push_back({start, abyBytes});
    return start;
  }
  // Paced, each byte is written when it has arrived whole at the host's end of the line.
  for (std::size_t i = 0; i < abyBytes.size(); ++i)
    m_pending.push_back({start + m_line.WireTime(i + 1), Bytes{abyBytes[i]}});
  return start + m_line.WireTime(abyBytes.size());
}

void PtySimulator::WriteDue() {
  while (!m_pending.empty() && m_pending.front().due <= Clock::now()) {
    m_uBytesToHost += WriteAll(m_iMaster, m_pending.front().abyBytes);
    m_pending.pop_front();
  }
}

std::optional<timespec> PtySimulator::PollTimeout() const {
  if (m_pending.empty()) return std::nullopt;
  const auto wait =
      std::max(std::chrono::nanoseconds::zero(),
               std::chrono::duration_cast<std::chrono::nanoseconds>(m_pending.front().due - Clock::now()));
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

std::vector<Frame> PtySimulator::ReceivedFrames() {
  return WithSimulator([](Simulator& simulator) { return simulator.ReceivedFrames(); });
}

}  // namespace instrument_sim
