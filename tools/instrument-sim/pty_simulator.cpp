#include "tools/instrument-sim/pty_simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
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

void WriteAll(int fd, const Bytes& bytes) {
  std::size_t uDone = 0;
  while (uDone < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + uDone, bytes.size() - uDone);
    if (written < 0 && errno == EINTR) continue;
    // A host that stopped reading (the line's buffer is full) or a closed line: the rest is lost,
    // as on a real line, and the host sees no answer.
    if (written <= 0) return;
    uDone += static_cast<std::size_t>(written);
  }
}

}  // namespace

PtySimulator::PtySimulator(const SimulatorConfig& config) : m_simulator(config) {}

PtySimulator::~PtySimulator() { Stop(); }

void PtySimulator::Start() {
  m_pending.clear();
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
    if (poll(fds.data(), fds.size(), PollTimeoutMs()) < 0 && errno != EINTR) return;
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) != 0) ReadFromHost();
    WriteDue();
  }
}

void PtySimulator::ReadFromHost() {
  std::array<std::uint8_t, 512> buffer{};
  const ssize_t count = read(m_iMaster, buffer.data(), buffer.size());
  if (count <= 0) return;
  std::vector<Emission> writes;
  {
    std::lock_guard lock(m_mutex);
    writes = m_simulator.HandleBytes(std::span(buffer.data(), static_cast<std::size_t>(count)));
  }
  Schedule(writes);
}

void PtySimulator::Schedule(const std::vector<Emission>& writes) {
  // Answers leave in the order they were made; a late one holds back those behind it.
  Clock::time_point due = m_pending.empty() ? Clock::now() : std::max(Clock::now(), m_pending.back().due);
  for (const Emission& emission : writes) {
    due += emission.delay;
    m_pending.push_back({due, emission.abyBytes});
  }
}

void PtySimulator::WriteDue() {
  while (!m_pending.empty() && m_pending.front().due <= Clock::now()) {
    WriteAll(m_iMaster, m_pending.front().abyBytes);
    m_pending.pop_front();
  }
}

int PtySimulator::PollTimeoutMs() const {
  if (m_pending.empty()) return -1;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_pending.front().due - Clock::now());
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, INT_MAX));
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
