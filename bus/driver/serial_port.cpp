#include "bus/driver/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include "bus/driver/codes.h"
#include "bus/driver/exclusive_device.h"
#include "bus/driver/line_error_log.h"

namespace talnet32 {

namespace {

struct BaudRate {
  std::uint32_t rate;
  speed_t speed;
};

constexpr BaudRate kBaudRates[] = {
    {300, B300},     {600, B600},       {1200, B1200},     {2400, B2400},
    {4800, B4800},   {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800},
};

// Codes 1 to 6 stand for the rates above 57600; any other code is the rate itself.
constexpr std::uint32_t kHighRates[] = {115200, 128000, 153600, 230400, 256000, 460800};

std::uint32_t RateOf(std::uint16_t baudCode) {
  if (baudCode >= 1 && baudCode <= std::size(kHighRates)) return kHighRates[baudCode - 1];
  return baudCode;
}

std::optional<speed_t> SpeedOf(std::uint16_t baudCode) {
  const std::uint32_t rate = RateOf(baudCode);
  for (const auto& known : kBaudRates)
    if (known.rate == rate) return known.speed;
  return std::nullopt;
}

// Opens the line for this process alone; the terminal refuses other opens too.
int OpenLine(const std::string& path) {
  const int fd = OpenExclusive(path);
  if (fd >= 0) ::ioctl(fd, TIOCEXCL);
  return fd;
}

constexpr int kWriteLimitMs = 300;
constexpr std::string_view kIoErrorText = "An I/O error occurred during communications with the instrument.";
constexpr int kListenSliceMs = 1000;

}  // namespace

SerialPort::SerialPort(const ComPortMap& ports, std::function<void()> wake)
    : ports_(ports), wake_(std::move(wake)) {}

SerialPort::~SerialPort() {
  if (fd_ >= 0) {
    StopListening();
    ::close(fd_);
  }
}

void SerialPort::Configure(std::string_view name, std::uint16_t baudCode) {
  {
    std::lock_guard guard(settingsLock_);
    pendingName_ = std::string(name.substr(0, kMaxPendingName));
    pendingBaudCode_ = baudCode;
  }
  if (!IsOpen()) ApplyPending();
}

void SerialPort::SetLog(std::optional<std::string> path) {
  std::lock_guard guard(settingsLock_);
  logPath_ = std::move(path);
}

std::uint16_t SerialPort::baudCode() const {
  std::lock_guard guard(settingsLock_);
  return baudCode_;
}

std::string SerialPort::PortName() const {
  std::lock_guard guard(settingsLock_);
  return portName_;
}

void SerialPort::ApplyPending() {
  std::lock_guard guard(settingsLock_);
  portName_ = pendingName_.substr(0, kMaxAppliedName);
  baudCode_ = pendingBaudCode_;
}

int SerialPort::Open() {
  SetError(0);
  int result = kNotOpen;
  const auto device = ports_.DeviceFor(PortName());
  if (device) fd_ = OpenLine(*device);
  if (fd_ >= 0) result = ConfigureLine();
  if (result == kSuccess) {
    StartListening();
  } else if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  SetOpen(result == kSuccess);
  ResetReceive();
  return result;
}

int SerialPort::ConfigureLine() {
  termios line{};
  if (::tcgetattr(fd_, &line) != 0) {
    SetError(kLineStateUnreadable);
    return kLineStateUnreadable;
  }
  const auto speed = SpeedOf(baudCode());
  if (!speed) {
    SetError(kSettingRefused);
    return kSettingRefused;
  }
  ::cfmakeraw(&line);
  line.c_cflag |= CLOCAL | CREAD | CS8;
  line.c_cflag &= ~(PARENB | CSTOPB | CRTSCTS);
  line.c_iflag &= ~(IXON | IXOFF | IXANY);
  line.c_cc[VMIN] = 0;
  line.c_cc[VTIME] = 0;
  ::cfsetispeed(&line, *speed);
  ::cfsetospeed(&line, *speed);
  if (::tcsetattr(fd_, TCSANOW, &line) != 0) {
    SetError(kSettingRefused);
    return kSettingRefused;
  }
  ::tcflush(fd_, TCIOFLUSH);
  return kSuccess;
}

int SerialPort::Close() {
  int result = kSuccess;
  if (fd_ >= 0) {
    StopListening();
    ::tcflush(fd_, TCIOFLUSH);
    if (::close(fd_) != 0) result = kCloseFailed;
    fd_ = -1;
  } else {
    result = kCloseFailed;
  }
  SetOpen(false);
  SetError(result);
  return result;
}

int SerialPort::Reopen() {
  ApplyPending();
  if (!IsOpen()) return kSuccess;
  int result = Close();
  if (result == kSuccess) result = Open();
  SetOpen(result == kSuccess);
  return result;
}

std::uint8_t SerialPort::Frame(const Protocol& telegram, std::uint8_t node) {
  std::lock_guard guard(writeLock_);
  return encoder_.Encode(telegram, node, transmit_);
}

bool SerialPort::Write() {
  std::lock_guard guard(writeLock_);
  if (transmit_.empty()) return false;
  if (fd_ < 0) {
    SetError(kNotOpen);
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteLimitMs);
  std::size_t written = 0;
  while (written < transmit_.size()) {
    const ssize_t count = ::write(fd_, transmit_.data() + written, transmit_.size() - written);
    if (count > 0) {
      written += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno != EAGAIN && errno != EINTR) {
      SetError(kWriteFailed);
      return false;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd writable{fd_, POLLOUT, 0};
    if (left.count() <= 0 || ::poll(&writable, 1, static_cast<int>(left.count())) <= 0) {
      // Not finished in time: the answer time-out decides what becomes of the telegram.
      SetError(kWriteFailed);
      return true;
    }
  }
  return true;
}

bool SerialPort::Receive() {
  if (receiver_.HasFrame()) return true;
  const FrameBytes input = receiver_.HasCarryOver() ? receiver_.TakeCarryOver() : TakeInbound();
  return receiver_.Feed(input);
}

FrameBytes SerialPort::TakeInbound() {
  std::lock_guard guard(inboundLock_);
  const std::size_t count = std::min(inbound_.size(), kMaxFrameBytes);
  FrameBytes bytes(inbound_.begin(), inbound_.begin() + static_cast<std::ptrdiff_t>(count));
  inbound_.erase(inbound_.begin(), inbound_.begin() + static_cast<std::ptrdiff_t>(count));
  return bytes;
}

bool SerialPort::IsAnswerReady() { return receiver_.HasFrame(); }

bool SerialPort::GetAnswerHeader(std::uint8_t& node, std::uint8_t& sequence) {
  if (receiver_.HasFrame() && ReadAnswerHeader(receiver_.Frame(), node, sequence)) return true;
  SetError(kProtocolError);
  return false;
}

std::uint8_t SerialPort::Unframe(Protocol& answer, std::uint8_t& node) {
  return receiver_.HasFrame() ? DecodeFrame(receiver_.Frame(), answer, node) : 0;
}

void SerialPort::ResetReceive() { receiver_.Reset(); }

void SerialPort::StartListening() {
  {
    std::lock_guard guard(inboundLock_);
    inbound_.clear();
  }
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) stopPipe_[0] = stopPipe_[1] = -1;
  listener_ = std::thread([this] { Listen(); });
  pthread_setname_np(listener_.native_handle(), "talnet32 line");
}

void SerialPort::StopListening() {
  if (stopPipe_[1] >= 0) {
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe_[1], &stop, 1);
  }
  if (listener_.joinable()) listener_.join();
  for (int& end : stopPipe_) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

void SerialPort::Listen() {
  pollfd watched[2] = {{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
  while (true) {
    watched[0].revents = watched[1].revents = 0;
    if (::poll(watched, 2, kListenSliceMs) < 0 && errno != EINTR) return;
    if (watched[1].revents != 0) return;
    if (watched[0].revents == 0) continue;
    std::uint8_t buffer[kMaxFrameBytes];
    const ssize_t count = ::read(fd_, buffer, sizeof buffer);
    if (count <= 0) {
      if (count < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      // The line is gone (a pulled cable reads as an I/O error): the engine's time-outs decide.
      std::optional<std::string> log;
      {
        std::lock_guard guard(settingsLock_);
        log = logPath_;
      }
      if (count < 0 && log) LineErrorLog::Append(*log, kIoErrorText);
      return;
    }
    const std::span<const std::uint8_t> bytes(buffer, static_cast<std::size_t>(count));
    {
      std::lock_guard guard(inboundLock_);
      inbound_.insert(inbound_.end(), bytes.begin(), bytes.end());
    }
    if (std::find(bytes.begin(), bytes.end(), kEtx) != bytes.end() && wake_) wake_();
  }
}

int SerialPort::Probe(const std::string& devicePath) {
  const int fd = OpenLine(devicePath);
  if (fd >= 0) {
    ::close(fd);
    return 0;
  }
  return IsInUse(errno) ? 1 : -1;
}

}  // namespace talnet32
