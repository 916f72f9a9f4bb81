#pragma once
// The interface card's kernel device of this system: a character device whose device-control
// calls are ioctl requests numbered by their codes, each given the record below.

#include <cstdint>
#include <string>

#include "bus/driver/card_device.h"

namespace talnet32 {

// What every device-control request hands the kernel device: both buffers, and where it puts the
// number of bytes it wrote into the output.
struct CardControlRequest {
  std::uint64_t input = 0;
  std::uint32_t inputSize = 0;
  std::uint32_t outputSize = 0;
  std::uint64_t output = 0;
  std::uint32_t returned = 0;
  std::uint32_t reserved = 0;
};

// Opens the kernel device at the path for reading and writing, for this process alone.
CardDeviceOpening OpenKernelCardDevice(const std::string& path);

}  // namespace talnet32
