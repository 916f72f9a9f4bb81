#include "bus/driver/kernel_card_device.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "bus/driver/exclusive_device.h"

namespace talnet32 {

namespace {

class KernelCardDevice : public CardDevice {
 public:
  explicit KernelCardDevice(int fd) : fd_(fd) {}
  ~KernelCardDevice() override { ::close(fd_); }
  KernelCardDevice(const KernelCardDevice&) = delete;
  KernelCardDevice& operator=(const KernelCardDevice&) = delete;

  std::optional<std::size_t> Control(CardControl code, std::span<const std::uint8_t> input,
                                     std::span<std::uint8_t> output) override {
    CardControlRequest request;
    request.input = reinterpret_cast<std::uintptr_t>(input.data());
    request.inputSize = static_cast<std::uint32_t>(input.size());
    request.output = reinterpret_cast<std::uintptr_t>(output.data());
    request.outputSize = static_cast<std::uint32_t>(output.size());
    if (::ioctl(fd_, static_cast<unsigned long>(code), &request) < 0) return std::nullopt;
    // A device that claims more than the buffer holds has written no more than the buffer.
    return std::min<std::size_t>(request.returned, output.size());
  }

 private:
  int fd_;
};

}  // namespace

CardDeviceOpening OpenKernelCardDevice(const std::string& path) {
  const int fd = OpenExclusive(path);
  if (fd < 0) return {nullptr, IsInUse(errno)};
  return {std::make_unique<KernelCardDevice>(fd), false};
}

}  // namespace talnet32
